// The soft selection edits: pen painting by type, grow, contract, expand, widen, smooth, the
// gradient and closed-object floods, and the lists derived from the degrees.
#include "SculptFixture.h"

#include "retopo/polysculpt/SculptPen.h"

#include <limits>

using namespace sculpttest;

namespace {

// Drives the pool's selection edits on a tiny mesh and checks the degree each vertex ends with.
// Edits read and write SelDegree in the shared pool, while SelVertList and SelFaceList are derived
// from it by CreateSelLists. The three pieces show how far an edit reaches: along edges, across a
// gap, or to a vertex without neighbours. The geometry has to be complete before Enter, which
// sizes the per-vertex arrays to the mesh.
class Selection : public SculptScene {
protected:
    // A 2 x 1 grid (vertices 0-5), a separate quad beside it (6-9) and a vertex on no face (10).
    void SetUp() override {
        SculptScene::SetUp();
        meshtest::BuildGrid(PMS, 2, 1, 0);
        AddQuad({{5, 0, 0}, {6, 0, 0}, {6, 1, 0}, {5, 1, 0}});
        PMS.AddVertexPos(comms::cVec3(9, 9, 9));
        PMS.Scale = 1;
        GeneralPen::CurrentShapePtr = nullptr;
        Pool().Enter();
    }
    std::vector<float> Degrees() {
        return std::vector<float>(Pool().SelDegree.Values, Pool().SelDegree.Values + Pool().SelDegree.NValues);
    }
    // Puts vertex v under the pen at distance d (pen radius 1).
    static void UnderPen(int v, float d) {
        SurfaceModificator::CurrPos = comms::cVec3::Zero;
        SurfaceModificator::NearVerts.Add(NearVertInfo{v, 0, 0, comms::cVec3(d, 0, 0), comms::cVec3(0, 0, 1), 0});
    }
};

} // namespace

TEST_F(Selection, PenTypesAddRemoveAndAccumulate) {
    // The expected values are built from the pen's own weight at half the radius, which has to lie
    // strictly between 0 and 1 for the cases below to differ.
    const float w = SculptPenShape().GetWeight(0.5f, 0);
    ASSERT_GT(w, 0);
    ASSERT_LT(w, 1);
    UnderPen(1, 0.5f);
    UnderPen(2, 2.0f);  // outside the pen
    Pool().AddCurrVertsListToSelection(1, 2);
    EXPECT_FLOAT_EQ(Pool().SelDegree[1], 0);  // removing from nothing leaves nothing
    Pool().AddCurrVertsListToSelection(1, 1);
    EXPECT_FLOAT_EQ(Pool().SelDegree[1], w);
    EXPECT_FLOAT_EQ(Pool().SelDegree[2], 0);
    Pool().SelDegree[1] = 0.9f;
    Pool().AddCurrVertsListToSelection(1, 2);
    // Type 2 caps the degree at 1 - w instead of subtracting w, so a degree already below the cap
    // would stay.
    EXPECT_FLOAT_EQ(Pool().SelDegree[1], std::min(0.9f, 1 - w));
    Pool().SelDegree[1] = 0.9f;
    Pool().AddCurrVertsListToSelection(5, -1);
    EXPECT_FLOAT_EQ(Pool().SelDegree[1], 1);  // clamped
    // Type -1 accumulates with the sign of the degree passed in, and the result is held at -1 as
    // it was at 1 above.
    Pool().AddCurrVertsListToSelection(-5, -1);
    Pool().AddCurrVertsListToSelection(-5, -1);
    EXPECT_FLOAT_EQ(Pool().SelDegree[1], -1);
    // Vertex 1 was changed and has an undo entry; vertex 2 lay outside the pen and got none.
    EXPECT_NE(Pool().UndoSel.get(1, 0, false), nullptr);
    EXPECT_EQ(Pool().UndoSel.get(2, 0, false), nullptr);
}

TEST_F(Selection, SmoothTypeMixesWithTheNeighboursMeanOfBeforeTheCall) {
    GeneralPen::SmoothDegree = 2;  // clamped to 1 by the call
    Pool().SelDegree[0] = 1;
    UnderPen(1, 0);
    // Vertex 0 comes after vertex 1 on purpose: if it read the new 1/3 of vertex 1 it would end at
    // (1/3 + 0) / 2 = 1/6 instead of 0.
    UnderPen(0, 0);
    Pool().AddCurrVertsListToSelection(1, 3);
    EXPECT_FLOAT_EQ(GeneralPen::SmoothDegree, 1);
    EXPECT_FLOAT_EQ(Pool().SelDegree[1], 1.0f / 3);  // neighbours 0 (1), 2 and 4 (0)
    EXPECT_FLOAT_EQ(Pool().SelDegree[0], 0);      // neighbours 1 and 3, both 0 before the call
}

