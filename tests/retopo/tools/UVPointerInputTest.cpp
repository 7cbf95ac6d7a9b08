// The mouse buttons of the UV and retopology tools in the 3D view: island seeds and seams with
// and without mirror symmetry, polygons built from clicked vertices, closing along the boundary,
// the weld of a dragged vertex, and presses that only record their undo step.
#include "tests/retopo/tools/UVInputFixture.h"

#include "framework/core/cMat4.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "tests/retopo/mesh/EditFixtures.h"

#include <set>
#include <vector>

using comms::cVec3;
using retopotest::AddFace;
using retopotest::AddVert;

namespace {

// The UV tool under an orthographic viewer at the origin looking down -z with 2 pixels per unit
// on a 640 x 480 window.
class PointerInput : public uvtest::UVInput {
protected:
    void SetUp() override {
        UVInput::SetUp();
        InitVP = Rct{0, 0, 640, 480};
        viewer.Ortho = true;
        viewer.OrthoZoom = 2;
        viewer.Update();
        comms::cRender::s_Viewer = &viewer;
    }
    void TearDown() override {
        comms::cRender::s_Viewer = nullptr;
        UVInput::TearDown();
    }
    /// Puts the pointer over the world point (x, y) of the plane the viewer looks at.
    static void PointAt(float x, float y) {
        Widgets::MouseX = int(320 + 2 * x);
        Widgets::MouseY = int(240 - 2 * y);
    }
    static std::vector<int> SeedFaces() {
        // The seeds placed by the user come first; the rebuild appends the islands it found.
        std::vector<int> faces;
        for (int i = 0; i < mesh().FixedClusters && i < mesh().Clusters.NValues; ++i)
            faces.push_back(mesh().Clusters[i].SeedFace);
        return faces;
    }
    static std::set<std::pair<unsigned, unsigned>> Seams() {
        std::set<std::pair<unsigned, unsigned>> seams;
        hash_context ctx;
        mesh().SeamEdges.start_scan(ctx);
        for (int i = mesh().SeamEdges.next_i(ctx); i != -1; i = mesh().SeamEdges.next_i(ctx)) {
            const DWORDS2* key = mesh().SeamEdges.key(i);
            seams.insert({key->a, key->b});
        }
        return seams;
    }
    comms::cViewer viewer;
};

} // namespace

TEST_F(PointerInput, AFaceClickedTwiceAddsThenRemovesItsSeedAndTheMirroredOneWithSymmetry) {
    // Two quads mirrored about x = 0 (faces 0 and 1) and one quad across it (face 2), at z = -5.
    for (float x : {-10.0f, -2.0f, 2.0f, 10.0f})
        for (float y : {0.0f, 10.0f}) AddVert(mesh(), x, y, -5);
    AddVert(mesh(), -1, 20, -5);
    AddVert(mesh(), 1, 20, -5);
    AddFace(mesh(), {0, 2, 3, 1});
    AddFace(mesh(), {4, 6, 7, 5});
    AddFace(mesh(), {1, 7, 9, 8});
    mesh().CreateTopoLists();
    mesh().CalcFacesNormals();
    tool().UV_WorkMode = 0;
    struct Case {
        int mask;
        int face;
        float x, y;
        std::vector<int> seeds;
    } cases[] = {
        {0, 0, -6, 5, {0}},
        {1, 0, -6, 5, {0, 1}},
        {1, 2, -0.5f, 12, {2}},  // the mirrored pick hits the same face
    };
    for (const Case& c : cases) {
        GeneralPen::SymmetryMask = c.mask;
        PointAt(c.x, c.y);
        mesh().CurPick.SetNone();
        mesh().CurPick.Face = c.face;
        const int steps = UndoMaster::UndoLevel;
        EXPECT_TRUE(tool().OnLMB_Down());
        EXPECT_EQ(UndoMaster::UndoLevel, steps + 1) << "one step per click";
        EXPECT_EQ(SeedFaces(), c.seeds) << "mask " << c.mask << " face " << c.face;
        EXPECT_EQ(mesh().FixedClusters, int(c.seeds.size()));
        for (size_t i = 0; i < c.seeds.size(); ++i) {
            EXPECT_EQ(mesh().Clusters[int(i)].IslandId, int(i) + 1);
            EXPECT_EQ(mesh().Faces[c.seeds[i]].Cluster, int(i) + 1) << "islands rebuilt";
        }
        EXPECT_TRUE(tool().OnLMB_Down());
        EXPECT_TRUE(SeedFaces().empty()) << "the second click removes them";
        EXPECT_EQ(mesh().FixedClusters, 0);
    }
}

