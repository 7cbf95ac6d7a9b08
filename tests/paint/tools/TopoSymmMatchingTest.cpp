// The face matching: how the seed pair is found, how the walk spreads across edges and stops,
// the shifts of adjacent faces, the parent list of subdivided meshes and the per-vertex matrices.
#include "tests/paint/tools/TopoSymmFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace topotest;

class TopoMatching : public TopoScene {};

TEST_F(TopoMatching, AdjacentPicksSeedByAdjacencyAndTheWalkPairsTheMirrorImages) {
    meshtest::BuildGrid(PMS, 4, 1, 2);
    Match(1, 2);
    ASSERT_EQ(Pairs(), (std::vector<std::pair<int, int>>{{1, 2}, {0, 3}}));
    const FaceToFace* seed = T::SymmMap[1u];
    ASSERT_NE(seed, nullptr);
    EXPECT_EQ(seed->opposite, 2u);
    EXPECT_EQ(int(seed->shift), T::GetRelativeShift(1, 2, false));
    EXPECT_EQ(seed->sides, 4u);
    ASSERT_NE(T::SymmMap[2u], nullptr);
    EXPECT_EQ(T::SymmMap[2u]->opposite, 1u) << "every match is stored under both faces";
    EXPECT_EQ(T::Dual[1u], nullptr) << "the seed pair has no side";
    ASSERT_NE(T::Dual[0u], nullptr);
    ASSERT_NE(T::Dual[3u], nullptr);
    EXPECT_EQ(*T::Dual[0u], 0u);
    EXPECT_EQ(*T::Dual[3u], 1u);
}

TEST_F(TopoMatching, TheSameFacePickedTwiceSeedsByDistanceWithShiftOne) {
    meshtest::BuildGrid(PMS, 3, 1, 2);
    Match(1, 1);
    ASSERT_GE(T::Order1.NValues, 1);
    EXPECT_EQ(T::Order1[0], 1);
    EXPECT_EQ(T::Order2[0], 1);
    ASSERT_NE(T::SymmMap[1u], nullptr);
    EXPECT_EQ(T::SymmMap[1u]->opposite, 1u);
    EXPECT_EQ(T::SymmMap[1u]->shift, 1u);
}

TEST_F(TopoMatching, PicksSharingNoEdgeSeedByTheClosestCorners) {
    meshtest::BuildGrid(PMS, 4, 1, 2);
    Match(0, 2);
    ASSERT_GE(T::Order1.NValues, 1);
    EXPECT_EQ(T::Order1[0], 0);
    EXPECT_EQ(T::Order2[0], 2);
    // Face 0's corner 1 and face 2's corner 0 are the closest pair (one unit apart).
    EXPECT_EQ(T::SymmMap[0u]->shift, unsigned((9 - 1 - 0) & 3));
}

TEST_F(TopoMatching, NothingIsMatchedWithoutPaintOrWithOnlyFaceZeroPainted) {
    meshtest::BuildGrid(PMS, 2, 1, 0);
    Match(0, 1);
    EXPECT_EQ(T::Order1.NValues, 0) << "no face holds paint";
    meshtest::GiveGrid(PMS, 0, 2, 2);
    Match(0, 1);
    EXPECT_EQ(T::Order1.NValues, 0) << "the only painted face is face 0";
    EXPECT_EQ(T::SymmMap[0u], nullptr);
}

TEST_F(TopoMatching, TheWalkCrossesEveryEdgeOfAGridMirroredAboutItsMiddle) {
    // Faces 0 1 2 3 in the bottom row, 4 5 6 7 above: the left half mirrors the right one.
    meshtest::BuildGrid(PMS, 4, 2, 2);
    Match(1, 2);
    std::vector<std::pair<int, int>> pairs = Pairs();
    std::sort(pairs.begin(), pairs.end());
    EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{{0, 3}, {1, 2}, {4, 7}, {5, 6}}));
    for (int f = 0; f < 8; ++f) EXPECT_NE(T::SymmMap[unsigned(f)], nullptr) << "face " << f;
}

TEST_F(TopoMatching, RelativeShiftsOfAdjacentAndSeparateFaces) {
    meshtest::BuildGrid(PMS, 3, 2, 0);
    struct Case {
        unsigned a, b;
        int shift;
    };
    // Faces of a 3 x 2 grid: 0 1 2 in the bottom row, 3 4 5 above.
    const Case cases[] = {{0, 1, 2}, {1, 0, 2}, {0, 3, 0}, {3, 0, 0}, {0, 2, -1}, {0, 4, -1}, {4, 4, -1}};
    for (const Case& c : cases) EXPECT_EQ(T::GetRelativeShift(c.a, c.b, false), c.shift) << c.a << " " << c.b;
    EXPECT_EQ(T::GetOppositeFace(0, 1, 5), 1u);
    EXPECT_EQ(T::GetOppositeFace(0, 0, 1), 0xFFFFFFFFu) << "a border edge";
    EXPECT_EQ(T::GetNSrcFaces(), 6u);
}

