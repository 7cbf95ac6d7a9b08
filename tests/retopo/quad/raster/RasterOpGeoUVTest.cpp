// The lattice rasterizer with weights: the points it covers, the weights and depth it hands
// over whatever the winding, and the triangles it refuses.
#include "retopo/quad/raster/RasterOpGeo.h"
#include "retopo/quad/raster/RasterOpGeoUV.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace {

using V = comms::cVec3;

// w1 and w2 weigh the second and third corners; the first corner's weight is what is left, 1 - w1
// - w2.
struct Sample {
    int x, y;
    float z, w1, w2;
};

// Keeps the visits in a list, repeats included, while Points() folds them into a set: the two
// sizes differ as soon as a point is visited twice.
struct Recorder : RasterOpGeoUV {
    std::vector<Sample> samples;
    void OnPoint(int x, int y, float z, float u, float v) override { samples.push_back({x, y, z, u, v}); }
    std::set<std::pair<int, int>> Points() const {
        std::set<std::pair<int, int>> s;
        for (const Sample& p : samples) s.insert({p.x, p.y});
        return s;
    }
};

struct Plain : RasterOpGeo {
    std::set<std::pair<int, int>> points;
    void OnPoint(int x, int y, float, float, float) override { points.insert({x, y}); }
};

TEST(RasterOpGeoUV, WeightsRebuildEachPointInEitherWindingAndZFollowsThePlane) {
    // z = 3x - y + 2 over every triangle.
    auto Z = [](float x, float y) { return 3 * x - y + 2; };
    // The second triangle is the first with its last two corners swapped, the one case wound the
    // other way. The zero depths are placeholders that the loop replaces with Z.
    const V cases[][3] = {
        {V(0, 0, 0), V(8, 1, 0), V(2, 7, 0)},
        {V(0, 0, 0), V(2, 7, 0), V(8, 1, 0)},
        {V(-4.3f, -2.9f, 0), V(5.6f, -1.2f, 0), V(0.4f, 6.75f, 0)},
        {V(10.5f, 10.5f, 0), V(3.25f, 12.0f, 0), V(9.0f, 2.0f, 0)},
    };
    for (const auto& t : cases) {
        V p[3];
        for (int k = 0; k < 3; ++k) p[k] = V(t[k].x, t[k].y, Z(t[k].x, t[k].y));
        Recorder r;
        r.Rasterize(p[0], p[1], p[2]);
        ASSERT_GT(r.samples.size(), 10u);
        for (const Sample& s : r.samples) {
            // The weights must lead back to the point from the corners in the order given. For the
            // first triangle, point (1, 1) solves 8 w1 + 2 w2 = 1 and w1 + 7 w2 = 1, so w1 = 5/54
            // and w2 = 7/54.
            EXPECT_NEAR(p[0].x + s.w1 * (p[1].x - p[0].x) + s.w2 * (p[2].x - p[0].x), float(s.x), 1e-4f);
            EXPECT_NEAR(p[0].y + s.w1 * (p[1].y - p[0].y) + s.w2 * (p[2].y - p[0].y), float(s.y), 1e-4f);
            EXPECT_NEAR(s.z, Z(float(s.x), float(s.y)), 1e-3f);
            EXPECT_GE(s.w1, -1e-5f);
            EXPECT_GE(s.w2, -1e-5f);
            EXPECT_LE(s.w1 + s.w2, 1 + 1e-5f);
        }
    }
}

// Same coverage as the depth rasterizer: each point of a shared edge goes to one triangle, and
// absolute positions are used, so no pixel origin can shift anything.
TEST(RasterOpGeoUV, CoversWhatTheDepthRasterizerCovers) {
    const V quad[4] = {V(-3.3f, -2.2f, 0), V(7.7f, -1.1f, 0), V(6.5f, 8.25f, 0), V(-1.5f, 6.0f, 0)};
    Recorder r;
    Plain plain;
    r.Rasterize(quad[0], quad[1], quad[2]);
    // Taken between the two calls to show that the first triangle gave points of its own.
    const size_t first = r.samples.size();
    r.Rasterize(quad[0], quad[2], quad[3]);
    plain.Rasterize(quad[0], quad[1], quad[2]);
    plain.Rasterize(quad[0], quad[2], quad[3]);
    EXPECT_EQ(r.Points().size(), r.samples.size()) << "a point was visited twice";
    EXPECT_GT(first, 0u);
    EXPECT_EQ(r.Points(), plain.points);
}

TEST(RasterOpGeoUV, RefusesZeroAreaAndNonFiniteTriangles) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The last case is sound in x and y, so only its depth can make it refused.
    const V cases[][3] = {
        {V(0, 0, 0), V(4, 4, 0), V(8, 8, 0)},
        {V(0, 0, 0), V(nan, 4, 0), V(0, 4, 0)},
        {V(0, 0, 0), V(4, inf, 0), V(0, 4, 0)},
        {V(0, 0, nan), V(4, 0, 0), V(0, 4, 0)},
    };
    for (const auto& t : cases) {
        Recorder r;
        r.Rasterize(t[0], t[1], t[2]);
        EXPECT_TRUE(r.samples.empty());
    }
}

} // namespace
