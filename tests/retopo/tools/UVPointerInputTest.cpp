// The mouse buttons of the UV and retopology tools in the 3D view: island seeds and seams with
// and without mirror symmetry, polygons built from clicked vertices, closing along the boundary,
// the weld of a dragged vertex, presses that only record their undo step, and the strokes and
// slices of mode 12.
#include "tests/retopo/tools/UVInputFixture.h"

#include "framework/core/cMat4.h"
#include "framework/render/CursorPos.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "tests/paint/mesh/MeshFixture.h"
#include "tests/retopo/mesh/EditFixtures.h"
#include "ui/tools/PenSelection.h"

#include <algorithm>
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
    // The order matters: the base fixture first, then the window and the orthographic settings,
    // then Update, and only then is the viewer published through the global s_Viewer that the tool
    // code reads.
    void SetUp() override {
        UVInput::SetUp();
        InitVP = Rct{0, 0, 640, 480};
        viewer.Ortho = true;
        viewer.OrthoZoom = 2;
        viewer.Update();
        comms::cRender::s_Viewer = &viewer;
    }
    void TearDown() override {
        // The global points at a member of this fixture, so it is cleared before the fixture
        // object goes away; otherwise it would dangle into the next test.
        comms::cRender::s_Viewer = nullptr;
        UVInput::TearDown();
    }
    /// Puts the pointer over the world point (x, y) of the plane the viewer looks at.
    static void PointAt(float x, float y) {
        // Pixel (320, 240) is the middle of the window and window y grows downwards, hence the
        // minus. The point (-6, 5) lands on pixel (308, 230). The casts truncate, so only
        // multiples of half a unit are hit exactly.
        Widgets::MouseX = int(320 + 2 * x);
        Widgets::MouseY = int(240 - 2 * y);
    }
    static std::vector<int> SeedFaces() {
        // The seeds placed by the user come first; the rebuild appends the islands it found.
        std::vector<int> faces;
        // Both bounds are needed: FixedClusters stops before the islands appended by a rebuild,
        // and NValues keeps the index inside the array should the counter be larger than the list.
        for (int i = 0; i < mesh().FixedClusters && i < mesh().Clusters.NValues; ++i)
            faces.push_back(mesh().Clusters[i].SeedFace);
        return faces;
    }
    // Copies the seam hash into an ordered set, so that a comparison does not depend on the hash
    // order and also fails on an extra seam. A pair keeps the order a, b in which its key is
    // stored.
    static std::set<std::pair<unsigned, unsigned>> Seams() {
        std::set<std::pair<unsigned, unsigned>> seams;
        hash_context ctx;
        mesh().SeamEdges.start_scan(ctx);
        // The scan context carries the position between calls; next_i answers -1 after the last
        // entry.
        for (int i = mesh().SeamEdges.next_i(ctx); i != -1; i = mesh().SeamEdges.next_i(ctx)) {
            const DWORDS2* key = mesh().SeamEdges.key(i);
            seams.insert({key->a, key->b});
        }
        return seams;
    }
    comms::cViewer viewer;
};

} // namespace