TEST_F(TopoMatching, AfterMatchingEveryVertexHasOneMatrixAndUnmatchedOnesStayZero) {
    meshtest::BuildGrid(PMS, 4, 1, 2);
    // A fifth quad far away that nothing reaches.
    meshtest::GiveGrid(PMS, texeltest::Rect(PMS, 10, 10, 11, 11, 1, 1), 2, 2);
    Match(1, 2);
    ASSERT_EQ(CopyFaceToFace::Mat.NValues, PMS.Verts.NValues);
    const int lonely = PMS.Verts.NValues - 1;
    for (float x : CopyFaceToFace::Mat[lonely].m) EXPECT_EQ(x, 0);
    // The displacement along the normal stays along the normal across the mirror.
    CopyFaceToFace frame;
    ASSERT_TRUE(frame.Create(2));
    const comms::cVec3 n = comms::cVec3(0, 0, 1) * frame.GetTransform(0.5f, 0.5f);
    EXPECT_NEAR(n.z, 1, 1e-5);
    EXPECT_NEAR(n.x, 0, 1e-5);
}

// A 2 x 1 base mesh whose faces were divided: the paint faces name their base faces.
class ParentList : public TopoScene {
protected:
    int Corner(float x, float y) {
        const unsigned v = PMS.AddVertexPos(comms::cVec3(x, y, 0));
        PMS.AddVertexN(comms::cVec3(0, 0, 1));
        VertexUV c{};
        c.PosIndex = c.NormalIndex = int(v);
        return int(PMS.AddVertexUV(&c));
    }
    void Face(std::initializer_list<int> ring, bool base) {
        const unsigned f = base ? unsigned(baseFaces++) : unsigned(PMS.Faces.NValues);
        std::vector<int> r(ring);
        r.push_back(r.front());
        for (int c : r) {
            if (base) PMS.BaseFaceVerts.add(f, unsigned(c));
            else PMS.AddFaceVertex(f, unsigned(c));
        }
        if (!base) PMS.FinalizeFace(f);
    }
    int baseFaces = 0;
};

TEST_F(ParentList, EachPaintFaceGetsTheBaseFaceItLiesInAndSharedEdgesStayUndecided) {
    const int v0 = Corner(0, 0), v1 = Corner(1, 0), v2 = Corner(2, 0), v3 = Corner(0, 1), v4 = Corner(1, 1),
              v5 = Corner(2, 1);
    Face({v0, v1, v4, v3}, true);
    Face({v1, v2, v5, v4}, true);
    // Midpoints of the bottom edge of base face 0 and of the shared edge.
    const int a = Corner(0.5f, 0), m = Corner(1, 0.5f);
    PMS.SubdRecords.Add(SubdRecord{unsigned(a), unsigned(v0), 0.5f});
    PMS.SubdRecords.Add(SubdRecord{unsigned(a), unsigned(v1), 0.5f});
    PMS.SubdRecords.Add(SubdRecord{unsigned(m), unsigned(v1), 0.5f});
    PMS.SubdRecords.Add(SubdRecord{unsigned(m), unsigned(v4), 0.5f});
    Face({v0, a, m, v3}, false);   // only in base face 0
    Face({a, v1, m}, false);       // only in base face 0
    Face({v1, v2, v5, m}, false);  // only in base face 1
    Face({v1, m, v4}, false);      // on the shared edge: both base faces fit
    DynArray<unsigned, 15> out;
    out.Add(77u);
    T::CreateParentList(PMS, out);
    ASSERT_EQ(out.NValues, 4);
    EXPECT_EQ(out[0], 0u);
    EXPECT_EQ(out[1], 0u);
    EXPECT_EQ(out[2], 1u);
    EXPECT_EQ(out[3], 0xFFFFFFFFu);
}

TEST_F(ParentList, AMeshNeverSubdividedGetsTheIdentityAppended) {
    meshtest::BuildGrid(PMS, 3, 1, 0);
    DynArray<unsigned, 15> out;
    out.Add(9u);
    T::CreateParentList(PMS, out);
    ASSERT_EQ(out.NValues, 4);
    EXPECT_EQ(out[0], 9u) << "the list is not emptied first";
    for (int k = 0; k < 3; ++k) EXPECT_EQ(out[k + 1], unsigned(k));
}

} // namespace
