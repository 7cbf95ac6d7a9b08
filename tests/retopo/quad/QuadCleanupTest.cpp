// Quad cleanup of the retopology mesh: odd faces paired off, large faces cut along their best
// diagonal, pentagon pairs turned into quads.
#include "tests/retopo/mesh/MeshFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace retopotest;

namespace {

std::map<int, int> CornerCounts(ClusteredMesh& m) {
    std::map<int, int> out;
    DynArray<unsigned int, 15> ring;
    for (int f = 0; f < m.Faces.NValues; ++f) {
        const int n = m.ToDA(unsigned(f), ring);
        if (n > 0) ++out[n];
    }
    return out;
}

/// Whether some face holds both vertices as corners.
bool Joined(ClusteredMesh& m, unsigned a, unsigned b) {
    DynArray<unsigned int, 15> ring;
    for (int f = 0; f < m.Faces.NValues; ++f) {
        const int n = m.ToDA(unsigned(f), ring);
        if (n == 4 && ring.find(a) >= 0 && ring.find(b) >= 0) return true;
    }
    return false;
}

/// A stretched hexagon 0..5 inside a ring of quads, so that every hexagon corner has three
/// neighbours; with `raise` the corner 1 gets a fourth through a split of its ring quad.
void RingedHexagon(ClusteredMesh& m, bool raise) {
    const float xs[] = {-3, -1, 1, 3, 1, -1};
    const float ys[] = {0, 1, 1, 0, -1, -1};
    for (int i = 0; i < 6; ++i) AddVert(m, xs[i], ys[i], 0);
    for (int i = 0; i < 6; ++i) AddVert(m, xs[i] * 2, ys[i] * 3, 0);
    AddFace(m, {0, 1, 2, 3, 4, 5});
    for (int i = 0; i < 6; ++i) {
        const unsigned a = unsigned(i), b = unsigned((i + 1) % 6);
        if (raise && i == 1) {
            const unsigned mid = AddVert(m, 0, 3.2f, 0);
            AddFace(m, {a, 7, mid});
            AddFace(m, {a, mid, 8, b});
            continue;
        }
        AddFace(m, {a, 6 + a, 6 + b, b});
    }
    m.CreateTopoLists();
    m.CalcFacesNormals();
}

/// Two pentagons sharing the edge 0-1; quads on edges 2-3 and (with `both`) 5-6 give the
/// corners 3 and 6 opposite the shared edge a third neighbour.
void PentagonPair(ClusteredMesh& m, bool both) {
    const float p[][2] = {{0, 0}, {2, 0}, {2.5f, 1.5f}, {1, 2.5f}, {-0.5f, 1.5f}, {-0.5f, -1.5f},
                          {1, -2.5f}, {2.5f, -1.5f}, {3.5f, 2.5f}, {1.5f, 3.5f}, {-1, -3}, {1, -3.5f}};
    for (const auto& q : p) AddVert(m, q[0], q[1], 0);
    AddFace(m, {0, 1, 2, 3, 4});
    AddFace(m, {1, 0, 5, 6, 7});
    AddFace(m, {3, 2, 8, 9});
    if (both) AddFace(m, {6, 5, 10, 11});
    m.CreateTopoLists();
    m.CalcFacesNormals();
}

} // namespace

TEST(CleanupQuads, TwoTrianglesSharingAnEdgeBecomeOneQuad) {
    // A cube whose top is two triangles: every corner keeps three neighbours throughout.
    ClusteredMesh m;
    for (int i = 0; i < 8; ++i) AddVert(m, float(i & 1), float((i >> 1) & 1), float((i >> 2) & 1));
    AddFace(m, {0, 2, 3, 1});
    AddFace(m, {4, 5, 7});
    AddFace(m, {4, 7, 6});
    AddFace(m, {0, 1, 5, 4});
    AddFace(m, {2, 6, 7, 3});
    AddFace(m, {0, 4, 6, 2});
    AddFace(m, {1, 3, 7, 5});
    m.CreateTopoLists();
    m.CleanupQuads();
    EXPECT_EQ(CornerCounts(m), (std::map<int, int>{{4, 6}}));
    EXPECT_EQ(m.EdgeFaces.size(EdgeKey(4, 7)), 0) << "the shared edge is gone";
}

TEST(CleanupQuads, AHexagonSplitsAlongALongDiagonalPreferringThreeNeighbourEnds) {
    struct Case {
        bool raise;
        unsigned a, b;  // the diagonal expected
    } cases[] = {
        {false, 1, 4},  // all ends have three neighbours: the first of the two shortest
        {true, 2, 5},   // corner 1 has four: the diagonal with two three-neighbour ends
    };
    for (const Case& c : cases) {
        ClusteredMesh m;
        RingedHexagon(m, c.raise);
        m.CleanupQuads();
        const std::map<int, int> counts = CornerCounts(m);
        EXPECT_EQ(counts.count(6), size_t(0)) << c.raise;
        EXPECT_TRUE(Joined(m, c.a, c.b)) << c.raise;
        EXPECT_FALSE(Joined(m, 0, 3)) << "the longest diagonal is never taken";
    }
}

TEST(CleanupQuads2, PentagonPairBecomesFourQuadsAtTheSharedEdgesMiddle) {
    ClusteredMesh m;
    PentagonPair(m, true);
    const int verts = m.Verts.NValues;
    m.CleanupQuads2();
    EXPECT_EQ(CornerCounts(m), (std::map<int, int>{{4, 6}}));
    ASSERT_EQ(m.Verts.NValues, verts + 1);
    const unsigned mid = unsigned(verts);
    EXPECT_NEAR(m.Verts[int(mid)].x, 1, 1e-5f);
    EXPECT_NEAR(m.Verts[int(mid)].y, 0, 1e-5f);
    for (unsigned v : {mid, 3u, 6u}) EXPECT_EQ(m.VertNeibs.size(v), 4) << v;
    EXPECT_TRUE(Joined(m, 3, mid));
    EXPECT_TRUE(Joined(m, 6, mid));
}

TEST(CleanupQuads2, NothingChangesWithoutTwoThreeNeighbourCornersOrPentagons) {
    struct Case {
        const char* what;
        void (*build)(ClusteredMesh&);
    } cases[] = {
        {"one opposite corner of three", [](ClusteredMesh& m) { PentagonPair(m, false); }},
        {"quads only", [](ClusteredMesh& m) { Grid(m, 3); }},
    };
    for (const Case& c : cases) {
        ClusteredMesh m;
        c.build(m);
        const std::vector<unsigned char> before = Record(m);
        m.CleanupQuads2();
        EXPECT_EQ(Record(m), before) << c.what;
    }
}