TEST_F(PointerInput, AnEdgeClickMarksTheEdgeAndExactlyItsMirrorAndCtrlRemovesBoth) {
    // A strip of four unit quads from x = -2 to 2 at z = -5; the edge at x = -1 is clicked.
    for (int y = 0; y <= 1; ++y)
        for (int x = -2; x <= 2; ++x) AddVert(mesh(), float(x), float(y), -5);
    for (unsigned x = 0; x < 4; ++x) AddFace(mesh(), {x, x + 1, x + 6, x + 5});
    mesh().CreateTopoLists();
    mesh().CalcFacesNormals();
    tool().UV_WorkMode = 1;
    GeneralPen::SymmetryMask = 1;
    const auto click = [&] {
        mesh().SelEdges.Clear();
        mesh().SelEdges.Add(DWORDS2{1, 6});
        mesh().CurPick.SetNone();
        mesh().CurPick.Edge = DWORDS2{1, 6};
        return tool().OnLMB_Down();
    };
    EXPECT_TRUE(click());
    EXPECT_EQ(Seams(), (std::set<std::pair<unsigned, unsigned>>{{1, 6}, {3, 8}}));
    HeldVK() = 17;
    EXPECT_TRUE(click());
    EXPECT_TRUE(Seams().empty());
}

TEST_F(PointerInput, ThreeClickedVerticesAndTheFirstMakeATriangleFacingTheViewerInEitherOrder) {
    for (const std::vector<unsigned>& order : {std::vector<unsigned>{0, 1, 2}, std::vector<unsigned>{0, 2, 1}}) {
        mesh().Clear();
        AddVert(mesh(), 0, 0, -5);
        AddVert(mesh(), 10, 0, -5);
        AddVert(mesh(), 0, 10, -5);
        tool().UV_WorkMode = 3;
        PMS.LastPick.Hit = true;
        std::vector<unsigned> clicks = order;
        clicks.push_back(order[0]);
        for (unsigned v : clicks) {
            // The live point follows the pointer onto the vertex, as the 3D view drawing keeps it.
            const uv_NewVert live{int(v), -1, mesh().Verts[int(v)], -1, -1};
            if (tool().PolyLine.NValues == 0)
                tool().PolyLine.Add(live);
            else
                tool().PolyLine[tool().PolyLine.NValues - 1] = live;
            EXPECT_FALSE(tool().OnLMB_Down());
        }
        ASSERT_EQ(retopotest::FaceCount(mesh(), 3), 1) << order[1];
        int face = -1;
        for (int f = 0; f < mesh().Faces.NValues; ++f)
            if (!retopotest::Ring(mesh(), unsigned(f)).empty()) face = f;
        EXPECT_LT(cVec3::Dot(mesh().GetFaceNormal(face), viewer.Forward), 0) << "faces the viewer, order " << order[1];
        EXPECT_EQ(tool().PolyLine.NValues, 0);
    }
}

TEST_F(PointerInput, APolygonBetweenTwoBoundaryVerticesClosesAlongTheBoundary) {
    // A 2 x 2 grid; from corner 0 over a new point to corner 2 along the bottom: the boundary
    // chain back from 2 to 0 (two edges) closes the polygon into a new face.
    retopotest::Grid(mesh(), 2);
    const int faces = retopotest::FaceCount(mesh());
    DynArray<uv_NewVert, 15> path;
    EXPECT_FLOAT_EQ(tool().FindConnector(0, 8, path, 5, 0), 4.0f) << "four boundary edges round the corner";
    EXPECT_EQ(path.NValues, 4);
    DynArray<uv_NewVert, 15> none;
    EXPECT_EQ(tool().FindConnector(0, 4, none, 5, 0), 3.4028235e38f) << "the centre is on no boundary";
    EXPECT_EQ(none.NValues, 0);

    tool().UV_WorkMode = 3;
    PMS.LastPick.Hit = true;
    tool().PolyLine.Add(uv_NewVert{0, -1, mesh().Verts[0], -1, -1});
    tool().PolyLine.Add(uv_NewVert{-1, -1, cVec3(1, -3, 0), -1, -1});
    tool().PolyLine.Add(uv_NewVert{2, -1, mesh().Verts[2], -1, -1});
    EXPECT_FALSE(tool().OnLMB_Down());
    EXPECT_EQ(retopotest::FaceCount(mesh()), faces + 1);
    EXPECT_EQ(tool().PolyLine.NValues, 0);

}

