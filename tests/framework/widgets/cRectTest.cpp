// Rectangle anchors: resizing about an anchor, anchor points, alignment, docking choice and
// region, and fitting with the aspect kept. Fields are left, lower edge, right, upper edge.
#include "framework/render/cRect.h"

#include "tests/framework/widgets/ExpectRect.h"

#include <gtest/gtest.h>

using comms::cRect;
using comms::cVec2;

// The 2 wide box grows to 10 about the column its anchor names: a left anchor holds x = 5, a
// centre one holds 6 and gives 6 - 5 = 1 to 11, a right one holds 7 and gives -3. The codes 3, 7,
// -1 and 11 name no anchor and must leave the box as it was.
TEST(cRect, SetWidthKeepsTheAnchorColumn) {
    struct Case { int anchor; float l, r; } cases[] = {
        {cRect::TopLeft, 5, 15}, {cRect::MiddleLeft, 5, 15}, {cRect::BottomLeft, 5, 15},
        {cRect::Center, 1, 11}, {cRect::TopCenter, 1, 11}, {cRect::BottomRight, -3, 7},
        {3, 5, 7}, {7, 5, 7}, {-1, 5, 7}, {11, 5, 7}};
    for (const Case& c : cases) {
        cRect r(5, 0, 7, 3);
        r.SetWidth(c.anchor, 10);
        SCOPED_TRACE(c.anchor);
        ExpectRect(r, c.l, 0, c.r, 3);
    }
}

// With y up a top anchor holds the upper edge, so 3 - 10 = -7 becomes the lower one; a middle
// anchor grows 5 each way from 1.5.
TEST(cRect, SetHeightKeepsTheAnchorRowWithYUp) {
    struct Case { int anchor; float lower, upper; } cases[] = {
        {cRect::TopLeft, -7, 3}, {cRect::TopRight, -7, 3}, {cRect::MiddleRight, -3.5f, 6.5f},
        {cRect::BottomCenter, 0, 10}, {3, 0, 3}, {12, 0, 3}};
    for (const Case& c : cases) {
        cRect r(5, 0, 7, 3);
        r.SetHeight(c.anchor, 10);
        SCOPED_TRACE(c.anchor);
        ExpectRect(r, 5, c.lower, 7, c.upper);
    }
}

TEST(cRect, GetPointAndAlign) {
    const cRect r(0, 0, 10, 20);
    EXPECT_EQ(r.GetPoint(cRect::TopLeft), cVec2(0, 20));
    EXPECT_EQ(r.GetPoint(cRect::Center), cVec2(5, 10));
    EXPECT_EQ(r.GetPoint(cRect::BottomRight), cVec2(10, 0));
    EXPECT_EQ(r.GetPoint(7), cVec2::Zero);
    EXPECT_EQ(r.GetPoint(-1), cVec2::Zero);

    cRect a = r;
    a.AlignPoint(cRect::TopRight, 100, 50);
    ExpectRect(a, 90, 30, 100, 50);
    // An invalid code moves nothing, so the result of the call before must still stand.
    a.AlignPoint(3, 0, 0);
    ExpectRect(a, 90, 30, 100, 50);

    // Larger than the other one: centred anyway, overhanging equally.
    cRect big(0, 0, 40, 40);
    big.AlignPoint(cRect::Center, cRect(10, 10, 20, 20));
    ExpectRect(big, -5, -5, 35, 35);
    cRect corner(0, 0, 4, 4);
    corner.AlignPoint(cRect::BottomRight, cRect(10, 10, 20, 20));
    ExpectRect(corner, 16, 10, 20, 14);
}

