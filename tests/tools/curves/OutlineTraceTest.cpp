// The outline tracer: the crossings of single pixels and blocks, outlines closed by the zero
// rings at the border, regions touching at a corner kept apart, straight runs thinned, the
// orientation of outer outlines and holes, and the fit.
#include "tests/tools/curves/OutlineImportSupport.h"

#include "framework/images/cImage.h"
#include "tools/curves/OutlineTrace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

namespace {

using outlinetest::Outline;
using outlinetest::Outlines;

// A picture of w x h pixels, dark but for the listed bright rectangles (x, y, width, height);
// the brightness goes in the second byte and the other bytes hold noise the tracer must ignore.
comms::cImage Picture(int w, int h, std::initializer_list<std::array<int, 4>> bright, unsigned char value = 255) {
    comms::cImage image;
    EXPECT_TRUE(image.Create(comms::cFormat::Rgba8, w, h, 1, 1));
    unsigned char* p = image.GetPixels();
    for (int k = 0; k < w * h; ++k) {
        p[4 * k] = 200;
        p[4 * k + 1] = 0;
        p[4 * k + 2] = 255;
        p[4 * k + 3] = 7;
    }
    for (const auto& r : bright)
        for (int y = r[1]; y < r[1] + r[3]; ++y)
            for (int x = r[0]; x < r[0] + r[2]; ++x) p[4 * (x + y * w) + 1] = value;
    return image;
}

std::vector<Outline> Trace(const comms::cImage& image, const Rct& rect = Rct{0, 0, 100, 100}) {
    DynArray<OneSelPoint, 15> points;
    ConvertPicToContour(image, points, rect);
    for (int i = 0; i < points.NValues; ++i) {
        EXPECT_FALSE(points[i].Sharp);
        EXPECT_FALSE(points[i].OnSurface);
    }
    if (points.NValues > 0) {
        EXPECT_TRUE(points[points.NValues - 1].LastPoint);
    }
    return Outlines(points);
}

double SignedArea(const Outline& o) {
    double a = 0;
    for (size_t k = 0; k + 1 < o.size(); ++k) a += double(o[k].first) * o[k + 1].second - double(o[k + 1].first) * o[k].second;
    return a / 2;
}

TEST(OutlineTrace, ASinglePixelGivesItsFourHalfPixelCrossings) {
    EXPECT_EQ(Trace(Picture(5, 5, {{2, 2, 1, 1}}), Rct{0, 0, 100, 100}),
              (std::vector<Outline>{{{0, 50}, {50, 0}, {100, 50}, {50, 100}, {0, 50}}}));
}

TEST(OutlineTrace, DarkOrEmptyPicturesAddNothing) {
    EXPECT_TRUE(Trace(Picture(6, 4, {})).empty());
    EXPECT_TRUE(Trace(Picture(6, 4, {{0, 0, 6, 4}}, 127)).empty());
    DynArray<OneSelPoint, 15> points;
    ConvertPicToContour(comms::cImage(), points, Rct{0, 0, 10, 10});
    EXPECT_EQ(points.NValues, 0);
}

TEST(OutlineTrace, ABlockIsThinnedToItsCornersAndFittedWithItsAspect) {
    // 10 x 5 grid units into 100 x 100: scaled by 10 in both axes, centred in y.
    const auto fitted = Trace(Picture(20, 12, {{3, 4, 10, 5}}), Rct{0, 0, 100, 100});
    ASSERT_EQ(fitted.size(), 1u);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& p : fitted[0]) {
        minX = std::min(minX, p.first), maxX = std::max(maxX, p.first);
        minY = std::min(minY, p.second), maxY = std::max(maxY, p.second);
    }
    EXPECT_FLOAT_EQ(minX, 0);
    EXPECT_FLOAT_EQ(maxX, 100);
    EXPECT_FLOAT_EQ(minY, 25);
    EXPECT_FLOAT_EQ(maxY, 75);
    // The straight sides are gone; the cut corners (two crossings each) and the repeated first
    // point stay.
    EXPECT_LE(fitted[0].size(), 10u);
    EXPECT_EQ(fitted[0].front(), fitted[0].back());
}

TEST(OutlineTrace, RegionsAtTheBorderCloseAndDiagonalNeighboursStayApart) {
    const auto border = Trace(Picture(4, 4, {{0, 0, 4, 4}}));
    ASSERT_EQ(border.size(), 1u);
    EXPECT_EQ(border[0].front(), border[0].back());
    const auto diagonal = Trace(Picture(6, 6, {{2, 2, 1, 1}, {3, 3, 1, 1}}));
    EXPECT_EQ(diagonal.size(), 2u);
}

TEST(OutlineTrace, OuterOutlinesAndHolesRunOppositeWays) {
    const auto ring = Trace(Picture(12, 12, {{2, 2, 8, 2}, {2, 8, 8, 2}, {2, 4, 2, 4}, {8, 4, 2, 4}}));
    ASSERT_EQ(ring.size(), 2u);
    // The bright side lies on the left with y up: the outer outline turns counter-clockwise.
    EXPECT_GT(SignedArea(ring[0]), 0);
    EXPECT_LT(SignedArea(ring[1]), 0);
    EXPECT_GT(std::fabs(SignedArea(ring[0])), std::fabs(SignedArea(ring[1])));
}

TEST(OutlineTrace, PointsAlreadyInTheArrayAreFittedWithTheOutlines) {
    DynArray<OneSelPoint, 15> points;
    OneSelPoint far;
    far.x = -100;
    far.y = -100;
    far.LastPoint = true;
    points.Add(far);
    ConvertPicToContour(Picture(5, 5, {{2, 2, 1, 1}}), points, Rct{0, 0, 100, 100});
    ASSERT_EQ(points.NValues, 6);
    EXPECT_EQ(points[0].x, 0);
    EXPECT_EQ(points[0].y, 0);
}

} // namespace