TEST_F(Selection, GrowContractExpandOnEdgeCases) {
    Pool().SelDegree[0] = -0.5f;
    Pool().SelDegree[1] = 0.95f;
    Pool().GrowSelection(1.1f);
    // Growing multiplies: -0.5 * 1.1 = -0.55 keeps its sign, and 0.95 * 1.1 = 1.045 is cut to 1.
    EXPECT_FLOAT_EQ(Pool().SelDegree[0], -0.55f);
    EXPECT_FLOAT_EQ(Pool().SelDegree[1], 1);
    EXPECT_FLOAT_EQ(Pool().SelDegree[2], 0);  // grow does not spread
    Pool().ConractSelection();
    // Contracting takes the minimum of the neighbours without the vertex's own degree, so with no
    // neighbours the starting value 1 remains, although vertex 10 held 0.
    EXPECT_FLOAT_EQ(Pool().SelDegree[10], 1);  // no neighbours: 1
    EXPECT_FLOAT_EQ(Pool().SelDegree[1], -0.55f);  // its neighbour 0
    Pool().ExpandSelection();
    // Expanding is the counterpart with the maximum, which starts from 0 and so drops the 1 that
    // contracting left.
    EXPECT_FLOAT_EQ(Pool().SelDegree[10], 0);
}

TEST_F(Selection, WideRaisesOnlyBelowTheMeanAndSmoothWithoutRecordKeepsTheLists) {
    Pool().SelDegree[0] = 1;
    Pool().SelDegree[3] = 1;
    Pool().CreateSelLists();
    Pool().WideSelection();
    EXPECT_FLOAT_EQ(Pool().SelDegree[1], 1.0f / 3);  // neighbours 0, 2, 4 -> (1 + 0 + 0) / 3
    // The neighbours 1 and 3 average (0 + 1) / 2 = 0.5, below the 1 already there, so the vertex
    // is not lowered.
    EXPECT_FLOAT_EQ(Pool().SelDegree[0], 1);
    // Counted after widening, so the comparison covers smoothing alone. The degrees do spread, as
    // vertex 5 shows, yet the lists stay as they were.
    const int verts = Pool().SelVertList.NValues, faces = Pool().SelFaceList.NValues;
    Pool().SmoothSelection(3, false);
    EXPECT_EQ(Pool().SelVertList.NValues, verts);
    EXPECT_EQ(Pool().SelFaceList.NValues, faces);
    EXPECT_GT(Pool().SelDegree[5], 0);
}

TEST_F(Selection, ListsSkipUnselectedFacelessAndNotANumberDegrees) {
    Pool().SelDegree[7] = 0.5f;
    Pool().SelDegree[10] = 1;  // on no face
    // Not-a-number compares unequal to 0, so a plain test for a nonzero degree would let this
    // vertex in.
    Pool().SelDegree[2] = std::numeric_limits<float>::quiet_NaN();
    Pool().CreateSelLists();
    EXPECT_EQ(std::vector<int>(Pool().SelVertList.Values, Pool().SelVertList.Values + Pool().SelVertList.NValues),
              std::vector<int>{7});
    EXPECT_EQ(Pool().SelFaceList.NValues, 1);
    // Face 2 is the separate quad; one selected corner out of four is enough to list it.
    EXPECT_EQ(Pool().SelFaceList[0], 2);
}

TEST_F(Selection, ClosedObjectSelectsTheNearestPieceAndNothingElse) {
    Pool().SelDegree[10] = 0.3f;
    // The nearest vertex is 6 at (5, 0, 0), and the flood runs from there over its connected
    // piece. Vertex 10 belongs to neither piece and keeps its 0.3.
    Pool().SelectClosedObject(comms::cVec3(5.2f, 0.1f, 0));
    const std::vector<float> d = Degrees();
    for (int v = 0; v < 6; ++v) EXPECT_FLOAT_EQ(d[size_t(v)], 0) << v;
    for (int v = 6; v < 10; ++v) EXPECT_FLOAT_EQ(d[size_t(v)], 1) << v;
    EXPECT_FLOAT_EQ(d[10], 0.3f);
}

TEST_F(Selection, GradientBetweenPointsThatMeetOnTheScreenStaysFinite) {
    // A nonzero start tells vertices that were written from those left alone.
    for (int v = 0; v < 11; ++v) Pool().SelDegree[v] = 0.7f;
    // Equal points give a gradient of length 0, where a plain projection onto it would divide 0 by
    // 0.
    Pool().Set2PSelection(comms::cVec3(0, 0, 0), comms::cVec3(0, 0, 0));
    const std::vector<float> d = Degrees();
    for (float x : d) EXPECT_TRUE(std::isfinite(x));
    // The seed's piece takes the seed's 0; the other piece keeps its degrees.
    for (int v = 0; v < 6; ++v) EXPECT_FLOAT_EQ(d[size_t(v)], 0) << v;
    for (int v = 6; v < 11; ++v) EXPECT_FLOAT_EQ(d[size_t(v)], 0.7f) << v;
}

// No grid is built here, so there is no nearest vertex to start from: each call has to return
// without adding a handler or a degree.
TEST_F(SculptScene, EmptyMeshLeavesTheSelectionAlone) {
    Pool().Enter();
    Pool().Set2PSelection(comms::cVec3(0, 0, 0), comms::cVec3(1, 0, 0));
    Pool().SelectClosedObject(comms::cVec3(0, 0, 0));
    Pool().AddHandler(comms::cVec3(0, 0, 0), 1);
    EXPECT_EQ(Pool().HandlerList.NValues, 0);
    EXPECT_EQ(Pool().SelDegree.NValues, 0);
    EXPECT_EQ(Pool().SelVertList.NValues, 0);
}
