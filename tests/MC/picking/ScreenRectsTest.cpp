// Screen rectangles of boxes and cells.
#include "MC/picking/ScreenRects.h"
#include "MC/volume/VolumeObject.h"

#include <gtest/gtest.h>

namespace {

using comms::cVec3;

struct Projection : ::testing::Test {
    // Counts projected points, which shows whether a rectangle was computed again or kept.
    static inline int Calls = 0;
    void SetUp() override {
        Calls = 0;
        // Screen x = 10 world x + 100, y = 10 world y + 50.
        PickingHooks::WorldToScreenSpace = [](cVec3& p) {
            ++Calls;
            p = cVec3(p.x * 10 + 100, p.y * 10 + 50, 0);
        };
    }
    // The hook is global, so it is unset to keep this projection out of other tests.
    void TearDown() override { PickingHooks::WorldToScreenSpace = nullptr; }
};

TEST_F(Projection, BoxRectangles) {
    struct Case {
        AABoundBox box;
        Rct want;
    } cases[] = {
        {{cVec3(0, 0, 0), cVec3(0, 0, 0)}, {100, 50, 2, 2}},            // one pixel: 2 x 2
        {{cVec3(-1.05f, 0, 0), cVec3(2, 3, 1)}, {89, 50, 32, 32}},
        {{cVec3(0.01f, 0.02f, 0), cVec3(0.03f, 0.02f, 5)}, {100, 50, 2, 2}},
    };
    // In the second case x runs from 89.5 to 120. The extent is taken before the fraction is
    // dropped: 30.5 + 2 gives 32, whereas 120 - 89 + 2 would give 33.
    for (const Case& c : cases) {
        const Rct r = GetABRct(c.box, false);
        EXPECT_EQ(r.x, c.want.x);
        EXPECT_EQ(r.y, c.want.y);
        EXPECT_EQ(r.width, c.want.width);
        EXPECT_EQ(r.height, c.want.height);
    }
    comms::cMat4 shift = comms::cMat4::Identity;
    shift.m[12] = 1;  // translation by one along x
    const Rct r = GetABRct(AABoundBox{cVec3(0, 0, 0), cVec3(0, 0, 0)}, shift);
    EXPECT_EQ(r.x, 110);
}

TEST_F(Projection, CellRectangleOncePerStamp) {
    VolumeObject v;
    VolumeCell* c = v.GetCell(0, 0, 0, true, false, false);
    UpdateCellRect(*c, 7);  // no record: nothing
    EXPECT_EQ(c->Stamp, 0);
    c->AllocAttributes();
    c->Attrib->Box = AABoundBox{cVec3(1, 1, 1), cVec3(2, 3, 1)};
    UpdateCellRect(*c, 7);
    // One projection for each of the box's eight corners.
    EXPECT_EQ(Calls, 8);
    const short* r = c->Attrib->Rect;
    EXPECT_EQ(r[0], 110);
    EXPECT_EQ(r[1], 60);
    EXPECT_EQ(r[2], 14);  // 10 + 2 from the projection, 2 more for the cell
    EXPECT_EQ(r[3], 24);
    // The stamp is unchanged, so the rectangle is kept and nothing is projected.
    UpdateCellRect(*c, 7);
    EXPECT_EQ(Calls, 8);
    // Min above Max marks an empty box, which must give a zero rectangle. The new stamp 8 is
    // needed to get past the check for a repeated one.
    c->Attrib->Box = AABoundBox{cVec3(100000, 100000, 100000), cVec3(-100000, -100000, -100000)};
    UpdateCellRect(*c, 8);
    EXPECT_EQ(r[0] | r[1] | r[2] | r[3], 0);
}

} // namespace
