// The outline import as the program wires it at start-up: a square SVG, an EPS path and a
// picture loaded through the spline toolbar's file loader become the curve selection, each a
// closed outline fitted into the work area with its proportions.
#include "app/AppFrame.h"
#include "tests/app/StartedProgram.h"

#include "framework/images/cImage.h"
#include "framework/render/RgbaImages.h"
#include "tests/support/TempFolder.h"
#include "ui/tools/PenSelection.h"
#include "ui/tools/SelectionSpline.h"
#include "ui/widgets/WidgetHooks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

namespace {

void Frames(int n) {
    for (int i = 0; i < n; ++i) comms::cMain_OnRender(comms::cRect(0, 0, 800, 600));
}

// The outline's bounding box is the largest square of the import rectangle (the middle half of
// the work area: 200, 125, 200 x 150) and the run closes on its first point.
void ExpectClosedSquare(size_t expectedPoints) {
    const auto& pts = PenSelectionState::SelPoints;
    ASSERT_EQ(size_t(pts.NValues), expectedPoints);
    EXPECT_EQ(PenSelectionState::SelectionMode, 5);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (int i = 0; i < pts.NValues; ++i) {
        minX = std::fmin(minX, pts[i].x), maxX = std::fmax(maxX, pts[i].x);
        minY = std::fmin(minY, pts[i].y), maxY = std::fmax(maxY, pts[i].y);
        EXPECT_EQ(pts[i].LastPoint, i + 1 == pts.NValues);
    }
    EXPECT_NEAR(minX, 225, 1e-3);
    EXPECT_NEAR(maxX, 375, 1e-3);
    EXPECT_NEAR(minY, 125, 1e-3);
    EXPECT_NEAR(maxY, 275, 1e-3);
    EXPECT_EQ(pts[0].x, pts[pts.NValues - 1].x);
    EXPECT_EQ(pts[0].y, pts[pts.NValues - 1].y);
}

TEST(OutlineImportEndToEnd, SvgEpsAndPicturesBecomeTheCurveSelection) {
    TempFolder temp("morv_outlineimport");
    const ProgramEnd end;
    const std::string& folder = temp.Path();
    ASSERT_NE(StartProgramIn(folder), nullptr);
    Frames(1);
    // The bare test root has no dock: the free work area is given here.
    static BaseWidget dock;
    dock.ScreenX = 100;
    dock.ScreenY = 50;
    dock.Width = 400;
    dock.Height = 300;
    auto* const startupDock = WidgetInterfaceHooks::EmptyDock;
    WidgetInterfaceHooks::EmptyDock = [] { return &dock; };

    const std::string svg = folder + "/square.svg";
    std::ofstream(svg) << "<svg xmlns='http://www.w3.org/2000/svg'><rect x='10' y='10' width='50' height='50'/></svg>";
    LoadSplineFile(svg.c_str());
    ExpectClosedSquare(5);

    const std::string eps = folder + "/square.eps";
    std::ofstream(eps) << "%!PS\n%%EndPageSetup\n0 0 m 30 0 l 30 30 l 0 30 l h\n";
    LoadSplineFile(eps.c_str());
    ExpectClosedSquare(5);

    comms::cImage image;
    ASSERT_TRUE(CreateRgbaImage(image, 16, 16));
    unsigned char* p = image.GetPixels();
    for (int k = 0; k < 16 * 16; ++k) {
        const int x = k % 16, y = k / 16;
        const unsigned char v = (x >= 4 && x < 12 && y >= 4 && y < 12) ? 255 : 0;
        p[4 * k] = p[4 * k + 1] = p[4 * k + 2] = v;
        p[4 * k + 3] = 255;
    }
    const std::string png = folder + "/square.png";
    ASSERT_TRUE(SaveRgbaImage(image, png.c_str()));
    LoadSplineFile(png.c_str());
    ASSERT_GT(PenSelectionState::SelPoints.NValues, 4);
    ExpectClosedSquare(size_t(PenSelectionState::SelPoints.NValues));
    PenSelectionState::SelPoints.Clear();
    PenSelectionState::SelectionMode = 0;
    WidgetInterfaceHooks::EmptyDock = startupDock;
}

} // namespace
