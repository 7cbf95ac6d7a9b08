// The repair pass after edits: redundant corners by angle and flag, repeated directed edges and
// vertices, unfit UV rings, stale seams, its end on random faces; the face and snake checks.
#include "EditFixtures.h"

#include "framework/core/cMath.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

using comms::cVec3;
using namespace retopotest;

namespace {

// The square 0 (0,0), 1 (2,0), 2 (2,2), 3 (0,2) with a fifth corner 4 left of its side 3-0,
// where the outline turns by `turn` degrees. With `interior` a second face shares 3-4-0; with
// `braced` three triangles on the other sides give 0 to 3 more neighbours.
void BentSquare(ClusteredMesh& m, float turn, bool interior, bool braced) {
    const float x = std::tan(turn * 0.5f * float(M_PI) / 180.0f);
    AddVert(m, 0, 0, 0);
    AddVert(m, 2, 0, 0);
    AddVert(m, 2, 2, 0);
    AddVert(m, 0, 2, 0);
    AddVert(m, -x, 1, 0);
    AddFace(m, {0, 1, 2, 3, 4});
    if (interior) {
        AddVert(m, -2, 1, 0);  // 5
        AddFace(m, {0, 4, 3, 5});
    }
    if (braced) {
        const unsigned a = AddVert(m, 1, -1, 0), b = AddVert(m, 3, 1, 0), c = AddVert(m, 1, 3, 0);
        AddFace(m, {1, 0, a});
        AddFace(m, {2, 1, b});
        AddFace(m, {3, 2, c});
    }
    m.CreateTopoLists();
    m.CalcFacesNormals();
}

} // namespace

TEST(MeshCleanup, TwoNeighbourCornersGoByTheirTurnOnBordersAndInsideOrAlwaysWithTheFlag) {
    struct Case {
        float turn;
        bool interior, flag, kept;
        const char* what;
    } cases[] = {
        {0, false, false, false, "a mid-side fifth corner"},
        {60, false, false, true, "a 60 degree border corner"},
        {60, false, true, false, "a 60 degree corner with the flag"},
        {60, true, false, true, "a 60 degree interior corner"},
        {30, false, false, true, "a 30 degree border corner"},
        {30, true, false, false, "a 30 degree interior corner"},
    };
    for (const Case& c : cases) {
        ClusteredMesh m;
        BentSquare(m, c.turn, c.interior, true);
        m.Cleanup(c.flag);
        bool used = false;
        for (int f = 0; f < m.Faces.NValues; ++f) used = used || Holds(Ring(m, unsigned(f)), 4);
        EXPECT_EQ(used, c.kept) << c.what;
        if (!c.flag) {
            EXPECT_EQ(Ring(m, 0).size(), c.kept ? 5u : 4u) << c.what;
        }
    }
}

TEST(MeshCleanup, TheHigherFaceRepeatingADirectedEdgeOrAVertexIsErased) {
    ClusteredMesh m;
    for (int i = 0; i < 6; ++i) AddVert(m, float(i % 3), float(i / 3), 0);
    AddFace(m, {0, 1, 4});
    AddFace(m, {0, 1, 3});          // runs 0 -> 1 as face 0 does
    AddFace(m, {1, 2, 5, 1, 4, 5}); // passes 1 twice, apart
    m.CreateTopoLists();
    m.Cleanup(false);
    EXPECT_EQ(Ring(m, 0), (std::vector<unsigned>{0, 1, 4}));
    EXPECT_TRUE(Ring(m, 1).empty());
    EXPECT_TRUE(Ring(m, 2).empty());
}

TEST(MeshCleanup, EqualCornersInARowLoseOneAndTheFaceStays) {
    ClusteredMesh m;
    Grid(m, 1);
    AddFace(m, {1, 4, 5, 5});
    AddVert(m, 2, 0, 0);
    AddVert(m, 2, 1, 0);
    DynArray<unsigned int, 15> ring;
    for (unsigned v : {1u, 4u, 5u, 5u, 3u}) ring.Add(v);
    m.FromDA(1, ring);
    m.CreateTopoLists();
    m.Cleanup(false);
    EXPECT_EQ(Ring(m, 1), (std::vector<unsigned>{1, 4, 5, 3}));
}

