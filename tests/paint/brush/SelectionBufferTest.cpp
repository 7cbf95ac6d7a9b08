// The selection curve buffers: grid placement, inside depths of the unsigned build (clipped to
// the grid), signed distances against a direct computation, holes of nested contours, the
// lookups, and the same signed grid on one thread and on all cores.
#include "paint/brush/SelectionBuffers.h"

#include "framework/core/cMath.h"
#include "framework/images/cImage.h"
#include "framework/images/cImages.h"
#include "framework/render/cRender.h"
#include "framework/render/RgbaImages.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <tbb/global_control.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

void Outline(DynArray<OneSelPoint, 15>& pts, const std::vector<std::pair<float, float>>& xy) {
    pts.Clear();
    for (const auto& p : xy) {
        OneSelPoint q;
        q.x = p.first;
        q.y = p.second;
        pts.Add(q);
    }
}

// Distance from (px, py) to the outline's edges, computed directly.
float DistanceToOutline(const DynArray<OneSelPoint, 15>& pts, float px, float py) {
    float best = FLT_MAX;
    for (int k = 0; k < pts.NValues; ++k) {
        if (pts[k].LastPoint) continue;
        const OneSelPoint &a = pts[k], &b = pts[(k + 1) % pts.NValues];
        const float dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
        float t = l2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / l2 : 0;
        t = std::fmin(std::fmax(t, 0.f), 1.f);
        const float ex = a.x + t * dx - px, ey = a.y + t * dy - py;
        best = std::fmin(best, std::sqrt(ex * ex + ey * ey));
    }
    return best;
}

// A ring of n points (short edges) plus one long chord: both kinds of clusters.
void Blob(DynArray<OneSelPoint, 15>& pts) {
    std::vector<std::pair<float, float>> xy;
    for (int i = 0; i <= 150; ++i) {
        const float a = 3.1415927f * 1.5f * i / 150;
        xy.push_back({200 + 60 * std::cos(a), 150 + 60 * std::sin(a)});
    }
    Outline(pts, xy);
}

} // namespace

TEST(CurveBuffer, GridPlacementOfBothBuilds) {
    struct Case {
        std::vector<std::pair<float, float>> pts;
        bool sign;
        int X0, Y0, W, H;
    };
    const Case cases[] = {
        {{{10, 20}, {50.7f, 22}, {30, 60.9f}}, false, 8, 18, 44, 44},
        {{{10, 20}, {50.7f, 22}, {30, 60.9f}}, true, -54, -44, 168, 168},
        // A negative y anywhere puts the unsigned grid's first column at -2.
        {{{10, -5}, {50, 22}, {30, 60}}, false, -2, -7, 54, 69},
    };
    for (const Case& c : cases) {
        DynArray<OneSelPoint, 15> pts;
    Outline(pts, c.pts);
        CurveBuffer b;
        c.sign ? b.CreateSignedCurveBuffer(pts, false) : b.CreateCurveBuffer(pts, true);
        EXPECT_EQ(b.X0, c.X0);
        EXPECT_EQ(b.Y0, c.Y0);
        EXPECT_EQ(b.W, c.W);
        EXPECT_EQ(b.H, c.H);
        EXPECT_EQ(b.Data.size(), size_t(c.W) * c.H);
    }
}

TEST(CurveBuffer, UnsignedDepthIsTheSmallerOfColumnAndRowDistanceAndZeroOutside) {
    DynArray<OneSelPoint, 15> pts;
    Outline(pts, {{20, 10}, {120, 10}, {120, 60}, {20, 60}});
    CurveBuffer b;
    b.CreateCurveBuffer(pts, false);
    EXPECT_FLOAT_EQ(b.GetIDist(70, 30), 20);  // column only: 20 below the top edge
    EXPECT_FLOAT_EQ(b.GetIDist(25, 40), 20);  // 20 above the bottom edge, though 5 from the left
    b.CreateCurveBuffer(pts, true);
    EXPECT_FLOAT_EQ(b.GetIDist(70, 30), 20);
    EXPECT_FLOAT_EQ(b.GetIDist(25, 40), 5);
    EXPECT_NEAR(b.GetIDist(20, 30), 0, 0.01);  // on the outline
    for (const auto& p : std::vector<std::pair<int, int>>{{19, 30}, {70, 8}, {121, 61}, {0, 0}})
        EXPECT_EQ(b.GetIDist(p.first, p.second), 0) << p.first << "," << p.second;
}

