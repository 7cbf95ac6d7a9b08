// Selecting in UV space through the retopology tool (the tool `uvtool()` answers here): clicks by
// the selection switches with Shift and Ctrl, whole islands, inversion and the conversion to
// UV vertices, each of the last two one undo step.
#include "tests/ui/tools/PaintUndoSupport.h"

#include "framework/core/KeyCodes.h"
#include "framework/platform/KeyState.h"
#include "paint/brush/GeneralPen.h"
#include "retopo/tools/RetopoTool.h"
#include "retopo/tools/UVUndo.h"
#include "retopo/tools/UVView.h"
#include "tests/retopo/tools/UVFixtures.h"

#include <utility>
#include <vector>

using comms::cVec2;

namespace {

int g_HeldVK = 0;  // the one key held, 0 for none

// Two quads side by side sharing the UV edge 1-2 (UV vertices 0..5), and a third quad apart
// (6..9): two islands in UV space.
class UVSelect : public putest::PaintUndo {
protected:
    UV_map_Tool& t = m_RetopoTool;
    ClusteredMesh& m = m_RetopoTool.Mesh;
    void SetUp() override {
        PaintUndo::SetUp();
        UndoMaster::RegisterUndoMaker(new UV_Undo);
        // The hook is asked with key codes, not virtual keys, so the held key is translated first.
        // The test for 0 comes before it, so that "no key" cannot match some code by accident.
        KeyStateHooks::IsDown = [](int code) { return g_HeldVK != 0 && code == GetCodeByVK(g_HeldVK); };
        ForgetLastFamilyTool();
        // The click handlers belong to the mesh, but the selection switches are set on t. If
        // uvtool() answered another tool, those switches would have no effect, so the set-up stops
        // here.
        ASSERT_EQ(uvtool(), &m_RetopoTool);
        uvtest::UVFace(m, {cVec2(0, 0), cVec2(0.2f, 0), cVec2(0.2f, 0.2f), cVec2(0, 0.2f)});
        DynArray<unsigned int, 15> verts, ring;
        const unsigned shared[2] = {1, 2};
        const cVec2 far[2] = {cVec2(0.4f, 0.2f), cVec2(0.4f, 0)};
        // The second quad takes over the mesh vertices behind UV vertices 1 and 2 as well as the
        // UV vertices themselves, so the two faces are joined both in the mesh and in UV space.
        verts.Add(m.UVVerts[1].Vert);
        verts.Add(m.UVVerts[2].Vert);
        ring.Add(shared[0]);
        ring.Add(shared[1]);
        for (const cVec2& uv : far) {
            verts.Add(retopotest::AddVert(m, uv.x, uv.y, 0));
            // The index is taken before the Add below, so it is the place the new UV vertex is
            // about to get: 4 for (0.4, 0.2), then 5 for (0.4, 0).
            ring.Add(unsigned(m.UVVerts.NValues));
            m.UVVerts.Add(UVVert{int(verts[verts.NValues - 1]), 0, uv});
        }
        const unsigned f = m.GetNewFace(0, 0);
        // verts and ring must run in step: entry k of one is the mesh vertex and entry k of the
        // other the UV vertex of the same corner. The second face's UV ring is 1, 2, 4, 5.
        m.FromDA(f, verts);
        m.FromDAUV(f, ring);
        uvtest::UVFace(m, {cVec2(0.6f, 0.6f), cVec2(0.8f, 0.6f), cVec2(0.8f, 0.8f), cVec2(0.6f, 0.8f)});
        m.CreateTopoLists();
        t.uvSelect = true;
        // All kinds start switched off; a test turns on just those it needs.
        t.uvVerts = t.uvEdges = t.uvFaces = t.uvBody = false;
    }
    // The key, the hook and the tool's mesh are global and outlive the fixture, so each is put
    // back by hand.
    void TearDown() override {
        g_HeldVK = 0;
        KeyStateHooks::IsDown = nullptr;
        m.Clear();
        PaintUndo::TearDown();
    }
    static std::vector<unsigned> List(const DynArray<unsigned int, 15>& l) {
        return std::vector<unsigned>(l.GetValues(), l.GetValues() + l.NValues);
    }
    void Click(float u, float v, int vk = 0, bool replace = true) {
        g_HeldVK = vk;
        // The answer is 1 even when nothing lies under the pointer or selecting is switched off,
        // so it tells nothing about whether the selection changed. The key is held for this one
        // call only.
        EXPECT_EQ(m.OnUV_Sel(u, v, replace), 1);
        g_HeldVK = 0;
    }
};

constexpr int kShift = 16, kCtrl = 17;

} // namespace