TEST_F(PointerInput, ADraggedVertexReleasedWithinEightPixelsOfAnotherWeldsOntoIt) {
    struct Case {
        float gap;  // world units; 2 pixels each
        bool welds;
    } cases[] = {{3.5f, true}, {4.5f, false}};
    // The projection of the viewer: screen x = 320 + 2 x, y = 240 - 2 y.
    IRS->SetWorldViewProjTM(comms::cMat4(1 / 160.0f, 0, 0, 0, 0, 1 / 120.0f, 0, 0, 0, 0, 0.01f, 0, 0, 0, 0, 1));
    for (const Case& c : cases) {
        mesh().Clear();
        for (float x : {0.0f, 10.0f}) AddVert(mesh(), x, 0, -5);
        AddVert(mesh(), 10, 10, -5);
        for (float x : {10.0f + c.gap, 20.0f}) AddVert(mesh(), x, 0, -5);
        AddVert(mesh(), 20, 10, -5);
        AddFace(mesh(), {0, 1, 2});
        AddFace(mesh(), {3, 4, 5});
        mesh().CreateTopoLists();
        tool().UV_WorkMode = 6;
        tool().Dragging = true;
        mesh().SelVerts.Clear();
        mesh().SelVerts.Add(3);
        mesh().CurPick.SetNone();
        mesh().CurPick.Vert = 1;
        EXPECT_FALSE(tool().OnLMB_Up());
        EXPECT_EQ(mesh().Verts[3] == cVec3(10, 0, -5), c.welds) << c.gap;
        EXPECT_EQ(retopotest::UsedVertCount(mesh()), c.welds ? 5 : 6) << c.gap;
        EXPECT_TRUE(tool().Dragging) << "a release keeps the drag flag";
    }
}

TEST_F(PointerInput, PressesOnEmptySpaceOnlyRecordTheirStep) {
    retopotest::Grid(mesh(), 1);
    tool().ExpandClusters();
    const std::vector<unsigned char> before = retopotest::Record(mesh());
    tool().UV_WorkMode = 9;
    int steps = UndoMaster::UndoLevel;
    EXPECT_FALSE(tool().OnLMB_Down());
    EXPECT_EQ(UndoMaster::UndoLevel, steps + 1);
    EXPECT_EQ(retopotest::Record(mesh()), before);

    tool().UV_WorkMode = 6;
    steps = UndoMaster::UndoLevel;
    EXPECT_TRUE(tool().OnLMB_Down()) << "the drag mode takes the press";
    EXPECT_FALSE(tool().Dragging);
    EXPECT_EQ(UndoMaster::UndoLevel, steps) << "nothing picked: no drag, no step";
}

