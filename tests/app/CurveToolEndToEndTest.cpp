// The curve tool in the built program as its users start it, on a display of its own with an
// empty home, driven only by input through the X test extension: File, Import, OPENOBJ imports
// a plane, a click on the curve tool's button in the left tools panel chooses it, three left
// clicks on the plane lay a curve, Enter paints one stroke along it (the pen colour along the
// clicked path and nowhere far from it), and Ctrl+Z gives the frame before Enter back.
#include <gtest/gtest.h>

// The X headers last: their macros would clash with the names above.
#include "tests/app/PlaneRoad.h"

#include <vector>

namespace {

// The curve tool's button: the ninth of the left panel's two columns of 32-pixel buttons (the
// standard pen's is the first, at 16, 182); the clicks along a row of the plane.
constexpr int kCurveX = 16, kCurveY = 182 + 4 * 32;
constexpr int kClickX0 = 280, kClickX1 = 350, kClickX2 = 420, kClickY = 360;
// Farther than this from the clicked path no pixel may take the pen colour: well over twice the
// pen's radius on the screen.
constexpr int kFar = 20;

class CurveRoad : public PlaneRoad {
protected:
    static bool PenGreen(unsigned long p) {
        const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
        return g > r + 40 && g > b + 40;
    }
    // The share of the path's pixels, away from its ends, that show the pen's green.
    static double PenColoured(const Frame& view) {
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
    // Pixels farther than `kFar` from the path that took the pen's green between two frames.
    static int FarPainted(const Frame& a, const Frame& b) {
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
    Click(kCurveX, kCurveY);
    Sleep(700);
    for (int x : {kClickX0, kClickX1, kClickX2}) {
        Click(x, kClickY);
        Sleep(500);
    }
    const Frame before = Still();
    ASSERT_LT(PenColoured(before), 0.1) << "the path shows the pen colour before Enter";
    Chord({}, XK_Return);
    ASSERT_TRUE(Eventually([&] { return PenColoured(Still()) > 0.9; }, 20))
        << "Enter did not paint the pen colour along the curve: " << PenColoured(Still()) << "\n" << Log();
    const Frame painted = Still();
    EXPECT_LT(FarPainted(before, painted), 10) << "the paint reaches far from the curve";
    const int steps = UndoBackTo(before, 1);
    EXPECT_EQ(steps, 1) << Differ(before, Still()) << " pixels differ from the frame before Enter";
}

} // namespace
