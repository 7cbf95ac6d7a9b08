// The UV tool and the retopology tool as the framework and the mesh see them: which tool
// `uvtool()` answers, modes and hints, the permission queries, activation and clearing.
#include "framework/platform/KeyState.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/mesh/RetopoMeshHooks.h"
#include "retopo/tools/RetopoTool.h"
#include "retopo/tools/RetopoToolInstall.h"
#include "tests/retopo/mesh/MeshFixtures.h"
#include "tools/io/UVSetImportHooks.h"
#include "ui/tools/PaintUndoState.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/TextMenu.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using comms::cVec3;
using retopotest::Cube;

namespace {

// The paint mesh holding n vertices at (k, 2k, 3k), emptied after the test.
class PaintVerts {
public:
    // Vertex k is stored unscaled, and the scale is kept beside it in PMS. With scale 2, vertex 3
    // is stored as (3, 6, 9) and stands for (6, 12, 18).
    explicit PaintVerts(int n, float scale) {
        PMS.Clear(false);
        PMS.Scale = scale;
        for (int k = 0; k < n; ++k) PMS.AddVertexPos(cVec3(float(k), float(2 * k), float(3 * k)));
    }
    // PMS is shared by the whole program, so both its vertices and its scale are reset; a scale
    // left at 2 would shift the positions later tests read.
    ~PaintVerts() {
        PMS.Clear(false);
        PMS.Scale = 1.0f;
    }
};

// Holds every key (Ctrl and Shift among them) while it lives.
struct KeysHeld {
    // The hook ignores the key code, so a test cannot tell from this which of the modifiers a
    // query looked at.
    KeysHeld() { KeyStateHooks::IsDown = [](int) { return true; }; }
    ~KeysHeld() { KeyStateHooks::IsDown = nullptr; }
};

// No tool of the family was active before each test: the tool remembered by `uvtool()` is unset.
class UVTool : public ::testing::Test {
protected:
    void SetUp() override {
        InstallUV_map_Tool();
        InstallRetopoTool();
        ForgetLastFamilyTool();
    }
    // The two tools are global objects. Only what these tests commonly change is put back, and
    // only the UV tool's mesh is emptied, so a test that fills the retopology mesh has to clear it
    // itself.
    void TearDown() override {
        m_uv_map_Tool.Active = m_RetopoTool.Active = false;
        m_uv_map_Tool.UV_WorkMode = 1;
        m_uv_map_Tool.Mesh.Clear();
        Widgets::rPressed = false;
    }
};

} // namespace

// The order of the steps matters: each expectation depends on which tool was active last, starting
// from the forgotten state that SetUp leaves.
TEST_F(UVTool, UvtoolIsTheRetopologyToolUntilOneOfTheFamilyWasActiveThenTheLastActive) {
    EXPECT_EQ(uvtool(), &m_RetopoTool) << "no tool of the family was ever active";
    m_uv_map_Tool.Active = true;
    EXPECT_EQ(uvtool(), &m_uv_map_Tool);
    // Switching the tool off must not bring back the default answer, so the lookup has to keep its
    // own memory besides the Active flags.
    m_uv_map_Tool.Active = false;
    EXPECT_EQ(uvtool(), &m_uv_map_Tool) << "the last active one is remembered";
    m_RetopoTool.Active = true;
    EXPECT_EQ(uvtool(), &m_RetopoTool);

    InstallUVToolHooks();
    // The hook hands out the tool as its RetopoToolState base, so the expected address is
    // converted to that base before the comparison.
    EXPECT_EQ(RetopoMeshHooks::uvtool(), static_cast<RetopoToolState*>(&m_RetopoTool));
    EXPECT_EQ(m_RetopoTool.GetRetopoMesh(), &m_RetopoTool.Mesh);
    // The hooks are unset again so that later tests do not reach the tools through them.
    RetopoMeshHooks::uvtool = nullptr;
    RetopoMeshHooks::ExpandClusters = nullptr;
}

TEST_F(UVTool, BothToolsAreRegisteredByNameWithTheirPriorities) {
    EXPECT_EQ(BasicTool::GetTool("uv_mapper_tool"), &m_uv_map_Tool);
    EXPECT_EQ(BasicTool::GetTool("RetopoTool"), &m_RetopoTool);
    EXPECT_EQ(m_uv_map_Tool.GetPriory(), 15.0f);
    EXPECT_EQ(m_RetopoTool.GetPriory(), 14.5f);
    EXPECT_STREQ(m_uv_map_Tool.GetClassName(), "UV_map_Tool");
    EXPECT_STREQ(m_RetopoTool.GetClassName(), "RetopoTool");
    EXPECT_STREQ(m_uv_map_Tool.GetPageID(), "UV");
    EXPECT_STREQ(m_RetopoTool.GetPageID(), "Retopo");
}

