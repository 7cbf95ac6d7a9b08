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
    std::vector<std::pair<float, float>> weights;
    void OnPoint(int x, int y, float depth, float wb, float wc) override {
        ++hits[{x, y}];
        depths.push_back(depth);
        weights.emplace_back(wb, wc);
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
    for (std::size_t i = 0; i < r.depths.size(); ++i) {
        const float expected = 10 * r.weights[i].first + 20 * r.weights[i].second;
        EXPECT_NEAR(r.depths[i], expected, 1e-4f);
        EXPECT_GE(r.depths[i], 0.0f);
        EXPECT_LE(r.depths[i], 20.0f);
    }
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
