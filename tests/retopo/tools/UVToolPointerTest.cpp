// The left button in the 3D view: island seeds toggled by clicks on faces and seams marked and
// unmarked on the edges under the pointer in the UV modes, a closed polygon made a face that faces
// the viewer, and the edge-erasing mode on empty space.
#include "tests/ui/tools/PaintUndoSupport.h"

#include "framework/core/KeyCodes.h"
#include "framework/platform/KeyState.h"
#include "retopo/tools/RetopoTool.h"
#include "retopo/tools/RetopoToolInstall.h"
#include "retopo/tools/UVUndo.h"
#include "tests/retopo/mesh/MeshFixtures.h"
#include "ui/tools/ModificatorState.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <vector>

namespace {

// At namespace scope, so the key hook's captureless lambda can read it; a test sets it to hold
// Ctrl down.
bool g_Ctrl = false;

// Every test drives the program's one retopology tool through a UV_map_Tool reference, so whatever
// a test changes on it outlives the test unless TearDown puts it back.
class UVToolPointer : public putest::PaintUndo {
protected:
    UV_map_Tool& t = m_RetopoTool;
    ClusteredMesh& m = m_RetopoTool.Mesh;
    int mode = 0;
    void SetUp() override {
        PaintUndo::SetUp();
        // The tests count undo steps, so the maker of the UV records is registered before a click
        // is sent.
        UndoMaster::RegisterUndoMaker(new UV_Undo);
        InstallUVToolHooks();
        // Only the code of virtual key 17, which is Ctrl, can read as held; any other key is up,
        // so no other modifier can change what a click does.
        KeyStateHooks::IsDown = [](int code) { return g_Ctrl && code == GetCodeByVK(17); };
        mode = t.UV_WorkMode;
        retopotest::Grid(m, 2);
        // No element is under the pointer at the start, and each test then sets just the pick it
        // needs.
        m.CurPick.SetNone();
        BasicTool::Pick.Hit = false;
    }
    void TearDown() override {
        g_Ctrl = false;
        KeyStateHooks::IsDown = nullptr;
        t.UV_WorkMode = mode;
        t.PolyLine.Clear();
        m.Clear();
        PaintUndo::TearDown();
    }
    // Searches the island records for one that grows from the given face; the position of the
    // record does not matter.
    bool Seed(int face) {
        for (int i = 0; i < m.Clusters.NValues; ++i)
            if (m.Clusters[i].SeedFace == face) return true;
        return false;
    }
};

TEST_F(UVToolPointer, AFaceClickedTwiceAddsThenRemovesItsSeed) {
    t.UV_WorkMode = 0;
    m.CurPick.Face = 2;
    EXPECT_TRUE(t.OnLMB_Down());
    EXPECT_TRUE(Seed(2));
    EXPECT_EQ(m.FixedClusters, 1);
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    // The pick is unchanged, so the same face is hit again. Taking the seed away is a step of its
    // own, hence level 2 afterwards.
    EXPECT_TRUE(t.OnLMB_Down());
    EXPECT_FALSE(Seed(2));
    EXPECT_EQ(m.FixedClusters, 0);
    EXPECT_EQ(UndoMaster::UndoLevel, 2);
}

TEST_F(UVToolPointer, AClickMarksTheEdgeUnderThePointerAndCtrlUnmarksIt) {
    t.UV_WorkMode = 1;
    // Edge 1-4 lies inside the grid, and 4-7 continues it in a straight line beyond vertex 4. Only
    // a click that spreads along the loop would mark 4-7 as well.
    m.CurPick.Edge = EdgeKey(1, 4);
    m.SelEdges.Add(EdgeKey(1, 4));
    EXPECT_TRUE(t.OnLMB_Down());
    EXPECT_NE(m.SeamEdges.get(EdgeKey(1, 4), 0, false), nullptr);
    EXPECT_EQ(m.SeamEdges.size(EdgeKey(4, 7)), 0) << "only the edge itself";
    g_Ctrl = true;
    EXPECT_TRUE(t.OnLMB_Down());
    EXPECT_EQ(m.SeamEdges.size(EdgeKey(1, 4)), 0);
    EXPECT_EQ(UndoMaster::UndoLevel, 2);
}

TEST_F(UVToolPointer, AClosedPolygonBecomesAFaceFacingTheViewer) {
    SurfaceModificatorState::ViewDir = comms::cVec3(0, 0, -1);  // looking down onto z = 0
    for (bool clockwise : {false, true}) {
        m.Clear();
        DynArray<uv_NewVert, 15> path;
        // With clockwise false the points are (0,0), (1,0), (0,1), whose own normal is +z. With
        // true they are (0,0), (0,1), (1,0), whose own normal is -z, so that face has to be turned
        // round.
        const float ys[3] = {0, clockwise ? 1.0f : 0.0f, clockwise ? 0.0f : 1.0f};
        const float xs[3] = {0, clockwise ? 0.0f : 1.0f, clockwise ? 1.0f : 0.0f};
        for (int i = 0; i < 3; ++i) path.Add(uv_NewVert{-1, -1, comms::cVec3(xs[i], ys[i], 0), -1, -1});
        // Repeating the first point closes the path: four points go in and the face has three
        // corners.
        path.Add(path[0]);
        t.AddPolyLine(path);
        ASSERT_EQ(m.Faces.NValues, 1) << clockwise;
        DynArray<unsigned int, 15> ring;
        ASSERT_EQ(m.ToDA(0, ring), 3) << clockwise;
        // The view runs along -z, so a face seen from its front has a normal with positive z.
        EXPECT_GT(m.GetFaceNormal(0).z, 0) << "towards the viewer, " << clockwise;
    }
    // The view direction is shared state, so it goes back to zero for the tests that follow.
    SurfaceModificatorState::ViewDir = comms::cVec3::Zero;
}

TEST_F(UVToolPointer, TheEraseModeOnEmptySpaceOnlyRecordsAStep) {
    t.UV_WorkMode = 9;
    t.ExpandClusters();  // a mesh of the program has its islands
    const std::vector<unsigned char> before = retopotest::Record(m);
    // The click is reported as not handled although it leaves an undo step.
    EXPECT_FALSE(t.OnLMB_Down());
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    EXPECT_EQ(retopotest::Record(m), before);
}

TEST_F(UVToolPointer, TheRightButtonTakesTheElementUnderThePointerForADrag) {
    t.UV_WorkMode = 6;  // vertex drag, no additive selection
    EXPECT_TRUE(t.OnRMB_Down()) << "nothing under the pointer";
    EXPECT_EQ(UndoMaster::UndoLevel, 0);
    m.CurPick.Face = 0;  // corners 0, 1, 4, 3
    EXPECT_TRUE(t.OnRMB_Down());
    EXPECT_TRUE(t.Dragging);
    std::vector<unsigned> verts(m.SelVerts.GetValues(), m.SelVerts.GetValues() + m.SelVerts.NValues);
    // The order in which the corners were collected is not part of the check, so they are sorted
    // first.
    std::sort(verts.begin(), verts.end());
    EXPECT_EQ(verts, (std::vector<unsigned>{0, 1, 3, 4}));
    EXPECT_EQ(m.SelVertWeights.NValues, 4);
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    // A move with no button held ends the drag.
    Widgets::lPressed = Widgets::rPressed = false;
    EXPECT_FALSE(t.OnMMove());
    EXPECT_FALSE(t.Dragging);
}

} // namespace
