// Hole closing of mesh containers: the filling of each hole size, the faces that make a
// boundary ambiguous, and meshes that need nothing.
#include "retopo/quad/CloseHolesInMesh.h"

#include "QuadFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

using namespace quadtest;

namespace {

int Boundary(const comms::cMeshConatainer& m) {
    int n = 0;
    for (const auto& e : EdgeUse(m)) n += e.second == 1 ? 1 : 0;
    return n;
}

/// Whether every edge shared by two polygons is walked in opposite directions by them.
bool Oriented(const comms::cMeshConatainer& m) {
    std::map<std::pair<int, int>, int> directed;
    for (const Polygon& p : Polygons(m))
        for (size_t i = 0; i < p.size(); ++i) ++directed[{p[(i + p.size() - 1) % p.size()], p[i]}];
    for (const auto& d : directed)
        if (d.second > 1) return false;
    return true;
}

/// A ring of n points round the origin with a band of quads outside it, so that the inner
/// ring is a hole of n points (the outer rim is another).
void Ring(comms::cMeshConatainer& m, int n) {
    for (int r = 1; r <= 2; ++r)
        for (int i = 0; i < n; ++i) {
            const float a = 6.2831853f * float(i) / float(n);
            m.Positions.Add(comms::cVec3(float(r) * std::cos(a), float(r) * std::sin(a), 0));
        }
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        AddPolygon(m, {i, n + i, n + j, j});
    }
}

/// The polygons appended after the first `from`.
std::vector<Polygon> Added(const comms::cMeshConatainer& m, size_t from) {
    std::vector<Polygon> all = Polygons(m);
    return std::vector<Polygon>(all.begin() + long(from), all.end());
}

} // namespace

TEST(CloseHolesInMesh, MissingQuadBecomesOneQuadOrAFanFacingLikeItsNeighbours) {
    for (bool fan : {false, true}) {
        comms::cMeshConatainer m;
        Grid(m, 3, {4});
        // Close the outer rim first so that only the missing quad is a hole.
        m.Positions.Add(comms::cVec3(1.5f, 1.5f, -1));
        const int base = m.Positions.Count() - 1;
        const int rim[] = {0, 1, 2, 3, 7, 11, 15, 14, 13, 12, 8, 4};
        for (int i = 0; i < 12; ++i) AddPolygon(m, {base, rim[(i + 1) % 12], rim[i]});
        const size_t before = Polygons(m).size();
        const int positions = m.Positions.Count();
        CloseHolesInMesh(&m, fan);
        const std::vector<Polygon> added = Added(m, before);
        EXPECT_EQ(Boundary(m), 0) << fan;
        EXPECT_TRUE(Oriented(m)) << fan;
        if (!fan) {
            ASSERT_EQ(added.size(), size_t(1));
            EXPECT_EQ(added[0].size(), size_t(4));
            EXPECT_EQ(m.Positions.Count(), positions);
        } else {
            ASSERT_EQ(added.size(), size_t(4));
            ASSERT_EQ(m.Positions.Count(), positions + 1);
            const comms::cVec3 centre = m.Positions[positions];
            EXPECT_NEAR(centre.x, 1.5f, 1e-5f);
            EXPECT_NEAR(centre.y, 1.5f, 1e-5f);
            for (const Polygon& p : added) {
                ASSERT_EQ(p.size(), size_t(3));
                EXPECT_EQ(p[0], positions);
            }
        }
        EXPECT_EQ(m.Normals.Count(), m.Positions.Count()) << "normals are recomputed";
    }
}

