// The paint road in the built program as its users start it, on a display of its own with an
// empty home, driven only by input through the X test extension: File, Import, OPENOBJ imports
// a plane, a click on the standard pen's button in the left tools panel chooses it, a left drag
// across the plane paints the pen colour along the drag in the frame, Ctrl+Z gives the frame
// before the stroke back, and the painted scene saved with Ctrl+S, cleared and opened again from
// the recent files shows the same paint.
#include "tests/support/FramePixels.h"

#include <gtest/gtest.h>

// The X headers last: their macros would clash with the names above.
#include "tests/app/ProgramChild.h"

#include <algorithm>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The File menu of the 800 x 600 window: its title, its "Import" line and the OPENOBJ line of the
// submenu beside it; CLEARSCENE its first line, RecentFiles its third.
constexpr int kFileX = 15, kFileY = 12, kImportX = 34, kImportY = 143, kOpenObjX = 260, kOpenObjY = 172;
constexpr int kClearX = 185, kClearY = 38, kRecentX = 40, kRecentY = 86;
// The first line of the recent files, which open to the right of their line.
constexpr int kRecentFileX = 195;
// The window is 800 x 600 without a window manager.
constexpr int kWindowH = 600;
// A point of the view that the import question's box covers, and the box's body colour; its
// buttons' row above its bottom edge, OK at a quarter of its width.
constexpr int kBoxProbeX = 400, kBoxProbeY = 250;
constexpr unsigned long kBoxBody = 0x595959;
constexpr int kButtonsDY = 13;
// The standard pen's button, first in the left tools panel; the drag across the plane.
constexpr int kStdPenX = 16, kStdPenY = 182;
constexpr int kDragX0 = 260, kDragX1 = 440, kDragY = 360;
// The part of the view compared between frames (the plane and the background around it, below
// the toolset row and above the hint bar), and where the pointer rests while a frame is read.
constexpr int kViewX = 70, kViewY = 70, kViewW = 720, kViewH = 490;
constexpr int kRestX = 740, kRestY = 520;

// A plane of 2 x 2 quads facing the camera.
const char* kPlane =
    "v 0 -1 -1\nv 0 0 -1\nv 0 1 -1\nv 0 -1 0\nv 0 0 0\nv 0 1 0\nv 0 -1 1\nv 0 0 1\nv 0 1 1\n"
    "vt 0 0\nvt 0.5 0\nvt 1 0\nvt 0 0.5\nvt 0.5 0.5\nvt 1 0.5\nvt 0 1\nvt 0.5 1\nvt 1 1\n"
    "f 1/1 2/2 5/5 4/4\nf 2/2 3/3 6/6 5/5\nf 4/4 5/5 8/8 7/7\nf 5/5 6/6 9/9 8/8\n";

class PaintRoad : public ::testing::Test, protected ProgramChild {
protected:
    void SetUp() override {
        ASSERT_EQ(access(MORVANE_BINARY, X_OK), 0) << "build the program first: " << MORVANE_BINARY;
        if (!Usable()) GTEST_SKIP() << "no virtual display";
        fs::create_directories(Home() / ".local" / "share");
        fs::create_directories(Work());
        std::ofstream(Model()) << kPlane;
    }

