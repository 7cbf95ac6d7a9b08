// The fill tool in the built program as its users start it, on a display of its own with an
// empty home, driven only by input through the X test extension: File, Import, OPENOBJ imports
// a plane, a click on the fill tool's button in the left tools panel chooses it, one click on
// the plane turns the whole plane (on and off the click's line) to the pen colour in the frame.
#include "tests/support/FramePixels.h"

#include <gtest/gtest.h>

// The X headers last: their macros would clash with the names above.
#include "tests/app/ProgramChild.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The File menu of the 800 x 600 window: its title, its "Import" line and the OPENOBJ line of the
// submenu beside it.
constexpr int kFileX = 15, kFileY = 12, kImportX = 34, kImportY = 143, kOpenObjX = 260, kOpenObjY = 172;
constexpr int kWindowH = 600;
// A point of the view that the import question's box covers, the box's body colour and its
// buttons' row above its bottom edge, OK at a quarter of its width.
constexpr int kBoxProbeX = 400, kBoxProbeY = 250;
constexpr unsigned long kBoxBody = 0x595959;
constexpr int kButtonsDY = 13;
// The fill tool's button: the fifteenth of the left panel's two columns of 32-pixel buttons
// (the standard pen's is the first, at 16, 182).
constexpr int kFillX = 16, kFillY = 182 + 7 * 32;
// Where the plane is clicked, and the line across it whose pixels are read.
constexpr int kClickX = 350, kClickY = 360;
constexpr int kLineX0 = 270, kLineX1 = 430;
constexpr int kViewX = 70, kViewY = 70, kViewW = 720, kViewH = 490;
constexpr int kRestX = 740, kRestY = 520;

// A plane of 2 x 2 quads facing the camera.
const char* kPlane =
    "v 0 -1 -1\nv 0 0 -1\nv 0 1 -1\nv 0 -1 0\nv 0 0 0\nv 0 1 0\nv 0 -1 1\nv 0 0 1\nv 0 1 1\n"
    "vt 0 0\nvt 0.5 0\nvt 1 0\nvt 0 0.5\nvt 0.5 0.5\nvt 1 0.5\nvt 0 1\nvt 0.5 1\nvt 1 1\n"
    "f 1/1 2/2 5/5 4/4\nf 2/2 3/3 6/6 5/5\nf 4/4 5/5 8/8 7/7\nf 5/5 6/6 9/9 8/8\n";

class FillRoad : public ::testing::Test, protected ProgramChild {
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
    std::string Model() const { return (Work() / "plane.obj").string(); }
    std::string Log() const {
        std::ifstream in(Home() / "MorvaneV3" / "Log.txt");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // The program started, the plane imported with the question's OK, and the fill tool chosen.
    void ReadyToFill() {
        ASSERT_NE(StartIn(Work().string(), Home().string()), 0u) << "no window titled Morvane";
        ASSERT_TRUE(Eventually([&] { return Near(Pixel(kBoxProbeX, kBoxProbeY), BackgroundAt(kBoxProbeY, kWindowH)); }, 30))
            << "the view does not show";
        Sleep(1000);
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
        ASSERT_TRUE(Eventually([&] { return !Near(Pixel(kLineX0, kClickY), BackgroundAt(kClickY, kWindowH)) && !Near(Pixel(kLineX1, kClickY), BackgroundAt(kClickY, kWindowH)); }, 30))
            << "the plane does not cover the line: " << Log();
        Click(kFillX, kFillY);
        Sleep(700);
    }

    // The frame with the pointer resting over the background, away from the plane.
    std::vector<unsigned long> Still() {
        Pointer(kRestX, kRestY);
        Sleep(700);
        return Area(kViewX, kViewY, kViewW, kViewH);
    }
    // The share of the line's pixels that show the pen's green: green well above red and blue,
    // which the grey plane is not.
    static double PenColoured(const std::vector<unsigned long>& view) {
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
};

TEST_F(FillRoad, AClickFillsTheWholePlaneWithThePenColour) {
    ReadyToFill();
    if (HasFatalFailure()) return;
    const std::vector<unsigned long> before = Still();
    ASSERT_LT(PenColoured(before), 0.1) << "the plane shows the pen colour before the fill";
    bool filled = false;
    for (int attempt = 0; attempt < 3 && !filled; ++attempt) {
        Click(kClickX, kClickY);
        filled = Eventually([&] { return PenColoured(Still()) > 0.9; }, 15);
    }
    EXPECT_TRUE(filled) << "the click did not fill the plane: " << PenColoured(Still());
}

}  // namespace
