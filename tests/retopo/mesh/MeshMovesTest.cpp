// Moving, projecting, smoothing, sliding and welding vertices, with parked vertex slots kept out
// of every one of them.
#include "EditFixtures.h"

#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/tools/ModificatorState.h"

#include <gtest/gtest.h>

using comms::cVec3;
using namespace retopotest;

namespace {

class MeshMoves : public NoSnap {};

// A paint-mesh square of side 200 at z = 0 as the reference surface.
class MeshProjection : public SceneMeshTest {
protected:
    // The reference surface lives in the scene paint mesh, which other tests share, so it is
    // emptied before the square is built.
    void SetUp() override {
        PMS.Clear(false);
        const int corners[4][2] = {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}};
        for (const auto& c : corners) PMS.AddVertexPos(cVec3(float(c[0]), float(c[1]), 0));
        unsigned uv[4];
        // Each corner gets its own UV vertex, with the same index for position and normal, and the
        // faces refer to these UV vertices.
        for (int k = 0; k < 4; ++k) {
            VertexUV c{};
            c.PosIndex = c.NormalIndex = k;
            uv[k] = PMS.AddVertexUV(&c);
        }
        // Five steps over four corners: the last one adds corner 0 again and so closes the ring.
        // The face and its base copy receive the same sequence.
        for (int k = 0; k <= 4; ++k) {
            PMS.AddFaceVertex(0, uv[k % 4]);
            PMS.BaseFaceVerts.add(0, uv[k % 4]);
        }
        PMS.CheckPList();
        // Looks straight down on the square, against the +z normals of the test vertices.
        SurfaceModificatorState::ViewDir = cVec3(0, 0, -1);
    }
    // The view direction is static and would otherwise carry over into later tests; the base class
    // then empties the paint mesh.
    void TearDown() override {
        SurfaceModificatorState::ViewDir = cVec3(0, 0, 0);
        SceneMeshTest::TearDown();
    }
};

// Replaces the selection. Vertices and weights are parallel lists, so both are cleared and grown
// together.
void Select(ClusteredMesh& m, std::initializer_list<unsigned> verts, float weight = 1) {
    m.SelVerts.NValues = m.SelVertWeights.NValues = 0;
    for (unsigned v : verts) {
        m.SelVerts.Add(v);
        m.SelVertWeights.Add(weight);
    }
}

unsigned G(int x, int y) { return unsigned(y * 3 + x); }  // vertex (x, y) of a 2 x 2 quad grid

} // namespace

TEST_F(MeshMoves, MovesFollowTheWeightsExactlyWithoutProjection) {
    ClusteredMesh m;
    Grid(m, 2);
    m.SelVerts.Add(4);
    m.SelVertWeights.Add(1);
    // Vertex 5 starts at (2, 1, 0) and takes a quarter of the move: 2 + 0.25 * 0.4 = 2.1 in x and
    // 0.25 * 0.8 = 0.2 in z.
    m.SelVerts.Add(5);
    m.SelVertWeights.Add(0.25f);
    m.MoveSelected(cVec3(0.4f, 0, 0.8f));
    EXPECT_EQ(m.Verts[4], cVec3(1.4f, 1, 0.8f));
    EXPECT_EQ(m.Verts[5], cVec3(2.1f, 1, 0.2f));
    EXPECT_TRUE(m.Modified);
    // The backup is indexed by place in the selection: entry 0 is the old position of vertex 4,
    // the first one selected.
    EXPECT_EQ(m.PosBackup[0], cVec3(1, 1, 0));
}

TEST_F(MeshMoves, SmoothingGoesSeventyPercentAndBordersSlideOrStay) {
    // Each vertex starts 0.3 off the middle, so going 70 percent of the way back leaves 0.09, at x
    // = 1.09. For the sliding border vertex y must stay 0, which shows that its inner neighbour
    // (1, 1) does not pull on it.
    struct Case {
        const char* what;
        unsigned v;
        bool keepBorder;
        cVec3 moved;
    } cases[] = {
        {"interior vertex, weight 1: 70 percent of the way", G(1, 1), false, cVec3(1 + 0.3f * 0.3f, 1, 0)},
        {"border vertex slides along the border", G(1, 0), false, cVec3(1 + 0.3f * 0.3f, 0, 0)},
        {"border vertex kept", G(1, 0), true, cVec3(1.3f, 0, 0)},
        {"a border corner stays", G(0, 0), false, cVec3(0.3f, 0, 0)},
    };
    for (const Case& c : cases) {
        ClusteredMesh m;
        Grid(m, 2);
        m.Verts[int(c.v)].x += 0.3f;  // off the middle of its neighbours
        Select(m, {c.v});
        m.SmoothSelected(c.keepBorder, false);
        EXPECT_NEAR(m.Verts[int(c.v)].x, c.moved.x, 1e-5f) << c.what;
        EXPECT_NEAR(m.Verts[int(c.v)].y, c.moved.y, 1e-5f) << c.what;
    }
}