TEST(CurveBuffer, OutlineLeftOfOrAboveTheGridIsClippedAtItsEdge) {
    // The square reaches 100 pixels left of and above the window; the grid starts at -2 / -102.
    DynArray<OneSelPoint, 15> pts;
    Outline(pts, {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}});
    CurveBuffer b;
    b.CreateCurveBuffer(pts, true);
    EXPECT_EQ(b.X0, -2);
    EXPECT_EQ(b.W, 104);
    EXPECT_FLOAT_EQ(b.GetIDist(-2, 60), 40);  // the left edge lies beyond the grid, yet counts
    EXPECT_FLOAT_EQ(b.GetIDist(90, 60), 10);
    EXPECT_EQ(b.GetIDist(50, -50), 0);  // above the row pass's grid: clipped
    EXPECT_EQ(b.GetIDist(-3, 60), 0);
}

TEST(CurveBuffer, SignedDistanceMatchesTheOutlineAndIsNegativeOutside) {
    DynArray<OneSelPoint, 15> pts;
    Blob(pts);
    CurveBuffer b;
    b.CreateSignedCurveBuffer(pts, false);
    EXPECT_EQ(b.Outside, -100000);
    int outside = 0, inside = 0;
    for (int y = b.Y0; y < b.Y0 + b.H; y += 3)
        for (int x = b.X0; x < b.X0 + b.W; x += 3) {
            const float v = b.GetIDist(x, y), d = DistanceToOutline(pts, float(x), float(y));
            if (v < 0) {
                // Outside cells keep their distance; the cluster test may cost a few percent.
                ++outside;
                EXPECT_NEAR(-v, d, 0.07f * d + 0.01f) << x << "," << y;
            } else if (d > 2) {
                ++inside;
                EXPECT_GT(v, 1);
                EXPECT_LE(v, d * 1.07f + 0.01f);
            }
        }
    EXPECT_GT(outside, 1000);
    EXPECT_GT(inside, 300);
    EXPECT_GT(b.GetIDist(200, 150), 20);  // the ring's centre lies inside
    EXPECT_LT(b.GetIDist(240, 110), 0);   // the missing quarter beyond the chord does not
    EXPECT_EQ(b.GetIDist(b.X0 - 1, 150), -100000);
}

TEST(CurveBuffer, NestedContoursMakeAHole) {
    DynArray<OneSelPoint, 15> pts;
    // Each contour repeats its first point: no edge leaves a contour's last point.
    Outline(pts, {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}, {30, 30}, {70, 30}, {70, 70}, {30, 70}, {30, 30}});
    pts[4].LastPoint = true;
    pts[9].LastPoint = true;
    CurveBuffer u, s;
    u.CreateCurveBuffer(pts, true);
    s.CreateSignedCurveBuffer(pts, false);
    EXPECT_GT(u.GetIDist(15, 50), 10);
    EXPECT_EQ(u.GetIDist(50, 50), 0);
    EXPECT_GT(s.GetIDist(15, 50), 10);
    EXPECT_FLOAT_EQ(s.GetIDist(50, 50), -20);
}

TEST(CurveBuffer, FewPointsLeaveNoGridAndLookupsGiveOutside) {
    DynArray<OneSelPoint, 15> pts;
    Outline(pts, {{0, 0}, {10, 10}});
    CurveBuffer b;
    b.CreateSignedCurveBuffer(pts, false);
    EXPECT_TRUE(b.Data.empty());
    EXPECT_EQ(b.GetDist(5, 5), -100000);
    b.CreateCurveBuffer(pts, true);
    EXPECT_EQ(b.GetDist(5, 5), 0);
}

