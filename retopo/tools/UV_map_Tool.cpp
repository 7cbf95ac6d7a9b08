// The UV tool's construction, lifecycle, reflected members, hints and permission queries, and
// `uvtool()`.
#include "retopo/tools/UV_map_Tool.h"

#include "ClassEngine/reflection/Enumerator.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "framework/platform/KeyState.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cViewer.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/ScreenProjection.h"
#include "retopo/tools/RetopoTool.h"
#include "ui/interface/PenInterface.h"
#include "ui/tools/PenFrameState.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <initializer_list>

using comms::cVec3;

// Carries the UV tool through its life and answers the framework's questions about it. `Activate`
// brings the mesh in line with the paint mesh `PMS`, `DeActivate` closes the preview window but
// keeps the mesh for the next activation, and `OnClear` empties everything. `UV_WorkMode` is the
// state that the hints, the pen's size and the selection and drag permissions depend on. Code
// outside the tool reaches it through `uvtool()`, which remembers the family's last active tool,
// so that it still has an answer while another tool is active.
UV_map_Tool m_uv_map_Tool;
comms::cList<int> SelectedUVFaces;

namespace {

// Indexed by `UV_WorkMode`, so the order is fixed: entry 7, for example, belongs to the mode that
// `AllowSmooth` and `AllowPenUsage` test for.
constexpr const char* kModeHints[] = {
    "MARK_CLUSTERS_HINT",           "MARK_EDGES_HINT",           "MARK_LOOPS_HINT",
    "TopToolAddPolygones_HINT",     "TopToolAddQuads_HINT",      "TopToolDeletePolygones_HINT",
    "TopToolTweakVerts_HINT",       "TopToolTweakWithBrush_HINT", "TopToolSplitEdges_HINT",
    "TopToolDeleteEdges_HINT",      "TopToolCollapseEdges_HINT", "TopToolSlideEdges_HINT",
    "TopToolDrawStrokes_HINT",      "TopToolSelectAndOperate_HINT", "TopToolAddPoints_HINT",
    "TopToolAddCaps_HINT"};

void FillOnce(const char* name, std::initializer_list<const char*> entries) {
    Enumerator* e = ENUM.Get(name);
    // A list that already has entries stays as it is, so repeated calls add no duplicates.
    if (e == nullptr || e->GetAmount() != 0) return;
    for (const char* entry : entries) e->Add(entry);
}

// The last tool of the family that was active.
UV_map_Tool* lastFamilyTool = nullptr;

} // namespace

UV_map_Tool::UV_map_Tool() {
    Mesh.DrawWires = true;
    Mesh.RetopoMode = false;
    ClearModes();
    UV_WorkMode = 1;
    CheckPalColors(256);
}

UV_map_Tool::~UV_map_Tool() = default;

void UV_map_Tool::ClearModes() {
    SplitRequested = false;
    SlideRequested = false;
    ExtrudeRequested = 0;
}

void UV_map_Tool::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    // The positions match work modes 0, 1 and 2, the numbers that `AllowSelFaces` and
    // `AllowSelEdges` compare with.
    FillOnce("UVWORKMODE", {"MARK_CLUSTERS", "MARK_EDGES", "MARK_LOOPS"});
    constexpr unsigned kAll = 0xFFFFFFFFu;
    // The work mode is one field of the one UV tool, whichever object registers the class.
    BaseClass::StaticMode = true;
    RegisterEnumMember<_index>(this, "_index", m_uv_map_Tool.UV_WorkMode, "UV_WorkMode", "UVWORKMODE", kAll);
    RegisterDelimiter(this, "OverSelected", 2);
    RegisterAutoMember(this, UvDelimiter, "D", nullptr, kAll);
    RegisterAutoMember(this, UvDelimiter, "2", nullptr, kAll);
    RegisterMethodMember(this, &UV_map_Tool::STORE_DATA, "STORE_UV", kAll);
    RegisterMethodMember(this, &UV_map_Tool::RESTORE_DATA, "RESTORE_UV", kAll);
    BaseClass::StaticMode = true;
    RegisterEnumMember<_index>(this, "_index", BasicTool::CURR_STORE_IDX, "", "UV", kAll);
}

void UV_map_Tool::ExpandClusters() {
    if (Mesh.Faces.NValues == 0) return;
    Mesh.ClearClusters();
    for (int k = 0; k < Mesh.Clusters.NValues; ++k) {
        ClusterInfo& island = Mesh.Clusters[k];
        // Island numbers are one above the record's index: record 2 with seed face 12 puts 3 into
        // that face and into its own `IslandId`. A record whose seed is out of range is renumbered
        // but marks no face, so the flood below gets no start from it.
        if (island.SeedFace >= 0 && island.SeedFace < Mesh.Faces.NValues) Mesh.Faces[island.SeedFace].Cluster = k + 1;
        island.IslandId = k + 1;
    }
    Mesh.ExpandClusters(&Mesh.SeamEdges);
    Mesh.Modified = true;
}

void UV_map_Tool::Activate() {
    if (Mesh.Faces.NValues > 0 && !_CTRL()) {
        // Vertices are matched by index alone, and only as far as both meshes reach: with 500 here
        // and 480 in `PMS`, the last 20 keep their old positions. Faces and seams are not touched
        // on this path.
        const int shared = std::min(Mesh.Verts.NValues, PMS.Verts.NValues);
        for (int k = 0; k < shared; ++k) {
            const VertexPos& v = PMS.Verts[k];
            Mesh.Verts[k] = cVec3(v.x, v.y, v.z) * PMS.Scale;
        }
    } else {
        Mesh.Clear();
        Mesh.CreateFromPMS(&PMS, true);
    }
    Mesh.Modified = true;
    Active = true;
}

