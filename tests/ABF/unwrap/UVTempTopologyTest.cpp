#include "ABF/unwrap/UVTempTopology.h"

#include "paint/brush/GeneralPen.h"
#include "retopo/mesh/RetopoToolState.h"
#include "tests/retopo/mesh/MeshFixtures.h"

#include <gtest/gtest.h>
#include <tbb/task_arena.h>

#include <cmath>
#include <set>
#include <vector>

using comms::cVec2;
using comms::cVec3;
using namespace retopotest;

namespace {

// A face whose 3D ring and UV ring are given separately.
unsigned Face(ClusteredMesh& m, std::vector<unsigned> verts, std::vector<unsigned> uvs) {
    DynArray<unsigned int, 15> a, b;
    for (unsigned v : verts) a.Add(v);
    for (unsigned v : uvs) b.Add(v);
    const unsigned f = m.GetNewFace(0, 0);
    m.FromDA(f, a);
    m.FromDAUV(f, b);
    return f;
}

unsigned UV(ClusteredMesh& m, unsigned vert, float u, float v) {
    m.UVVerts.Add(UVVert{int(vert), 0, cVec2(u, v)});
    return unsigned(m.UVVerts.NValues - 1);
}

// An n x n grid of unit quads whose UV vertex i sits on 3D vertex i at (x, y) / n; the quad
// (skipX, skipY) is cut into two triangles along its diagonal from its first corner.
void UVGrid(ClusteredMesh& m, int n, int skipX = -1, int skipY = -1) {
    for (int y = 0; y <= n; ++y)
        for (int x = 0; x <= n; ++x) UV(m, AddVert(m, float(x), float(y), 0), float(x) / float(n), float(y) / float(n));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const unsigned a = unsigned(y * (n + 1) + x), b = a + 1, c = a + unsigned(n) + 2, d = a + unsigned(n) + 1;
            if (x == skipX && y == skipY) {
                Face(m, {a, b, c}, {a, b, c});
                Face(m, {a, c, d}, {a, c, d});
            } else {
                Face(m, {a, b, c, d}, {a, b, c, d});
            }
        }
    m.CreateTopoLists();
}

// A grid and its temporary UV topology.
struct GridTopology {
    ClusteredMesh m;
    uvTempHash h;
    explicit GridTopology(int n, int skipX = -1, int skipY = -1) {
        UVGrid(m, n, skipX, skipY);
        h.Create(&m);
    }
};

unsigned At(int n, int x, int y) { return unsigned(y * (n + 1) + x); }

std::set<std::pair<unsigned, unsigned>> Edges(const DynArray<DWORDS2, 15>& list) {
    std::set<std::pair<unsigned, unsigned>> out;
    for (int i = 0; i < list.NValues; ++i) out.insert({list[i].a, list[i].b});
    return out;
}

std::set<std::pair<unsigned, unsigned>> Row(int n, int y, int from, int to) {
    std::set<std::pair<unsigned, unsigned>> out;
    for (int x = from; x < to; ++x) out.insert({At(n, x, y), At(n, x + 1, y)});
    return out;
}

// A closed band of `segments` quads round the z axis, laid out in UV as an annulus so that its
// UV topology is closed too: inner ring vertices 0.., outer ring segments...
void Band(ClusteredMesh& m, int segments) {
    for (int ring = 0; ring < 2; ++ring)
        for (int i = 0; i < segments; ++i) {
            const float a = 6.2831853f * float(i) / float(segments), r = ring ? 0.4f : 0.2f;
            UV(m, AddVert(m, std::cos(a), std::sin(a), float(ring)), 0.5f + r * std::cos(a), 0.5f + r * std::sin(a));
        }
    const unsigned s = unsigned(segments);
    for (unsigned i = 0; i < s; ++i) {
        const unsigned j = (i + 1) % s;
        Face(m, {i, j, s + j, s + i}, {i, j, s + j, s + i});
    }
    m.CreateTopoLists();
}