// Tools as the program makes them: the program's own two carry what earlier tests set on them.
TEST_F(UVTool, TheRetopologyToolStartsInPolygonBuildingOverTheScene) {
    // Fresh objects show the constructors' values, which the shared tools may no longer hold.
    const auto madeUV = std::make_unique<UV_map_Tool>();
    const auto madeRetopo = std::make_unique<RetopoTool>();
    const UV_map_Tool& uv = *madeUV;
    const RetopoTool& rt = *madeRetopo;
    EXPECT_EQ(uv.UV_WorkMode, 1);
    EXPECT_FALSE(uv.SceneUnderlay);
    EXPECT_TRUE(uv.Mesh.DrawWires);
    EXPECT_FALSE(uv.Mesh.RetopoMode);
    EXPECT_FALSE(uv.SoftSplines);
    EXPECT_FALSE(uv.TweakVerts);
    EXPECT_EQ(rt.UV_WorkMode, 3);
    EXPECT_TRUE(rt.SceneUnderlay);
    EXPECT_TRUE(rt.Mesh.DrawWires);
    EXPECT_TRUE(rt.Mesh.RetopoMode);
    EXPECT_TRUE(rt.SoftSplines);
    EXPECT_TRUE(rt.TweakVerts);
    EXPECT_FALSE(rt.TweakFaces || rt.TweakEdges || rt.TweakEdgeLoops || rt.TweakEdgeRings);
    // The palette is a static member shared by both tools, and constructing them must leave at
    // least 256 colours in it.
    EXPECT_GE(RetopoToolState::PalColors.NValues, 256);
    // Read in this order, the defaults leave body, select and manipulate on and the other five
    // off.
    const bool switches[8] = {uv.uvVerts, uv.uvEdges, uv.uvFaces, uv.uvBody, uv.uvBrush, uv.uvTweak, uv.uvSelect, uv.uvManipulate};
    const bool expected[8] = {false, false, false, true, false, false, true, true};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(switches[i], expected[i]) << "switch " << i;
    EXPECT_EQ(uv.EdgeExtrudeMethod, 3);
    EXPECT_EQ(uv.SnapForce, 45.0f);
    EXPECT_EQ(uv.NumCylinderSegments, 12);
}

TEST_F(UVTool, OnlyTheThreeUVModesCanBeChosenFromTheSubModeList) {
    // A mode outside 0 to 2 is ignored and the old one stays: from 1, asking for 3 or 15 leaves 1,
    // while asking for 0 gives 0.
    struct Case {
        int from, asked, result;
    } cases[] = {{1, 3, 1}, {1, 0, 0}, {0, 2, 2}, {2, 1, 1}, {1, 15, 1}};
    for (const Case& c : cases) {
        m_uv_map_Tool.UV_WorkMode = c.from;
        m_uv_map_Tool.ActivateEnumMode(c.asked);
        EXPECT_EQ(m_uv_map_Tool.GetActiveEnumMode(), c.result) << c.from << " asked " << c.asked;
    }
    m_uv_map_Tool.ActivateEnumMode(0);
    Enumerator* modes = m_uv_map_Tool.GetSubModesEnum();
    ASSERT_NE(modes, nullptr);
    // The four entries are a heading line and the three UV modes, so the name of mode 0 stands at
    // index 1.
    ASSERT_EQ(modes->GetAmount(), 4);
    EXPECT_STREQ(modes->GetStr(0), "*Modes");
    EXPECT_STREQ(modes->GetStr(1), "MARK_CLUSTERS");
    // A second request returns the same list; were it filled on each call, the amount would grow
    // beyond 4.
    EXPECT_EQ(m_uv_map_Tool.GetSubModesEnum(), modes);
    EXPECT_EQ(modes->GetAmount(), 4) << "filled once";
}

