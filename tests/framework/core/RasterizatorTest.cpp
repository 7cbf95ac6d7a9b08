/*
 * Feeds small triangles to Rasterizator and records each OnPoint callback, then checks which
 * pixels were visited, at what depth and with which border state. RasterizeFast visits the rows
 * whose centre the triangle crosses. Rasterize also covers triangles that slip between row
 * centres, so the two are compared on the same sliver. The border flag lives in the base class and
 * holds only for the callback in progress.
 */
#include "framework/core/Rasterizator.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <vector>

using comms::cVec3;

namespace {

struct Call {
    int x, y;
    float z;
    bool border;
};

class Recorder : public Rasterizator {
public:
    // border is a member of the base class, so its value is copied with each point; read after the
    // call it would be false.
    void OnPoint(int x, int y, float z) override { calls.push_back({x, y, z, border}); }
    std::vector<Call> Row(int y) const {
        std::vector<Call> row;
        for (const Call& c : calls)
            if (c.y == y) row.push_back(c);
        return row;
    }
    std::vector<Call> calls;
};

TEST(Rasterizator, RowsRunFromEdgeToEdgeWithBordersAtTheEnds) {
    Recorder r;
    r.RasterizeFast(cVec3(0, 0, 0), cVec3(4, 0, 0), cVec3(0, 4, 0));
    const std::vector<Call> row0 = r.Row(0);
    ASSERT_EQ(row0.size(), 4u);  // x from 0 to 3.5 at the row centre
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(row0[k].x, k);
        EXPECT_EQ(row0[k].border, k == 0 || k == 3);
    }
    // The slanted edge is x = 4 - y, so at the row centre y = 3.5 the run ends at 0.5 and covers
    // column 0 alone.
    EXPECT_EQ(r.Row(3).size(), 1u);  // x from 0 to 0.5
    EXPECT_TRUE(r.Row(4).empty());   // the top corner's row: no edge crosses its centre
    EXPECT_FALSE(r.border);
}

TEST(Rasterizator, DepthIsInterpolatedAlongTheRunAndClampedAtItsEnds) {
    Recorder r;
    // Along the right edge z equals x, and at the centre of row 0 that edge is at x = 6. Depth
    // therefore equals the pixel centre's x, and a centre past the end is held at 6.
    r.RasterizeFast(cVec3(0, 0, 0), cVec3(8, 0, 8), cVec3(0, 2, 0));
    for (const Call& c : r.Row(0)) {
        const float xc = c.x + 0.5f;
        const float xmax = 8 * (1 - 0.5f / 2);  // the right edge at the row centre
        const float expected = xc >= xmax ? 6.0f : xc;
        EXPECT_NEAR(c.z, expected, 1e-5f) << c.x;
    }
}

TEST(Rasterizator, MarginWidensRuns) {
    Recorder r;
    r.margin = 1;
    r.RasterizeFast(cVec3(0, 0, 0), cVec3(4, 0, 0), cVec3(0, 4, 0));
    const std::vector<Call> row0 = r.Row(0);
    // One extra column on each side turns the run 0..3 into -1..4.
    ASSERT_EQ(row0.size(), 6u);
    EXPECT_EQ(row0.front().x, -1);
    EXPECT_EQ(row0.back().x, 4);
}

TEST(Rasterizator, TinyTrianglesReportTheirCornersAsBorder) {
    Recorder r;
    // The whole triangle lies inside pixel (2, 3) and misses the row centre at y = 3.5, so the
    // corners have to be reported on their own.
    r.Rasterize(cVec3(2.1f, 3.1f, 1), cVec3(2.2f, 3.1f, 2), cVec3(2.1f, 3.2f, 3));
    int corners = 0;
    for (const Call& c : r.calls) {
        EXPECT_EQ(c.x, 2);
        EXPECT_EQ(c.y, 3);
        corners += c.border;
    }
    // A lower bound, because the same pixel may be reported more than once.
    EXPECT_GE(corners, 3);
    EXPECT_FALSE(r.border);
}

TEST(Rasterizator, TheSecondPassFillsThinTrianglesInCallerOrder) {
    // A near-horizontal sliver between row centres: the first pass finds nothing.
    Recorder fast;
    // All y values lie between 0.1 and 0.3, so the row centre at 0.5 is never crossed.
    fast.RasterizeFast(cVec3(0, 0.1f, 0), cVec3(10, 0.2f, 0), cVec3(10, 0.3f, 0));
    EXPECT_TRUE(fast.calls.empty());
    Recorder full;
    full.Rasterize(cVec3(0, 0.1f, 0), cVec3(10, 0.2f, 0), cVec3(10, 0.3f, 0));
    std::map<int, int> columns;
    for (const Call& c : full.calls) {
        EXPECT_EQ(c.y, 0);
        ++columns[c.x];
    }
    // Indexing the map creates a zero for a column that was not visited, so a gap fails here.
    for (int x = 0; x < 10; ++x) EXPECT_GT(columns[x], 0) << x;
}

} // namespace