// Runs one click and then the same click again for each case, so that the seed is toggled on and
// off. The second click also leaves the mesh without seeds, which the next case relies on for its
// expected list and counters.
TEST_F(PointerInput, AFaceClickedTwiceAddsThenRemovesItsSeedAndTheMirroredOneWithSymmetry) {
    // Two quads mirrored about x = 0 (faces 0 and 1) and one quad across it (face 2), at z = -5.
    for (float x : {-10.0f, -2.0f, 2.0f, 10.0f})
        for (float y : {0.0f, 10.0f}) AddVert(mesh(), x, y, -5);
    AddVert(mesh(), -1, 20, -5);
    AddVert(mesh(), 1, 20, -5);
    // The vertices were added with x as the outer loop: 0 and 1 at x = -10, 2 and 3 at -2, 4 and 5
    // at 2, 6 and 7 at 10, the even ones at y = 0. The first face is therefore (-10, 0), (-2, 0),
    // (-2, 10), (-10, 10), counter-clockwise as the viewer sees it.
    AddFace(mesh(), {0, 2, 3, 1});
    AddFace(mesh(), {4, 6, 7, 5});
    AddFace(mesh(), {1, 7, 9, 8});
    // Topology and normals are derived from the faces, so both calls come after the last AddFace.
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
        // The direct pick is written into CurPick by hand below; the pointer is put over the same
        // face for the mirrored pick. For (-0.5, 12) the mirror point is (0.5, 12), still inside
        // face 2, so one seed is expected and not two, nor an add that is at once taken back.
        PointAt(c.x, c.y);
        mesh().CurPick.SetNone();
        mesh().CurPick.Face = c.face;
        const int steps = UndoMaster::UndoLevel;
        EXPECT_TRUE(tool().OnLMB_Down());
        EXPECT_EQ(UndoMaster::UndoLevel, steps + 1) << "one step per click";
        EXPECT_EQ(SeedFaces(), c.seeds) << "mask " << c.mask << " face " << c.face;
        EXPECT_EQ(mesh().FixedClusters, int(c.seeds.size()));
        for (size_t i = 0; i < c.seeds.size(); ++i) {
            // Island numbers are one-based: the seed at index 0 owns island 1, and the face it
            // sits on carries the same number in Cluster.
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
    // The bottom row is 0 to 4 and the top row 5 to 9, so the vertex above x is x + 5. The clicked
    // edge at x = -1 is 1-6 and its mirror at x = 1 is 3-8.
    for (unsigned x = 0; x < 4; ++x) AddFace(mesh(), {x, x + 1, x + 6, x + 5});
    mesh().CreateTopoLists();
    mesh().CalcFacesNormals();
    tool().UV_WorkMode = 1;
    GeneralPen::SymmetryMask = 1;
    // Sets up the selected edge as well as the picked one before the press, so the second click
    // does not depend on what the first one left in either.
    const auto click = [&] {
        mesh().SelEdges.Clear();
        mesh().SelEdges.Add(DWORDS2{1, 6});
        mesh().CurPick.SetNone();
        mesh().CurPick.Edge = DWORDS2{1, 6};
        return tool().OnLMB_Down();
    };
    EXPECT_TRUE(click());
    EXPECT_EQ(Seams(), (std::set<std::pair<unsigned, unsigned>>{{1, 6}, {3, 8}}));
    // 17 is the virtual key code of Ctrl. The same edge is clicked again, and the mirrored seam
    // has to go with it although only 1-6 is picked.
    HeldVK() = 17;
    EXPECT_TRUE(click());
    EXPECT_TRUE(Seams().empty());
}

// The two orders are opposite windings of one triangle. The fourth click, on the starting vertex,
// is what closes the polygon, and the face must come out facing the viewer both times.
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
            // The last entry of PolyLine is the live point. Before the first click there is none
            // and it has to be added; afterwards it is overwritten, which works because a press
            // that does not close the polygon leaves a new live point at the end.
            if (tool().PolyLine.NValues == 0)
                tool().PolyLine.Add(live);
            else
                tool().PolyLine[tool().PolyLine.NValues - 1] = live;
            EXPECT_FALSE(tool().OnLMB_Down());
        }
        ASSERT_EQ(retopotest::FaceCount(mesh(), 3), 1) << order[1];
        // A face slot can exist without corners, so the face is searched by its ring instead of
        // assuming index 0. The assertion above guarantees exactly one triangle, so the search
        // finds it and face does not stay -1.
        int face = -1;
        for (int f = 0; f < mesh().Faces.NValues; ++f)
            if (!retopotest::Ring(mesh(), unsigned(f)).empty()) face = f;
        // The viewer looks along -z, so a face towards it has its normal along +z and the dot
        // product is negative. The order 0, 2, 1 as clicked would give -z, so the tool has to turn
        // that ring round.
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
    // The vertices are numbered by rows: 0 to 2 at the bottom, 8 at the opposite corner and 4 in
    // the middle. From 0 to 8 the outline takes two unit edges along one side and two along the
    // next, hence the length 4 and four path entries.
    EXPECT_FLOAT_EQ(tool().FindConnector(0, 8, path, 5, 0), 4.0f) << "four boundary edges round the corner";
    EXPECT_EQ(path.NValues, 4);
    DynArray<uv_NewVert, 15> none;
    // The largest float stands for "no connection", and the path list stays empty. Callers can
    // therefore compare lengths directly, without a separate flag for failure.
    EXPECT_EQ(tool().FindConnector(0, 4, none, 5, 0), 3.4028235e38f) << "the centre is on no boundary";
    EXPECT_EQ(none.NValues, 0);

    tool().UV_WorkMode = 3;
    PMS.LastPick.Hit = true;
    tool().PolyLine.Add(uv_NewVert{0, -1, mesh().Verts[0], -1, -1});
    // A Vert of -1 marks a free point that has only a position. The entry after it sits on vertex
    // 2 and is the live point that the press commits; from there the way 2-1-0 has two edges,
    // against six round the other side of the grid.
    tool().PolyLine.Add(uv_NewVert{-1, -1, cVec3(1, -3, 0), -1, -1});
    tool().PolyLine.Add(uv_NewVert{2, -1, mesh().Verts[2], -1, -1});
    EXPECT_FALSE(tool().OnLMB_Down());
    EXPECT_EQ(retopotest::FaceCount(mesh()), faces + 1);
    EXPECT_EQ(tool().PolyLine.NValues, 0);

}

