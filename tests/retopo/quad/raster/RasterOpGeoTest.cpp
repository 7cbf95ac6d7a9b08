// The lattice rasterizer: coverage of shared edges and vertices, depth, and the refusals.
#include "retopo/quad/raster/RasterOpGeo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <utility>
#include <vector>

namespace {

struct Recorder : RasterOpGeo {
    std::map<std::pair<int, int>, int> hits;
    std::vector<float> depths;
    std::vector<std::pair<int, int>> order;
    bool extraZero = true;  // the last two arguments were 0 at every point
    void OnPoint(int x, int y, float depth, float u, float v) override {
        ++hits[{x, y}];
        depths.push_back(depth);
        order.emplace_back(x, y);
        extraZero = extraZero && u == 0 && v == 0;
    }
    int Count(int x, int y) const {
        auto it = hits.find({x, y});
        return it == hits.end() ? 0 : it->second;
    }
};

using V = comms::cVec3;

TEST(RasterOpGeo, SquareOfTwoTrianglesCoversEveryPointOnceAndTheDiagonalOnce) {
    Recorder r;
    r.Rasterize(V(0, 0, 0), V(2, 0, 0), V(2, 2, 0));
    r.Rasterize(V(0, 0, 0), V(2, 2, 0), V(0, 2, 0));
    // (1, 1) lies on the shared diagonal: one triangle takes it.
    EXPECT_EQ(r.Count(1, 1), 1);
    EXPECT_EQ(r.Count(0, 0), 1);  // the diagonal's end on the square's corner
    EXPECT_EQ(r.Count(2, 2), 0) << "the opposite end lies on the square's top-right border";
    for (const auto& h : r.hits) EXPECT_EQ(h.second, 1) << h.first.first << "," << h.first.second;
}

// A fan of triangles of both windings around a vertex on a lattice point tiles a 6 x 6 square:
// every point of the half-open square [-3, 3) x [-3, 3) is covered exactly once.
TEST(RasterOpGeo, TilingCoversEachPointOfTheHalfOpenSquareExactlyOnce) {
    const V ring[8] = {V(-3, -3, 0), V(0, -3, 0), V(3, -3, 0), V(3, 0, 0),
                       V(3, 3, 0),   V(0, 3, 0),  V(-3, 3, 0), V(-3, 0, 0)};
    const V centre(0.0f, 0.0f, 0.0f);
    Recorder r;
    for (int i = 0; i < 8; ++i) {
        if (i % 2 == 0) r.Rasterize(centre, ring[i], ring[(i + 1) % 8]);
        else r.Rasterize(ring[(i + 1) % 8], ring[i], centre);  // wound the other way
    }
    for (int y = -4; y <= 4; ++y)
        for (int x = -4; x <= 4; ++x) {
            const bool inside = x >= -3 && x < 3 && y >= -3 && y < 3;
            EXPECT_EQ(r.Count(x, y), inside ? 1 : 0) << x << "," << y;
        }
}

TEST(RasterOpGeo, OffLatticeCornersAndSharedEdgesStillCoverOnce) {
    const V p[4] = {V(0.3f, 0.2f, 0), V(7.7f, 1.1f, 0), V(6.5f, 8.25f, 0), V(-1.5f, 6.0f, 0)};
    Recorder r;
    r.Rasterize(p[0], p[1], p[2]);
    r.Rasterize(p[0], p[2], p[3]);
    for (const auto& h : r.hits) EXPECT_EQ(h.second, 1);
    EXPECT_GT(r.hits.size(), 30u);
}

TEST(RasterOpGeo, DepthIsInterpolatedOverThePlaneAndClamped) {
    Recorder r;
    // depth = x + 2y over the plane
    r.Rasterize(V(0, 0, 0), V(10, 0, 10), V(0, 10, 20));
    // 66 points with x, y >= 0 and x + y <= 10, less the 11 on the edge the rule gives away.
    ASSERT_EQ(r.hits.size(), 55u);
    EXPECT_TRUE(r.extraZero);
    for (std::size_t i = 0; i < r.depths.size(); ++i) {
        const float expected = float(r.order[i].first + 2 * r.order[i].second);
        EXPECT_NEAR(r.depths[i], expected, 1e-4f);
        EXPECT_GE(r.depths[i], 0.0f);
        EXPECT_LE(r.depths[i], 20.0f);
    }
    // Rows ascend, and x within a row.
    for (std::size_t i = 1; i < r.order.size(); ++i) {
        const auto& a = r.order[i - 1];
        const auto& b = r.order[i];
        EXPECT_TRUE(a.second < b.second || (a.second == b.second && a.first < b.first)) << i;
    }
}

// Corners just off the lattice: the 1/1024 grid rounds them down onto (0, 0), which is covered
// though the float triangle misses it, and the plane there lies below every corner's depth.
TEST(RasterOpGeo, DepthOutsideTheFloatTriangleIsClampedOnlyByRasterize) {
    const V a(0.0009f, 0.0009f, 0), b(4, 0.0009f, 0), c(0.0009f, 4, 4);
    Recorder clamped, free;
    clamped.Rasterize(a, b, c);
    free.Rasterize2(a, b, c);
    ASSERT_EQ(clamped.Count(0, 0), 1);
    ASSERT_EQ(free.Count(0, 0), 1);
    EXPECT_EQ(clamped.depths[0], 0.0f);
    EXPECT_NEAR(free.depths[0], -0.0009f * 4 / 3.9991f, 1e-6f);
}

// The pixel origin is taken off before the fixed-point work and added back: moving a triangle by
// whole pixels moves its points by exactly as much, far from 0 and below it too.
TEST(RasterOpGeo, WholePixelMovesMoveTheCoveredPointsAlike) {
    const V tri[3] = {V(0.3f, 0.7f, 1), V(6.9f, 2.2f, 2), V(2.5f, 7.0f, 3)};
    Recorder base;
    base.Rasterize(tri[0], tri[1], tri[2]);
    ASSERT_FALSE(base.hits.empty());
    const int offsets[][2] = {{1000, -777}, {-3001, 5}, {-1, -1}, {65536, 65536}};
    for (const auto& off : offsets) {
        const V d(static_cast<float>(off[0]), static_cast<float>(off[1]), 0.0f);
        Recorder moved;
        moved.Rasterize(tri[0] + d, tri[1] + d, tri[2] + d);
        std::map<std::pair<int, int>, int> back;
        for (const auto& h : moved.hits) back[{h.first.first - off[0], h.first.second - off[1]}] = h.second;
        EXPECT_EQ(back, base.hits) << off[0] << "," << off[1];
    }
}

// The variant without callers covers what `Rasterize` covers, whatever the winding.
TEST(RasterOpGeo, Rasterize2CoversWhatRasterizeCovers) {
    const V cases[][3] = {
        {V(0.3f, 0.2f, 0), V(7.7f, 1.1f, 0), V(6.5f, 8.25f, 0)},
        {V(0.3f, 0.2f, 0), V(6.5f, 8.25f, 0), V(7.7f, 1.1f, 0)},
        {V(-5, -5, 0), V(5, -5, 0), V(5, 5, 0)},
        {V(-20.5f, 3.125f, 0), V(-2.75f, -9.5f, 0), V(1.0f, 14.0f, 0)},
    };
    for (const auto& t : cases) {
        Recorder one, two;
        one.Rasterize(t[0], t[1], t[2]);
        two.Rasterize2(t[0], t[1], t[2]);
        EXPECT_FALSE(one.hits.empty());
        EXPECT_EQ(one.hits, two.hits);
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Recorder none;
    none.Rasterize2(V(0, 0, 0), V(4, 4, 0), V(8, 8, 0));
    none.Rasterize2(V(0, 0, 0), V(nan, 4, 0), V(0, 4, 0));
    EXPECT_TRUE(none.hits.empty());
}

using I = comms::cVec<int, 3>;

// Fixed-point corners with 14 fraction bits are rounded to 1/1024 for the coverage: a right
// edge 8/16384 beyond x = 3 rounds outwards and takes the points on x = 3, 7/16384 does not.
TEST(RasterOpGeo, IntegerCornersRoundToTheCoverageGrid) {
    constexpr int one = 1 << 14;
    struct Case {
        int beyond;       // offset of the right edge past x = 3, in 1/16384
        int pointsOnX3;   // covered points (3, y)
    } cases[] = {{0, 0}, {7, 0}, {8, 3}, {16, 3}};
    for (const Case& c : cases) {
        Recorder r;
        const int right = 3 * one + c.beyond;
        r.iRasterize(I(0, 0, 0), 0, I(right, 0, 0), 0, I(right, 3 * one, 0), 0, 14);
        int onX3 = 0;
        for (const auto& h : r.hits) onX3 += h.first.first == 3 ? 1 : 0;
        EXPECT_EQ(onX3, c.pointsOnX3) << c.beyond;
    }
}

// On lattice-exact corners the integer form covers what the float form covers, and its depth is
// the plane through the corners (here z = x + 2y + 1), in both windings and below the origin.
TEST(RasterOpGeo, IntegerFormMatchesTheFloatForm) {
    constexpr int one = 1 << 14;
    const V cases[][3] = {
        {V(0, 0, 0), V(9, 0, 0), V(0, 9, 0)},
        {V(0, 0, 0), V(0, 9, 0), V(9, 0, 0)},
        {V(-7.5f, -3.25f, 0), V(4.125f, -6.0f, 0), V(1.0f, 6.5f, 0)},
    };
    for (const auto& t : cases) {
        Recorder f, i;
        I c[3];
        float z[3];
        for (int k = 0; k < 3; ++k) {
            c[k] = I(int(t[k].x * one), int(t[k].y * one), 12345);
            z[k] = t[k].x + 2 * t[k].y + 1;
        }
        f.Rasterize(t[0], t[1], t[2]);
        i.iRasterize(c[0], z[0], c[1], z[1], c[2], z[2], 14);
        ASSERT_FALSE(i.hits.empty());
        EXPECT_EQ(i.hits, f.hits);
        EXPECT_TRUE(i.extraZero);
        for (std::size_t k = 0; k < i.order.size(); ++k)
            EXPECT_NEAR(i.depths[k], float(i.order[k].first + 2 * i.order[k].second + 1), 1e-4f);
    }
    Recorder none;
    none.iRasterize(I(0, 0, 0), 0, I(9 * one, 0, 0), 0, I(0, 9 * one, 0), 0, 10);  // too few fraction bits
    none.iRasterize(I(0, 0, 0), 0, I(4 * one, 4 * one, 0), 0, I(8 * one, 8 * one, 0), 0, 14);  // no area
    EXPECT_TRUE(none.hits.empty());
}

TEST(RasterOpGeo, RefusesDegenerateNonFiniteAndHugeTriangles) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        V a, b, c;
    } cases[] = {
        {"zero area", V(0, 0, 0), V(4, 4, 1), V(8, 8, 2)},
        {"zero area at 1/1024", V(0, 0, 0), V(5, 0.0001f, 1), V(10, 0, 2)},
        {"NaN corner", V(0, 0, 0), V(nan, 4, 0), V(0, 4, 0)},
        {"infinite corner", V(0, 0, 0), V(inf, 4, 0), V(0, 4, 0)},
        {"NaN depth", V(0, 0, nan), V(4, 0, 0), V(0, 4, 0)},
        {"beyond the fixed-point range", V(0, 0, 0), V(3e6f, 0, 0), V(0, 3e6f, 0)},
        {"more than 1e9 points", V(0, 0, 0), V(100000, 0, 0), V(0, 100000, 0)},
    };
    for (const Case& c : cases) {
        Recorder r;
        r.Rasterize(c.a, c.b, c.c);
        EXPECT_TRUE(r.hits.empty()) << c.name;
    }
}

} // namespace