std::vector<cVec2> UVs(const ClusteredMesh& m) {
    std::vector<cVec2> out;
    for (int i = 0; i < m.UVVerts.NValues; ++i) out.push_back(m.UVVerts[i].UV);
    return out;
}

void SelectAllTemp(ClusteredMesh& m) {
    for (int i = 0; i < m.UVVerts.NValues; ++i) {
        m.TempSelUVVerts.Add(unsigned(i));
        m.TempSelWeights.Add(1.0f);
    }
}

// Restores the relaxation's global settings after each test.
class UVRelax : public ::testing::Test {
protected:
    void TearDown() override {
        RetopoToolState::PreserveEdges = true;
        GeneralPen::SmoothDegree = 1;
    }
};

} // namespace

TEST(UVTempTopology, LoopsRunAcrossTheGridAndFollowTheBorder) {
    struct Case {
        const char* what;
        int skipX, skipY;
        DWORDS2 start;
        std::set<std::pair<unsigned, unsigned>> loop;
    };
    const int n = 4;
    const Case cases[] = {
        {"an interior row runs to both borders", -1, -1, EdgeKey(At(n, 1, 2), At(n, 2, 2)), Row(n, 2, 0, 4)},
        {"a border row stops at the corners", -1, -1, EdgeKey(At(n, 1, 0), At(n, 2, 0)), Row(n, 0, 0, 4)},
        // The quad right of (2, 2) is cut from that corner: (2, 2) gets 5 neighbours.
        {"a vertex of 5 neighbours ends the loop", 2, 2, EdgeKey(At(n, 0, 2), At(n, 1, 2)), Row(n, 2, 0, 2)},
    };
    for (const Case& c : cases) {
        GridTopology g(n, c.skipX, c.skipY);
        g.h.SelectEdgeLoop(c.start, false);
        EXPECT_EQ(Edges(g.m.SelUVEdges), c.loop) << c.what;
    }
}

TEST(UVTempTopology, ARingOfAClosedBandSelectsEveryRungOnceAndStopsAtItsStart) {
    ClusteredMesh m;
    Band(m, 8);
    uvTempHash h;
    h.Create(&m);
    h.SelectEdgeRing(EdgeKey(0, 8), false);
    std::set<std::pair<unsigned, unsigned>> rungs;
    for (unsigned i = 0; i < 8; ++i) rungs.insert({i, i + 8});
    EXPECT_EQ(Edges(m.SelUVEdges), rungs);
    EXPECT_EQ(m.SelUVEdges.NValues, 8);
    // The inner border is a closed loop of border edges through vertices of 3 neighbours.
    m.SelUVEdges.NValues = 0;
    h.SelectEdgeLoop(EdgeKey(0, 1), false);
    EXPECT_EQ(m.SelUVEdges.NValues, 8);
    for (int i = 0; i < m.SelUVEdges.NValues; ++i) EXPECT_LT(m.SelUVEdges[i].b, 8u);
}

TEST(UVTempTopology, ASelectedRingStopsBeforeASelectedEdgeWhileRemovingGoesThrough) {
    const int n = 4;
    GridTopology g(n);
    ClusteredMesh& m = g.m;
    uvTempHash& h = g.h;
    // The vertical edges of the bottom row; the one at x = 3 is selected beforehand.
    auto rung = [&](int x) { return EdgeKey(At(n, x, 0), At(n, x, 1)); };
    m.SelUVEdges.Add(rung(3));
    h.SelectEdgeRing(rung(0), false);
    EXPECT_EQ(Edges(m.SelUVEdges), (std::set<std::pair<unsigned, unsigned>>{
                                       {rung(0).a, rung(0).b}, {rung(1).a, rung(1).b}, {rung(2).a, rung(2).b},
                                       {rung(3).a, rung(3).b}}));
    // The answer of one step: before the selected edge the ring ends, crossing it does not.
    EXPECT_EQ(h.GetNextInRing(rung(2), 1, false).a, ~0u);
    EXPECT_EQ(h.GetNextInRing(rung(2), 1, true).a, rung(3).a);

    m.SelUVEdges.NValues = 0;
    m.SelUVEdges.Add(rung(3));
    m.SelUVEdges.Add(EdgeKey(At(n, 0, 0), At(n, 1, 0)));
    h.SelectEdgeRing(rung(1), true);
    ASSERT_EQ(m.SelUVEdges.NValues, 1);
    EXPECT_EQ(m.SelUVEdges[0].a, At(n, 0, 0));
}