TEST(CurveBuffer, UnsignedBuildAfterASignedOneResetsTheOutsideValue) {
    DynArray<OneSelPoint, 15> pts;
    Outline(pts, {{20, 10}, {120, 10}, {120, 60}, {20, 60}});
    CurveBuffer b;
    b.CreateSignedCurveBuffer(pts, false);
    b.CreateCurveBuffer(pts, true);
    EXPECT_EQ(b.Outside, 0);
    EXPECT_EQ(b.GetDist(-500, -500), 0);
}

TEST(CurveBuffer, GetDistIsBilinearAndExactAtCellCorners) {
    CurveBuffer b;
    b.X0 = 10, b.Y0 = 20, b.W = 2, b.H = 2;
    b.Data = {1, 3, 5, 11};
    b.Outside = -7;
    EXPECT_FLOAT_EQ(b.GetDist(10, 20), 1);
    EXPECT_FLOAT_EQ(b.GetDist(11, 21), 11);
    EXPECT_FLOAT_EQ(b.GetDist(10.5f, 20), 2);
    EXPECT_FLOAT_EQ(b.GetDist(10.5f, 20.5f), 5);
    EXPECT_FLOAT_EQ(b.GetDist(11.5f, 21), (11 - 7) / 2.f);  // half of the cell beyond the grid
    EXPECT_EQ(b.GetDist(50, 50), -7);
}

TEST(CurveBuffer, BothGridsAreTheSameOnOneThreadAndAllCores) {
    DynArray<OneSelPoint, 15> pts;
    Blob(pts);
    CurveBuffer one, all, oneU, allU;
    {
        tbb::global_control single(tbb::global_control::max_allowed_parallelism, 1);
        comms::cMath::Randomize(5);
        one.CreateSignedCurveBuffer(pts, false);
        oneU.CreateCurveBuffer(pts, true);
    }
    comms::cMath::Randomize(5);
    all.CreateSignedCurveBuffer(pts, false);
    allU.CreateCurveBuffer(pts, true);
    EXPECT_EQ(one.Data, all.Data);
    EXPECT_EQ(oneU.Data, allU.Data);
}

TEST(CurveBuffer, FloatGridImageMapsValuesToGreyAndMarksNegatives) {
    const std::string pattern = MakeTempFolder("floatbuff");
    ASSERT_FALSE(pattern.empty());
    const std::string path = std::string(pattern) + "/grid.bmp";
    comms::cImages::InstallCodecs();
    comms::cImages::InstallImageService();
    const float values[4] = {0.5f, 2, -0.25f, 0};
    ASSERT_TRUE(SaveFloatBuff(values, 4, 1, 1, 0, path.c_str()));
    comms::cImage image;
    ASSERT_TRUE(LoadRgbaImage(image, path.c_str()));
    const unsigned* px = reinterpret_cast<const unsigned*>(image.GetPixels());
    EXPECT_EQ(px[0] & 0xFFFFFF, 0x7F7F7Fu);
    EXPECT_EQ(px[1] & 0xFFFFFF, 0xFFFFFFu);  // white above 255
    EXPECT_EQ(px[2] & 0xFFFFFF, 0xFF3F3Fu);  // grey 63 with the first channel (red) forced to 255
    EXPECT_EQ(px[3] & 0xFFFFFF, 0u);
    comms::cRender::s_Images = nullptr;
    std::remove(path.c_str());
    rmdir(pattern.c_str());
}

TEST(CurveBuffer, DamagedOutlineGivesNoGridInsteadOfAHugeOne) {
    DynArray<OneSelPoint, 15> pts;
    Outline(pts, {{0, 0}, {1e30f, 0}, {0, NAN}, {5, 1e30f}});
    CurveBuffer b;
    b.CreateSignedCurveBuffer(pts, false);
    EXPECT_TRUE(b.Data.empty());
    b.CreateCurveBuffer(pts, true);
    EXPECT_TRUE(b.Data.empty());
}
