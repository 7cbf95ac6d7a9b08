// The interactive collapse view: its globals, its frame loop and its per-frame drawing and keys.
#include "MC/surface/GlobalTCView.h"

#include "MC/surface/CollapseViewHooks.h"
#include "MC/surface/HalfEdgeMesh.h"
#include "MC/surface/TriangulationContext.h"
#include "framework/core/cStr.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/platform/KeyState.h"
#include "framework/platform/cLinuxMain.h"
#include "framework/platform/cLog.h"
#include "framework/render/BaseMesh.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/TextHelpers.h"
#include "framework/render/cRender.h"
#include "framework/render/cVertex.h"

#include <cstdio>

TriangulationContext* GlobalTC = nullptr;
HalfEdgeMesh* GlobalHE = nullptr;
StaticMesh* GlobalTCMesh = nullptr;
int GlobalTCVs = -1;
int GlobalTCVd = -1;

namespace {

constexpr int kEnter = 13;

void DropRenderMesh() {
    delete GlobalTCMesh;
    GlobalTCMesh = nullptr;
}

// Without the render room there is no end key to wait for: the loop ends at once.
bool ViewDone() { return CollapseViewHooks::TC_end == nullptr || CollapseViewHooks::TC_end(); }

bool IsVertex(int v) { return v >= 0 && v < GlobalTC->Verts.NValues; }

void DrawMesh(StaticMesh& mesh) {
    static const int chess = IRS->GetShaderID("raw_chess", comms::cVertex::PositionNormalTextured::FormatID, nullptr);
    static const int raw = IRS->GetShaderID("raw", comms::cVertex::PositionNormalTextured::FormatID, nullptr);
    const auto draw = [&mesh](int shader, unsigned colour) {
        mesh.setShader(shader);
        if (CollapseViewHooks::setShColor != nullptr) CollapseViewHooks::setShColor(shader, colour);
        mesh.render();
    };
    draw(chess, 0xff60a060);
    comms::cRender::SetWireframe(true);
    draw(raw, 0xff000000);
    comms::cRender::SetWireframe(false);
}

void DrawPoint(int v, unsigned colour) {
    if (CollapseViewHooks::DrawPt3D != nullptr) CollapseViewHooks::DrawPt3D(GlobalTC->Verts[v], colour);
}

// The edge from `from` to `to` in white to red and, when the half-edge mesh has it, its collapse
// weight on text row y.
void DrawEdgeWithCost(int from, int to, float y) {
    if (from == -1 || !IsVertex(from) || !IsVertex(to)) return;
    ::rsLine(GlobalTC->Verts[from], GlobalTC->Verts[to], 0xffffffff, 0xffff0000);
    rsFlush(true, true, true, true);
    if (heEdge* e = GlobalHE->Find(from, to)) {
        char text[96];
        std::snprintf(text, sizeof text, "%d->%d : %f", from, to, GlobalHE->CalcQWeight(e));
        DrawText(100, y, 0xffffffff, text);
        FlushText();
    }
}

// A queued collapse may have gone stale through the ones before it: one that would tear the
// surface is skipped rather than performed.
void CollapseIfSound(heEdge* e) {
    if (e != nullptr && GlobalHE->CheckTopoCollapsePossibility(e)) GlobalHE->CollapseEdge(e);
}

// Enter: the proposed collapse, then with Ctrl and Shift 9999 and with Shift alone 99 of the
// cheapest; the context takes the result, and the next frame proposes anew and redraws.
void CollapseOnEnter() {
    CollapseIfSound(GlobalHE->Find(GlobalTCVs, GlobalTCVd));
    const int more = _CTRL() && _SHIFT() ? 9999 : _SHIFT() ? 99 : 0;
    for (int k = 0; k < more; ++k) CollapseIfSound(GlobalHE->GetVCheapest());
    GlobalHE->ExtractMesh(GlobalTC, false);
    GlobalTCVs = GlobalTCVd = -1;
    DropRenderMesh();
}

} // namespace

void TriangulationContext::CollapseInteractive(const char* path) {
    comms::cMeshConatainer* model = comms::cMeshIO::LoadMesh(path);
    if (model == nullptr) return;
    FromRawMesh(model);
    auto* he = new HalfEdgeMesh;
    he->CreateFromTC(this);
    GlobalHE = he;
    delete model;

    GlobalTC = this;
    DropRenderMesh();
    GlobalTCVs = GlobalTCVd = -1;
    ProcessRenderCycle(ViewDone);

    comms::cMeshConatainer result;
    ToRawMesh(&result);
    comms::cStr out(path);
    out.RemoveFileExtension();
    out.Append("_simp.obj", 0, 9);
    if (!comms::cMeshIO::SaveMesh(result, out.ToCharPtr())) comms::cLog::Message("Can't save %s", out.ToCharPtr());

    DropRenderMesh();
    GlobalTC = nullptr;
    GlobalHE = nullptr;
    delete he;
}

void GlobalTCInterctive() {
    static bool running = false;
    if (running) return;
    running = true;
    TriangulationContext ctx;
    ctx.CollapseInteractive("c:/test210/23.obj");
    running = false;
}

void GlobalTCRender() {
    if (GlobalTC == nullptr || GlobalHE == nullptr) return;
    if (GlobalTCMesh == nullptr && CollapseViewHooks::CreateStaticFromRawMesh2 != nullptr) {
        comms::cMeshConatainer temp;
        GlobalTC->ToRawMesh(&temp);
        GlobalTCMesh = CollapseViewHooks::CreateStaticFromRawMesh2(&temp);
    }
    if (GlobalTCMesh != nullptr) DrawMesh(*GlobalTCMesh);

    if (GlobalTCVs == -1) {
        heEdge* e = GlobalHE->GetVCheapest2();
        if (e == nullptr) return;
        GlobalTCVs = static_cast<int>(e->vertex->index);
        GlobalTCVd = static_cast<int>(e->next->vertex->index);
    }
    if (!IsVertex(GlobalTCVs) || !IsVertex(GlobalTCVd)) return;

    rsEnableZ(false);
    ::rsLine(GlobalTC->Verts[GlobalTCVs], GlobalTC->Verts[GlobalTCVd], 0xff00ffff, 0xff0000ff);
    DrawPoint(GlobalTCVs, 0xff00ffff);
    DrawPoint(GlobalTCVd, 0xff0000ff);
    rsFlush(true, true, true, true);

    const DWORDS2 picked = GlobalTC->Pick();
    DrawEdgeWithCost(static_cast<int>(picked.a), static_cast<int>(picked.b), 100);
    DrawEdgeWithCost(GlobalTCVs, GlobalTCVd, 116);
    rsEnableZ(true);

    if (_KEY(kEnter)) CollapseOnEnter();
}