TEST_F(PointerInput, ARightPressOnTheSurfaceSelectsTheElementUnderThePointerAndStartsADrag) {
    retopotest::Grid(mesh(), 1);
    tool().UV_WorkMode = 6;
    struct Case {
        int vert, face;
        DWORDS2 edge;
        std::vector<unsigned> selected;
    } cases[] = {
        {2, -1, DWORDS2{0xFFFFFFFFu, 0xFFFFFFFFu}, {2}},
        {-1, -1, DWORDS2{1, 3}, {1, 3}},
        {-1, 0, DWORDS2{0xFFFFFFFFu, 0xFFFFFFFFu}, {0, 1, 3, 2}},
    };
    PMS.LastPick.Hit = true;
    PMS.LastPick.Pos = cVec3(0.5f, 0.5f, 0);
    for (const Case& c : cases) {
        mesh().CurPick.SetNone();
        mesh().CurPick.Vert = c.vert;
        mesh().CurPick.Face = c.face;
        mesh().CurPick.Edge = c.edge;
        const int steps = UndoMaster::UndoLevel;
        EXPECT_TRUE(tool().OnRMB_Down());
        EXPECT_EQ(UndoMaster::UndoLevel, steps + 1) << "even a press that only starts a drag";
        EXPECT_EQ(std::vector<unsigned>(&mesh().SelVerts[0], &mesh().SelVerts[0] + mesh().SelVerts.NValues), c.selected);
        EXPECT_EQ(mesh().SelVertWeights.NValues, mesh().SelVerts.NValues);
        EXPECT_TRUE(tool().Dragging);
        EXPECT_EQ(tool().DragStart, cVec3(0.5f, 0.5f, 0));
    }
    PMS.LastPick.Hit = false;
    const int steps = UndoMaster::UndoLevel;
    EXPECT_TRUE(tool().OnRMB_Down());
    EXPECT_FALSE(tool().Dragging);
    EXPECT_EQ(UndoMaster::UndoLevel, steps) << "off the surface nothing is recorded";
}

TEST_F(PointerInput, ADragMovesTheSelectionByThePointersStepAndEndsWithoutAButton) {
    IRS->SetWorldViewProjTM(comms::cMat4(1 / 160.0f, 0, 0, 0, 0, 1 / 120.0f, 0, 0, 0, 0, 0.01f, 0, 0, 0, 0, 1));
    retopotest::Grid(mesh(), 1);
    tool().UV_WorkMode = 6;
    mesh().SelVerts.Add(3);
    mesh().SelVertWeights.Add(1.0f);
    tool().Dragging = true;
    tool().DragStart = mesh().Verts[3];
    Widgets::lPressed = true;
    PointAt(1 + 5, 1);  // 10 pixels to the right of the vertex
    EXPECT_FALSE(tool().OnMMove());
    EXPECT_NEAR(mesh().Verts[3].x, 6, 1e-3f);
    EXPECT_NEAR(mesh().Verts[3].y, 1, 1e-3f);
    EXPECT_NEAR(tool().DragStart.x, 6, 1e-3f) << "moves are incremental";
    PointAt(6 + 2, 1);
    tool().OnMMove();
    EXPECT_NEAR(mesh().Verts[3].x, 8, 1e-3f);
    Widgets::lPressed = false;
    PointAt(20, 1);
    tool().OnMMove();
    EXPECT_FALSE(tool().Dragging);
    EXPECT_NEAR(mesh().Verts[3].x, 8, 1e-3f) << "a move without a button only ends the drag";
}

TEST_F(PointerInput, ThePenSelectionAddsWithShiftRemovesWithCtrlAndOtherwiseReplaces) {
    retopotest::Grid(mesh(), 2);
    for (int v = 0; v < mesh().Verts.NValues; ++v) mesh().VisibleVerts.set(v, true);
    tool().TweakVerts = true;
    GeneralPen::PenRadius = 0.6f;
    struct Step {
        int vk;
        cVec3 pen;
        std::vector<unsigned> selected;
    } steps[] = {
        {0, cVec3(0, 0, 0), {0}},
        {16, cVec3(1, 1, 0), {0, 4}},
        {16, cVec3(1, 1, 0), {0, 4}},  // already selected: not twice
        {17, cVec3(0, 0, 0), {4}},
        {0, cVec3(2, 2, 0), {8}},
    };
    for (const Step& s : steps) {
        HeldVK() = s.vk;
        PMS.LastPick.Pos = s.pen;
        tool().AddSel();
        EXPECT_EQ(std::vector<unsigned>(&mesh().SelVerts[0], &mesh().SelVerts[0] + mesh().SelVerts.NValues), s.selected)
            << "key " << s.vk;
        EXPECT_EQ(mesh().SelVertWeights.NValues, mesh().SelVerts.NValues);
    }
    GeneralPen::PenRadius = 5;
}

namespace {

// Counts the tool menus it was asked to show.
class MenuTool : public UV_map_Tool {
public:
    int menus = 0;
    void ShowToolMenu() override { ++menus; }
};

} // namespace