TEST_F(UVSelect, VertexClicksReplaceAddWithShiftAndRemoveWithCtrl) {
    t.uvVerts = true;
    // An edge is selected beforehand, although only vertices are switched on, to show that a
    // replacing click empties the other lists too.
    m.SelUVEdges.Add(DWORDS2{0, 1});
    Click(0.01f, 0.01f);
    EXPECT_EQ(List(m.SelUVVerts), (std::vector<unsigned>{0}));
    EXPECT_EQ(m.SelUVEdges.NValues, 0) << "replacing empties the other kinds";
    Click(0.21f, 0.01f, kShift);
    Click(0.21f, 0.01f, kShift);
    EXPECT_EQ(List(m.SelUVVerts), (std::vector<unsigned>{0, 1})) << "added once";
    Click(0.01f, 0.01f, kCtrl);
    EXPECT_EQ(List(m.SelUVVerts), (std::vector<unsigned>{1}));
    Click(0.61f, 0.61f, 0, false);
    EXPECT_EQ(List(m.SelUVVerts), (std::vector<unsigned>{1, 6})) << "painting adds without emptying";
    // A plain click normally replaces, but here it hits nothing and the old selection stays.
    Click(0.5f, 0.5f);
    EXPECT_EQ(List(m.SelUVVerts), (std::vector<unsigned>{1, 6})) << "nothing under the pointer";
}

TEST_F(UVSelect, EdgeAndIslandClicks) {
    t.uvEdges = true;
    Click(0.1f, 0.01f);
    ASSERT_EQ(m.SelUVEdges.NValues, 1);
    EXPECT_EQ(m.SelUVEdges[0].a, 0u);
    EXPECT_EQ(m.SelUVEdges[0].b, 1u);
    t.uvEdges = false;
    t.uvFaces = true;
    // (0.05, 0.1) lies in the left quad, face 0. With uvFaces only that face is taken; the same
    // point with uvBody below takes face 1 as well, which shares the UV edge 1-2.
    Click(0.05f, 0.1f);
    EXPECT_EQ(List(m.SelFaces), (std::vector<unsigned>{0}));
    EXPECT_EQ(m.SelUVEdges.NValues, 0);
    t.uvFaces = false;
    t.uvBody = true;
    Click(0.05f, 0.1f);
    EXPECT_EQ(List(m.SelFaces), (std::vector<unsigned>{0, 1})) << "the face's island";
    Click(0.65f, 0.7f, kShift);
    EXPECT_EQ(List(m.SelFaces), (std::vector<unsigned>{0, 1, 2}));
    // The pointer is over face 1, yet face 0 goes with it. Face 2 is an island of its own and
    // stays.
    Click(0.35f, 0.1f, kCtrl);
    EXPECT_EQ(List(m.SelFaces), (std::vector<unsigned>{2})) << "Ctrl takes the whole island off";

    t.uvSelect = false;
    Click(0.05f, 0.1f);
    EXPECT_EQ(List(m.SelFaces), (std::vector<unsigned>{2})) << "selection switched off";
}

// Only the edge switch is on, yet the vertex and face lists are inverted too, all in a single undo
// step. Inverting twice brings back the first state: vertex 3 and no edges.
TEST_F(UVSelect, InversionTakesWhatEachSelectionLacks) {
    m.SelUVVerts.Add(3);
    m.SelFaces.Add(1);
    t.uvEdges = true;
    m.Faces[2].UVSet = 1;  // the far quad is in another UV set
    // The UV vertices 6 to 9 move to the other set along with their face, so neither they nor face
    // 2 may appear in the inverted lists.
    for (int v = 6; v < 10; ++v) m.UVVerts[v].UVSet = 1;
    t.uvInvSel();
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    EXPECT_EQ(List(m.SelUVVerts), (std::vector<unsigned>{0, 1, 2, 4, 5}));
    EXPECT_EQ(List(m.SelFaces), (std::vector<unsigned>{0}));
    // Two quads have 4 + 4 edges, and the shared edge 1-2 counts once, which leaves 7.
    EXPECT_EQ(m.SelUVEdges.NValues, 7) << "every UV edge of the current set once (the shared one once)";
    t.uvInvSel();
    EXPECT_EQ(m.SelUVEdges.NValues, 0);
    EXPECT_EQ(List(m.SelUVVerts), (std::vector<unsigned>{3}));
}