TEST_F(MeshMoves, SmoothingIsNotPulledTowardsAParkedNeighbour) {
    ClusteredMesh m;
    Grid(m, 2);
    const unsigned parked = AddVert(m, ClusteredMesh::kParkedX, 5, 5);
    m.VertNeibs.add(G(1, 1), parked);  // a stale entry left by an edit before the rebuild
    // The parked slot is selected too, so it is tried both as a neighbour and as a vertex to be
    // smoothed.
    Select(m, {G(1, 1), parked});
    m.SmoothSelected(false, false);
    // The vertex already sits at the mean of its four real neighbours, so a shift in x could only
    // come from the parked one.
    EXPECT_NEAR(m.Verts[int(G(1, 1))].x, 1.0f, 1e-5f);
    EXPECT_EQ(m.Verts[int(parked)].x, ClusteredMesh::kParkedX);
}

TEST_F(MeshMoves, SmoothAllTakesEveryVisibleVertexAndLeavesTheSelectionEmpty) {
    ClusteredMesh m;
    Grid(m, 2);
    m.Verts[int(G(1, 1))].y += 0.5f;
    m.UpdatePosVisibility();
    m.SmoothAll();
    // The vertex was at 1.5 with its neighbours' mean at 1, and 30 percent of that half unit
    // remains. The neighbours lie on straight borders and do not move.
    EXPECT_NEAR(m.Verts[int(G(1, 1))].y, 1.15f, 1e-5f);
    EXPECT_EQ(m.SelVerts.NValues, 0);
}

TEST_F(MeshMoves, SlidingFollowsTheDragTowardsAFarSideAndClampsThere) {
    // The sliding row is y = 1 with rows at 0 and 2 on either side. A drag of 5 stops at row 2,
    // and a drag along the row moves nothing.
    struct Case {
        cVec3 drag;
        float y;
    } cases[] = {{cVec3(0, 0.5f, 0), 1.5f}, {cVec3(0, 5, 0), 2}, {cVec3(0, -0.25f, 0), 0.75f}, {cVec3(1, 0, 0), 1}};
    for (const Case& c : cases) {
        ClusteredMesh m;
        Grid(m, 2);
        m.UndoVerts.NValues = 0;
        // One start position per vertex, in vertex order, so that UndoVerts can be read with the
        // same index as Verts.
        for (int v = 0; v < m.Verts.NValues; ++v) m.UndoVerts.Add(m.Verts[v]);
        m.SelEdges.Add(EdgeKey(G(0, 1), G(1, 1)));
        m.SelEdges.Add(EdgeKey(G(1, 1), G(2, 1)));
        const cVec3 start(0.5f, 1, 0);
        m.SlideEdges(start, start + c.drag);
        for (int x = 0; x <= 2; ++x) EXPECT_FLOAT_EQ(m.Verts[int(G(x, 1))].y, c.y) << "drag " << c.drag.x << ", " << c.drag.y;
        EXPECT_EQ(m.UndoVerts[int(G(1, 1))], cVec3(1, 1, 0)) << "the start positions stay";
    }
}

TEST_F(MeshMoves, WeldTakesVerticesWithinOneHundredthAndNothingFromParkedSlots) {
    // The last two cases keep the gap that welds in the first one, so the refusal there comes from
    // where the vertices stand and not from their distance.
    struct Case {
        float gap, selectedX;
        bool welded;
    } cases[] = {{0.009f, 0, true}, {0.011f, 0, false}, {0.009f, 10000, false}, {0.009f, ClusteredMesh::kParkedX, false}};
    for (const Case& c : cases) {
        ClusteredMesh m;
        Grid(m, 1);
        // The one-quad grid uses indices 0 to 3, so this vertex is 4 and the next is 5. Vertex 0
        // is then moved to stand exactly the gap away from it.
        const unsigned near = AddVert(m, c.selectedX + c.gap, 0, 0);
        m.Verts[0].x = c.selectedX;
        AddVert(m, 2, 0, 0);
        AddFace(m, {near, 5, 1});
        m.CreateTopoLists();
        Select(m, {0});
        EXPECT_EQ(m.WeldSelectedVerts(), c.welded) << c.gap << " from x = " << c.selectedX;
        // Face 1 was built on vertex 4; after a weld its ring names the selected vertex 0 instead.
        EXPECT_EQ(Holds(Ring(m, 1), 0), c.welded);
    }
}

TEST_F(MeshProjection, AProjectionThatJumpsTooFarOrMissesReverts) {
    ClusteredMesh m;
    for (float z : {1.0f, 10.0f}) m.GetNewVert(cVec3(0, 0, z), cVec3(0, 0, 1));
    // The square ends at x = 100, so there is no surface below this vertex.
    m.GetNewVert(cVec3(500, 0, 1), cVec3(0, 0, 1));  // beyond the surface
    Select(m, {0, 1, 2});
    // Taken before the snap, because a refused projection has to end at the position the vertex
    // started from.
    m.CreatePosBackup();
    m.SnapSelectedVerts(true, false);
    EXPECT_NEAR(m.Verts[0].z, 0.0f, 1e-4f) << "one unit is within reach";
    EXPECT_EQ(m.Verts[1], cVec3(0, 0, 10)) << "ten units is more than 5 and more than its edges";
    EXPECT_EQ(m.Verts[2], cVec3(500, 0, 1));
}
