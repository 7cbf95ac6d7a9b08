// The curve tool in the built program as its users start it, on a display of its own with an
// empty home, driven only by input through the X test extension: File, Import, OPENOBJ imports
// a plane, a click on the curve tool's button in the left tools panel chooses it, three left
// clicks on the plane lay a curve, Enter paints one stroke along it (the pen colour along the
// clicked path and nowhere far from it), and Ctrl+Z gives the frame before Enter back.
#include <gtest/gtest.h>

// The X headers last: their macros would clash with the names above.
#include "tests/app/PlaneRoad.h"

#include <string>
#include <vector>

namespace {

// The curve tool's button: the ninth of the left panel's two columns of 32-pixel buttons (the
// standard pen's is the first, at 16, 182); the clicks along a row of the plane.
constexpr int kCurveX = 16, kCurveY = 182 + 4 * 32;
constexpr int kClickX0 = 280, kClickX1 = 350, kClickX2 = 420, kClickY = 360;
// Farther than this from the clicked path no pixel may take the pen colour: well over twice the
// pen's radius on the screen.
constexpr int kFar = 20;
// The top of the tool options panel beside the left tools panel, which shows the chosen tool's
// options (the pen, chosen at the start, has none there); the square around a clicked point in
// which the curve tool draws the point.
constexpr ProgramChild::Rect kToolOptions{70, 72, 190, 90};
constexpr int kPointReach = 8;

class CurveRoad : public PlaneRoad {
protected:
    static bool PenGreen(unsigned long p) {
        const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
        return g > r + 40 && g > b + 40;
    }
    // The share of the path's pixels, away from its ends, that show the pen's green.
    static double PenColoured(const Frame& view) {
        if (view.size() != size_t(kViewW) * kViewH) return 0;
        int pen = 0, all = 0;
        for (int x = kClickX0 + 8; x <= kClickX2 - 8; x += 2) {
            int best = 0;
            // The painted line may sit a pixel or two off the row the clicks were on.
            for (int dy = -2; dy <= 2; ++dy)
                best |= PenGreen(view[size_t(kClickY + dy - kViewY) * kViewW + size_t(x - kViewX)]) ? 1 : 0;
            pen += best;
            ++all;
        }
        return double(pen) / all;
    }
    // Pixels farther than `kFar` from the path that took the pen's green between two frames;
    // every pixel of the view when a frame was not read whole.
    static int FarPainted(const Frame& a, const Frame& b) {
        const size_t whole = size_t(kViewW) * kViewH;
        if (a.size() != whole || b.size() != whole) return int(whole);
        int n = 0;
        for (int y = 0; y < kViewH; ++y)
            for (int x = 0; x < kViewW; ++x) {
                const int sx = x + kViewX, sy = y + kViewY;
                if (sy > kClickY - kFar && sy < kClickY + kFar && sx > kClickX0 - kFar && sx < kClickX2 + kFar) continue;
                const size_t i = size_t(y) * kViewW + size_t(x);
                n += PenGreen(b[i]) && !PenGreen(a[i]) ? 1 : 0;
            }
        return n;
    }
};

TEST_F(CurveRoad, ThreeClicksAndEnterPaintOneStrokeAlongTheCurveThatCtrlZTakesBack) {
    Start();
    if (HasFatalFailure()) return;
    Import();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(PlaneCovers(kClickX0, kClickX2, kClickY)) << "the plane does not cover the path: " << Log();
    ASSERT_TRUE(ClickChanges(kCurveX, kCurveY, kToolOptions, "the curve tool's options")) << "the curve tool was not chosen";
    // Each click lays a point that the view shows once the pointer has left it. A click sent
    // again would lay a second point, so each is only waited for.
    for (int x : {kClickX0, kClickX1, kClickX2}) {
        Pointer(kRestX, kRestY);
        const Rect point{x - kPointReach, kClickY - kPointReach, 2 * kPointReach + 1, 2 * kPointReach + 1};
        const std::vector<unsigned long> without = Steady(point, "the view at the next point at rest");
        ASSERT_FALSE(without.empty());
        Click(x, kClickY);
        Pointer(kRestX, kRestY);
        ASSERT_TRUE(Eventually([&] { return Area(point.X, point.Y, point.W, point.H) != without; }, 20,
                               "the curve's point at " + std::to_string(x)))
            << "the click laid no point: " << Log();
    }
    const Frame before = Still();
    ASSERT_FALSE(before.empty()) << "the view never came to rest before Enter";
    ASSERT_LT(PenColoured(before), 0.1) << "the path shows the pen colour before Enter";
    Chord({}, XK_Return);
    ASSERT_TRUE(Eventually([&] { return PenColoured(Still()) > 0.9; }, 20, "the pen colour along the curve"))
        << "Enter did not paint the pen colour along the curve: " << PenColoured(Still()) << "\n" << Log();
    const Frame painted = Still();
    ASSERT_FALSE(painted.empty()) << "the painted view never came to rest";
    EXPECT_LT(FarPainted(before, painted), 10) << "the paint reaches far from the curve";
    const int steps = UndoBackTo(before, 1);
    EXPECT_EQ(steps, 1) << Differ(before, Still()) << " pixels differ from the frame before Enter";
}

} // namespace