TEST(CloseHolesInMesh, HolesOfEachSizeGetTheirPolygons) {
    struct Case {
        int n;
        std::vector<size_t> sizes;  // corner counts of the inner hole's new polygons
    } cases[] = {
        {3, {3}}, {4, {4}}, {5, {5}}, {6, {4, 4}}, {7, {7}}, {8, {4, 4, 4}},
    };
    for (const Case& c : cases) {
        comms::cMeshConatainer m;
        Ring(m, c.n);
        const size_t before = Polygons(m).size();
        CloseHolesInMesh(&m, false);
        EXPECT_EQ(Boundary(m), 0) << c.n;
        EXPECT_TRUE(Oriented(m)) << c.n;
        // The inner hole's polygons use the inner points only.
        std::vector<size_t> inner;
        for (const Polygon& p : Added(m, before)) {
            bool innerOnly = true;
            for (int v : p) innerOnly = innerOnly && v < c.n;
            if (innerOnly) inner.push_back(p.size());
        }
        EXPECT_EQ(inner, c.sizes) << c.n;
    }
}

TEST(CloseHolesInMesh, EvenHoleCutsQuadsAtTheShortestThreeStepDiagonal) {
    // A stretched hexagon hole: the quads come off across its short middle.
    comms::cMeshConatainer m;
    const float xs[] = {-3, -1, 1, 3, 1, -1};
    const float ys[] = {0, 1, 1, 0, -1, -1};
    for (int i = 0; i < 6; ++i) m.Positions.Add(comms::cVec3(xs[i], ys[i], 0));
    for (int i = 0; i < 6; ++i) m.Positions.Add(comms::cVec3(xs[i] * 2, ys[i] * 3, 0));
    for (int i = 0; i < 6; ++i) AddPolygon(m, {i, 6 + i, 6 + (i + 1) % 6, (i + 1) % 6});
    CloseHolesInMesh(&m, false);
    bool found = false;
    for (const Polygon& p : Added(m, 6)) {
        if (p.size() != 4 || p[0] >= 6) continue;
        // Each quad of the inner hole ends at two points that are three steps apart, x = +-1.
        std::set<int> s(p.begin(), p.end());
        found = found || s == std::set<int>{1, 2, 3, 4} || s == std::set<int>{4, 5, 0, 1} ||
                s == std::set<int>{2, 3, 4, 5} || s == std::set<int>{5, 0, 1, 2};
        EXPECT_FALSE(s == (std::set<int>{0, 1, 2, 3}) || s == (std::set<int>{3, 4, 5, 0}))
            << "the long diagonal from -3 to 3 is never the cut";
    }
    EXPECT_TRUE(found);
}

TEST(CloseHolesInMesh, AnEdgeOfThreeFacesRemovesAllThree) {
    comms::cMeshConatainer m;
    for (int i = 0; i < 5; ++i) m.Positions.Add(comms::cVec3(float(i), float(i * i), 0));
    AddPolygon(m, {0, 1, 2});
    AddPolygon(m, {1, 0, 3});
    AddPolygon(m, {0, 1, 4});
    AddPolygon(m, {2, 3, 4});
    CloseHolesInMesh(&m, false);
    const std::vector<Polygon> out = Polygons(m);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out[0], (Polygon{2, 3, 4})) << "the list is rewritten without the three";
    for (const Polygon& p : out) {
        std::set<int> s(p.begin(), p.end());
        EXPECT_FALSE(s.count(0) && s.count(1)) << "no face keeps the edge 0-1";
    }
}

TEST(CloseHolesInMesh, ADirectedRepeatAloneKeepsTheContainersFaces) {
    // Two triangles walking the edge 0 -> 1 the same way: the later leaves only the tables.
    comms::cMeshConatainer m;
    for (int i = 0; i < 4; ++i) m.Positions.Add(comms::cVec3(float(i), float(i % 2), 0));
    AddPolygon(m, {0, 1, 2});
    AddPolygon(m, {0, 1, 3});
    CloseHolesInMesh(&m, false);
    const std::vector<Polygon> out = Polygons(m);
    ASSERT_GE(out.size(), size_t(2));
    EXPECT_EQ(out[0], (Polygon{0, 1, 2}));
    EXPECT_EQ(out[1], (Polygon{0, 1, 3}));
}