TEST_F(PointerInput, ARightReleaseOverEmptySpaceOpensTheToolMenuInTheRetopologyRoomOnly) {
    struct Case {
        bool retopology, picked;
        int menus;
    } cases[] = {{true, false, 1}, {false, false, 0}, {true, true, 0}};
    for (const Case& c : cases) {
        MenuTool t;
        t.Mesh.RetopoMode = c.retopology;
        PMS.LastPick.Hit = c.picked;
        EXPECT_FALSE(t.OnRMB_Up());
        EXPECT_EQ(t.menus, c.menus) << c.retopology << c.picked;
    }
}

TEST_F(PointerInput, APolygonEndOnAnEdgeSplitsItAndCutsTheFaceOrIsTakenBackWhole) {
    struct Case {
        float x;  // where the first point lies on the edge 0-1
        bool cuts;
    } cases[] = {{0.5f, true}, {1.5f, false}};
    for (const Case& c : cases) {
        mesh().Clear();
        retopotest::Grid(mesh(), 1);
        tool().ExpandClusters();
        const std::vector<unsigned char> before = retopotest::Record(mesh());
        tool().UV_WorkMode = 3;
        PMS.LastPick.Hit = true;
        tool().PolyLine.Clear();
        tool().PolyLine.Add(uv_NewVert{-1, -1, cVec3(c.x, 0, 0), 0, 1});
        tool().PolyLine.Add(uv_NewVert{3, -1, mesh().Verts[3], -1, -1});
        EXPECT_EQ(tool().OnLMB_Down(), c.cuts) << c.x;
        if (c.cuts) {
            EXPECT_EQ(retopotest::FaceCount(mesh()), 2);
            ASSERT_EQ(tool().PolyLine.NValues, 2) << "the polygon restarts from the last vertex";
            EXPECT_EQ(tool().PolyLine[0].Vert, 3);
            EXPECT_EQ(tool().PolyLine[1].Vert, 3);
        } else {
            EXPECT_EQ(retopotest::Record(mesh()), before) << "the split attempt is undone";
            ASSERT_EQ(tool().PolyLine.NValues, 3) << "the polygon is kept and the press adds a point";
            EXPECT_EQ(tool().PolyLine[0].Pos, cVec3(1.5f, 0, 0));
        }
    }
}

TEST_F(PointerInput, TheTwoPointsStripAlternatesBetweenPlacingTheFarCornersAndMakingTheQuad) {
    // A unit quad; its top edge 2-3 is selected and starts the strip upwards.
    retopotest::Grid(mesh(), 1);
    tool().ExpandClusters();
    tool().UV_WorkMode = 4;
    tool().EdgeExtrudeMethod = 3;
    tool().TwoPointsPhase = 0;
    PMS.LastPick.Hit = true;
    mesh().SelEdges.Add(DWORDS2{2, 3});
    EXPECT_FALSE(tool().OnLMB_Down());
    ASSERT_EQ(tool().PolyLine.NValues, 5) << "a new quad from the edge";
    EXPECT_EQ(tool().PolyLine[1].Vert, 3);
    // The 3D view moves the far corners with the pointer.
    tool().PolyLine[2] = uv_NewVert{-1, -1, cVec3(1, 2, 0), -1, -1};
    tool().PolyLine[3] = uv_NewVert{-1, -1, cVec3(0, 2, 0), -1, -1};
    const int faces = retopotest::FaceCount(mesh());
    tool().OnLMB_Down();
    EXPECT_EQ(tool().TwoPointsPhase, 1);
    EXPECT_EQ(retopotest::FaceCount(mesh()), faces) << "the first press only places the far corners";
    tool().OnLMB_Down();
    EXPECT_EQ(tool().TwoPointsPhase, 0);
    EXPECT_EQ(retopotest::FaceCount(mesh()), faces + 1) << "the second makes the quad";
    ASSERT_EQ(tool().PolyLine.NValues, 5) << "and the strip goes on from its far edge";
    EXPECT_EQ(tool().PolyLine[0].Pos, cVec3(0, 2, 0));
    EXPECT_EQ(tool().PolyLine[1].Pos, cVec3(1, 2, 0));
    EXPECT_NE(tool().PolyLine[0].Vert, -1);
}
