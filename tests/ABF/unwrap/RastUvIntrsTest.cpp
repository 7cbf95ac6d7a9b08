// Counting texture-space overlaps: triangles that only share edges cover each pixel once,
// triangles on top of each other count every pixel met again, and pixels wrap into the grid.
#include "ABF/unwrap/raster/RastUvIntrs.h"

#include <gtest/gtest.h>

using comms::cVec3;

namespace {

TEST(RastUvIntrs, TrianglesSharingAnEdgeCoverEachPixelOnceAtAnyScale) {
    // Squares cut along their diagonal, as fans of quads are; 45-degree diagonals cross the
    // rows exactly where rounding decides, so the crossing must not depend on the edge's way.
    for (float side : {2.0f, 37.0f, 128.0f, 170.666f, 409.0f, 511.0f}) {
        for (float origin : {0.0f, 51.1f, 0.5f}) {
            SCOPED_TRACE(testing::Message() << side << " at " << origin);
            RastUvIntrs r(512, 512);
            const cVec3 a(origin, origin, 0), b(origin + side, origin, 0), c(origin + side, origin + side, 0),
                d(origin, origin + side, 0);
            r.Rasterize(a, b, c);
            r.Rasterize(a, c, d);
            EXPECT_EQ(r.Overlaps, 0);
            // The same square again: every covered pixel is met once more.
            int covered = 0;
            for (unsigned char n : r.Counters) covered += n;
            r.Rasterize(c, d, a);
            r.Rasterize(c, a, b);
            EXPECT_EQ(r.Overlaps, covered);
        }
    }
}

TEST(RastUvIntrs, PixelsOutsideTheGridWrapAroundIt) {
    RastUvIntrs r(8, 8);
    r.Rasterize(cVec3(-2, -2, 0), cVec3(2, -2, 0), cVec3(2, 2, 0));
    r.Rasterize(cVec3(6, 6, 0), cVec3(10, 6, 0), cVec3(10, 10, 0));
    // Both triangles land on the same pixels once wrapped.
    int covered = 0;
    for (unsigned char n : r.Counters) covered += n > 0;
    EXPECT_EQ(r.Overlaps, covered);
    EXPECT_GT(covered, 0);
}

} // namespace
