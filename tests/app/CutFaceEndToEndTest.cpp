// Hiding faces in the built program as its users start it, on a display of its own with an
// empty home, driven only by input through the X test extension: with a plane imported, the cut
// face tool chosen in the left tools panel and the rectangle chosen in the pen mode pop-up, a
// rectangle dragged over the right half of the plane hides that half (the view's background
// shows there while the left half still shows the plane), and Ctrl+Z, the hidden state's undo
// step, shows the whole plane again.
#include "tests/app/PlaneRoad.h"

#include <vector>

namespace {

// The cut face tool's button in the left tools panel; the pen mode button at the panel's top,
// whose pop-up opens beside it when the pointer rests on it, and the rectangle's icon there.
constexpr int kCutFaceX = 16, kCutFaceY = 374;
constexpr int kPenModeX = 18, kPenModeY = 82;
constexpr int kRectModeX = 344, kRectModeY = 86;
// The plane's middle runs down the view at x 355: the rectangle, from the background above the
// plane's right end to below it, and a point of each half (off the horizon line at row 299).
constexpr int kRectX0 = 565, kRectY0 = 72, kRectX1 = 365, kRectY1 = 560;
constexpr int kRightX = 450, kLeftX = 260, kProbeY = 330;
// The top of the tool options panel, which shows the chosen tool's options (the pen, chosen at
// the start, has none there); the pen mode pop-up's row of icons; the pen mode button, which
// shows the icon of the mode chosen.
constexpr ProgramChild::Rect kToolOptions{70, 72, 190, 60}, kModeIcons{290, 72, 220, 28}, kModeButton{4, 70, 28, 26};

class CutFaceRoad : public PlaneRoad {
protected:
    bool ShowsBackground(int x, int y) { return Near(Pixel(x, y), BackgroundAt(y, kWindowH)); }
    std::vector<unsigned long> Shown(const Rect& r) { return Area(r.X, r.Y, r.W, r.H); }
};

TEST_F(CutFaceRoad, ARectangleOverHalfThePlaneHidesThatHalfAndCtrlZShowsItAgain) {
    Start();
    if (HasFatalFailure()) return;
    Import();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Eventually([&] { return !ShowsBackground(kRightX, kProbeY) && !ShowsBackground(kLeftX, kProbeY); }, 30,
                           "the plane over both halves"))
        << "the plane does not show: " << Log();
    ASSERT_TRUE(ClickChanges(kCutFaceX, kCutFaceY, kToolOptions, "the cut face tool's options"))
        << "the cut face tool was not chosen";
    const std::vector<unsigned long> before = Still();
    ASSERT_FALSE(before.empty()) << "the view never came to rest before the rectangle";
    const std::vector<unsigned long> strokeMode = Shown(kModeButton);
    ASSERT_TRUE(Retried(
        [&] {
            // The pop-up opens once the pointer has rested on the button; the button shows the
            // rectangle once it is chosen.
            const std::vector<unsigned long> closed = Shown(kModeIcons);
            Pointer(kPenModeX, kPenModeY);
            if (!Eventually([&] { return Shown(kModeIcons) != closed; }, 20, "the pen mode pop-up")) return;
            Click(kRectModeX, kRectModeY);
            if (!Eventually([&] { return Shown(kModeButton) != strokeMode; }, 20, "the rectangle mode chosen")) return;
            DragLine(kRectX0, kRectY0, kRectX1, kRectY1, 12);
            Pointer(kRestX, kRestY);
        },
        [&] { return ShowsBackground(kRightX, kProbeY); }, 3, 10, "the plane's right half hidden"))
        << "the rectangle hid nothing: " << Log();
    EXPECT_FALSE(ShowsBackground(kLeftX, kProbeY)) << "the left half went too";
    for (int y = 160; y <= 460; y += 50) EXPECT_TRUE(ShowsBackground(kRightX, y)) << "row " << y;

    ASSERT_TRUE(Retried([&] { Chord({XK_Control_L}, XK_z); }, [&] { return !ShowsBackground(kRightX, kProbeY); }, 3, 10,
                        "the hidden half shown again"))
        << "Ctrl+Z did not show the hidden half again";
    EXPECT_TRUE(Eventually(
        [&] {
            const std::vector<unsigned long> now = Still();
            return !now.empty() && Differ(before, now) == 0;
        },
        20, "the view as before the rectangle"))
        << Differ(before, Still()) << " pixels differ from the frame before the rectangle";
}

}  // namespace