TEST(UVTempTopology, ExtendingTheSelectionGrowsEveryEdgeToItsLoopOrRing) {
    const int n = 3;
    GridTopology g(n);
    ClusteredMesh& m = g.m;
    uvTempHash& h = g.h;
    m.SelUVEdges.Add(EdgeKey(At(n, 1, 1), At(n, 2, 1)));
    m.SelUVEdges.Add(EdgeKey(At(n, 0, 3), At(n, 1, 3)));
    h.SelectEdgeLoop();
    std::set<std::pair<unsigned, unsigned>> both = Row(n, 1, 0, 3);
    for (auto e : Row(n, 3, 0, 3)) both.insert(e);
    EXPECT_EQ(Edges(m.SelUVEdges), both);

    m.SelUVEdges.NValues = 0;
    m.SelUVEdges.Add(EdgeKey(At(n, 1, 0), At(n, 2, 0)));
    h.SelectEdgeRing();
    std::set<std::pair<unsigned, unsigned>> column;
    for (int y = 0; y <= n; ++y) column.insert({At(n, 1, y), At(n, 2, y)});
    EXPECT_EQ(Edges(m.SelUVEdges), column);
}

TEST(UVTempTopology, AnIslandSelectionNeverCrossesASeamAndRemovesItsOwnVerticesOnly) {
    // Two quads on one 3D edge (1, 4) that is a seam in UV: each side has UV vertices of its own.
    ClusteredMesh m;
    for (int i = 0; i < 6; ++i) AddVert(m, float(i % 3), float(i / 3), 0);
    const unsigned a0 = UV(m, 0, 0, 0), a1 = UV(m, 1, 0.4f, 0), a4 = UV(m, 4, 0.4f, 0.4f), a3 = UV(m, 3, 0, 0.4f);
    const unsigned b1 = UV(m, 1, 0.6f, 0), b2 = UV(m, 2, 1, 0), b5 = UV(m, 5, 1, 0.4f), b4 = UV(m, 4, 0.6f, 0.4f);
    Face(m, {0, 1, 4, 3}, {a0, a1, a4, a3});
    Face(m, {1, 2, 5, 4}, {b1, b2, b5, b4});
    m.CreateTopoLists();
    uvTempHash h;
    h.Create(&m);
    h.SelectVertsCluster(int(a0), false);
    EXPECT_EQ(std::set<unsigned>(m.SelUVVerts.GetValues(), m.SelUVVerts.GetValues() + m.SelUVVerts.NValues),
              (std::set<unsigned>{a0, a1, a4, a3}));
    m.SelUVVerts.Add(b2);
    h.SelectVertsCluster(int(a4), true);
    ASSERT_EQ(m.SelUVVerts.NValues, 1);
    EXPECT_EQ(m.SelUVVerts[0], b2);
}

TEST_F(UVRelax, AnEmptyTemporarySelectionChangesNoUV) {
    ClusteredMesh m;
    UVGrid(m, 3);
    m.UVVerts[int(At(3, 1, 1))].UV += cVec2(0.1f, 0.05f);
    const std::vector<cVec2> before = UVs(m);
    uvTempHash h;
    h.Create(&m);
    h.RelaxTempSelected(1, 20);
    EXPECT_EQ(UVs(m), before);
}

