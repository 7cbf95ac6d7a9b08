// The scan-line rasteriser: which pixels a triangle covers, the values and weights it hands
// over, shared edges, and the triangles it refuses.
#include "retopo/quad/raster/RasterOp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <utility>

namespace {

struct Visit {
    float value, w1, w2;
    int count = 0;
};

class Recorder : public RasterOp {
public:
    std::map<std::pair<int, int>, Visit> Pixels;
    void OnPoint(int x, int y, float value, float w1, float w2) override {
        Visit& v = Pixels[{x, y}];
        v.value = value, v.w1 = w1, v.w2 = w2;
        ++v.count;
    }
};

TEST(RasterOp, ARightTriangleCoversThePixelsOfItsRowSpans) {
    Recorder r;
    r.Rasterize(comms::cVec3(0, 0, 0), comms::cVec3(4, 0, 4), comms::cVec3(0, 4, 0));
    // Row k is cut at k + 0.5001: its span ends at 4 - (k + 0.5001), pixels up to floor(end + 0.4999).
    std::map<std::pair<int, int>, Visit> expected;
    for (int k = 0; k < 3; ++k)
        for (int x = 0; x < 3 - k; ++x) expected[{x, k}];
    ASSERT_EQ(r.Pixels.size(), expected.size());
    for (const auto& [at, v] : r.Pixels) {
        EXPECT_TRUE(expected.count(at)) << at.first << "," << at.second;
        EXPECT_EQ(v.count, 1);
        // The value is the corners' z interpolated linearly: x at the pixel's sample point.
        EXPECT_NEAR(v.value, float(at.first) + 0.5f, 1e-3);
        EXPECT_NEAR(v.w1, (float(at.first) + 0.5f) / 4, 1e-3);
        EXPECT_NEAR(v.w2, (float(at.second) + 0.5001f) / 4, 1e-3);
    }
}

TEST(RasterOp, TwoTrianglesOfASquareCoverEachPixelOnce) {
    Recorder r;
    const comms::cVec3 a(1, 1, 0), b(11, 1, 0), c(11, 9, 0), d(1, 9, 0);
    r.Rasterize(a, b, c);
    r.Rasterize(a, c, d);
    EXPECT_EQ(r.Pixels.size(), size_t(10 * 8));
    for (const auto& [at, v] : r.Pixels) {
        EXPECT_EQ(v.count, 1) << at.first << "," << at.second;
        EXPECT_TRUE(at.first >= 1 && at.first < 11 && at.second >= 1 && at.second < 9);
    }
}

TEST(RasterOp, RefusedTriangles) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
    struct Case {
        comms::cVec3 a, b, c;
        const char* why;
        bool outOfRange = true;  // refused also with `VerticesOnly`
    } cases[] = {
        {{0, 0, 0}, {4, 0, 0}, {0, 2001, 0}, "2001 rows", false},
        {{0, 0, 0}, {nan, 0, 0}, {0, 4, 0}, "not a number"},
        {{0, 0, 0}, {4, 0, inf}, {0, 4, 0}, "an infinite value"},
        {{0, 0, 0}, {100001, 0, 0}, {0, 4, 0}, "beyond the range"},
        {{0, 0, 0}, {4, 0, 0}, {8, 0, 0}, "no area", false},
        {{0, 0, 0}, {4, 0, 0}, {0, -100000.5f, 0}, "below the range"},
        {{0, 0, 0}, {4, 0, 100001}, {0, 4, 0}, "a value beyond the range"},
        {{0, nan, 0}, {4, 0, 0}, {0, 4, 0}, "a row that is not a number"},
        {{0, 0, 0}, {4, 0, nan}, {0, 4, 0}, "a value that is not a number"},
    };
    for (const Case& k : cases) {
        for (bool verticesOnly : {false, true}) {
            if (verticesOnly && !k.outOfRange) continue;
            Recorder r;
            r.VerticesOnly = verticesOnly;
            r.Rasterize(k.a, k.b, k.c);
            EXPECT_TRUE(r.Pixels.empty()) << k.why << (verticesOnly ? " (vertices only)" : "");
        }
    }
    Recorder tall;
    tall.Rasterize(comms::cVec3(0, 0, 0), comms::cVec3(4, 0, 0), comms::cVec3(0, 1999.9f, 0));
    EXPECT_FALSE(tall.Pixels.empty()) << "2000 rows are rasterised";
    // The limit is on the distance of the corners' rows: 2000 apart still draws.
    Recorder limit;
    limit.Rasterize(comms::cVec3(0, 0, 0), comms::cVec3(4, 0, 0), comms::cVec3(0, 2000, 0));
    EXPECT_TRUE(limit.Pixels.count({0, 1000})) << "rows 2000 apart are rasterised";
    Recorder wide;
    wide.Rasterize(comms::cVec3(-99999, 0, 0), comms::cVec3(99999, 0, 0), comms::cVec3(0, 2, 0));
    EXPECT_EQ(wide.Pixels.count({-50000, 0}), 1u) << "the width of a row is not limited";
    Recorder negative;
    negative.Rasterize(comms::cVec3(-3, -3, 0), comms::cVec3(-1, -3, 0), comms::cVec3(-3, -1, 0));
    EXPECT_EQ(negative.Pixels.count({-3, -3}), 1u);
}

