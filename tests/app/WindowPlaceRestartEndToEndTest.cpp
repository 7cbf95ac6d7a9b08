// A window dragged by its header comes back where it was dropped when the program, closed through
// its window, is started again with the same home folder: the built program as its users start
// it, on a display of the test's own, driven by the X test extension and read back through Xlib.
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

// The X headers last: their macros would clash with the names above.
#include "tests/framework/platform/TestDisplay.h"
#include "tests/support/ProgramWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Frame = std::vector<unsigned long>;

constexpr int kScreenW = 1280, kScreenH = 1024;

class WindowPlaceRestart : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(access(MORVANE_BINARY, X_OK), 0) << "build the program first: " << MORVANE_BINARY;
        if (m_Server.Name().empty()) GTEST_SKIP() << "no virtual display";
        m_Display = XOpenDisplay(m_Server.Name().c_str());
        if (m_Display == nullptr) GTEST_SKIP() << "display cannot be opened";
        fs::create_directories(Home());
    }
    void TearDown() override {
        if (m_Pid > 0) {
            kill(m_Pid, SIGKILL);
            waitpid(m_Pid, nullptr, 0);
        }
        if (m_Display) XCloseDisplay(m_Display);
    }

    fs::path Home() const { return fs::path(m_Root.Path()) / "home"; }

    // Starts the program in a work folder of its own with the one home folder; 0 when no window shows.
    Window Start() {
        const fs::path work = fs::path(m_Root.Path()) / ("work" + std::to_string(m_Runs++));
        fs::create_directories(work);
        m_Pid = fork();
        if (m_Pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (chdir(work.c_str()) != 0) _exit(126);
            setenv("HOME", Home().c_str(), 1);
            unsetenv("MORV_FILES_PATH");
            setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
            setenv("DISPLAY", m_Server.Name().c_str(), 1);
            execl(MORVANE_BINARY, MORVANE_BINARY, static_cast<char*>(nullptr));
            _exit(127);
        }
        m_Window = morv_test::FindTitledWindow(m_Display, "Morvane", 30);
        if (m_Window == 0) return 0;
        XMoveResizeWindow(m_Display, m_Window, 0, 0, kScreenW, kScreenH);
        XSetInputFocus(m_Display, m_Window, RevertToParent, CurrentTime);
        XFlush(m_Display);
        return m_Window;
    }
    // Asks the window to close as a window manager does; the exit status, -1 when it did not end
    // within 30 s, 1000 + the signal when a signal ended it.
    int Close() {
        XEvent close{};
        close.xclient.type = ClientMessage;
        close.xclient.window = m_Window;
        close.xclient.message_type = XInternAtom(m_Display, "WM_PROTOCOLS", False);
        close.xclient.format = 32;
        close.xclient.data.l[0] = long(XInternAtom(m_Display, "WM_DELETE_WINDOW", False));
        close.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_Display, m_Window, False, NoEventMask, &close);
        XFlush(m_Display);
        int status = 0;
        if (!WaitFor([&] { return waitpid(m_Pid, &status, WNOHANG) == m_Pid; }, 30)) return -1;
        m_Pid = -1;
        m_Window = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
    }

    Frame Pixels() {
        Frame out;
        XImage* image = m_Window ? XGetImage(m_Display, m_Window, 0, 0, kScreenW, kScreenH, AllPlanes, ZPixmap) : nullptr;
        if (image == nullptr) return out;
        for (int y = 0; y < kScreenH; ++y)
            for (int x = 0; x < kScreenW; ++x) out.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
        XDestroyImage(image);
        return out;
    }

    static bool WaitFor(const std::function<bool()>& done, int seconds = 20) {
        const auto end = Clock::now() + std::chrono::seconds(seconds);
        do {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (Clock::now() < end);
        return false;
    }
    static void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    void MovePointer(int x, int y) {
        XTestFakeMotionEvent(m_Display, -1, x, y, CurrentTime);
        XFlush(m_Display);
        Pause(200);
    }
    void Button(bool press) {
        XTestFakeButtonEvent(m_Display, 1, press ? True : False, CurrentTime);
        XFlush(m_Display);
        Pause(200);
    }
    void Click(int x, int y) {
        MovePointer(x, y);
        Button(true);
        Button(false);
        Pause(500);
    }
    // Drags with the left button held, in steps, as a hand does.
    void Drag(int x0, int y0, int x1, int y1) {
        MovePointer(x0, y0);
        Button(true);
        for (int i = 1; i <= 10; ++i) MovePointer(x0 + (x1 - x0) * i / 10, y0 + (y1 - y0) * i / 10);
        Button(false);
        Pause(500);
    }

    TestDisplay m_Server;
    TempFolder m_Root{"morv_window_place"};
    Display* m_Display = nullptr;
    Window m_Window = 0;
    pid_t m_Pid = -1;
    int m_Runs = 0;
};

