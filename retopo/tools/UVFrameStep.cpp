// The frame step of the UV and retopology tools: unwrapping faces left without UVs after a mode
// change, the preview window, the current and the first retopology group, the UV selection
// conversions, growing faces to islands, the UV pen and tweak drags, the groups window and the
// tool panel's rebuild when the face selection appears or goes.
#include "retopo/tools/UV_map_Tool.h"

#include "framework/platform/KeyState.h"
#include "framework/platform/cTimer.h"
#include "paint/brush/GeneralPen.h"
#include "retopo/tools/UVView.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/ModificatorState.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>

using comms::cVec2;

namespace {

/// Faces grow to whole islands at most this many times.
constexpr int kMaxIslandGrowth = 1001;
/// A pen step after a longer pause pulls as if this many milliseconds had passed.
constexpr float kMaxPenStepMs = 500;

// What the frame step remembers from the previous frame, shared by both tools.
struct FrameMemory {
    bool started = false;
    int workMode = 0;
    cVec2 pointer{0, 0};
    bool body = false;
    float timeMs = 0;
    unsigned mask = 0;
};
FrameMemory& Memory() {
    static FrameMemory memory;
    return memory;
}

cVec2 Pointer() { return cVec2(float(Widgets::MouseX), float(Widgets::MouseY)); }

// Shows or hides a window; a window that is a page of a floating tab shell shows while the shell
// does, so the shell follows it.
void ShowWindow(BaseWidget* w, bool shown) {
    w->Visible = shown;
    BaseWidget* shell = w->CheckIfInDockableHeader();
    if (shell != nullptr && shell != w && !shell->CheckIfInDock()) shell->Visible = shown;
}

} // namespace

void UV_map_Tool::Process() {
    ClusteredMesh& m = Mesh;
    FrameMemory& was = Memory();
    if (!was.started) {
        was.started = true;
        was.pointer = Pointer();
        was.body = uvBody;
        was.mask = GetClassMask();
        was.timeMs = comms::cTimer::GetTimeMs();
    }
    if (UV_WorkMode != was.workMode && m.TestPartialAssignment()) {
        m.UnwrapUnassigned(false);
        m.CreateTopoLists();
        m.Modified = true;
        m.SelFaces.Clear();
    }
    was.workMode = UV_WorkMode;
    if (!Widgets::lPressed) UvPressHeld = false;

    // Made here, the window is not brought under the pointer as a key would bring it: the room's
    // first frame may come long after the click on its tab, and the window would then cover the
    // tabs the pointer rests on.
    CreateUvWindow();
    if (UV_WorkMode > 2 && UvPreview != nullptr && !UvPreview->CheckIfInDock()) ShowWindow(UvPreview, false);

    KeepCurrentGroupVisible();
    EnsureGroup();

    if (UV_WorkMode < 3) {
        if (uvVerts) m.uvToVerts();
        if (uvEdges) m.uvToEdges();
        if (uvFaces) m.uvToFaces();
        if (uvBody && !was.body) {
            m.uvToFaces();
            DynArray<unsigned int, 15> faces;
            m.SelFaces.CopyArrayTo(faces);
            m.CreateUVedges();
            for (int k = 0; k < kMaxIslandGrowth && m.ExpandUV(faces); ++k) {
            }
            faces.CopyArrayTo(m.SelFaces);
        }
        was.body = uvBody;
        const float now = comms::cTimer::GetTimeMs();
        const float dt = now - was.timeMs;
        was.timeMs = now;
        if (uvBrush) UVPenStep(dt);
        if (uvTweak) {
            if (!Widgets::lPressed) {
                m.TempSelUVVerts.Clear();
                m.TempSelWeights.Clear();
            } else {
                InitUV_rect();
                DragUVList(was.pointer);
            }
        }
    }

    if (m.RetopoMode) ProcessGroupsWindow();

    if (GetClassMask() != was.mask) {
        AppOpt.Write(true);
        BasicTool::RecreateInterface();
        was.mask = GetClassMask();
    }
    if (UvPreview != nullptr && PenInterface::Root != nullptr)
        if (BaseWidget* w = PenInterface::Root->Find("UV_PREV", true)) ShowWindow(w, UV_WorkMode < 3);
    was.pointer = Pointer();
}