// At 2 pixels per unit a gap of 3.5 is 7 pixels, inside the limit, and a gap of 4.5 is 9 pixels,
// outside it.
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
        // Two separate triangles: vertices 0 to 2 on the left and 3 to 5 on the right. Vertex 3
        // lies the gap to the right of vertex 1, at the same height.
        AddFace(mesh(), {0, 1, 2});
        AddFace(mesh(), {3, 4, 5});
        mesh().CreateTopoLists();
        tool().UV_WorkMode = 6;
        // The drag is set up by hand instead of by a press: the selection holds the dragged vertex
        // 3 and the pick holds the target 1. Only the release is tested here.
        tool().Dragging = true;
        mesh().SelVerts.Clear();
        mesh().SelVerts.Add(3);
        mesh().CurPick.SetNone();
        mesh().CurPick.Vert = 1;
        EXPECT_FALSE(tool().OnLMB_Up());
        // The comparison is exact because a weld has to take over the target's position, not
        // merely come near it. One vertex of the pair drops out of use, so six become five.
        EXPECT_EQ(mesh().Verts[3] == cVec3(10, 0, -5), c.welds) << c.gap;
        EXPECT_EQ(retopotest::UsedVertCount(mesh()), c.welds ? 5 : 6) << c.gap;
        // The flag is cleared elsewhere: a later pointer move without a button ends the drag.
        EXPECT_TRUE(tool().Dragging) << "a release keeps the drag flag";
    }
}

TEST_F(PointerInput, PressesOnEmptySpaceOnlyRecordTheirStep) {
    retopotest::Grid(mesh(), 1);
    // Runs before the recording, so whatever it changes in the mesh is already part of the state
    // that the press is compared with.
    tool().ExpandClusters();
    const std::vector<unsigned char> before = retopotest::Record(mesh());
    tool().UV_WorkMode = 9;
    int steps = UndoMaster::UndoLevel;
    EXPECT_FALSE(tool().OnLMB_Down());
    EXPECT_EQ(UndoMaster::UndoLevel, steps + 1);
    EXPECT_EQ(retopotest::Record(mesh()), before);

    // Mode 6 answers the opposite way to mode 9: the press is reported as handled, yet with no
    // pick it leaves the undo level alone.
    tool().UV_WorkMode = 6;
    steps = UndoMaster::UndoLevel;
    EXPECT_TRUE(tool().OnLMB_Down()) << "the drag mode takes the press";
    EXPECT_FALSE(tool().Dragging);
    EXPECT_EQ(UndoMaster::UndoLevel, steps) << "nothing picked: no drag, no step";
}

