// The outline importers against an independent renderer: a drawing rendered by rsvg-convert and
// traced gives, fitted into the same rectangle, the outline the SVG reader gives (within 1.5
// pixels). Skipped where rsvg-convert is not installed.
#include "tests/tools/curves/OutlineImportSupport.h"

#include "framework/images/cImage.h"
#include "framework/images/cImages.h"
#include "framework/render/RgbaImages.h"
#include "tools/curves/OutlineTrace.h"
#include "tools/curves/SvgImport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

using outlinetest::Outline;
using outlinetest::Outlines;

double DistanceToPolyline(std::pair<float, float> p, const Outline& line) {
    double best = 1e30;
    for (size_t k = 0; k + 1 < line.size(); ++k) {
        const double ax = line[k].first, ay = line[k].second, bx = line[k + 1].first, by = line[k + 1].second;
        const double dx = bx - ax, dy = by - ay, len = dx * dx + dy * dy;
        double t = len > 0 ? ((p.first - ax) * dx + (p.second - ay) * dy) / len : 0;
        t = t < 0 ? 0 : t > 1 ? 1 : t;
        best = std::fmin(best, std::hypot(p.first - (ax + t * dx), p.second - (ay + t * dy)));
    }
    return best;
}

TEST(OutlineCrossCheck, ARenderedDrawingTracesToTheReadersOutline) {
    if (std::system("command -v rsvg-convert > /dev/null 2>&1") != 0) GTEST_SKIP() << "rsvg-convert is not installed";
    TempFolder dir;
    const std::string svg = outlinetest::WriteFile(
        dir, "shape.svg",
        "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='200'>"
        "<path fill='white' d='M30 30 L170 40 Q180 120 150 170 A60 40 0 0 1 40 150 Z'/></svg>");
    const std::string png = dir / "shape.png";
    ASSERT_EQ(std::system(("rsvg-convert -b black -o '" + png + "' '" + svg + "'").c_str()), 0);
    comms::cImages::InstallCodecs();
    comms::cImages::InstallImageService();
    comms::cImage image;
    ASSERT_TRUE(LoadRgbaImage(image, png.c_str()));
    ASSERT_EQ(image.GetWidth(), 200);

    const Rct rect{0, 0, 400, 400};
    DynArray<OneSelPoint, 15> traced, parsed;
    ConvertPicToContour(image, traced, rect);
    ParseSvg(svg.c_str(), parsed, rect);
    const auto t = Outlines(traced), p = Outlines(parsed);
    ASSERT_EQ(t.size(), 1u);
    ASSERT_EQ(p.size(), 1u);
    // The picture's first row is its bottom: the traced outline is the drawing upside down.
    Outline reader = p[0];
    float minY = 1e9f, maxY = -1e9f;
    for (const auto& q : reader) minY = std::fmin(minY, q.second), maxY = std::fmax(maxY, q.second);
    for (auto& q : reader) q.second = minY + maxY - q.second;
    // The fitted outlines are drawn twice the picture's size: 1.5 picture pixels are 3 units.
    for (const auto& q : t[0]) EXPECT_LE(DistanceToPolyline(q, reader), 3.0) << q.first << ", " << q.second;
    for (const auto& q : reader) EXPECT_LE(DistanceToPolyline(q, t[0]), 3.0) << q.first << ", " << q.second;
}

} // namespace
