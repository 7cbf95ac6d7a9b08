// The paint road in the built program as its users start it, on a display of its own with an
// empty home, driven only by input through the X test extension: File, Import, OPENOBJ imports
// a plane, a click on the standard pen's button in the left tools panel chooses it, a left drag
// across the plane paints the pen colour along the drag in the frame, Ctrl+Z gives the frame
// before the stroke back, and the painted scene saved with Ctrl+S, cleared and opened again from
// the recent files shows the same paint.
#include <gtest/gtest.h>

// The X headers last: their macros would clash with the names above.
#include "tests/app/PlaneRoad.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// CLEARSCENE the File menu's first line, RecentFiles its third; the first line of the recent
// files, which open to the right of their line.
constexpr int kClearX = 185, kClearY = 38, kRecentX = 40, kRecentY = 86;
constexpr int kRecentFileX = 195;
// The File menu drops below its title; with the scene cleared, the recent files open beside
// its narrower lines, where the first recent file is.
constexpr ProgramChild::Rect kFileMenu{5, 30, 100, 100}, kRecentMenu{165, 74, 55, 36};
// Where the tooltip of a left tools panel button shows, right of the button and below it.
constexpr ProgramChild::Rect kPenTooltip{70, 186, 260, 60};
// The standard pen's button, first in the left tools panel; the drag across the plane.
constexpr int kStdPenX = 16, kStdPenY = 182;
constexpr int kDragX0 = 260, kDragX1 = 440, kDragY = 360;

class PaintRoad : public PlaneRoad {
protected:
    // The share of the drag's pixels (from a pen radius after its start to one before its end)
    // that show the pen's green: green well above red and blue, which the grey plane is not.
    static bool PenGreen(unsigned long p) {
        const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
        return g > r + 40 && g > b + 40;
    }
    static double PenColoured(const std::vector<unsigned long>& view) {
        if (view.size() != size_t(kViewW) * kViewH) return 0;
        int pen = 0, all = 0;
        for (int x = kDragX0 + 6; x <= kDragX1 - 6; x += 2) {
            pen += PenGreen(view[size_t(kDragY - kViewY) * kViewW + size_t(x - kViewX)]) ? 1 : 0;
            ++all;
        }
        return double(pen) / all;
    }
    // Pixels of the view farther than 20 pixels from the drag that took the pen's green between
    // two frames (the floor grid lies in the plane's own depth, so its pixels may flicker); every
    // pixel of the view when a frame was not read whole.
    static int FarPainted(const Frame& a, const Frame& b) {
        const size_t whole = size_t(kViewW) * kViewH;
        if (a.size() != whole || b.size() != whole) return int(whole);
        int n = 0;
        for (int y = 0; y < kViewH; ++y)
            for (int x = 0; x < kViewW; ++x) {
                const int sx = x + kViewX, sy = y + kViewY;
                if (sy > kDragY - 20 && sy < kDragY + 20 && sx > kDragX0 - 20 && sx < kDragX1 + 20) continue;
                const size_t i = size_t(y) * kViewW + size_t(x);
                n += PenGreen(b[i]) && !PenGreen(a[i]) ? 1 : 0;
            }
        return n;
    }
    std::vector<unsigned long> ReadyToPaint();
};

// Starts the program, imports the plane and chooses the standard pen; the frame before any paint.
std::vector<unsigned long> PaintRoad::ReadyToPaint() {
    Start();
    if (HasFatalFailure()) return {};
    Import();
    if (HasFatalFailure()) return {};
    EXPECT_TRUE(PlaneCovers(kDragX0, kDragX1, kDragY)) << "the plane does not cover the drag: " << Log();
    // The pen is chosen from the start, so its button looks the same after the click: the
    // button's tooltip, which the program shows once the pointer has rested there, says that it
    // has taken the pointer and the click before it.
    EXPECT_TRUE(ClickChanges(kStdPenX, kStdPenY, kPenTooltip, "the standard pen's button taking the click"));
    Frame before = Still();
    EXPECT_FALSE(before.empty()) << "the view never came to rest before the stroke";
    return before;
}