// An edge selects its two ends and a face selects its corners in ring order, so the unit quad
// gives 0, 1, 3, 2 and not ascending numbers.
TEST_F(PointerInput, ARightPressOnTheSurfaceSelectsTheElementUnderThePointerAndStartsADrag) {
    retopotest::Grid(mesh(), 1);
    tool().UV_WorkMode = 6;
    struct Case {
        int vert, face;
        // Both ends at 0xFFFFFFFF mean that no edge is picked, as -1 does for the vertex and the
        // face.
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
        // Builds the list from the address of element 0, which needs a selection that is not
        // empty; each case selects at least one vertex.
        EXPECT_EQ(std::vector<unsigned>(&mesh().SelVerts[0], &mesh().SelVerts[0] + mesh().SelVerts.NValues), c.selected);
        // Weights run parallel to the selected vertices, so the two arrays must have the same
        // length whenever the selection changes.
        EXPECT_EQ(mesh().SelVertWeights.NValues, mesh().SelVerts.NValues);
        EXPECT_TRUE(tool().Dragging);
        EXPECT_EQ(tool().DragStart, cVec3(0.5f, 0.5f, 0));
    }
    // Dragging is still true from the last case above, so a press off the surface has to clear it
    // and not just leave it unset.
    PMS.LastPick.Hit = false;
    const int steps = UndoMaster::UndoLevel;
    EXPECT_TRUE(tool().OnRMB_Down());
    EXPECT_FALSE(tool().Dragging);
    EXPECT_EQ(UndoMaster::UndoLevel, steps) << "off the surface nothing is recorded";
}

TEST_F(PointerInput, ADragMovesTheSelectionByThePointersStepAndEndsWithoutAButton) {
    // x / 160 times half the window width, 320, gives 2 pixels per unit; y / 120 times half the
    // height, 240, gives the same. The matrix thus agrees with PointAt, and a pointer step in
    // pixels converts back into the expected world step.
    IRS->SetWorldViewProjTM(comms::cMat4(1 / 160.0f, 0, 0, 0, 0, 1 / 120.0f, 0, 0, 0, 0, 0.01f, 0, 0, 0, 0, 1));
    retopotest::Grid(mesh(), 1);
    tool().UV_WorkMode = 6;
    mesh().SelVerts.Add(3);
    // The weight has to be added along with the vertex. At 1 the vertex takes the whole pointer
    // step.
    mesh().SelVertWeights.Add(1.0f);
    tool().Dragging = true;
    tool().DragStart = mesh().Verts[3];
    Widgets::lPressed = true;
    PointAt(1 + 5, 1);  // 10 pixels to the right of the vertex
    EXPECT_FALSE(tool().OnMMove());
    EXPECT_NEAR(mesh().Verts[3].x, 6, 1e-3f);
    EXPECT_NEAR(mesh().Verts[3].y, 1, 1e-3f);
    // DragStart moves along with the vertex. The next pointer position, x = 8, then adds 2 and
    // gives 8; measured from the old start at 1 it would add 7 and give 13.
    EXPECT_NEAR(tool().DragStart.x, 6, 1e-3f) << "moves are incremental";
    PointAt(6 + 2, 1);
    tool().OnMMove();
    EXPECT_NEAR(mesh().Verts[3].x, 8, 1e-3f);
    // The pointer still moves, to x = 20, so a move that applied the step before checking the
    // button would show in the vertex.
    Widgets::lPressed = false;
    PointAt(20, 1);
    tool().OnMMove();
    EXPECT_FALSE(tool().Dragging);
    EXPECT_NEAR(mesh().Verts[3].x, 8, 1e-3f) << "a move without a button only ends the drag";
}