TEST_F(UVTool, EveryModeHasItsWorkHintAndOthersTheToolsOwn) {
    const char* hints[] = {"MARK_CLUSTERS_HINT", "MARK_EDGES_HINT", "MARK_LOOPS_HINT", "TopToolAddPolygones_HINT",
                           "TopToolAddQuads_HINT", "TopToolDeletePolygones_HINT", "TopToolTweakVerts_HINT",
                           "TopToolTweakWithBrush_HINT", "TopToolSplitEdges_HINT", "TopToolDeleteEdges_HINT",
                           "TopToolCollapseEdges_HINT", "TopToolSlideEdges_HINT", "TopToolDrawStrokes_HINT",
                           "TopToolSelectAndOperate_HINT", "TopToolAddPoints_HINT", "TopToolAddCaps_HINT"};
    // The position in the table is the mode number, so a new mode inserted in the middle would
    // shift every hint after it.
    for (int mode = 0; mode < 16; ++mode) {
        m_uv_map_Tool.UV_WorkMode = mode;
        EXPECT_STREQ(m_uv_map_Tool.GetWorkHint(), hints[mode]);
    }
    // Values just past the end, negative and far outside all fall back to the general hint, so the
    // mode is range-checked before it picks one.
    for (int mode : {16, -1, 1000}) {
        m_uv_map_Tool.UV_WorkMode = mode;
        EXPECT_STREQ(m_uv_map_Tool.GetWorkHint(), "UVMAP_TOOL_WORK_HINT") << mode;
    }
    EXPECT_STREQ(m_uv_map_Tool.GetHint(), "UVMAP_TOOL_HINT");
    EXPECT_STREQ(m_uv_map_Tool.GetMessage(), "UVMAP_TOOL");
}

TEST_F(UVTool, PermissionQueriesFollowTheWorkMode) {
    UV_map_Tool& t = m_uv_map_Tool;
    // Bits: 1 edges, 2 faces, 4 vertex drag, 8 slide, 16 add polygons, 32 erase edges,
    // 64 collapse, 128 pen, 256 split preview, 512 radius control.
    const int expected[16] = {2 | 512, 1 | 512, 1 | 512, 1 | 16 | 512, 16, 0, 4 | 512, 4 | 128 | 512,
                              256, 32, 64, 8, 0, 512, 0, 0};
    // No key is held and the right button is up here, so the answers depend on the mode alone.
    // Both inputs are changed separately further down.
    for (int mode = 0; mode < 16; ++mode) {
        t.UV_WorkMode = mode;
        // Each query that answers yes adds its bit. In mode 3, for example, edges, add polygons
        // and radius control give 1 + 16 + 512 = 529, and one number shows both missing and extra
        // permissions.
        const int got = (t.AllowSelEdges() ? 1 : 0) | (t.AllowSelFaces() ? 2 : 0) | (t.AllowVertsDrag() ? 4 : 0) |
                        (t.AllowEdgesSlide() ? 8 : 0) | (t.AllowAddPoly() ? 16 : 0) | (t.AllowEraseEdges() ? 32 : 0) |
                        (t.AllowCollapseEdges() ? 64 : 0) | (t.AllowPenUsage() ? 128 : 0) |
                        (t.AllowSplitPreview() ? 256 : 0) | (t.NeedRadiusControl() ? 512 : 0);
        EXPECT_EQ(got, expected[mode]) << "mode " << mode;
        // These five are refused in all sixteen modes while no modifier is held.
        EXPECT_FALSE(t.AllowSelVerts() || t.AllowSelEdgeRings() || t.AllowAdditiveSelection() || t.AllowAddFreeVerts() ||
                     t.AllowCapHoles());
        EXPECT_EQ(t.AllowSelEdgeLoops(), mode == 2);
        EXPECT_FALSE(t.AllowSmooth());
    }
    // The table gives mode 13 no slide bit, so a yes here can come only from the request flag.
    t.UV_WorkMode = 13;
    t.SlideRequested = true;
    EXPECT_TRUE(t.AllowEdgesSlide()) << "a requested slide";
    // Clearing the modes also drops the pending request, so the next query falls back to what the
    // mode itself allows.
    t.ClearModes();
    EXPECT_FALSE(t.AllowEdgesSlide());

    // In the table only modes 6 and 7 allow a vertex drag; with the right button held the answer
    // no longer depends on the mode.
    Widgets::rPressed = true;
    for (int mode = 0; mode < 16; ++mode) {
        t.UV_WorkMode = mode;
        EXPECT_TRUE(t.AllowVertsDrag()) << "the right button drags in mode " << mode;
    }
    Widgets::rPressed = false;

    // Held until the end of the test, so both checks below see Shift and Ctrl down. Loops in mode
    // 1 and smoothing in mode 7 were refused above without keys.
    KeysHeld keys;
    t.UV_WorkMode = 1;
    EXPECT_TRUE(t.AllowSelEdgeLoops()) << "Shift in the edge mode";
    t.UV_WorkMode = 7;
    EXPECT_TRUE(t.AllowSmooth());
}

