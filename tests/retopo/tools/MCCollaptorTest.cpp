// The half-edge view of a mesh container: valences and border marks on creation, zero elements
// and their removal, relaxing, the split of hexagons into quads and the edge collapse.
#include "MC/render/DebugOverlay.h"
#include "framework/meshes/cMeshConatainer.h"
#include "retopo/tools/MCCollaptor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

using comms::cVec3;

namespace {

using Polygons = std::vector<std::vector<int>>;

void Fill(comms::cMeshConatainer& m, const std::vector<cVec3>& positions, const Polygons& polygons) {
    for (const cVec3& p : positions) m.Positions.Add(p);
    for (const auto& poly : polygons) {
        m.Raw.Add(comms::cVec<int, 3>(int(poly.size()), 7, 3));
        for (int v : poly) m.Raw.Add(comms::cVec<int, 3>(v, -1, -1));
    }
}

// The polygons of the list as corner lists, zero elements left out.
Polygons Read(const comms::cMeshConatainer& m) {
    Polygons out;
    for (int i = 0; i < m.Raw.Count();) {
        const int n = m.Raw[i][0];
        if (n <= 0) {
            ++i;
            continue;
        }
        out.emplace_back();
        for (int k = 1; k <= n; ++k) out.back().push_back(m.Raw[i + k][0]);
        i += n + 1;
    }
    return out;
}

// A 3 x 2 strip of unit squares' corners: 0 1 2 3 along y = 0, 4 5 6 7 along y = 1.
std::vector<cVec3> Strip() {
    std::vector<cVec3> p;
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 4; ++i) p.emplace_back(float(i), float(j), 0.0f);
    return p;
}

TEST(MCCollaptor, CreateCountsHalfEdgesAndValencesAndMarksEachBorderEdge) {
    comms::cMeshConatainer m;
    Fill(m, Strip(), {{0, 1, 5, 4}, {1, 2, 6, 5}});
    ClearDbg();
    MCCollaptor c;
    c.Create(&m);
    EXPECT_EQ(c.HalfEdges.NBuckets, 9);
    EXPECT_EQ(c.Valence, (std::vector<unsigned>{1, 2, 1, 0, 1, 2, 1, 0}));
    ASSERT_NE(c.HalfEdges.get(DWORDS2{1, 5}, 0, false), nullptr);
    EXPECT_EQ(*c.HalfEdges.get(DWORDS2{1, 5}, 0, false), 0);
    EXPECT_EQ(*c.HalfEdges.get(DWORDS2{5, 1}, 0, false), 5);
    // Six border edges: a green point at each end and a red line each.
    EXPECT_EQ(DbgPoints.NValues, 12);
    EXPECT_EQ(DbgLines.NValues, 12);
    for (int i = 0; i < DbgPointsColors.NValues; ++i) EXPECT_EQ(DbgPointsColors[i], 0xFF00FF00u);
    for (int i = 0; i < DbgColor.NValues; ++i) EXPECT_EQ(DbgColor[i], 0xFFFF0000u);
    ClearDbg();
}

TEST(MCCollaptor, ZeroElementsAreSqueezedOutAndTheRestKeepTheirOrder) {
    comms::cMeshConatainer m;
    Fill(m, Strip(), {{0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}});
    MCCollaptor c;
    c.Mesh = &m;
    c.RemoveZeroElements();
    EXPECT_EQ(m.Raw.Count(), 15) << "nothing to squeeze";
    c.RemoveFace(5);
    EXPECT_EQ(Read(m), (Polygons{{0, 1, 5, 4}, {2, 3, 7, 6}}));
    c.RemoveZeroElements();
    EXPECT_EQ(m.Raw.Count(), 10);
    EXPECT_EQ(Read(m), (Polygons{{0, 1, 5, 4}, {2, 3, 7, 6}}));
    const int h = c.AddFace(3, 2, 9);
    EXPECT_EQ(h, 10);
    EXPECT_EQ(m.Raw[h], (comms::cVec<int, 3>(3, 9, 2)));
    EXPECT_EQ(m.Raw.Count(), 14);
}

TEST(MCCollaptor, RelaxMovesEachVertexTowardsTheMeanOfItsPolygonsCorners) {
    comms::cMeshConatainer m;
    std::vector<cVec3> p = Strip();
    p.emplace_back(9.0f, 9.0f, 9.0f);  // in no polygon
    Fill(m, p, {{0, 1, 5, 4}, {1, 2, 6, 5}});
    MCCollaptor c;
    c.Mesh = &m;
    c.Relax(0.0f);
    for (int v = 0; v < m.Positions.Count(); ++v) EXPECT_EQ(m.Positions[v], p[size_t(v)]) << v;
    c.Relax(1.0f);
    // Vertex 1 lies in both squares: the mean of their eight corners.
    EXPECT_EQ(m.Positions[1], cVec3(1.0f, 0.5f, 0.0f));
    EXPECT_EQ(m.Positions[0], cVec3(0.5f, 0.5f, 0.0f));
    EXPECT_EQ(m.Positions[8], cVec3(9.0f, 9.0f, 9.0f));
}