TEST(RasterOp, VerticesOnlyDrawsTheCornerPixelsAloneWithTheirWeights) {
    Recorder r;
    r.VerticesOnly = true;
    r.Rasterize(comms::cVec3(0.5f, 0.5f, 1), comms::cVec3(40.2f, -2.5f, 2), comms::cVec3(3.9f, 30, 3));
    ASSERT_EQ(r.Pixels.size(), size_t(3));
    const Visit& a = r.Pixels[{0, 0}];
    const Visit& b = r.Pixels[{40, -3}];
    const Visit& c = r.Pixels[{3, 30}];
    EXPECT_EQ(a.value, 1);
    EXPECT_EQ(b.value, 2);
    EXPECT_EQ(c.value, 3);
    EXPECT_EQ(b.w1, 1);
    EXPECT_EQ(b.w2, 0);
    EXPECT_EQ(c.w1, 0);
    EXPECT_EQ(c.w2, 1);
    r.Pixels.clear();
    r.Rasterize(comms::cVec3(0, 0, 0), comms::cVec3(200001, 0, 0), comms::cVec3(0, 1, 0));
    EXPECT_TRUE(r.Pixels.empty());
}

// A corner exactly on row k's sample line: an edge that starts there and runs to larger y is
// crossed, one that ends there or runs to smaller y is not. The same triangle given in the two
// windings therefore fills row k in one and leaves it empty in the other.
TEST(RasterOp, ACornerOnTheSampleLineOpensTheRowOnlyForAnEdgeRunningUp) {
    const float yc = 2.0f + 0.5001f;
    struct Case {
        comms::cVec3 a, b, c;
        int rowPixels;
        const char* why;
    } cases[] = {
        {{0, 0, 0}, {10, yc, 0}, {0, 10, 0}, 10, "the edge from the corner runs up"},
        {{0, 0, 0}, {0, 10, 0}, {10, yc, 0}, 0, "the edges end there or run down"},
    };
    for (const Case& k : cases) {
        Recorder r;
        r.Rasterize(k.a, k.b, k.c);
        int row = 0;
        for (const auto& [at, v] : r.Pixels) row += at.second == 2 ? v.count : 0;
        EXPECT_EQ(row, k.rowPixels) << k.why;
        EXPECT_TRUE(r.Pixels.count({0, 1}) && r.Pixels.count({0, 3})) << k.why << ": the rows around are drawn";
    }
}

TEST(RasterOp, RasterizePtRoundsHalvesUpWithoutARangeTest) {
    struct Case {
        float x, y;
        int px, py;
    } cases[] = {{2.5f, 3.49f, 3, 3}, {-0.5f, -0.51f, 0, -1}, {0.49f, 0.5f, 0, 1}, {250000.0f, -7.0f, 250000, -7}};
    for (const Case& k : cases) {
        Recorder r;
        r.RasterizePt(comms::cVec3(k.x, k.y, 4));
        ASSERT_EQ(r.Pixels.size(), 1u);
        const auto& [at, v] = *r.Pixels.begin();
        EXPECT_EQ(at, std::make_pair(k.px, k.py)) << k.x << "," << k.y;
        EXPECT_EQ(v.value, 4);
        EXPECT_EQ(v.w1, 0);
        EXPECT_EQ(v.w2, 0);
    }
    Recorder none;
    none.RasterizePt(comms::cVec3(std::nanf(""), 1, 0));
    none.RasterizePt(comms::cVec3(1, 3e9f, 0));
    EXPECT_TRUE(none.Pixels.empty()) << "no pixel to go to";
}

} // namespace
