// Hit tests in UV space: distance limits, ties, overlapping faces, hidden paint faces, the
// shape-selection guard and the combined pick's preference between vertex, face and edge.
#include "paint/mesh/PolyMesh.h"
#include "retopo/mesh/ClusteredMesh.h"
#include "tests/retopo/tools/UVFixtures.h"
#include "ui/tools/PenSelection.h"

#include <gtest/gtest.h>

using comms::cVec2;

namespace {

// Faces given by their UV corners.
class UVPick : public ::testing::Test {
protected:
    ClusteredMesh m;
    void SetUp() override { m.RetopoMode = true; }
    void TearDown() override { PenSelectionState::SelectionMode = 0; }
    unsigned Face(std::initializer_list<cVec2> uvs, int uvSet = 0) { return uvtest::UVFace(m, uvs, uvSet); }
    unsigned Square(float x, float y, float size, int uvSet = 0) {
        return Face({cVec2(x, y), cVec2(x + size, y), cVec2(x + size, y + size), cVec2(x, y + size)}, uvSet);
    }
};

} // namespace

TEST_F(UVPick, AVertexIsPickedOnlyCloserThanTheRadiusAndTheLowerIndexWinsATie) {
    Square(0.25f, 0.25f, 0.5f);  // UV vertices 0..3
    struct Case {
        cVec2 p;
        int vert;
    } cases[] = {{cVec2(0.25f, 0.3f), -1}, {cVec2(0.25f, 0.2999f), 0}, {cVec2(0.75f, 0.2999f), 1},
                 {cVec2(0.5f, 0.25f), -1}};
    for (const Case& c : cases) EXPECT_EQ(m.GetNearVert(c.p), c.vert) << c.p.x << ", " << c.p.y;
    Square(0.25f, 0.25f, 0.5f);  // the same corners again: 4..7
    EXPECT_EQ(m.GetNearVert(cVec2(0.76f, 0.75f)), 2) << "equally near: the lower index";
    m.UVVerts[2].UVSet = 1;
    EXPECT_EQ(m.GetNearVert(cVec2(0.76f, 0.75f)), 6) << "other UV sets are not looked at";
}

TEST_F(UVPick, EdgesAreMeasuredToTheSegmentAndItsEnds) {
    Square(0.2f, 0.2f, 0.4f);
    struct Case {
        cVec2 p;
        unsigned a, b;
    } cases[] = {{cVec2(0.4f, 0.25f), 0, 1},          {cVec2(0.65f, 0.2f), 0, 1},  // past the end of 0-1
                 {cVec2(0.4f, 0.35f), 0xFFFFFFFFu, 0xFFFFFFFFu}, {cVec2(0.62f, 0.4f), 1, 2}};
    for (const Case& c : cases) {
        const DWORDS2 e = m.GetNearEdge(c.p);
        EXPECT_EQ(e.a, c.a) << c.p.x << ", " << c.p.y;
        EXPECT_EQ(e.b, c.b) << c.p.x << ", " << c.p.y;
    }
    EXPECT_EQ(m.GetNearEdge(cVec2(0.21f, 0.4f)).a, 0u) << "edge 3-0 stored as (0, 3)";
    EXPECT_EQ(m.GetNearEdge(cVec2(0.21f, 0.4f)).b, 3u);
}

TEST_F(UVPick, OfOverlappingFacesTheHigherIndexWins) {
    Square(0.1f, 0.1f, 0.5f);
    Square(0.3f, 0.3f, 0.5f);
    Square(0.0f, 0.0f, 0.2f, 1);  // another UV set
    // Points off the squares' fan diagonals: a point on one lies inside neither triangle.
    EXPECT_EQ(m.GetNearFace(cVec2(0.4f, 0.5f)), 1);
    EXPECT_EQ(m.GetNearFace(cVec2(0.2f, 0.25f)), 0);
    EXPECT_EQ(m.GetNearFace(cVec2(0.05f, 0.08f)), -1);
    EXPECT_EQ(m.GetNearFace(cVec2(0.9f, 0.85f)), -1);
    m.CurUVSet = 1;
    EXPECT_EQ(m.GetNearFace(cVec2(0.05f, 0.08f)), 2);
}