TEST_F(UVTool, RightButtonRadiusControlYieldsToASelection) {
    UV_map_Tool& t = m_uv_map_Tool;
    Cube(t.Mesh);
    t.UV_WorkMode = 1;
    EXPECT_TRUE(t.AllowRadisRMBControl());
    // One selected vertex is enough to take the right button away from the radius.
    t.Mesh.SelVerts.Add(2);
    EXPECT_FALSE(t.AllowRadisRMBControl());
    // The vertex is still selected, so this shows that the brush mode is decided before the
    // selection is looked at.
    t.UV_WorkMode = 7;
    EXPECT_TRUE(t.AllowRadisRMBControl()) << "always in the brush mode";

    // A selected vertex alone leaves the mask at 1; it becomes 2 only once a face is selected.
    EXPECT_EQ(t.GetClassMask(), 1u);
    t.Mesh.SelFaces.Add(0);
    EXPECT_EQ(t.GetClassMask(), 2u) << "the panel shows the members over selected faces";
}

TEST_F(UVTool, ActivationRefreshesPositionsOfAMeshWithFacesAndRebuildsOnlyWithCtrl) {
    UV_map_Tool& t = m_uv_map_Tool;
    {
        // Four paint vertices stand against the cube's eight plus one extra, so the mesh has both
        // vertices that are refreshed and vertices without a counterpart.
        PaintVerts paint(4, 2.0f);
        Cube(t.Mesh);
        const cVec3 extra(9, 9, 9);
        const unsigned e = t.Mesh.GetNewVert(extra, cVec3(0, 0, 1));
        const int faces = t.Mesh.Faces.NValues;
        t.Activate();
        EXPECT_TRUE(t.IsActive());
        EXPECT_TRUE(t.Mesh.Modified);
        EXPECT_EQ(t.Mesh.Faces.NValues, faces) << "the topology stays";
        // The refreshed position is the paint position times its scale, so vertex 3 becomes (6,
        // 12, 18).
        for (int k = 0; k < 4; ++k) EXPECT_EQ(t.Mesh.Verts[k], cVec3(float(k), float(2 * k), float(3 * k)) * 2.0f) << k;
        EXPECT_EQ(t.Mesh.Verts[5], cVec3(1, 0, 1)) << "a vertex the paint mesh lacks keeps its place";
        EXPECT_EQ(t.Mesh.Verts[int(e)], extra);
    }
    {
        PaintVerts paint(4, 1.0f);  // no faces: the rebuild gives an empty mesh
        // The mesh still holds the cube from the block above. Without Ctrl its faces would stay,
        // so a count of zero proves that the rebuild took place.
        KeysHeld ctrl;
        t.Activate();
        EXPECT_EQ(t.Mesh.Faces.NValues, 0) << "Ctrl rebuilds from the paint mesh";
    }
    t.DeActivate();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(UVTool, ClearingTheSceneEmptiesMeshAndStrokes) {
    UV_map_Tool& t = m_uv_map_Tool;
    Cube(t.Mesh);
    // Set away from 0 first, so that the reset of the current UV set can be seen.
    t.Mesh.CurUVSet = 2;
    t.OnClear();
    EXPECT_EQ(t.Mesh.Faces.NValues, 0);
    EXPECT_EQ(t.Mesh.CurUVSet, 0);
    EXPECT_EQ(t.Strokes.Strokes.NValues, 0);
}

TEST_F(UVTool, IslandRebuildNumbersTheRecordsFromOneAndFloodsThem) {
    UV_map_Tool& t = m_uv_map_Tool;
    t.ExpandClusters();  // an empty mesh: nothing happens
    EXPECT_EQ(t.Mesh.Clusters.NValues, 0);
    // Two quads sharing no edge.
    for (int i = 0; i < 8; ++i) t.Mesh.GetNewVert(cVec3(float(i % 4), float(i / 4), 0), cVec3(0, 0, 1));
    // The eight vertices form two rows of four. The quads are 0, 1, 5, 4 and 2, 3, 7, 6, with the
    // column between x = 1 and x = 2 left open, so a flood from one cannot reach the other.
    for (unsigned base : {0u, 2u}) retopotest::AddFace(t.Mesh, {base, base + 1, base + 5, base + 4});
    t.Mesh.CreateTopoLists();
    // The first record grows from face 1 and carries the stale island number 7, the next grows
    // from face 0 with number 3. Numbers are given by record order and not by face order, so face
    // 1 ends in island 1 and face 0 in island 2.
    t.Mesh.Clusters.Add(ClusterInfo{1, 7, nullptr});
    t.Mesh.Clusters.Add(ClusterInfo{0, 3, nullptr});
    // Both records count as fixed, so the rebuild keeps them and their order.
    t.Mesh.FixedClusters = 2;
    t.Mesh.Modified = false;
    t.ExpandClusters();
    ASSERT_EQ(t.Mesh.Clusters.NValues, 2);
    EXPECT_EQ(t.Mesh.Clusters[0].IslandId, 1);
    EXPECT_EQ(t.Mesh.Clusters[1].IslandId, 2);
    EXPECT_EQ(t.Mesh.Faces[1].Cluster, 1);
    EXPECT_EQ(t.Mesh.Faces[0].Cluster, 2);
    EXPECT_TRUE(t.Mesh.Modified);
}

TEST(UVToolMath, MixVIsTheOuterProductRowByRow) {
    const comms::cMat3 m = MixV(cVec3(1, 2, 3), cVec3(4, 5, 6));
    const float expected[9] = {4, 8, 12, 5, 10, 15, 6, 12, 18};
    // Element i is the first vector's component i % 3 times the second's component i / 3. For i =
    // 5 that is 3 * 5 = 15; swapping the arguments would give the transposed matrix.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(m.m[i], expected[i]) << i;
}

TEST(UVToolMenu, ThePreviewJoinsOnlyTheMenuNamedPopups) {
    // Longer, shorter, differently cased and empty names are tried, so a prefix, substring or
    // case-blind comparison would fail.
    for (const char* name : {"Popups", "Popup", "PopupsX", "xPopups", "popups", ""}) {
        TextMenu menu(0, 0, name);
        ASSERT_NE(menu.Holder, nullptr);
        // The menu may already hold widgets of its own, so the count is compared with the one
        // taken before the call, and the new widget is looked up at that index.
        const int before = menu.Holder->SubWidgets.NValues;
        m_uv_map_Tool.CreateToolSpecificWindows(&menu, name);
        const bool popups = std::strcmp(name, "Popups") == 0;
        ASSERT_EQ(menu.Holder->SubWidgets.NValues - before, popups ? 1 : 0) << '"' << name << '"';
        if (popups) {
            EXPECT_STREQ(menu.Holder->SubWidgets[before]->Name.GetText(), "$UV_PREV");
        }
    }
    // There is nothing to check afterwards: the matching name with a null menu must simply return.
    m_uv_map_Tool.CreateToolSpecificWindows(nullptr, "Popups");
}

TEST_F(UVTool, DeletedFacesOrAnImportedUVSetEmptyTheUVRoomsMirrorAndUndoRefreshesIt) {
    InstallUVToolHooks();
    Cube(m_uv_map_Tool.Mesh);
    Cube(m_RetopoTool.Mesh);
    // Both meshes hold a cube, so this shows that the hook reaches the UV tool's mesh alone,
    // whichever tool `uvtool()` would answer.
    PaintMeshHooks::ClearUVMesh();
    EXPECT_EQ(m_uv_map_Tool.Mesh.Faces.NValues, 0);
    EXPECT_EQ(m_RetopoTool.Mesh.Faces.NValues, 6) << "the retopology mesh is not the paint mesh's mirror";
    Cube(m_uv_map_Tool.Mesh);
    UVSetImportHooks::ClearUVPreview();
    EXPECT_EQ(m_uv_map_Tool.Mesh.Faces.NValues, 0);
    // Cleared first, so that the flag seen after the hook can only come from the refresh.
    m_RetopoTool.Mesh.Modified = false;
    ToolUndoHooks::RefreshUVTool();
    EXPECT_TRUE(m_RetopoTool.Mesh.Modified);
    // TearDown empties only the UV tool's mesh, so the cube in the retopology mesh is removed
    // here.
    m_RetopoTool.Mesh.Clear();
}