void UV_map_Tool::DeActivate() {
    if (UvPreview != nullptr) {
        UvPreview->Destroy();
        // The window is not owned, and the other methods take a non-null pointer for a live
        // window, so the pointer must not outlive it.
        UvPreview = nullptr;
    }
    Active = false;
    ClearMRS();
    ProcessMRS();
}

void UV_map_Tool::OnClear() {
    MrsOnSelection = false;
    Mesh.Clear();
    ClearMRS();
    ProcessMRS();
    // This has to follow `ClearMRS`, because the handler is not deleted while a placed mesh or a
    // selection transform still uses it.
    FreeHandlerParams2();
    Strokes.Clear();
    Mesh.CurUVSet = 0;
}

const char* UV_map_Tool::GetWorkHint() {
    constexpr int kModes = int(sizeof(kModeHints) / sizeof(kModeHints[0]));
    return UV_WorkMode >= 0 && UV_WorkMode < kModes ? kModeHints[UV_WorkMode] : "UVMAP_TOOL_WORK_HINT";
}

IconInfo UV_map_Tool::GetIconInfo() {
    IconInfo info;
    info.Index = 60;
    return info;
}

void UV_map_Tool::CreateInterface(BaseWidget*) {
    if (PenInterface* pen = PenInterface::instance()) pen->CalcLeftToolsetWidth();
}

int UV_map_Tool::GetToolsetHash() {
    return UV_WorkMode + PenFrameState::SymmetryMask + int(uvTweak) + 16 * int(uvBrush);
}

int UV_map_Tool::GetToolsListHash() {
    // Each flag has its own bit, so any single change alters the hash and gets the toolset
    // rebuilt. With only `uvBody` on it is 16; adding `uvBrush` makes it 24.
    return 4 * int(uvVerts) + 2 * int(uvEdges) + int(uvFaces) + 16 * int(uvBody) + 8 * int(uvBrush) +
           32 * int(uvTweak);
}

bool UV_map_Tool::AllowRadisRMBControl() {
    if (UV_WorkMode == 7) return true;
    // A vertex under the pointer keeps the right button for itself, unless the mode selects
    // additively. Beyond that, selected vertices or edges block the radius control, while selected
    // faces do not.
    if (BasicTool::Pick.Hit && Mesh.CurPick.Vert != -1 && !AllowAdditiveSelection()) return false;
    return Mesh.SelVerts.NValues == 0 && Mesh.SelEdges.NValues == 0;
}

Enumerator* UV_map_Tool::GetSubModesEnum() {
    FillOnce("UVMODESBASIC", {"*Modes", "MARK_CLUSTERS", "MARK_EDGES", "MARK_LOOPS"});
    return ENUM.Get("UVMODESBASIC");
}

// `NeedRadiusControl` and `VisiblePenRadiusModifier` both rely on this list, so a mode added here
// loses its radius control and gets the fixed circle together.
bool UV_map_Tool::FixedPenMode() const {
    switch (UV_WorkMode) {
    case 4: case 5: case 8: case 9: case 10: case 11: case 12: case 14: case 15: return true;
    default: return false;
    }
}

void UV_map_Tool::VisiblePenRadiusModifier(float& scale) {
    if (!FixedPenMode()) return;
    const comms::cViewer* viewer = GetViewer();
    const cVec3 up = viewer != nullptr ? viewer->Up : cVec3(0, 1, 0);
    const cVec3 at(BasicTool::Pick.Point[0], BasicTool::Pick.Point[1], BasicTool::Pick.Point[2]);
    // Measures how long 0.1 scene units along the view's up direction appear on screen at the
    // picked point. The scale is inverse to that: a length of 40 gives 0.02, and 80, seen from
    // closer, gives 0.01, which keeps the circle's screen size.
    const cVec3 a = GetWorldToScreenSpace(at), b = GetWorldToScreenSpace(at + up * 0.1f);
    const float length = comms::cVec2(b.x - a.x, b.y - a.y).Length();
    // A view that collapses the vector leaves the pen as it is rather than make it infinite.
    if (length > 0) scale = 0.8f / length;
}

bool UV_map_Tool::NeedRadiusControl() { return !FixedPenMode(); }

// Holding Shift lends the edge mode (1) the loop selection of mode 2.
bool UV_map_Tool::AllowSelEdgeLoops() { return UV_WorkMode == 2 || (UV_WorkMode == 1 && _SHIFT()); }

bool UV_map_Tool::AllowVertsDrag() { return Widgets::rPressed || AllowVertsDragInGeneral(); }

bool UV_map_Tool::AllowSmooth() { return UV_WorkMode == 7 && _SHIFT(); }

UV_map_Tool* uvtool() {
    // The tool is remembered only when this runs while it is active. With no active tool, or one
    // outside the family, the cast gives null and the earlier answer stands.
    if (auto* active = dynamic_cast<UV_map_Tool*>(BasicTool::ActiveTool())) lastFamilyTool = active;
    return lastFamilyTool != nullptr ? lastFamilyTool : &m_RetopoTool;
}

void ForgetLastFamilyTool() { lastFamilyTool = nullptr; }

// An empty mesh sends the next `Activate` down its rebuild branch. The mesh cleared is that of
// `m_uv_map_Tool`, whichever tool `uvtool()` would answer.
void ClearUVMesh() { m_uv_map_Tool.Mesh.Clear(); }

void ClearUVPreview() { m_uv_map_Tool.Mesh.Clear(); }

comms::cMat3 MixV(const cVec3& a, const cVec3& b) {
    // For a = (1, 2, 3) and b = (4, 5, 6) the first row is (4, 8, 12). Swapping the arguments
    // gives the transpose.
    return comms::cMat3(a * b.x, a * b.y, a * b.z);
}