TEST_F(UVSelect, EdgesAndFacesBecomeTheirUVVertices) {
    m.uvToVerts();
    EXPECT_EQ(UndoMaster::UndoLevel, 0) << "nothing to convert";
    // The edge's ends come first, then the ring 1, 2, 4, 5 of face 1. Vertex 5 is already in the
    // list and is not added again. The pair 5-6 is no edge of any face; only its two ends matter
    // here.
    m.SelUVEdges.Add(DWORDS2{5, 6});
    m.SelFaces.Add(1);
    m.uvToVerts();
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    EXPECT_EQ(List(m.SelUVVerts), (std::vector<unsigned>{5, 6, 1, 2, 4}));
    EXPECT_EQ(m.SelUVEdges.NValues, 0);
    EXPECT_EQ(m.SelFaces.NValues, 0);
    UndoMaster::Undo();
    EXPECT_EQ(m.SelUVVerts.NValues, 0);
    EXPECT_EQ(List(m.SelFaces), (std::vector<unsigned>{1}));
}

TEST_F(UVSelect, ALeftPressRecordsOneStepAndSelectsUnderThePointer) {
    t.uvFaces = true;
    EXPECT_EQ(m.OnUV_LMB(0.05f, 0.1f), 0);
    // The step has to be recorded before the selection changes, or Undo would bring back the new
    // selection instead of the empty one.
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    EXPECT_EQ(List(m.SelFaces), (std::vector<unsigned>{0}));
    UndoMaster::Undo();
    EXPECT_EQ(m.SelFaces.NValues, 0) << "the step holds the state before the press";
}

// The unit square spans a 100-pixel window at the origin; a rectangle selection of its top-left
// quarter covers UV vertices 0 to 3 (the left quad and the shared edge of the right one).
class UVRectSelect : public UVSelect {
protected:
    void SetUp() override {
        UVSelect::SetUp();
        uvtest::UnitWindow();
        PenSelectionState::SelectionMode = 1;
        // 25 pixels are 0.25 in UV. Vertices 0 to 3 lie at pixel 0 or 20 on both axes and are
        // covered; 4 and 5 lie at x = 40 and are not.
        PenSelectionState::RectSelection = Rct{0, 0, 25, 25};
        // The border width is static, so its old value is kept for TearDown while the tests run
        // with 0.
        border = GeneralPen::BorderWidth;
        GeneralPen::BorderWidth = 0;
    }
    void TearDown() override {
        PenSelectionState::SelectionMode = 0;
        GeneralPen::BorderWidth = border;
        UVSelect::TearDown();
    }
    bool Select(int vk = 0) {
        g_HeldVK = vk;
        const bool answer = t.OnUvRectSelection(Rct{0, 0, 25, 25});
        g_HeldVK = 0;
        return answer;
    }
    float border = 0;
};

// Vertex 4 and face 2 lie outside the rectangle and serve as markers: Shift and Ctrl must keep
// both, and only the plain selection may drop them.
TEST_F(UVRectSelect, ARectangleMissingTheWindowSelectsNothingAndCtrlRemovesWhatItCovers) {
    t.uvVerts = true;
    EXPECT_FALSE(t.OnUvRectSelection(Rct{200, 0, 10, 10}));
    EXPECT_FALSE(t.OnUvRectSelection(Rct{-20, 0, 10, 10}));
    EXPECT_EQ(UndoMaster::UndoLevel, 0) << "no step for a miss";
    m.SelUVVerts.Add(4);
    m.SelFaces.Add(2);
    EXPECT_TRUE(Select(kShift));
    EXPECT_EQ(List(m.SelUVVerts), (std::vector<unsigned>{4, 0, 1, 2, 3})) << "Shift adds";
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    EXPECT_TRUE(Select(kCtrl));
    EXPECT_EQ(List(m.SelUVVerts), (std::vector<unsigned>{4})) << "Ctrl removes the covered ones only";
    EXPECT_EQ(List(m.SelFaces), (std::vector<unsigned>{2}));
    EXPECT_TRUE(Select());
    EXPECT_EQ(List(m.SelUVVerts), (std::vector<unsigned>{0, 1, 2, 3}));
    EXPECT_EQ(m.SelFaces.NValues, 0) << "neither key: the selection is replaced";
    m.UvHandleState = 102;
    // This is the rectangle that was refused above as a miss. During a handle drag it is answered
    // with true and the selection is not touched.
    EXPECT_TRUE(t.OnUvRectSelection(Rct{200, 0, 10, 10})) << "a handle drag swallows the selection";
    // The mesh outlives the test, so the handle state is set back by hand.
    m.UvHandleState = -1;
}