// The steps build on each other: {0}, then 4 joins, the repeat changes nothing, Ctrl takes 0 out,
// and the last pen without a key replaces {4} by {8}.
TEST_F(PointerInput, ThePenSelectionAddsWithShiftRemovesWithCtrlAndOtherwiseReplaces) {
    retopotest::Grid(mesh(), 2);
    for (int v = 0; v < mesh().Verts.NValues; ++v) mesh().VisibleVerts.set(v, true);
    tool().TweakVerts = true;
    // The grid spacing is 1, so a radius of 0.6 around a vertex reaches that vertex and none of
    // its neighbours.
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
    // The radius is static and outlives the test, so it is set to 5 again before later tests use
    // it.
    GeneralPen::PenRadius = 5;
}

namespace {

// Counts the tool menus it was asked to show.
class MenuTool : public UV_map_Tool {
public:
    int menus = 0;
    // Overrides the call that would show the menu, so the test can observe the request without any
    // interface being opened.
    void ShowToolMenu() override { ++menus; }
};

} // namespace

TEST_F(PointerInput, ARightReleaseOverEmptySpaceOpensTheToolMenuInTheRetopologyRoomOnly) {
    struct Case {
        bool retopology, picked;
        int menus;
    } cases[] = {{true, false, 1}, {false, false, 0}, {true, true, 0}};
    for (const Case& c : cases) {
        // A new tool for each case starts the count at 0. The release answers false whether or not
        // it opened the menu.
        MenuTool t;
        t.Mesh.RetopoMode = c.retopology;
        PMS.LastPick.Hit = c.picked;
        EXPECT_FALSE(t.OnRMB_Up());
        EXPECT_EQ(t.menus, c.menus) << c.retopology << c.picked;
    }
}

// Edge 0-1 runs from x = 0 to 1. A point at 0.5 splits it and the cut to vertex 3 makes two faces;
// a point at 1.5 lies beyond its end, so the attempt must leave no trace in the mesh.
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
        // The last two fields name the edge that the point lies on, here 0-1, while Vert is -1
        // because there is no vertex yet. The second point is the opposite: an existing vertex and
        // no edge.
        tool().PolyLine.Add(uv_NewVert{-1, -1, cVec3(c.x, 0, 0), 0, 1});
        tool().PolyLine.Add(uv_NewVert{3, -1, mesh().Verts[3], -1, -1});
        EXPECT_EQ(tool().OnLMB_Down(), c.cuts) << c.x;
        if (c.cuts) {
            EXPECT_EQ(retopotest::FaceCount(mesh()), 2);
            // Entry 0 is the new start and entry 1 the live point. Both sit on vertex 3 until the
            // pointer moves.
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

// Three presses in all: the first turns the selected edge into a five-point PolyLine, the second
// fixes the far corners, the third makes the quad. TwoPointsPhase tells the last two apart and is
// 0 again at the end, ready for the next quad.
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
    // Entry 1 is vertex 3 at (1, 1), so entry 2 goes above it to (1, 2), and entry 3 goes to (0,
    // 2), above vertex 2. This order keeps the outline from crossing itself.
    tool().PolyLine[3] = uv_NewVert{-1, -1, cVec3(0, 2, 0), -1, -1};
    const int faces = retopotest::FaceCount(mesh());
    tool().OnLMB_Down();
    EXPECT_EQ(tool().TwoPointsPhase, 1);
    EXPECT_EQ(retopotest::FaceCount(mesh()), faces) << "the first press only places the far corners";
    tool().OnLMB_Down();
    EXPECT_EQ(tool().TwoPointsPhase, 0);
    EXPECT_EQ(retopotest::FaceCount(mesh()), faces + 1) << "the second makes the quad";
    ASSERT_EQ(tool().PolyLine.NValues, 5) << "and the strip goes on from its far edge";
    // The new start edge runs from left to right like the old edge 2-3, so the next quad winds the
    // same way. Its ends are now real vertices, hence a Vert other than -1.
    EXPECT_EQ(tool().PolyLine[0].Pos, cVec3(0, 2, 0));
    EXPECT_EQ(tool().PolyLine[1].Pos, cVec3(1, 2, 0));
    EXPECT_NE(tool().PolyLine[0].Vert, -1);
}