void UV_map_Tool::EnsureGroup() {
    if (Mesh.Groups.NValues > 0) return;
    auto* group = new RetopoGroup;
    group->Name.Assign("RetopoGroup1");
    group->Visible = true;
    group->SetParent(&Mesh.Groups);
    Mesh.Groups.Add(group);
}

void UV_map_Tool::KeepCurrentGroupVisible() {
    ClusteredMesh& m = Mesh;
    const int n = m.Groups.NValues, current = m.CurGroup;
    if (current < 0 || current >= n || Widgets::lPressed || m.Groups[current]->Visible) return;
    int found = -1;
    for (int g = current + 1; g < n && found == -1; ++g)
        if (m.Groups[g]->Visible) found = g;
    for (int g = current - 1; g >= 0 && found == -1; --g)
        if (m.Groups[g]->Visible) found = g;
    if (found == -1) return;
    m.CurGroup = found;
    m.Modified = true;
}

void UV_map_Tool::UVPenStep(float dt) {
    ClusteredMesh& m = Mesh;
    if (!Widgets::lPressed) {
        m.TempSelUVVerts.Clear();
        m.TempSelWeights.Clear();
        return;
    }
    const bool shift = _SHIFT(), ctrl = _CTRL();
    if (!shift && !ctrl) {
        InitUV_rect();
        DragUVList(Memory().pointer);
        return;
    }
    if (ctrl) {
        m.CreateTempSel(true);
        float strength = std::min(dt, kMaxPenStepMs) * GeneralPen::DeepDegree / 1500.0f;
        if (GeneralPen::AllowDepthVariation) strength *= SurfaceModificatorState::Pressure;
        if (shift) strength = -strength;
        const float radius = (Scr2UV(cVec2(GeneralPen::PenRadius, 0)) - Scr2UV(cVec2(0, 0))).Length();
        m.CollapseTempSelVerts(Scr2UV(Pointer()), strength, radius);
    } else {
        m.CreateTempSel(true);
        float s = GeneralPen::SmoothDegree;
        if (GeneralPen::AllowSmoothVariation) s *= SurfaceModificatorState::Pressure;
        m.SmoothTempSelVerts(std::min(1.0f, s));
    }
    m.HashesInvalid = true;
    m.Modified = true;
}

void UV_map_Tool::DragUVList(cVec2 previousPointer) {
    ClusteredMesh& m = Mesh;
    if (m.TempSelUVVerts.NValues == 0) return;
    const cVec2 d = Scr2UV(Pointer()) - Scr2UV(previousPointer);
    if (!(d.Length() > 0)) return;
    const auto weight = [&](int i) { return i < m.TempSelWeights.NValues ? m.TempSelWeights[i] : 1.0f; };
    for (int i = 0; i < m.TempSelUVVerts.NValues; ++i) {
        const unsigned v = m.TempSelUVVerts[i];
        if (v < unsigned(m.UVVerts.NValues)) m.UVVerts[int(v)].UV += d * weight(i);
    }
    if (GeneralPen::SymmetryMask != 0)
        for (int i = 0; i < m.TempSelUVVerts.NValues; ++i) {
            const VertCorrespondence* c = m.GetUvCorrespondence(int(m.TempSelUVVerts[i]));
            if (c == nullptr || c->opposite < 0 || c->opposite >= m.UVVerts.NValues) continue;
            const cVec2 md(d.x * c->m0 + d.y * c->m2, d.x * c->m1 + d.y * c->m3);
            m.UVVerts[c->opposite].UV += md * weight(i);
        }
    m.Modified = true;
}
