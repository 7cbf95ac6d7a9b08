// The main window of the built program as its users start it, on a display of its own at
// 1280 x 1024, with an empty user folder that holds seven solid-colour voxel thumbnails: the
// welcome window shows them side by side, centred, tinted until the pointer passes over one; the
// top bar fills the first 48 rows and the left tools panel the left edge beside the view; the
// Backspace key over the smooth-stroke switch of the toolset row removes that command's hotkey
// from the hotkeys file at once, and End over it opens the hotkey prompt. Input goes through the
// X test extension.
#include "tests/framework/platform/TestDisplay.h"
#include "tests/support/FramePixels.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TextFiles.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include "tests/support/ProgramWindow.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kScreenW = 1280, kScreenH = 1024;
// The top bar: the menu row, then the toolset row, 48 rows in all; the page strip under it ends
// 18 rows lower, where the left tools panel begins.
constexpr int kMenuRow = 24, kTopBar = 48, kPanelTop = kTopBar + 18;
// The menu row is as wide as its menus: at least this wide with the English titles of an empty
// scene ("File" to "Help").
constexpr int kMenus = 320;
// The welcome window, 777 wide, centred on the screen; its thumbnail row starts 4 pixels in and is
// 768 pixels long, seven thumbnails at these offsets.
constexpr int kWindowX = 251, kRowX = kWindowX + 4, kRow = 768;
constexpr int kThumbX[7] = {0, 109, 219, 329, 438, 548, 658};
// Thumbnails are drawn tinted with 0xC0 per channel while the pointer is elsewhere.
constexpr unsigned kTint = 0xC0;

// Seven colours far from the background and from each other.
constexpr unsigned long kColours[7] = {0xE03030, 0x30E030, 0x3030E0, 0xE0E030, 0xE030E0, 0x30E0E0, 0xF0A040};

unsigned long Tinted(unsigned long colour) {
    unsigned long out = 0;
    for (int shift = 0; shift < 24; shift += 8) out |= (((colour >> shift) & 0xFF) * kTint / 255) << shift;
    return out;
}