    fs::path Home() const { return fs::path(Folder()) / "home"; }
    fs::path Work() const { return fs::path(Folder()) / "work"; }
    fs::path User() const { return Home() / "MorvaneV3"; }
    std::string Model() const { return (Work() / "plane.obj").string(); }
    std::string Log() const {
        std::ifstream in(User() / "Log.txt");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    void Start() {
        ASSERT_NE(StartIn(Work().string(), Home().string()), 0u) << "no window titled Morvane";
        ASSERT_TRUE(Eventually([&] { return Near(Pixel(kBoxProbeX, kBoxProbeY), BackgroundAt(kBoxProbeY, kWindowH)); }, 30))
            << "the view does not show";
        Sleep(1000);
    }
    // File, Import, OPENOBJ, the plane's path typed into the open dialog, OK in the question.
    void Import() {
        bool opened = false;
        for (int attempt = 0; attempt < 3 && !opened; ++attempt) {
            Click(kFileX, kFileY);
            Sleep(700);
            Click(kImportX, kImportY);
            Sleep(700);
            Click(kOpenObjX, kOpenObjY);
            opened = Eventually([&] { return DialogShows(); }, 10);
        }
        ASSERT_TRUE(opened) << "File, Import, OPENOBJ opened no dialog";
        Sleep(700);
        TypePath(Model());
        ASSERT_TRUE(Eventually([&] { return !DialogShows(); }, 10)) << "the dialog did not close";
        Pointer(700, 550);
        ASSERT_TRUE(Eventually([&] { return Near(Pixel(kBoxProbeX, kBoxProbeY), kBoxBody); }, 30))
            << "no question after the dialog: " << Log();
        Sleep(500);
        int bottom = kBoxProbeY, left = kBoxProbeX, right = kBoxProbeX;
        while (bottom < 599 && !Near(Pixel(kBoxProbeX, bottom), BackgroundAt(bottom, kWindowH))) ++bottom;
        while (left > 0 && !Near(Pixel(left, bottom - 5), BackgroundAt(bottom - 5, kWindowH))) --left;
        while (right < 799 && !Near(Pixel(right, bottom - 5), BackgroundAt(bottom - 5, kWindowH))) ++right;
        Click(left + (right - left) / 4, bottom - kButtonsDY);
        ASSERT_TRUE(Eventually([&] { return !Near(Pixel(kBoxProbeX, kBoxProbeY), kBoxBody); }, 30));
        Sleep(2000);
    }

    // The frame with the pointer resting over the background, away from the plane and the
    // panels (the pen's cursor follows the pointer over the plane).
    std::vector<unsigned long> Still() {
        Pointer(kRestX, kRestY);
        Sleep(700);
        return Area(kViewX, kViewY, kViewW, kViewH);
    }
    // The share of the drag's pixels (from a pen radius after its start to one before its end)
    // that show the pen's green: green well above red and blue, which the grey plane is not.
    static double PenColoured(const std::vector<unsigned long>& view) {
        int pen = 0, all = 0;
        for (int x = kDragX0 + 6; x <= kDragX1 - 6; x += 2) {
            const unsigned long p = view[size_t(kDragY - kViewY) * kViewW + size_t(x - kViewX)];
            const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
            pen += g > r + 40 && g > b + 40 ? 1 : 0;
            ++all;
        }
        return double(pen) / all;
    }
    // Pixels that differ between two frames of the view: everywhere, or only those farther than
    // 20 pixels from the drag.
    static int Changed(const std::vector<unsigned long>& a, const std::vector<unsigned long>& b, bool everywhere) {
        int n = 0;
        for (int y = 0; y < kViewH; ++y)
            for (int x = 0; x < kViewW; ++x) {
                const int sx = x + kViewX, sy = y + kViewY;
                const bool near = sy > kDragY - 20 && sy < kDragY + 20 && sx > kDragX0 - 20 && sx < kDragX1 + 20;
                if (!everywhere && near) continue;
                const size_t i = size_t(y) * kViewW + size_t(x);
                n += Near(a[i], b[i]) ? 0 : 1;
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
    EXPECT_TRUE(Eventually([&] { return !Near(Pixel(kDragX0, kDragY), BackgroundAt(kDragY, kWindowH)) && !Near(Pixel(kDragX1, kDragY), BackgroundAt(kDragY, kWindowH)); }, 30))
        << "the plane does not cover the drag: " << Log();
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
    EXPECT_LT(Changed(before, painted, false), 10) << "the paint reaches far from the drag";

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
        [&] { return Near(Pixel(kDragX0, kDragY), BackgroundAt(kDragY, kWindowH)); }))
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
    EXPECT_LT(Changed(painted, Still(), true), 50) << "the opened scene looks otherwise than the saved one";
}

TEST_F(PaintRoad, CtrlZGivesTheFrameBeforeTheStrokeBack) {
    const std::vector<unsigned long> before = ReadyToPaint();
    if (HasFailure()) return;
    Drag(kDragX0, kDragX1, kDragY, 6);
    ASSERT_TRUE(Eventually([&] { return PenColoured(Still()) > 0.9; }, 20));
    // The stroke's undo steps: at most two. A press that a busy program took no step for leaves
    // the frame as it was and is sent again without counting as a step.
    std::vector<unsigned long> shown = Still();
    bool undone = false;
    int steps = 0;
    for (int press = 0; press < 6 && steps < 2 && !undone; ++press) {
        Chord({XK_Control_L}, XK_z);
        const bool stepped = Eventually(
            [&] {
                std::vector<unsigned long> now = Still();
                if (Changed(shown, now, true) == 0) return false;
                shown = std::move(now);
                return true;
            },
            5);
        if (!stepped) continue;
        ++steps;
        undone = Eventually([&] { return Changed(before, Still(), true) == 0; }, 5);
    }
    EXPECT_TRUE(undone) << Changed(before, Still(), true) << " pixels differ from the frame before the stroke after "
                        << steps << " undo steps";
}

}  // namespace