TEST_F(UVPick, WhileAShapeIsDrawnOnlyTheCombinedPickAnswers) {
    Square(0.2f, 0.2f, 0.4f);
    PenSelectionState::SelectionMode = 1;
    EXPECT_EQ(m.GetNearVert(cVec2(0.2f, 0.2f)), -1);
    EXPECT_EQ(m.GetNearEdge(cVec2(0.4f, 0.2f)).a, 0xFFFFFFFFu);
    EXPECT_EQ(m.GetNearFace(cVec2(0.4f, 0.4f)), -1);
    PickResult r;
    EXPECT_TRUE(m.GetNearSomething(cVec2(0.2f, 0.2f), r));
    EXPECT_EQ(r.Vert, 0);
}

TEST_F(UVPick, TheCombinedPickTakesEdgeMiddlesFaceCentresAndCornerVertices) {
    Face({cVec2(0, 0), cVec2(1, 0), cVec2(1, 1), cVec2(0, 1)});
    struct Case {
        cVec2 p;
        int vert, face;
        unsigned edgeA;
    } cases[] = {
        {cVec2(0.5f, 0.01f), -1, -1, 0},            // the middle of edge 0-1
        {cVec2(0.1f, 0.01f), -1, 0, 0xFFFFFFFFu},    // 10 % along it: no edge, no vertex within 0.05
        {cVec2(0.02f, 0.01f), 0, -1, 0xFFFFFFFFu},   // next to corner 0
        {cVec2(0.5f, 0.45f), -1, 0, 0xFFFFFFFFu},    // near the centre
    };
    for (const Case& c : cases) {
        PickResult r;
        r.SetNone();
        EXPECT_TRUE(m.GetNearSomething(c.p, r));
        EXPECT_EQ(r.Vert, c.vert) << c.p.x << ", " << c.p.y;
        EXPECT_EQ(r.Face, c.face) << c.p.x << ", " << c.p.y;
        EXPECT_EQ(r.Edge.a, c.edgeA) << c.p.x << ", " << c.p.y;
    }
    PickResult r;
    EXPECT_FALSE(m.GetNearSomething(cVec2(3, 3), r));
    EXPECT_EQ(r.Vert, -1);
    EXPECT_EQ(r.Face, -1);
}

TEST_F(UVPick, InTheUVRoomAHiddenPaintFaceShowsNoEdgesButIsStillAFace) {
    m.RetopoMode = false;
    PMS.Clear(false);
    // Paint face 0 hidden, for mesh face 0 (face k of the UV room is paint face k).
    for (int k = 0; k < 3; ++k) PMS.AddVertexPos(comms::cVec3(float(k), 0, 0));
    for (int k = 0; k < 3; ++k) {
        VertexUV c{};
        c.PosIndex = c.NormalIndex = k;
        const unsigned corner = PMS.AddVertexUV(&c);
        PMS.AddFaceVertex(0, corner);
        PMS.BaseFaceVerts.add(0, corner);
    }
    PMS.AddFaceVertex(0, 0);
    PMS.BaseFaceVerts.add(0, 0);
    ASSERT_GT(PMS.Faces.NValues, 0);
    Square(0.2f, 0.2f, 0.4f);
    EXPECT_EQ(m.GetNearEdge(cVec2(0.4f, 0.21f)).a, 0u);
    PMS.Faces[0].Visible = false;
    EXPECT_EQ(m.GetNearEdge(cVec2(0.4f, 0.21f)).a, 0xFFFFFFFFu);
    EXPECT_EQ(m.GetNearFace(cVec2(0.4f, 0.4f)), 0);
    PMS.Clear(false);
}
