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
        int pen = 0, all = 0;
        for (int x = kDragX0 + 6; x <= kDragX1 - 6; x += 2) {
            pen += PenGreen(view[size_t(kDragY - kViewY) * kViewW + size_t(x - kViewX)]) ? 1 : 0;
            ++all;
        }
        return double(pen) / all;
    }
    // Pixels of the view farther than 20 pixels from the drag that took the pen's green between
    // two frames (the floor grid lies in the plane's own depth, so its pixels may flicker).
    static int FarPainted(const Frame& a, const Frame& b) {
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
    Click(kStdPenX, kStdPenY);
    return Still();
}

TEST_F(PaintRoad, ThePenPaintsAPlaneAndTheSavedSceneOpenedAgainShowsThePaint) {
    const std::vector<unsigned long> before = ReadyToPaint();
    if (HasFailure()) return;
    Drag(kDragX0, kDragX1, kDragY, 6);
    ASSERT_TRUE(Eventually([&] { return PenColoured(Still()) > 0.9; }, 20))
        << "the drag did not paint the pen colour along it: " << PenColoured(Still());
    const std::vector<unsigned long> painted = Still();
    EXPECT_LT(FarPainted(before, painted), 10) << "the paint reaches far from the drag";

    // Saved with Ctrl+S, cleared, opened again from the recent files: the same paint.
    Sleep(1000);
    ASSERT_TRUE(Retried([&] { Chord({XK_Control_L}, XK_s); }, [&] { return DialogShows(); })) << "Ctrl+S opened no dialog";
    Sleep(500);
    TypePath("paint.hrb");
    ASSERT_TRUE(Eventually([&] { return fs::exists(User() / "UserData" / "paint.hrb") && !DialogShows(); }, 20))
        << Log();
    Sleep(1000);
    ASSERT_TRUE(Retried(
        [&] {
            Click(kFileX, kFileY);
            Sleep(700);
            Click(kClearX, kClearY);
        },
        [&] {
            const unsigned long p = Pixel(kDragX0, kDragY);
            return Near(p, BackgroundAt(kDragY, kWindowH)) || FloorGridOver(p, BackgroundAt(kDragY, kWindowH));
        }))
        << "File, CLEARSCENE left the plane";
    Sleep(1000);
    ASSERT_TRUE(Retried(
        [&] {
            Click(kFileX, kFileY);
            Sleep(700);
            Pointer(kRecentX, kRecentY);
            Sleep(1000);
            for (int x = kRecentX; x <= kRecentFileX; x += 10) Pointer(x, kRecentY);
            Click(kRecentFileX, kRecentY);
        },
        [&] { return PenColoured(Still()) > 0.9; }, 3, 20))
        << "the saved scene did not open with its paint: " << Log();
    EXPECT_LT(Differ(painted, Still()), 50) << "the opened scene looks otherwise than the saved one";
}

TEST_F(PaintRoad, CtrlZGivesTheFrameBeforeTheStrokeBack) {
    const std::vector<unsigned long> before = ReadyToPaint();
    if (HasFailure()) return;
    Drag(kDragX0, kDragX1, kDragY, 6);
    ASSERT_TRUE(Eventually([&] { return PenColoured(Still()) > 0.9; }, 20));
    // The stroke's undo steps: at most two.
    const int steps = UndoBackTo(before, 2);
    EXPECT_GT(steps, 0) << Differ(before, Still()) << " pixels differ from the frame before the stroke";
}

}  // namespace