TEST(MCCollaptor, AHexagonSplitsByTheValencesOfItsCorners) {
    struct Case {
        const char* what;
        std::vector<unsigned> valence;  // of corners 0-5
        Polygons result;
        std::vector<unsigned> after;    // valences of corners 0-5, then of a new centre
    };
    const Case cases[] = {
        {"alternate corners of valence 3: three quads round a centre", {3, 2, 3, 2, 3, 2},
         {{0, 1, 2, 6}, {2, 3, 4, 6}, {4, 5, 0, 6}}, {4, 2, 4, 2, 4, 2, 3}},
        {"the other three", {2, 3, 2, 3, 2, 3}, {{1, 2, 3, 6}, {3, 4, 5, 6}, {5, 0, 1, 6}}, {2, 4, 2, 4, 2, 4, 3}},
        {"opposite corners 1 and 4: one cut", {2, 3, 2, 2, 3, 2}, {{1, 2, 3, 4}, {4, 5, 0, 1}}, {2, 4, 2, 2, 4, 2}},
        {"no corner fits: unchanged", {2, 2, 2, 2, 2, 2}, {{0, 1, 2, 3, 4, 5}}, {2, 2, 2, 2, 2, 2}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        comms::cMeshConatainer m;
        std::vector<cVec3> p;
        for (int i = 0; i < 6; ++i) p.emplace_back(std::cos(float(i)), std::sin(float(i)), 0.0f);
        Fill(m, p, {{0, 1, 2, 3, 4, 5}});
        MCCollaptor c;
        c.Create(&m);
        c.Valence = k.valence;
        c.SubdOctagon(0, false);
        EXPECT_EQ(Read(m), k.result);
        EXPECT_EQ(c.Valence, k.after);
        if (k.result.size() == 3) {
            ASSERT_EQ(m.Positions.Count(), 7);
            cVec3 mean(0, 0, 0);
            for (const cVec3& q : p) mean += q * (1.0f / 6.0f);
            EXPECT_NEAR((m.Positions[6] - mean).Length(), 0.0f, 1e-6f);
        }
        for (const auto& q : Read(m)) {
            if (q.size() != 4) continue;
            for (size_t i = 0; i < 4; ++i) EXPECT_NE(c.HalfEdges.get(DWORDS2{unsigned(q[i]), unsigned(q[(i + 1) % 4])}, 0, false), nullptr);
        }
        // The new quads keep the hexagon's material and object.
        for (int i = 0; i < m.Raw.Count(); i += std::max(1, m.Raw[i][0] + 1)) {
            if (m.Raw[i][0] <= 0) continue;
            EXPECT_EQ(m.Raw[i][1], 7);
            EXPECT_EQ(m.Raw[i][2], 3);
        }
    }
    // A quad is left alone.
    comms::cMeshConatainer quad;
    Fill(quad, Strip(), {{0, 1, 5, 4}});
    MCCollaptor c;
    c.Create(&quad);
    c.SubdOctagon(0, false);
    EXPECT_EQ(Read(quad), (Polygons{{0, 1, 5, 4}}));
}

TEST(MCCollaptor, CollapsingAnEdgeMergesItsEndIntoItsStart) {
    // Two squares sharing the edge 1-5: collapsing (1, 5) leaves two triangles.
    comms::cMeshConatainer m;
    Fill(m, Strip(), {{0, 1, 5, 4}, {1, 2, 6, 5}});
    MCCollaptor c;
    c.Create(&m);
    c.CollapseEdge(DWORDS2{1, 5});
    EXPECT_EQ(Read(m), (Polygons{{0, 1, 4}, {1, 2, 6}}));
    EXPECT_EQ(c.Valence[1], 2u);
    EXPECT_EQ(c.HalfEdges.get(DWORDS2{1, 5}, 0, false), nullptr);
    EXPECT_NE(c.HalfEdges.get(DWORDS2{4, 0}, 0, false), nullptr);
    EXPECT_NE(c.HalfEdges.get(DWORDS2{6, 1}, 0, false), nullptr);

    // Two triangles sharing the collapsed edge both vanish.
    comms::cMeshConatainer t;
    Fill(t, Strip(), {{0, 1, 5}, {1, 6, 5}});
    MCCollaptor d;
    d.Create(&t);
    d.CollapseEdge(DWORDS2{1, 5});
    EXPECT_TRUE(Read(t).empty());
}

} // namespace