TEST_F(UVRectSelect, FacesEnterByAnyCoveredCornerEdgesByTheirCoveredEndAndBodiesByIsland) {
    t.uvFaces = true;
    t.uvEdges = true;
    EXPECT_TRUE(Select());
    EXPECT_EQ(List(m.SelFaces), (std::vector<unsigned>{0, 1}));
    // The list fits a walk round each ring in which an edge enters when the corner it runs to is
    // covered. In face 1 the edge 5 to 1 enters, but 2 to 4 does not, although it starts at a
    // covered corner. The pairs hold the smaller index first, and the shared edge 1-2 appears
    // once.
    const std::vector<std::pair<unsigned, unsigned>> expected = {{0, 3}, {0, 1}, {1, 2}, {2, 3}, {1, 5}};
    ASSERT_EQ(m.SelUVEdges.NValues, int(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(m.SelUVEdges[int(i)].a, expected[i].first) << i;
        EXPECT_EQ(m.SelUVEdges[int(i)].b, expected[i].second) << i;
    }
    t.uvFaces = t.uvEdges = false;
    t.uvBody = true;
    // Covers UV vertex 0 alone. Select still passes the 25-pixel rectangle as its argument; only
    // RectSelection is smaller.
    PenSelectionState::RectSelection = Rct{0, 0, 5, 5};  // the corner of the left quad only
    EXPECT_TRUE(Select());
    EXPECT_EQ(List(m.SelFaces), (std::vector<unsigned>{0, 1})) << "the whole island";
}

TEST_F(UVSelect, DoubleClicksAddWholeIslandsAndLoopsAndCtrlTakesThemOut) {
    t.uvVerts = true;
    EXPECT_EQ(m.OnLMB_DBL(0.21f, 0.01f), 1);
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    EXPECT_EQ(List(m.SelUVVerts).size(), 6u) << "the UV vertices connected to the corner: both quads";
    EXPECT_EQ(m.SelUVVerts.find(7), -1) << "the far quad is another island";
    // Ctrl is held over another corner of the same island, and still all six vertices leave the
    // selection.
    g_HeldVK = kCtrl;
    m.OnLMB_DBL(0.01f, 0.01f);
    g_HeldVK = 0;
    EXPECT_EQ(m.SelUVVerts.NValues, 0);

    t.uvVerts = false;
    t.uvFaces = true;
    // The far island is taken first and kept by the next double click without Shift, unlike a
    // plain single click, which replaces.
    m.OnLMB_DBL(0.65f, 0.7f);
    m.OnLMB_DBL(0.05f, 0.1f);
    EXPECT_EQ(List(m.SelFaces), (std::vector<unsigned>{2, 0, 1})) << "each island added to what was selected";

    t.uvSelect = false;
    const int steps = UndoMaster::UndoLevel;
    m.OnLMB_DBL(0.05f, 0.1f);
    m.OnMMB_DBL(0.05f, 0.1f);
    EXPECT_EQ(UndoMaster::UndoLevel, steps) << "without selecting, no step";
}

// The ring goes from an edge to the opposite one in the same quad: 0-3, across the left quad to
// 1-2, across the right quad to 4-5, where the outline ends it.
TEST_F(UVSelect, AMiddleDoubleClickSelectsTheRingAcrossTheQuads) {
    t.uvEdges = true;
    m.SelUVEdges.Add(DWORDS2{6, 7});
    EXPECT_EQ(m.OnMMB_DBL(0.0f, 0.1f), 1) << "on the left quad's outer edge 0-3";
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    // Compares the ends in stored order, so the callers name the smaller index first.
    const auto has = [&](unsigned a, unsigned b) {
        for (int i = 0; i < m.SelUVEdges.NValues; ++i)
            if (m.SelUVEdges[i].a == a && m.SelUVEdges[i].b == b) return true;
        return false;
    };
    EXPECT_TRUE(has(0, 3));
    EXPECT_TRUE(has(1, 2)) << "across the left quad";
    EXPECT_TRUE(has(4, 5)) << "across the right quad";
    EXPECT_FALSE(has(6, 7)) << "without Shift the old edges go";
}