namespace {

// Mode 12 under the viewer's projection (screen x = 320 + 2 x, y = 240 - 2 y), with the window
// pointer that the slices read.
class StrokeInput : public PointerInput {
protected:
    void SetUp() override {
        PointerInput::SetUp();
        IRS->SetWorldViewProjTM(comms::cMat4(1 / 160.0f, 0, 0, 0, 0, 1 / 120.0f, 0, 0, 0, 0, 0.01f, 0, 0, 0, 0, 1));
        // The lambda captures nothing, so the position it returns is kept in the static Cursor()
        // and not in the fixture.
        CursorHooks::GetMousePosition = [] { return Cursor(); };
        tool().UV_WorkMode = 12;
    }
    // The hook, the constraint mode and the paint mesh are shared by all tests, so they are reset
    // here before the base class takes down the rest.
    void TearDown() override {
        CursorHooks::GetMousePosition = nullptr;
        PenSelectionState::ShiftConstraintMode = 0;
        PMS.Clear(false);
        PointerInput::TearDown();
    }
    // Returned by reference: WindowAt writes through it and the hook reads the same object.
    static comms::cVec2& Cursor() {
        static comms::cVec2 c;
        return c;
    }
    /// The pointer at window pixel (x, y), y downwards.
    void WindowAt(float x, float y) {
        const comms::cRect& v = viewer.Viewport;
        // The hook reports y from the bottom edge while Widgets counts from the top. In a viewport
        // 480 high, y = 229 becomes 251 here and stays 229 in MouseY.
        Cursor() = comms::cVec2(x, (v.bottom - v.top) - y);
        Widgets::MouseX = int(x);
        Widgets::MouseY = int(y);
    }
    static void SurfaceAt(float x, float y) {
        PMS.LastPick.Hit = true;
        PMS.LastPick.Pos = cVec3(x, y, 0);
    }
};

} // namespace

TEST_F(StrokeInput, ADragOnTheSurfaceDrawsOneStrokeAndAPressNearAStrokePicksIt) {
    DrawnLines& strokes = tool().Strokes;
    const int steps = UndoMaster::UndoLevel;
    for (float y : {0.0f, 20.0f}) {
        SurfaceAt(0, y);
        // The press at x = 0 opens the stroke but adds no point; the three moves with the button
        // down add 3, 6 and 9. The second row is 20 units or 40 pixels away, so its press starts a
        // new stroke instead of picking the first.
        EXPECT_FALSE(tool().OnLMB_Down());
        Widgets::lPressed = true;
        for (float x : {3.0f, 6.0f, 9.0f}) {
            SurfaceAt(x, y);
            tool().OnMMove();
        }
        Widgets::lPressed = false;
        tool().OnLMB_Up();
    }
    EXPECT_EQ(UndoMaster::UndoLevel, steps + 2) << "one step per press on the surface";
    ASSERT_EQ(strokes.Strokes.NValues, 2);
    for (int s = 0; s < 2; ++s) {
        const OneDrawnStroke& c = *strokes.Strokes[s];
        EXPECT_TRUE(c.Finished) << "the release ends the stroke";
        ASSERT_EQ(c.Points.NValues, 3) << s;
        for (int k = 0; k < 3; ++k) EXPECT_EQ(c.Points[k].Pos, cVec3(3.0f * float(k + 1), 20.0f * float(s), 0));
    }
    // 1.5 world units are 3 pixels: within reach of the first stroke's point (6, 0); 5 units are
    // 10 pixels, out of reach of both.
    struct Case {
        cVec3 at;
        int picked;
    } cases[] = {{cVec3(6, 1.5f, 0), 0}, {cVec3(9, 18.5f, 0), 1}, {cVec3(6, 5, 0), -1}};
    for (const Case& c : cases) {
        // Both are reset so that the result comes from this press and not from the stroke picked
        // in the case before.
        strokes.CurStroke = -1;
        strokes.HoverKnot = -1;
        SurfaceAt(c.at.x, c.at.y);
        tool().OnLMB_Down();
        EXPECT_EQ(strokes.CurStroke, c.picked) << c.at.x << "," << c.at.y;
        tool().OnLMB_Up();
    }
    EXPECT_EQ(strokes.Strokes.NValues, 2) << "presses without a drag draw nothing";
}