// A 16 x 16 uncompressed 32-bit image of one colour, in the form the shipped textures have.
std::string SolidDds(unsigned long rgb) {
    auto u32 = [](std::string& s, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    std::string s = "DDS ";
    const std::uint32_t head[7] = {124, 0x100F, 16, 16, 64, 0, 1};
    for (std::uint32_t v : head) u32(s, v);
    s.append(44, '\0');
    const std::uint32_t format[8] = {32, 0x41, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000};
    for (std::uint32_t v : format) u32(s, v);
    const std::uint32_t caps[5] = {0x1000, 0, 0, 0, 0};
    for (std::uint32_t v : caps) u32(s, v);
    for (int i = 0; i < 256; ++i) u32(s, 0xFF000000u | static_cast<std::uint32_t>(rgb));
    return s;
}

class MainWindowEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(access(MORVANE_BINARY, X_OK), 0) << "build the program first: " << MORVANE_BINARY;
        if (m_Server.Name().empty()) GTEST_SKIP() << "no virtual display";
        m_Display = XOpenDisplay(m_Server.Name().c_str());
        if (m_Display == nullptr) GTEST_SKIP() << "display cannot be opened";
        const fs::path thumbs = User() / "Textures" / "VoxThumbs";
        fs::create_directories(thumbs);
        fs::create_directories(Work());
        for (int k = 0; k < 7; ++k)
            std::ofstream(thumbs / ("thumb" + std::to_string(k) + ".dds"), std::ios::binary) << SolidDds(kColours[k]);
    }
    void TearDown() override {
        if (m_Pid > 0) {
            kill(m_Pid, SIGKILL);
            waitpid(m_Pid, nullptr, 0);
        }
        if (m_Display) XCloseDisplay(m_Display);
    }

    fs::path Home() const { return fs::path(m_Root.Path()) / "home"; }
    fs::path Work() const { return fs::path(m_Root.Path()) / "work"; }
    fs::path User() const { return Home() / "MorvaneV3"; }

    // Starts the program and gives its window the whole screen, as a window manager maximising it
    // would (the test display has none); the program rebuilds its interface for the new size.
    Window Start() {
        m_Pid = fork();
        if (m_Pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (chdir(Work().c_str()) != 0) _exit(126);
            setenv("HOME", Home().c_str(), 1);
            unsetenv("MORV_FILES_PATH");
            setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
            setenv("DISPLAY", m_Server.Name().c_str(), 1);
            execl(MORVANE_BINARY, MORVANE_BINARY, static_cast<char*>(nullptr));
            _exit(127);
        }
        const Window window = FindWindow();
        if (window == 0) return 0;
        XMoveResizeWindow(m_Display, window, 0, 0, kScreenW, kScreenH);
        XSetInputFocus(m_Display, window, RevertToParent, CurrentTime);
        XFlush(m_Display);
        return window;
    }

    Window FindWindow() { return morv_test::FindTitledWindow(m_Display, "Morvane", 30); }

    // One row of the window's pixels (0xRRGGBB); empty when it cannot be read.
    std::vector<unsigned long> Row(Window window, int y) {
        std::vector<unsigned long> row;
        XImage* image = XGetImage(m_Display, window, 0, y, kScreenW, 1, AllPlanes, ZPixmap);
        if (image == nullptr) return row;
        for (int x = 0; x < kScreenW; ++x) row.push_back(XGetPixel(image, x, 0) & 0xFFFFFF);
        XDestroyImage(image);
        return row;
    }

    // The first row (from the top) where the tinted first thumbnail shows at its place; -1 when it
    // does not show within 30 s.
    int WaitForThumbnailRow(Window window) {
        const auto end = Clock::now() + std::chrono::seconds(30);
        do {
            for (int y = 0; y < kScreenH; y += 2) {
                const std::vector<unsigned long> row = Row(window, y);
                if (row.size() == size_t(kScreenW) && Near(row[kRowX + 50], Tinted(kColours[0]))) {
                    while (y > 0 && Near(Row(window, y - 1)[kRowX + 50], Tinted(kColours[0]))) --y;
                    return y;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        } while (Clock::now() < end);
        return -1;
    }

    // Waits up to `seconds` for `done`.
    static bool WaitFor(const std::function<bool()>& done, int seconds = 20) {
        const auto end = Clock::now() + std::chrono::seconds(seconds);
        do {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (Clock::now() < end);
        return false;
    }

    void MovePointer(int x, int y) {
        XTestFakeMotionEvent(m_Display, -1, x, y, CurrentTime);
        XFlush(m_Display);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    void Tap(Window window, KeySym key) {
        XSetInputFocus(m_Display, window, RevertToParent, CurrentTime);
        XFlush(m_Display);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        XTestFakeKeyEvent(m_Display, XKeysymToKeycode(m_Display, key), True, CurrentTime);
        XFlush(m_Display);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        XTestFakeKeyEvent(m_Display, XKeysymToKeycode(m_Display, key), False, CurrentTime);
        XFlush(m_Display);
    }
    std::string Hotkeys() const { return morv_test::ReadTextFile((User() / "Options_Hotkeys.xml").string()); }

    TestDisplay m_Server;
    TempFolder m_Root{"morv_mainwindow_e2e"};
    Display* m_Display = nullptr;
    pid_t m_Pid = -1;
};

TEST_F(MainWindowEndToEnd, TheWelcomeWindowShowsTheThumbnailsCentredAndLightsTheOneUnderThePointer) {
    const Window window = Start();
    ASSERT_NE(window, 0u) << "no window titled Morvane";
    const int y = WaitForThumbnailRow(window);
    ASSERT_GE(y, 0) << "the welcome window's first thumbnail does not show at x " << kRowX;
    const int middle = y + 109 / 2;
    std::vector<unsigned long> row = Row(window, middle);
    ASSERT_EQ(row.size(), size_t(kScreenW));
    // Each thumbnail starts at its place in the row, and the row ends 768 pixels after it began.
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        const int x = kRowX + kThumbX[k];
        EXPECT_TRUE(Near(row[size_t(x)], Tinted(kColours[k]))) << std::hex << row[size_t(x)];
        EXPECT_FALSE(Near(row[size_t(x - 1)], Tinted(kColours[k]))) << "starts at " << std::dec << x;
    }
    EXPECT_TRUE(Near(row[kRowX + kRow - 1], Tinted(kColours[6])));
    EXPECT_FALSE(Near(row[kRowX + kRow], Tinted(kColours[6])));

    // Under the pointer the first thumbnail shows its own colour; the second stays tinted.
    MovePointer(kRowX + 50, middle);
    EXPECT_TRUE(WaitFor([&] { return Near(Row(window, middle)[kRowX + 10], kColours[0]); }))
        << std::hex << Row(window, middle)[kRowX + 10];
    EXPECT_TRUE(Near(Row(window, middle)[size_t(kRowX + kThumbX[1] + 10)], Tinted(kColours[1])));
    // Away from it, the tint comes back.
    MovePointer(kRowX + kThumbX[3] + 50, middle);
    EXPECT_TRUE(WaitFor([&] { return Near(Row(window, middle)[kRowX + 10], Tinted(kColours[0])); }));
}

// The smooth-stroke switch is the first control of the toolset row (rows 24-47), 4 pixels in: its
// command carries the default hotkey Alt+S, which Backspace over it removes and saves at once.
TEST_F(MainWindowEndToEnd, BackspaceOverTheSmoothStrokeSwitchRemovesItsHotkeyFromTheFile) {
    const Window window = Start();
    ASSERT_NE(window, 0u) << "no window titled Morvane";
    ASSERT_GE(WaitForThumbnailRow(window), 0) << "the interface was not rebuilt for the full screen";
    // The rebuild for the new size writes the options with the toolset's default hotkey.
    ASSERT_TRUE(WaitFor([&] { return Hotkeys().find("SMOOTH_STROKE") != std::string::npos; })) << Hotkeys();
    ASSERT_NE(Hotkeys().find("UNDO"), std::string::npos);
    MovePointer(7, 36);
    Tap(window, XK_BackSpace);
    EXPECT_TRUE(WaitFor([&] { return Hotkeys().find("SMOOTH_STROKE") == std::string::npos; })) << Hotkeys();
    EXPECT_NE(Hotkeys().find("UNDO"), std::string::npos) << "only the command under the pointer loses its key";
}

// The top bar: the menu row (rows 0-23, as wide as its menus) is drawn from the left edge, the
// toolset row under it (rows 24-47) holds its controls, and the frame around the view starts at
// row 47 across the whole width.
TEST_F(MainWindowEndToEnd, TheTopBarSpansTheFirst48Rows) {
    const Window window = Start();
    ASSERT_NE(window, 0u) << "no window titled Morvane";
    ASSERT_GE(WaitForThumbnailRow(window), 0) << "the interface was not rebuilt for the full screen";
    for (int y = 0; y < kMenuRow; ++y) {
        const std::vector<unsigned long> row = Row(window, y);
        ASSERT_EQ(row.size(), size_t(kScreenW));
        const auto end = row.begin() + kMenus;
        const unsigned long back = BackgroundAt(y, kScreenH);
        const auto bare = std::find_if(row.begin(), end, [&](unsigned long p) { return Near(p, back); });
        EXPECT_EQ(bare, end) << "menu row " << y << " shows the background at x " << (bare - row.begin());
    }
    int controlRows = 0;
    for (int y = kMenuRow; y < kTopBar - 1; ++y) {
        const std::vector<unsigned long> row = Row(window, y);
        const unsigned long back = BackgroundAt(y, kScreenH);
        if (std::any_of(row.begin(), row.end(), [&](unsigned long p) { return !Near(p, back); })) ++controlRows;
    }
    EXPECT_GT(controlRows, 8) << "the toolset row shows no controls";
    const std::vector<unsigned long> edge = Row(window, kTopBar - 1);
    const unsigned long back = BackgroundAt(kTopBar - 1, kScreenH);
    EXPECT_TRUE(std::none_of(edge.begin(), edge.end(), [&](unsigned long p) { return Near(p, back); }));
}

// The left tools panel stands at the left edge under the page strip, one or two icon columns
// wide (32 + 2 x 3 or 2 x 32 pixels); right of it the view shows the background.
TEST_F(MainWindowEndToEnd, TheLeftToolsPanelFillsTheLeftEdgeBesideTheView) {
    const Window window = Start();
    ASSERT_NE(window, 0u) << "no window titled Morvane";
    ASSERT_GE(WaitForThumbnailRow(window), 0) << "the interface was not rebuilt for the full screen";
    // The panel settles once the dock under it has its full size; until then a frame may show it
    // being rebuilt. `Check` describes what is wrong with the current frame, empty when nothing.
    const auto check = [&]() -> std::string {
        const std::vector<unsigned long> probe = Row(window, kPanelTop + 40);
        if (probe.size() != size_t(kScreenW)) return "unreadable";
        const unsigned long probeBack = BackgroundAt(kPanelTop + 40, kScreenH);
        const int width = int(std::find_if(probe.begin(), probe.end(), [&](unsigned long p) { return Near(p, probeBack); }) -
                              probe.begin());
        if (width != 38 && width != 64) return "left panel width " + std::to_string(width);
        for (int y = kPanelTop + 4; y < 1000; y += 7) {
            const std::vector<unsigned long> row = Row(window, y);
            if (row.size() != size_t(kScreenW)) return "unreadable";
            const unsigned long back = BackgroundAt(y, kScreenH);
            for (int x = 0; x < width; ++x)
                if (Near(row[size_t(x)], back)) return "background in the panel at " + std::to_string(x) + ", " + std::to_string(y);
            // The view beside it, left of the welcome window.
            if (!Near(row[size_t(width)], back) || !Near(row[size_t(kWindowX - 20)], back))
                return "no view beside the panel at row " + std::to_string(y);
        }
        return "";
    };
    std::string problem;
    EXPECT_TRUE(WaitFor([&] { return (problem = check()).empty(); })) << problem;
}

// End over a control that carries a command opens the prompt for its new hotkey over the control.
TEST_F(MainWindowEndToEnd, EndOverTheSmoothStrokeSwitchOpensTheHotkeyPromptOverIt) {
    const Window window = Start();
    ASSERT_NE(window, 0u) << "no window titled Morvane";
    ASSERT_GE(WaitForThumbnailRow(window), 0) << "the interface was not rebuilt for the full screen";
    MovePointer(7, 36);
    // Before: the switch, then the bare toolset row, once the frame under the pointer is drawn.
    std::vector<unsigned long> before;
    ASSERT_TRUE(WaitFor([&] {
        before = Row(window, 36);
        return before.size() == size_t(kScreenW) && Near(before[2], kUnpainted);
    })) << std::hex << (before.size() > 2 ? before[2] : 0);
    Tap(window, XK_End);
    // The prompt is a panel from the switch's left edge, far wider than the switch.
    EXPECT_TRUE(WaitFor([&] {
        const std::vector<unsigned long> row = Row(window, 36);
        return row.size() == size_t(kScreenW) && !Near(row[8], kUnpainted) && !Near(row[30], kUnpainted) &&
               row[30] != before[30];
    })) << std::hex << Row(window, 36)[30];
}

} // namespace