TEST(CloseHolesInMesh, AClosedMeshOnlyGetsNormals) {
    comms::cMeshConatainer m;
    for (int i = 0; i < 8; ++i) m.Positions.Add(comms::cVec3(float(i & 1), float((i >> 1) & 1), float((i >> 2) & 1)));
    AddPolygon(m, {0, 2, 3, 1});
    AddPolygon(m, {4, 5, 7, 6});
    AddPolygon(m, {0, 1, 5, 4});
    AddPolygon(m, {2, 6, 7, 3});
    AddPolygon(m, {0, 4, 6, 2});
    AddPolygon(m, {1, 3, 7, 5});
    const std::vector<Polygon> before = Polygons(m);
    CloseHolesInMesh(&m, true);
    EXPECT_EQ(Polygons(m), before);
    EXPECT_EQ(m.Positions.Count(), 8);
    ASSERT_EQ(m.Normals.Count(), 8);
    EXPECT_GT(m.Normals[7].Length(), 0.5f);
}

TEST(CloseHolesInMesh, ALinkFromAPointToItselfIsNotTakenAgain) {
    // The repeated corner gives the boundary link 0 -> 0, a "loop" of two points that is never
    // filled; the filling must get past it.
    comms::cMeshConatainer m;
    for (int i = 0; i < 3; ++i) m.Positions.Add(comms::cVec3(float(i), float(i % 2), 0));
    AddPolygon(m, {0, 0, 1, 2});
    CloseHolesInMesh(&m, false);
    const std::vector<Polygon> out = Polygons(m);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out[0], (Polygon{0, 0, 1, 2})) << "without an edge of three faces the container keeps it";
    for (size_t i = 1; i < out.size(); ++i) EXPECT_GE(out[i].size(), size_t(3));
}

TEST(FindLink, TheShortestClosedChainWins) {
    // Links 0->1, 1->2, 2->0 and a detour 1->3, 3->4, 4->2.
    uni_hash<int, int, 3517, 512> links;
    for (auto l : std::vector<std::pair<int, int>>{{0, 1}, {1, 3}, {3, 4}, {4, 2}, {1, 2}, {2, 0}}) links.add_uniq(l.first, l.second);
    auto chain = std::make_unique<comms::cList<int>>();
    chain->Add(0);
    chain->Add(1);
    comms::cList<int>* loop = find_link(1, chain.get(), links);
    ASSERT_NE(loop, nullptr);
    std::unique_ptr<comms::cList<int>> owned(loop == chain.get() ? chain.release() : loop);
    ASSERT_EQ(owned->Count(), 3);
    EXPECT_EQ((*owned)[2], 2);
    links.del_elm(2, 0);
    auto open = std::make_unique<comms::cList<int>>();
    open->Add(0);
    open->Add(1);
    EXPECT_EQ(find_link(1, open.get(), links), nullptr);
}

TEST(FindLink, ASearchOverCountlessEqualChainsEndsWithALoop) {
    // A ladder of 40 rungs whose every chain runs from 0 to the top and back: 2^39 chains of one
    // length, so no later one is ever shorter and the search would visit them all.
    constexpr int kRungs = 40;
    uni_hash<int, int, 3517, 512> links;
    auto a = [](int i) { return 2 * i; };
    auto b = [](int i) { return 2 * i + 1; };
    for (int i = 0; i < kRungs; ++i) {
        links.add_uniq(a(i), a(i + 1));
        links.add_uniq(a(i), b(i + 1));
        links.add_uniq(b(i), a(i + 1));
        links.add_uniq(b(i), b(i + 1));
    }
    links.add_uniq(a(kRungs), a(0));
    auto chain = std::make_unique<comms::cList<int>>();
    chain->Add(a(0));
    chain->Add(a(1));
    comms::cList<int>* loop = find_link(a(1), chain.get(), links);
    ASSERT_NE(loop, nullptr);
    std::unique_ptr<comms::cList<int>> owned(loop == chain.get() ? chain.release() : loop);
    EXPECT_EQ(owned->Count(), kRungs + 1);
}