// Each axis is decided by the distance between like anchor points of box and area. In the tie case
// the box's upper edge is 22.5 below 100 and its centre 22.5 above 50.
TEST(cRect, DockingChoice) {
    const cRect area(0, 0, 100, 100);
    struct Case { cRect box; int code; } cases[] = {
        {cRect(90, 0, 100, 10), cRect::BottomRight},   // touches the lower-right corner
        {cRect(45, 45, 55, 55), cRect::Center},
        {cRect(0, 90, 10, 100), cRect::TopLeft},
        // 25 from the upper edge, 25 from the middle line: the middle row wins the tie.
        {cRect(0, 67.5f, 10, 77.5f), cRect::MiddleLeft},
        {cRect(80, 40, 99, 60), cRect::MiddleRight},
        {cRect(40, 2, 60, 12), cRect::BottomCenter}};
    for (const Case& c : cases) {
        cRect region;
        cVec2 offset;
        SCOPED_TRACE(c.code);
        EXPECT_EQ(area.GetDockingAlign(c.box, &region, &offset), c.code);
        EXPECT_EQ(offset, c.box.GetPoint(c.code) - area.GetPoint(c.code));
        EXPECT_EQ(region, area.GetDockingRegion(c.box, c.code));
    }
    // Starts nonzero so that the expected zero shows the call wrote it; the region may be null.
    cVec2 offset(1, 1);
    EXPECT_EQ(area.GetDockingAlign(cRect(90, 0, 100, 10), nullptr, &offset), cRect::BottomRight);
    EXPECT_EQ(offset, cVec2(0, 0));
    EXPECT_EQ(area.GetDockingAlign(cVec2(99, 50), nullptr, nullptr), cRect::MiddleRight);
}

// A region bounds the box's anchor point, not the box, and reaches a quarter of the spare room
// from the area's own anchor: (100 - 20) / 4 = 20 across and (80 - 8) / 4 = 18 up.
TEST(cRect, DockingRegionHoldsTheChoice) {
    const cRect area(0, 0, 100, 80);
    const cRect box(0, 0, 20, 8);
    ExpectRect(area.GetDockingRegion(box, cRect::TopLeft), 0, 62, 20, 80);
    ExpectRect(area.GetDockingRegion(box, cRect::Center), 30, 22, 70, 58);
    ExpectRect(area.GetDockingRegion(box, cRect::BottomRight), 80, 0, 100, 18);
    // Just inside the region's corners the choice is still the same anchor.
    for (int code : {0, 1, 2, 4, 5, 6, 8, 9, 10}) {
        const cRect region = area.GetDockingRegion(box, code);
        const float in = 0.01f;
        // The field top is the lower edge here, so adding to it moves inwards. The small inset
        // keeps clear of the border, where two anchors tie.
        for (cVec2 p : {cVec2(region.left + in, region.top + in),
                        cVec2(region.right - in, region.bottom - in)}) {
            cRect moved = box;
            moved.AlignPoint(code, p.x, p.y);
            EXPECT_EQ(area.GetDockingAlign(moved, nullptr, nullptr), code) << code;
        }
    }
    // A box as large as the area: a single point.
    ExpectRect(area.GetDockingRegion(area, cRect::Center), 50, 40, 50, 40);
    // A point has no size, so the quarters are 100 / 4 and 80 / 4; where it lies plays no part.
    ExpectRect(area.GetDockingRegion(cVec2(3, 3), cRect::BottomLeft), 0, 0, 25, 20);
}

TEST(cRect, Inscribe) {
    ExpectRect(cRect::Inscribe(cRect(0, 0, 200, 100), cRect(0, 0, 100, 100)), 0, 25, 100, 75);
    // The smaller scale wins: 50 / 40 = 1.25 gives 12.5 x 50, centred on x = 60.
    ExpectRect(cRect::Inscribe(cRect(0, 0, 10, 40), cRect(10, 10, 110, 60)), 53.75f, 10, 66.25f, 60);
    // A source with no width, or with its edges swapped as in the next check, gives the zero
    // rectangle.
    EXPECT_EQ(cRect::Inscribe(cRect(0, 0, 0, 100), cRect(0, 0, 100, 100)), cRect::Zero);
    EXPECT_EQ(cRect::Inscribe(cRect(0, 10, 5, 0), cRect(0, 0, 100, 100)), cRect::Zero);
    EXPECT_EQ(cRect::Unit, cRect(0, 0, 1, 1));
}