TEST_F(UVRelax, AnInteriorVertexMovesBackWhileTheBorderHolds) {
    const int n = 2;
    ClusteredMesh m;
    UVGrid(m, n);
    const int centre = int(At(n, 1, 1));
    m.UVVerts[centre].UV = cVec2(0.62f, 0.57f);
    SelectAllTemp(m);
    const std::vector<cVec2> before = UVs(m);
    uvTempHash h;
    h.Create(&m);
    h.RelaxTempSelected(1, 40);
    const std::vector<cVec2> after = UVs(m);
    for (int i = 0; i < m.UVVerts.NValues; ++i) {
        if (i == centre) continue;
        EXPECT_EQ(after[size_t(i)], before[size_t(i)]) << "border vertex " << i;
    }
    const cVec2 rest(0.5f, 0.5f);
    EXPECT_LT(cVec2::Distance(after[size_t(centre)], rest), 0.5f * cVec2::Distance(before[size_t(centre)], rest));
}

TEST_F(UVRelax, OnePassMovesTheCentreOfAGridByTheAngleAndAreaTerms) {
    // The centre of a 2 x 2 grid, its UV off the middle, on a flat surface and lifted out of
    // it; the expected positions were worked out by hand from the two terms.
    struct Case {
        const char* what;
        float lift;
        cVec2 uv, expected;
    };
    const Case cases[] = {
        {"flat", 0.0f, cVec2(0.62f, 0.57f), cVec2(0.6133985f, 0.5659825f)},
        {"lifted", 0.6f, cVec2(0.58f, 0.47f), cVec2(0.5721147f, 0.4729566f)},
    };
    for (const Case& c : cases) {
        ClusteredMesh m;
        UVGrid(m, 2);
        const int centre = int(At(2, 1, 1));
        m.Verts[centre].z = c.lift;
        m.UVVerts[centre].UV = c.uv;
        SelectAllTemp(m);
        uvTempHash h;
        h.Create(&m);
        h.RelaxTempSelected(1, 1);
        EXPECT_NEAR(m.UVVerts[centre].UV.x, c.expected.x, 2e-5f) << c.what;
        EXPECT_NEAR(m.UVVerts[centre].UV.y, c.expected.y, 2e-5f) << c.what;
    }
}

TEST_F(UVRelax, WithoutPreservedEdgesABorderVertexBlendsTowardsItsBorderNeighbours) {
    const int n = 2;
    ClusteredMesh m;
    UVGrid(m, n);
    // The middle vertex of the bottom border pushed out below its neighbours.
    const int middle = int(At(n, 1, 0));
    m.UVVerts[middle].UV = cVec2(0.5f, -0.3f);
    m.TempSelUVVerts.Add(unsigned(middle));
    RetopoToolState::PreserveEdges = false;
    GeneralPen::SmoothDegree = 1.5f;
    uvTempHash h;
    h.Create(&m);
    h.RelaxTempSelected(1, 0);
    // s = 1.5 / 15 of the way to the neighbours' mean (0.5, 0).
    EXPECT_NEAR(m.UVVerts[middle].UV.x, 0.5f, 1e-6f);
    EXPECT_NEAR(m.UVVerts[middle].UV.y, -0.3f * 0.9f, 1e-6f);

    RetopoToolState::PreserveEdges = true;
    h.RelaxTempSelected(1, 5);
    EXPECT_NEAR(m.UVVerts[middle].UV.y, -0.3f * 0.9f, 1e-6f);
}

TEST_F(UVRelax, GivesTheSameUVsOnOneThreadAsOnMany) {
    auto relaxed = [](bool oneThread) {
        ClusteredMesh m;
        const int n = 24;
        UVGrid(m, n);
        for (int i = 0; i < m.UVVerts.NValues; ++i)
            m.UVVerts[i].UV += cVec2(0.004f * std::sin(float(i) * 1.7f), 0.004f * std::cos(float(i) * 2.3f));
        SelectAllTemp(m);
        uvTempHash h;
        h.Create(&m);
        if (oneThread) {
            tbb::task_arena(1).execute([&] { h.RelaxTempSelected(1, 3); });
        } else {
            h.RelaxTempSelected(1, 3);
        }
        return UVs(m);
    };
    EXPECT_EQ(relaxed(true), relaxed(false));
}