TEST(MeshCleanup, UnfitUVRingsAndSeamsOfVanishedEdgesAreDropped) {
    ClusteredMesh m;
    Grid(m, 2);
    SharedUVs(m);
    m.FaceUVVerts.del(0, -1);
    for (unsigned u : {0u, 1u, 0xFFFFFFFFu, 3u, 0u}) m.FaceUVVerts.add(0, u);  // a -1 entry
    m.FaceUVVerts.del(1, -1);
    for (unsigned u : {1u, 2u, 5u, 1u}) m.FaceUVVerts.add(1, u);  // one short
    m.FaceUVVerts.del(2, -1);
    for (unsigned u : {3u, 4u, 99u, 6u, 3u}) m.FaceUVVerts.add(2, u);  // beyond the UV vertices
    m.SeamEdges.add(EdgeKey(7, 8), 1u);
    m.SeamEdges.add(EdgeKey(4, 5), 1u);
    m.EraseFace(3);
    m.Cleanup(false);
    EXPECT_TRUE(UVRing(m, 0).empty());
    EXPECT_TRUE(UVRing(m, 1).empty());
    EXPECT_TRUE(UVRing(m, 2).empty());
    EXPECT_EQ(m.SeamEdges.get(EdgeKey(7, 8), 0, false), nullptr);
    EXPECT_NE(m.SeamEdges.get(EdgeKey(4, 5), 0, false), nullptr);
}

TEST(MeshCleanup, EndsOnTenThousandRandomFaces) {
    ClusteredMesh m;
    comms::cMath::Randomize(12345);
    for (int v = 0; v < 3000; ++v) AddVert(m, 30 * comms::cMath::Rand01(), 30 * comms::cMath::Rand01(), comms::cMath::Rand01());
    for (int f = 0; f < 10000; ++f) {
        DynArray<unsigned int, 15> ring;
        const int n = 3 + int(comms::cMath::Rand01() * 4);
        for (int k = 0; k < n; ++k) ring.Add(unsigned(comms::cMath::Rand01() * 2999));
        m.FromDA(m.GetNewFace(0, 0), ring);
    }
    m.CreateTopoLists();
    const auto start = std::chrono::steady_clock::now();
    m.Cleanup(false);
    m.Cleanup(true);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 60.0) << "the passes must end";
    // What is left is a valid polygon mesh: no short face, no repeated vertex.
    for (int f = 0; f < m.Faces.NValues; ++f) {
        std::vector<unsigned> r = Ring(m, unsigned(f));
        if (r.empty()) continue;
        EXPECT_GE(r.size(), 3u);
        std::sort(r.begin(), r.end());
        EXPECT_EQ(std::adjacent_find(r.begin(), r.end()), r.end());
    }
}

TEST(MeshCleanup, CheckImpossibleFaceRefusesOverlapsAndRepeatedDirections) {
    ClusteredMesh m;
    Grid(m, 1);  // quad 0 1 3 2, counter-clockwise
    AddVert(m, 0.5f, -1, 0);  // 4
    struct Case {
        std::vector<unsigned> verts;
        bool possible;
    } cases[] = {
        {{0, 1}, true},
        {{0, 1, 3, 4}, false},  // its first edge's quad holds three of its vertices
        {{0, 1, 4}, false},     // runs 0 -> 1 as the quad does
        {{1, 0, 4}, true},      // the reverse direction
    };
    for (const Case& c : cases) {
        DynArray<unsigned int, 15> v;
        for (unsigned x : c.verts) v.Add(x);
        EXPECT_EQ(m.CheckImpossibleFace(v), c.possible) << c.verts.size() << " vertices from " << c.verts[0];
    }
}

TEST(MeshCleanup, QuadSnakeSelectsTheSideEdgesOfAStripBetweenTwoPoles) {
    ClusteredMesh cube;  // every corner is a three-edge pole: the first edge of vertex 0 is a snake
    Cube(cube);
    cube.SelEdges.Add(EdgeKey(6, 7));
    ASSERT_TRUE(cube.FindAndremoveQuadSnake());
    const DWORDS2 snake = EdgeKey(0, *cube.VertNeibs.get(0, 0, false));
    EXPECT_EQ(cube.SelEdges.NValues, 4) << "two more edges at each end";
    for (int i = 0; i < cube.SelEdges.NValues; ++i) {
        EXPECT_FALSE(cube.SelEdges[i] == snake);
        EXPECT_TRUE(cube.SelEdges[i].a == snake.a || cube.SelEdges[i].a == snake.b || cube.SelEdges[i].b == snake.a ||
                    cube.SelEdges[i].b == snake.b);
    }

    ClusteredMesh none;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) AddVert(none, float(x), float(y), 0);
    AddFace(none, {0, 1, 3, 2});
    none.CreateTopoLists();
    none.SelEdges.Add(EdgeKey(0, 1));
    EXPECT_FALSE(none.FindAndremoveQuadSnake());
    ASSERT_EQ(none.SelEdges.NValues, 1);
    EXPECT_EQ(none.SelEdges[0], EdgeKey(0, 1));
}