TEST_F(StrokeInput, APressOffTheSurfaceAndAReleaseElsewhereSliceThePaintMeshAlongTheSegment) {
    meshtest::BuildGrid(PMS, 20, 10, 0);
    // The paint mesh is prepared in this order: faces marked visible, then sorted into cells, then
    // the scan structure built, all before a slice looks for the faces it crosses.
    for (int f = 0; f < PMS.Faces.NValues; ++f) PMS.Faces[f].Visible = true;
    PMS.PutFacesInCells();
    PMS.CreateOcScan();
    DrawnLines& strokes = tool().Strokes;
    for (int constraint : {1, 0}) {
        strokes.Clear();
        PenSelectionState::ShiftConstraintMode = constraint;
        // With no surface under the pointer, a press in mode 12 begins a slice and not a stroke.
        PMS.LastPick.Hit = false;
        WindowAt(330, 229);  // world (5, 5.5)
        const int steps = UndoMaster::UndoLevel;
        tool().OnLMB_Down();
        EXPECT_TRUE(tool().SlicePending);
        // The start is held with y downwards, as given to WindowAt, not in the flipped form that
        // the hook returns.
        EXPECT_EQ(tool().SliceStart, comms::cVec2(330, 229));
        EXPECT_EQ(UndoMaster::UndoLevel, steps) << "the press records nothing";
        WindowAt(370, 225);  // world (25, 7.5)
        tool().OnLMB_Up();
        EXPECT_FALSE(tool().SlicePending);
        EXPECT_FALSE(strokes.Dragging);
        EXPECT_EQ(UndoMaster::UndoLevel, steps + 1) << "the slice is one step";
        // The constraint flattens the release's 2 units of rise: the cut runs at y = 5.5 across
        // the columns x = 5 ... 20; without it the cut rises 0.1 per unit of x.
        ASSERT_EQ(strokes.Strokes.NValues, 1) << constraint;
        const OneDrawnStroke& cut = *strokes.Strokes[0];
        if (constraint == 1) {
            // One point for each column line crossed: x = 5, 6 and so on to 20 makes 16. At y =
            // 5.5 the cut runs between two rows and meets no row line.
            EXPECT_EQ(cut.Points.NValues, 16);
        }
        // The slanted cut passes through the grid vertices (10, 6) and (20, 7), where a row and a
        // column meet, so only the minimum is fixed for it. The check also keeps the loop below
        // from passing on an empty stroke.
        ASSERT_GE(cut.Points.NValues, 16) << constraint;
        float lo = 1e9f, hi = -1e9f;
        for (int k = 0; k < cut.Points.NValues; ++k) {
            const cVec3& p = cut.Points[k].Pos;
            EXPECT_NEAR(p.y, constraint == 1 ? 5.5f : 5.5f + 0.1f * (p.x - 5), 1e-3f) << constraint << ": " << k;
            EXPECT_NEAR(p.z, 0, 1e-5f);
            lo = std::min(lo, p.x);
            hi = std::max(hi, p.x);
        }
        // The cut begins at the pressed point and not at the grid's edge x = 0, and it stops at 20
        // although the release was at 25.
        EXPECT_NEAR(lo, 5, 1e-3f);
        EXPECT_NEAR(hi, 20, 1e-3f) << "the grid ends there";
    }
}