// A block of a frame: its top-left corner and its pixels, row by row.
struct Block {
    int X, Y, W, H;
    std::vector<unsigned long> Pixels;
    static Block Of(const Frame& f, int x, int y, int w, int h) {
        Block b{x, y, w, h, {}};
        for (int r = y; r < y + h; ++r)
            for (int c = x; c < x + w; ++c) b.Pixels.push_back(f[size_t(r) * kScreenW + size_t(c)]);
        return b;
    }
    // The share of its pixels that the frame shows with their corner at (x, y).
    double MatchAt(const Frame& f, int x, int y) const {
        int same = 0;
        for (int r = 0; r < H; ++r)
            for (int c = 0; c < W; ++c) same += f[size_t(y + r) * kScreenW + size_t(x + c)] == Pixels[size_t(r * W + c)];
        return double(same) / double(W * H);
    }
};

// The render room's page tab, and where its parameter window opens: at the left edge, under the
// page strip, its header (the band from which it is dragged) on top.
constexpr int kRenderTabX = 150, kPageTabY = 57;
constexpr int kHeaderX = 100, kHeaderY = 75;
constexpr int kDx = 500, kDy = 177;
// Somewhere over the view, away from the windows, so that no hint shows over them.
constexpr int kAsideX = 1100, kAsideY = 900;

TEST_F(WindowPlaceRestart, ADraggedWindowComesBackWhereItWasDropped) {
    ASSERT_NE(Start(), 0u) << "no window titled Morvane";
    Pause(6000);
    const Frame start = Pixels();
    ASSERT_EQ(start.size(), size_t(kScreenW) * kScreenH);
    // The render room opens its parameter window; it stays when the pointer leaves it.
    Click(kRenderTabX, kPageTabY);
    MovePointer(kAsideX, kAsideY);
    Pause(1500);
    const Frame opened = Pixels();
    const Block window = Block::Of(opened, 0, 70, 200, 160);
    ASSERT_LT(window.MatchAt(start, 0, 70), 0.5) << "no window opened in the render room";

    Drag(kHeaderX, kHeaderY, kHeaderX + kDx, kHeaderY + kDy);
    MovePointer(kAsideX, kAsideY);
    Pause(1500);
    const Frame dropped = Pixels();
    EXPECT_GT(window.MatchAt(dropped, kDx, 70 + kDy), 0.9) << "the window did not follow the drag";
    EXPECT_LT(window.MatchAt(dropped, 0, 70), 0.5) << "the window is still where it opened";

    EXPECT_EQ(Close(), 0) << "the program did not end cleanly";
    ASSERT_NE(Start(), 0u) << "no window titled Morvane the second time";
    Pause(6000);
    Click(kRenderTabX, kPageTabY);
    MovePointer(kAsideX, kAsideY);
    Pause(1500);
    const Frame again = Pixels();
    ASSERT_EQ(again.size(), size_t(kScreenW) * kScreenH);
    EXPECT_GT(window.MatchAt(again, kDx, 70 + kDy), 0.9) << "the window is not back where it was dropped";
    EXPECT_LT(window.MatchAt(again, 0, 70), 0.5) << "the window opened where it first opened";
}

} // namespace