TEST_F(PaintRoad, ThePenPaintsAPlaneAndTheSavedSceneOpenedAgainShowsThePaint) {
    const std::vector<unsigned long> before = ReadyToPaint();
    if (HasFailure()) return;
    Drag(kDragX0, kDragX1, kDragY, 6);
    ASSERT_TRUE(Eventually([&] { return PenColoured(Still()) > 0.9; }, 20, "the pen colour along the drag"))
        << "the drag did not paint the pen colour along it: " << PenColoured(Still());
    const std::vector<unsigned long> painted = Still();
    ASSERT_FALSE(painted.empty()) << "the painted view never came to rest";
    EXPECT_LT(FarPainted(before, painted), 10) << "the paint reaches far from the drag";

    // Saved with Ctrl+S, cleared, opened again from the recent files: the same paint.
    ASSERT_TRUE(Retried([&] { Chord({XK_Control_L}, XK_s); }, [&] { return DialogShows(); }, 3, 10, "the save dialog"))
        << "Ctrl+S opened no dialog";
    ASSERT_TRUE(Eventually([&] { return DialogReady(); }, 20, "the save dialog focused and drawn"));
    TypePath("paint.hrb");
    ASSERT_TRUE(Eventually([&] { return fs::exists(User() / "UserData" / "paint.hrb") && !DialogShows(); }, 20,
                           "paint.hrb written and the save dialog closed"))
        << Log();
    ASSERT_TRUE(Retried(
        [&] {
            if (ClickChanges(kFileX, kFileY, kFileMenu, "the File menu open")) Click(kClearX, kClearY);
        },
        [&] {
            const unsigned long p = Pixel(kDragX0, kDragY);
            return Near(p, BackgroundAt(kDragY, kWindowH)) || FloorGridOver(p, BackgroundAt(kDragY, kWindowH));
        },
        3, 10, "the plane cleared"))
        << "File, CLEARSCENE left the plane";
    ASSERT_TRUE(Retried(
        [&] {
            if (!ClickChanges(kFileX, kFileY, kFileMenu, "the File menu open")) return;
            const std::vector<unsigned long> closed = Area(kRecentMenu.X, kRecentMenu.Y, kRecentMenu.W, kRecentMenu.H);
            Pointer(kRecentX, kRecentY);
            if (!Eventually([&] { return Area(kRecentMenu.X, kRecentMenu.Y, kRecentMenu.W, kRecentMenu.H) != closed; }, 10,
                            "the recent files open"))
                return;
            for (int x = kRecentX; x <= kRecentFileX; x += 10) Pointer(x, kRecentY);
            Click(kRecentFileX, kRecentY);
        },
        [&] { return PenColoured(Still()) > 0.9; }, 3, 20, "the saved scene shown with its paint"))
        << "the saved scene did not open with its paint: " << Log();
    const std::vector<unsigned long> opened = Still();
    ASSERT_FALSE(opened.empty()) << "the opened scene's view never came to rest";
    EXPECT_LT(Differ(painted, opened), 50) << "the opened scene looks otherwise than the saved one";
}

TEST_F(PaintRoad, CtrlZGivesTheFrameBeforeTheStrokeBack) {
    const std::vector<unsigned long> before = ReadyToPaint();
    if (HasFailure()) return;
    Drag(kDragX0, kDragX1, kDragY, 6);
    ASSERT_TRUE(Eventually([&] { return PenColoured(Still()) > 0.9; }, 20, "the pen colour along the drag"));
    // The stroke's undo steps: at most two.
    const int steps = UndoBackTo(before, 2);
    EXPECT_GT(steps, 0) << Differ(before, Still()) << " pixels differ from the frame before the stroke";
}

}  // namespace
