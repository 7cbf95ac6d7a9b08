// The placed mesh and its transform handler: a mesh read from a file shown in the 3D view until
// it is merged into the retopology mesh, or the mesh's own selection following the handler live.
#include "retopo/tools/UV_map_Tool.h"

#include "MC/render/staticmesh/StaticFromRawMesh.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/render/BaseMesh.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/cRender.h"
#include "paint/mesh/MeshDrawing.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/mesh/MeshRings.h"
#include "retopo/tools/CubPrimClose.h"
#include "retopo/tools/UVUndo.h"
#include "ui/interface/PenInterface.h"
#include "ui/tools/StdButtons.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

using comms::cMat4;
using comms::cVec3;

namespace {

bool PlacementActive(const UV_map_Tool& t) { return t.MrsSource != nullptr || t.MrsOnSelection; }

// The vertices a selection transform moves, visible ones only and each once: the ends of the
// selected edges, else the corners of the selected faces, else the selected vertices, else all.
std::vector<unsigned> ChosenVerts(ClusteredMesh& m) {
    std::vector<bool> seen(size_t(m.Verts.NValues), false);
    std::vector<unsigned> out;
    const auto take = [&](unsigned v) {
        if (v < seen.size() && !seen[v] && m.VisibleVerts.get(int(v))) {
            seen[v] = true;
            out.push_back(v);
        }
    };
    if (m.SelEdges.NValues > 0) {
        for (int i = 0; i < m.SelEdges.NValues; ++i) {
            take(m.SelEdges[i].a);
            take(m.SelEdges[i].b);
        }
    } else if (m.SelFaces.NValues > 0) {
        DynArray<unsigned int, 15> ring;
        for (int i = 0; i < m.SelFaces.NValues; ++i) {
            const int n = meshrings::ToArray(m.FaceVerts, m.SelFaces[i], ring);
            for (int k = 0; k < n; ++k) take(ring[k]);
        }
    } else if (m.SelVerts.NValues > 0) {
        for (int i = 0; i < m.SelVerts.NValues; ++i) take(m.SelVerts[i]);
    } else {
        for (int v = 0; v < m.Verts.NValues; ++v) take(unsigned(v));
    }
    return out;
}

struct Box {
    cVec3 lo{FLT_MAX, FLT_MAX, FLT_MAX}, hi{-FLT_MAX, -FLT_MAX, -FLT_MAX};
    bool empty = true;
    void Add(const cVec3& p) {
        lo = cVec3(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi = cVec3(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
        empty = false;
    }
    cVec3 Centre() const { return (lo + hi) * 0.5f; }
};

// The handler was held by the pointer in the last step: a drag records its undo step when it
// starts. A new handler starts unheld, even when the last one went in the middle of a drag.
bool g_HandlerHeld = false;

CubPrimClose* MakeHandler() {
    g_HandlerHeld = false;
    auto* h = new CubPrimClose;
    h->Placer.CreateCubeControls();
    h->Placer.LocalSpace = true;
    // A screen-sized box in the transform members' panel: its handles move, turn and scale the
    // matrix and no voxel shape is made.
    h->Placer.TransformSwitch = true;
    h->TransformDialogMode = true;
    return h;
}

void ShowHandlerPanel(UV_map_Tool* tool) {
    rtpHandler->Placer.PlacerTransform = cMat4::Identity;
    PenInterface* pen = PenInterface::instance();
    if (pen == nullptr) return;
    if (BaseWidget* panel = pen->AddToolClassPanel(" ", rtpHandler))
        panel->AddCallback(EV_DRAW, new wpcallback<UV_map_Tool>(tool, &FreeHandlerParams), false);
}

// [x y z 1] * d, divided by w unless it is exactly 1.
cVec3 Transformed(const cVec3& p, const cMat4& d) {
    float out[4];
    for (int k = 0; k < 4; ++k) out[k] = p.x * d(0, k) + p.y * d(1, k) + p.z * d(2, k) + d(3, k);
    cVec3 q(out[0], out[1], out[2]);
    if (out[3] != 1.0f) q *= 1.0f / out[3];
    return q;
}

} // namespace

bool UV_map_Tool::CreateMRS(const char* fileName) {
    if (fileName != nullptr && fileName[0] != 0) {
        comms::cMeshConatainer* read = comms::cMeshIO::LoadMesh(fileName);
        if (read == nullptr) return false;
        FreeHandlerParams2();
        Box box;
        for (int i = 0; i < read->Positions.Count(); ++i) {
            cVec3& p = read->Positions[i];
            p = (p - PMS.Shift) * PMS.Scale;
            box.Add(p);
        }
        delete MrsMesh;
        MrsMesh = CreateStaticFromRawMesh2(read);
        delete MrsSource;
        MrsSource = read;
        if (rtpHandler == nullptr) {
            rtpHandler = MakeHandler();
            const bool holdsOrigin = !box.empty && box.lo.x <= 0 && box.lo.y <= 0 && box.lo.z <= 0 && box.hi.x >= 0 &&
                                     box.hi.y >= 0 && box.hi.z >= 0;
            if (!box.empty && !holdsOrigin) rtpHandler->Placer.Position = box.Centre();
        }
        ShowHandlerPanel(this);
        MrsFileName.Assign(fileName);
        return true;
    }
    Mesh.UpdatePosVisibility();
    MrsOnSelection = true;
    Box box;
    for (unsigned v : ChosenVerts(Mesh)) box.Add(Mesh.Verts[int(v)]);
    if (rtpHandler == nullptr) rtpHandler = MakeHandler();
    if (!box.empty) rtpHandler->Placer.Position = box.Centre();
    MrsLastMatrix = cMat4::Identity;
    ShowHandlerPanel(this);
    return true;
}

void UV_map_Tool::ProcessMRS() {
    if (MrsOnSelection && rtpHandler != nullptr) {
        const cMat4& now = rtpHandler->Placer.PlacerTransform;
        bool changed = false;
        for (int k = 0; k < 16 && !changed; ++k) changed = std::fabs(now.m[k] - MrsLastMatrix.m[k]) > 1e-6f;
        if (changed) {
            cMat4 back = cMat4::Identity;
            cMat4::Invert(MrsLastMatrix, &back);
            const cMat4 d = back * now;
            for (unsigned v : ChosenVerts(Mesh)) Mesh.Verts[int(v)] = Transformed(Mesh.Verts[int(v)], d);
            MrsLastMatrix = now;
            Mesh.CalcFacesNormals();
            Mesh.Modified = true;
        }
    }
    if (rtpHandler != nullptr) {
        const bool dragged = rtpHandler->Placer.Captured();
        if (dragged && !g_HandlerHeld) RetopoTransformerUndo::Drop();
        g_HandlerHeld = dragged;
    }
}

void UV_map_Tool::RenderMRS() {
    if (!PlacementActive(*this)) return;
    if (MrsMesh != nullptr) {
        const int shader = MrsMesh->getShader();
        SetShaderDefaults(shader, 1);
        cMat4 s, t;
        s.Scaling(MrsScale);
        t.Translation(MrsPos);
        MrsMatrix = rtpHandler != nullptr ? rtpHandler->Placer.PlacerTransform : s * MrsAngles.ToMat4() * t;
        comms::cRender::SetWorldMatrix(MrsMatrix);
        const int colour = IRS->GetShaderVarID(shader, "Color");
        if (colour >= 0) IRS->SetShaderVar(shader, colour, comms::cVec4(0, 0, 0, 0.2f));
        rsEnableZ(false);
        MrsMesh->render();
        rsEnableZ(true);
        if (colour >= 0) IRS->SetShaderVar(shader, colour, comms::cVec4(1, 1, 1, 0.8f));
        MrsMesh->render();
        comms::cRender::SetWorldMatrix(cMat4::Identity);
    }
    if (rtpHandler != nullptr) rtpHandler->Placer.Render();
}

void UV_map_Tool::ApplyMRS() {
    if (MrsOnSelection) {
        ClearMRS();
        Mesh.CalcFacesNormals();
        return;
    }
    if (MrsSource == nullptr || MrsFileName.GetText()[0] == 0) return;
    const bool snap = ShowModalMessageBox(TextManager::GetText("SVAP_VERTICES_QUESTION"), " ", YesNo, 0, nullptr, nullptr,
                                          nullptr) == 1;
    cMat4 placement = MrsMatrix;
    // A file that cannot be read again leaves the mesh as it was; the placed mesh goes all the same.
    Mesh.MergeMeshIntoScene(MrsFileName.GetText(), &placement, snap);
    ClearMRS();
    ExpandClusters();
    Mesh.Modified = true;
}

void UV_map_Tool::ClearMRS() {
    delete MrsSource;
    MrsSource = nullptr;
    delete MrsMesh;
    MrsMesh = nullptr;
    MrsOnSelection = false;
}

bool UV_map_Tool::OverMRSHandler() {
    return PlacementActive(*this) && rtpHandler != nullptr && rtpHandler->Placer.CheckHighlight();
}

bool UV_map_Tool::ProcessMRSLMB() {
    if (!PlacementActive(*this) || rtpHandler == nullptr) return false;
    rtpHandler->Placer.OnLMB();
    return true;
}

void FreeHandlerParams2() {
    UV_map_Tool* tool = uvtool();
    if (PlacementActive(*tool)) return;
    delete rtpHandler;
    rtpHandler = nullptr;
}

void FreeHandlerParams() {
    if (PlacementActive(*uvtool())) return;
    FreeHandlerParams2();
    if (BaseWidget::CurrentWidget != nullptr) BaseWidget::CurrentWidget->Destroy();
}
