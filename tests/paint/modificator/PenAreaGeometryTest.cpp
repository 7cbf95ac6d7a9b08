// Overlap in a repeating plane, the point-to-segment queries of the rod and the screen test of
// a scaled box.
#include "paint/modificator/PenAreaGeometry.h"

#include "framework/core/cMat4.h"
#include "framework/render/IRenderSystem.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenHooks.h"
#include "paint/modificator/UVReference.h"

#include <gtest/gtest.h>

#include <cmath>

using comms::cVec2;
using comms::cVec3;

namespace {

// Checks the geometry behind the pen area with hand-computed numbers: rectangle overlap under
// tiling, nearest points on segments, and the weight or overlap of projected points and boxes
// against a screen rectangle. The screen tests first set a viewport and an orthographic matrix,
// since the functions read both from global state. The selection tests also share GeneralPen's
// selection settings and the UV hook, which the fixture sets up and resets.
TEST(TiledOverlap, RectanglesMeetAcrossTheRepeatOnlyWhenAWholeTileShiftBringsThemTogether) {
    struct Case {
        Rct a, b;
        float tw, th;
        bool meet;
    } cases[] = {
        {{0.9f, 0, 0.1f, 0.1f}, {-0.05f, 0, 0.1f, 0.1f}, 1, 1, true},    // shift of -1 across
        {{-0.05f, 0, 0.1f, 0.1f}, {0.9f, 0, 0.1f, 0.1f}, 1, 1, true},    // shift of +1
        {{0, 3.95f, 0.1f, 0.1f}, {0, 0.02f, 0.1f, 0.1f}, 1, 1, true},    // four tiles down
        {{0.4f, 0, 0.1f, 0.1f}, {-0.05f, 0, 0.1f, 0.1f}, 1, 1, false},   // half a tile apart
        {{0.9f, 0, 0.1f, 0.1f}, {-0.05f, 0, 0.1f, 0.1f}, 2, 2, false},   // the repeat is too wide
        {{0, 0, 1, 1}, {1, 1, 1, 1}, 5, 5, true},                        // touching corners
    };
    // An Rct holds x, y, width and height. In the first case a spans 0.9..1.0, and a shift of -1
    // takes it to -0.1..0, which overlaps -0.05..0.05; with a repeat of 2 it would land at
    // -1.1..-1 and miss.
    for (const Case& c : cases) EXPECT_EQ(TiledOverlap(c.a, c.b, c.tw, c.th), c.meet) << c.a.x << "," << c.a.y;
}

TEST(SegmentQueries, ParametersAndVectorsAlongBeforeAndAfterTheSegment) {
    const cVec3 a(0, 0, 0), b(10, 0, 0);
    struct Case {
        cVec3 p;
        float t, t01;
        cVec3 dv;
        float dist;
    } cases[] = {
        {cVec3(5, 3, 0), 0.5f, 0.5f, cVec3(0, 3, 0), 3},
        {cVec3(-4, 3, 0), -0.4f, 0, cVec3(-4, 3, 0), 5},
        {cVec3(13, 0, 4), 1.3f, 1, cVec3(3, 0, 4), 5},
    };
    for (const Case& c : cases) {
        // The outputs start at 9, a value no case expects, so one left unwritten fails.
        float t = 9, t01 = 9, td = 9;
        // The returned t is not clamped but the vector is: for (-4, 3, 0) t is -0.4, while the
        // vector runs from the start point a and has length 5.
        const cVec3 dv = GetPointToLineDV(c.p, a, b, t);
        const cVec3 dv01 = GetPointToLineDV01(c.p, a, b, t01);
        EXPECT_NEAR(t, c.t, 1e-6f);
        EXPECT_NEAR(t01, c.t01, 1e-3f);
        EXPECT_NEAR((dv - c.dv).Length(), 0, 1e-5f);
        EXPECT_NEAR((dv01 - c.dv).Length(), 0, 0.005f * 10) << "the approximate root stays within 0.5% of the segment";
        EXPECT_NEAR(GetPointToLineDist3D(c.p, a, b, td), c.dist, 1e-5f);
        // The distance query reports the clamped parameter, so 1.3 comes back as 1.
        EXPECT_NEAR(td, c.t01, 1e-6f);
    }
}

TEST(SegmentQueries, ADegenerateSegmentGivesTheMiddleOrTheStart) {
    const cVec3 a(1, 2, 3), p(4, 6, 3);
    float t = 9;
    // A segment without length has no direction, so the vector is simply p - a = (3, 4, 0). The
    // parameter is a convention that differs by function: 0.5 here, 0 from the 01 variant.
    EXPECT_EQ(GetPointToLineDV(p, a, a, t), p - a);
    EXPECT_EQ(t, 0.5f);
    EXPECT_EQ(GetPointToLineDV01(p, a, a, t), p - a);
    EXPECT_EQ(t, 0.0f);
    EXPECT_FLOAT_EQ(GetPointToLineDist3D(p, a, a, t), 5);
    EXPECT_EQ(t, 0.5f);
    EXPECT_FLOAT_EQ(GetPointToLineDist2D(cVec2(3, 4), cVec2(0, 0), cVec2(0, 0), t), 5);
    EXPECT_EQ(t, 0.5f);
    // The nearest point on this segment is (0, 4), which gives distance 3 and parameter 4 / 10.
    EXPECT_FLOAT_EQ(GetPointToLineDist2D(cVec2(3, 4), cVec2(0, 0), cVec2(0, 10), t), 3);
    EXPECT_FLOAT_EQ(t, 0.4f);
}

TEST(ABInRct, TheBoxIsScaledBeforeItIsProjected) {
    InitVP = Rct{0, 0, 100, 100};
    // Orthographic: world (x, y) in -1..1 covers the viewport.
    IRS->SetWorldViewProjTM(comms::cMat4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
    AABoundBox box{cVec3(0.1f, 0.1f, 0), cVec3(0.2f, 0.2f, 0)};  // pixels 55..60 x 40..45 at scale 1
    Rct r{70, 20, 10, 10};
    EXPECT_FALSE(ABInRct(r, box, 1));
    // The scale multiplies the coordinates about the origin: 0.1..0.2 becomes 0.3..0.6. Growing
    // the box about its own centre would give pixels 50..65 x 35..50 and miss the rectangle.
    EXPECT_TRUE(ABInRct(r, box, 3)) << "at scale 3 the box covers pixels 65..80 x 20..35";
    // The rectangle shares just the corner (60, 45) with the box, and contact counts as overlap.
    Rct touching{60, 45, 5, 5};
    EXPECT_TRUE(ABInRct(touching, box, 1));
}

} // namespace

namespace {

class SelectionWeight : public ::testing::Test {
protected:
    void SetUp() override {
        GeneralPen::SelectionMode = 1;
        // The selection covers pixels 20..30 x 45..55, and with no border width the expected
        // weights are exactly 0 or 1.
        GeneralPen::RectSelection = Rct{20, 45, 10, 10};
        GeneralPen::BorderWidth = 0;
        GeneralPen::EnableFarPlane = false;
        InitVP = Rct{0, 0, 100, 100};
        IRS->SetWorldViewProjTM(comms::cMat4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
        GlobalUVRef = cVec2(0.5f, 0.5f);
    }
    void TearDown() override {
        GeneralPen::SelectionMode = 0;
        PenHooks::UVToS = nullptr;
    }
};

TEST_F(SelectionWeight, WorldPointsAreWeighedWhereTheyProject) {
    // The rectangle argument is empty, yet a weight of 1 is expected, so the selection comes from
    // GeneralPen::RectSelection.
    Rct unused{0, 0, 0, 0};
    EXPECT_EQ(PointWeightInRct(unused, cVec3(-0.5f, 0, 0), 0), 1);   // pixel (25, 50)
    EXPECT_EQ(PointWeightInRct(unused, cVec3(0.5f, 0, 0), 0), 0);    // pixel (75, 50)
    GeneralPen::EnableFarPlane = true;
    GeneralPen::BasicFarPlane = 0.5f;
    GeneralPen::BorderWidth = 1;
    // With this matrix z does not move the pixel, which is still (25, 50), so the weight falls to
    // 0 because of the far plane.
    EXPECT_EQ(PointWeightInRct(unused, cVec3(-0.5f, 0, 3), 0), 0) << "beyond the far plane";
}

TEST_F(SelectionWeight, TexturePointsAreWeighedInTheReferenceTileOfTheUVView) {
    Rct unused{0, 0, 0, 0};
    EXPECT_EQ(PointWeightInRctUV(unused, cVec2(0.25f, 0.5f), 0), 0) << "no UV view";
    PenHooks::UVToS = [](cVec3& p) { p = cVec3(p.x * 100, p.y * 100, 0); };
    EXPECT_EQ(PointWeightInRctUV(unused, cVec2(0.25f, 0.5f), 0), 1);
    // Whole-tile shifts turn (1.25, -0.5) into (0.25, 0.5), pixel (25, 50). Unshifted it would map
    // to (125, -50), outside the selection.
    EXPECT_EQ(PointWeightInRctUV(unused, cVec2(1.25f, -0.5f), 0), 1) << "brought into the tile first";
    EXPECT_EQ(PointWeightInRctUV(unused, cVec2(0.75f, 0.5f), 0), 0);
}

} // namespace
