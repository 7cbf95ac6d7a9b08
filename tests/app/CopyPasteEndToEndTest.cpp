// The copy and paste of paint in the built program as its users start it, driven only by input
// through the X test extension: a stroke of the standard pen across the imported plane, Ctrl+C
// with the pointer over it, Ctrl+V with the pointer moved away pastes a copy of the stroke that
// shows in the read-back frame there, and Ctrl+Z gives the frame before the paste back.
#include <gtest/gtest.h>

// The X headers last: their macros would clash with the names above.
#include "tests/app/PlaneRoad.h"

#include <cstdlib>
#include <string>
#include <utility>

namespace {

// The standard pen's button, first in the left tools panel; the stroke across the plane, where
// the copy is taken, and where it is pasted (above the stroke, clear of the pen's reach).
constexpr int kStdPenX = 16, kStdPenY = 182;
constexpr int kDragX0 = 260, kDragX1 = 440, kDragY = 360;
constexpr int kCopyX = 350, kCopyY = kDragY, kPasteX = 350, kPasteY = 240;
// The square around a pen place whose pixels are counted.
constexpr int kReach = 30;
// Where the tooltip of a left tools panel button shows, right of the button and below it.
constexpr ProgramChild::Rect kPenTooltip{70, 186, 260, 60};

class CopyPasteRoad : public PlaneRoad {
protected:
    static bool PenGreen(unsigned long p) {
        const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
        return g > r + 40 && g > b + 40;
    }
    static bool Whole(const Frame& view) { return view.size() == size_t(kViewW) * kViewH; }
    // Pixels of the square around (x, y) that turned greener from `before` to `now`: green up
    // by more than 8 and further above red and blue. One paste lays the clip on once, weighted
    // by the soft pen shape, so its rim shows only a tint of the pen's green. -1 when a frame was
    // not read whole.
    static int TurnedGreener(const Frame& before, const Frame& now, int x, int y) {
        if (!Whole(before) || !Whole(now)) return -1;
        int n = 0;
        for (int sy = y - kReach; sy <= y + kReach; ++sy)
            for (int sx = x - kReach; sx <= x + kReach; ++sx) {
                const size_t i = size_t(sy - kViewY) * kViewW + size_t(sx - kViewX);
                const unsigned long a = before[i], b = now[i];
                const int ra = int(a >> 16 & 0xFF), ga = int(a >> 8 & 0xFF), ba = int(a & 0xFF);
                const int rb = int(b >> 16 & 0xFF), gb = int(b >> 8 & 0xFF), bb = int(b & 0xFF);
                n += gb > ga + 8 && gb - rb > ga - ra + 8 && gb - bb > ga - ba + 8 ? 1 : 0;
            }
        return n;
    }
    // Pixels outside the square around (x, y) that differ between the frames (the floor grid's
    // flicker left out, as `Differ` does); every pixel of the view when a frame was not read whole.
    static int DifferAway(const Frame& a, const Frame& b, int x, int y) {
        if (!Whole(a) || !Whole(b)) return kViewW * kViewH;
        int n = 0;
        for (int sy = kViewY; sy < kViewY + kViewH; ++sy)
            for (int sx = kViewX; sx < kViewX + kViewW; ++sx) {
                if (std::abs(sx - x) <= kReach && std::abs(sy - y) <= kReach) continue;
                const size_t i = size_t(sy - kViewY) * kViewW + size_t(sx - kViewX);
                n += Near(a[i], b[i]) || a[i] == kFloorGrid || b[i] == kFloorGrid ? 0 : 1;
            }
        return n;
    }
    // The pointer brought to (x, y) in small moves, as a hand brings it, until the pen's cursor
    // shows there and the view around it comes to rest: the pen's pick has followed it.
    bool BringPointer(int x0, int y0, int x, int y) {
        const Rect around{x - kReach, y - kReach, 2 * kReach + 1, 2 * kReach + 1};
        const Frame without = Area(around.X, around.Y, around.W, around.H);
        for (int i = 1; i <= 6; ++i) Pointer(x0 + (x - x0) * i / 6, y0 + (y - y0) * i / 6);
        const std::string what = "the pen's cursor at " + std::to_string(x) + ", " + std::to_string(y);
        return Eventually([&] { return Area(around.X, around.Y, around.W, around.H) != without; }, 20, what) &&
               !Steady(around, what + " at rest").empty();
    }
    // Whether the program holds the clipboard: a copy puts its picture there.
    bool HoldsClipboard() { return XGetSelectionOwner(Dpy, XInternAtom(Dpy, "CLIPBOARD", False)) != 0; }
};

TEST_F(CopyPasteRoad, CtrlCOverAStrokeAndCtrlVElsewherePasteItAndCtrlZTakesThePasteBack) {
    Start();
    if (HasFatalFailure()) return;
    Import();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(PlaneCovers(kDragX0, kDragX1, kDragY)) << "the plane does not cover the stroke: " << Log();
    ASSERT_TRUE(PlaneCovers(kPasteX - kReach, kPasteX + kReach, kPasteY)) << "the plane does not reach the paste place";
    const Frame unpainted = Still();
    ASSERT_FALSE(unpainted.empty()) << "the view never came to rest before the stroke";
    // The pen is chosen from the start, so its button looks the same after the click: the
    // button's tooltip, which the program shows once the pointer has rested there, says that it
    // has taken the pointer and the click before it.
    ASSERT_TRUE(ClickChanges(kStdPenX, kStdPenY, kPenTooltip, "the standard pen's button taking the click"));
    Drag(kDragX0, kDragX1, kDragY, 6);
    ASSERT_TRUE(Eventually([&] { return TurnedGreener(unpainted, Still(), kCopyX, kCopyY) > 50; }, 20, "the stroke's paint"))
        << "the stroke did not paint: " << Log();
    // The frame after the stroke once it has settled: two frames in a row alike.
    Frame painted = Still();
    ASSERT_TRUE(Eventually(
        [&] {
            Frame again = Still();
            const bool settled = !again.empty() && Differ(painted, again) == 0;
            painted = std::move(again);
            return settled;
        },
        20, "the painted view alike in two frames"));
    ASSERT_EQ(TurnedGreener(unpainted, painted, kPasteX, kPasteY), 0) << "the stroke reaches the paste place";

    // Ctrl+C over the stroke, the pointer moved away, Ctrl+V there. A copy sent again copies the
    // same place; a paste sent again would lay the clip twice, so it is only waited for.
    ASSERT_FALSE(HoldsClipboard()) << "the clipboard is held before the copy";
    ASSERT_TRUE(BringPointer(kRestX, kRestY, kCopyX, kCopyY));
    ASSERT_TRUE(Retried([&] { Chord({XK_Control_L}, XK_c); }, [&] { return HoldsClipboard(); }, 3, 10,
                        "the copy's picture on the clipboard"))
        << "Ctrl+C copied nothing: " << Log();
    ASSERT_TRUE(BringPointer(kCopyX, kCopyY, kPasteX, kPasteY));
    Chord({XK_Control_L}, XK_v);
    ASSERT_TRUE(Eventually([&] { return TurnedGreener(painted, Still(), kPasteX, kPasteY) > 4; }, 30, "the paste"))
        << TurnedGreener(painted, Still(), kPasteX, kPasteY) << " pixels of the paste place turned greener: " << Log();
    const Frame pasted = Still();
    ASSERT_FALSE(pasted.empty()) << "the pasted view never came to rest";
    // The paste shows nowhere else: the stroke where the copy was taken is left as it was.
    EXPECT_EQ(TurnedGreener(painted, pasted, kCopyX, kCopyY), 0);
    EXPECT_LT(DifferAway(painted, pasted, kPasteX, kPasteY), 10);

    // One Ctrl+Z takes the paste back pixel for pixel. A busy program may miss the press: it is
    // sent again only while the frame still shows the paste after a long wait, since a second
    // step would take the stroke back too.
    ASSERT_TRUE(Retried(
        [&] { Chord({XK_Control_L}, XK_z); },
        [&] {
            const Frame now = Still();
            return !now.empty() && Differ(pasted, now) > 0;
        },
        3, 15, "the undo of the paste"))
        << "Ctrl+Z changed nothing";
    // Around the paste every pixel is as before it.
    EXPECT_TRUE(Eventually(
        [&] {
            const Frame now = Still();
            return !now.empty() && Differ(painted, now) - DifferAway(painted, now, kPasteX, kPasteY) == 0;
        },
        20, "the paste place as before the paste"))
        << Differ(painted, Still()) - DifferAway(painted, Still(), kPasteX, kPasteY)
        << " pixels of the paste place differ from the frame before the paste";
    // Away from the paste the undo changes nothing that the paste left. One pixel of the plane's
    // far rim (about (210, 493)) turns with the paste from the plane's colour to what lies beyond
    // the rim, and stays so after the undo: the redraw of the faces the paste reaches (the plane
    // has four large ones, running to its rim) draws their outer edge a fraction of a pixel off
    // where the import drew it, and the undo, which puts the faces' data back, redraws them as
    // the paste did. The stroke, the pointer moves and Ctrl+C leave that pixel alone. The same
    // redraw may move another edge of those faces by a pixel row (seen: two pixels at a face edge
    // exchanging their colours, and one at the plane's top rim). Only such a few edge pixels may
    // differ from the frame before the paste.
    const Frame undone = Still();
    ASSERT_FALSE(undone.empty()) << "the view never came to rest after the undo";
    EXPECT_EQ(DifferAway(pasted, undone, kPasteX, kPasteY), 0);
    EXPECT_LE(DifferAway(painted, undone, kPasteX, kPasteY), 4);
}

}  // namespace
