// The fill tool in the built program as its users start it, on a display of its own with an
// empty home, driven only by input through the X test extension: File, Import, OPENOBJ imports
// a plane, a click on the fill tool's button in the left tools panel chooses it, one click on
// the plane turns the whole plane (on and off the click's line) to the pen colour in the frame,
// and Ctrl+Z with the fill tool still chosen gives the frame before the fill back.
#include <gtest/gtest.h>

// The X headers last: their macros would clash with the names above.
#include "tests/app/PlaneRoad.h"

#include <vector>

namespace {

// The fill tool's button: the fifteenth of the left panel's two columns of 32-pixel buttons
// (the standard pen's is the first, at 16, 182).
constexpr int kFillX = 16, kFillY = 182 + 7 * 32;
// Where the plane is clicked, and the line across it whose pixels are read.
constexpr int kClickX = 350, kClickY = 360;
constexpr int kLineX0 = 270, kLineX1 = 430;

class FillRoad : public PlaneRoad {
protected:
    // The program started, the plane imported with the question's OK, and the fill tool chosen.
    void ReadyToFill() {
        Start();
        if (HasFatalFailure()) return;
        Import();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(PlaneCovers(kLineX0, kLineX1, kClickY)) << "the plane does not cover the line: " << Log();
        Click(kFillX, kFillY);
        Sleep(700);
    }
    // The share of the line's pixels that show the pen's green: green well above red and blue,
    // which the grey plane is not.
    static double PenColoured(const Frame& view) {
        int pen = 0, all = 0;
        for (int x = kLineX0; x <= kLineX1; x += 4)
            for (int y = kClickY - 30; y <= kClickY + 30; y += 30) {
                const unsigned long p = view[size_t(y - kViewY) * kViewW + size_t(x - kViewX)];
                const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
                pen += g > r + 40 && g > b + 40 ? 1 : 0;
                ++all;
            }
        return double(pen) / all;
    }
    // Clicks the plane until the line shows the pen colour. The plane holds more surface points
    // than a fill takes without asking: the question whether to go on is answered Yes (Enter,
    // its first button).
    bool Fill() {
        for (int attempt = 0; attempt < 3; ++attempt) {
            Click(kClickX, kClickY);
            if (Eventually([&] { return PenColoured(Still()) > 0.9; }, 5)) return true;
            Chord({}, XK_Return);
            if (Eventually([&] { return PenColoured(Still()) > 0.9; }, 30)) return true;
        }
        return false;
    }
};

TEST_F(FillRoad, AClickFillsTheWholePlaneWithThePenColour) {
    ReadyToFill();
    if (HasFatalFailure()) return;
    ASSERT_LT(PenColoured(Still()), 0.1) << "the plane shows the pen colour before the fill";
    EXPECT_TRUE(Fill()) << "the click did not fill the plane: " << PenColoured(Still());
}

TEST_F(FillRoad, CtrlZGivesTheFrameBeforeTheFillBack) {
    ReadyToFill();
    if (HasFatalFailure()) return;
    const Frame before = Still();
    ASSERT_TRUE(Fill()) << "the click did not fill the plane";
    // The fill is one undo step.
    const int steps = UndoBackTo(before, 1);
    EXPECT_EQ(steps, 1) << Differ(before, Still()) << " pixels differ from the frame before the fill; "
                        << PenColoured(Still()) << " of the line still shows the pen colour";
}

}  // namespace
