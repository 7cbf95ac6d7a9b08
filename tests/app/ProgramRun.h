// The built program started as its users start it, on a display of the test's own, its window
// given the whole 1280 x 1024 screen and read back through Xlib; a home and work folder of its
// own for every start. Include it after gtest and the project's headers: the X headers' macros
// clash with their names.
#pragma once

#include "tests/framework/platform/TestDisplay.h"
#include "tests/support/TempFolder.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include "tests/support/ProgramWindow.h"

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

class ProgramRun {
public:
    static constexpr int kScreenW = 1280, kScreenH = 1024;
    using Frame = std::vector<unsigned long>;

    ProgramRun() { m_Display = m_Server.Name().empty() ? nullptr : XOpenDisplay(m_Server.Name().c_str()); }
    ~ProgramRun() {
        Stop();
        if (m_Display) XCloseDisplay(m_Display);
    }
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    /// False when there is no display to start the program on.
    bool Usable() const { return m_Display != nullptr; }
    /// The scratch folder of the run, removed with it.
    std::string Folder() const { return m_Root.Path(); }

    /// Starts the program with these arguments (ending an earlier start); 0 when no window shows.
    Window Start(const std::vector<std::string>& args) {
        Stop();
        namespace fs = std::filesystem;
        const fs::path home = fs::path(m_Root.Path()) / ("home" + std::to_string(m_Runs)),
                       work = fs::path(m_Root.Path()) / ("work" + std::to_string(m_Runs));
        ++m_Runs;
        fs::create_directories(home);
        fs::create_directories(work);
        m_Pid = fork();
        if (m_Pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (chdir(work.c_str()) != 0) _exit(126);
            setenv("HOME", home.c_str(), 1);
            unsetenv("MORV_FILES_PATH");
            setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
            setenv("DISPLAY", m_Server.Name().c_str(), 1);
            std::vector<char*> argv{const_cast<char*>(MORVANE_BINARY)};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(MORVANE_BINARY, argv.data());
            _exit(127);
        }
        m_Window = morv_test::FindTitledWindow(m_Display, "Morvane", 30);
        if (m_Window == 0) return 0;
        XMoveResizeWindow(m_Display, m_Window, 0, 0, kScreenW, kScreenH);
        XFlush(m_Display);
        return m_Window;
    }
    void Stop() {
        if (m_Pid <= 0) return;
        kill(m_Pid, SIGKILL);
        waitpid(m_Pid, nullptr, 0);
        m_Pid = -1;
        m_Window = 0;
    }

    /// The window's pixels (0xRRGGBB) in rows from the top; empty when they cannot be read.
    Frame Pixels() {
        Frame out;
        XImage* image = m_Window ? XGetImage(m_Display, m_Window, 0, 0, kScreenW, kScreenH, AllPlanes, ZPixmap) : nullptr;
        if (image == nullptr) return out;
        for (int y = 0; y < kScreenH; ++y)
            for (int x = 0; x < kScreenW; ++x) out.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
        XDestroyImage(image);
        return out;
    }
    /// Gives the window the input focus and presses and releases the key there.
    void PressKey(KeySym key) {
        if (m_Window == 0) return;
        XSetInputFocus(m_Display, m_Window, RevertToParent, CurrentTime);
        const KeyCode code = XKeysymToKeycode(m_Display, key);
        XTestFakeKeyEvent(m_Display, code, True, CurrentTime);
        XTestFakeKeyEvent(m_Display, code, False, CurrentTime);
        XFlush(m_Display);
    }
    /// The pixels of the rectangle that pass the test.
    static int Count(const Frame& p, int x0, int y0, int x1, int y1, const std::function<bool(unsigned long)>& test) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(p[size_t(y) * kScreenW + size_t(x)]) ? 1 : 0;
        return n;
    }
    /// Reads frames until `done` holds for one (up to 40 s); the last frame read.
    Frame WaitForFrame(const std::function<bool(const Frame&)>& done) {
        Frame p;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(40);
        do {
            p = Pixels();
            if (p.size() == size_t(kScreenW) * kScreenH && done(p)) return p;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        } while (std::chrono::steady_clock::now() < end);
        return p;
    }

    /// The menu row of the top bar; the File menu's title comes first, at its left end.
    static constexpr int kMenuRow = 24;
    static constexpr int kFileTitleW = 40;
    /// The font colour of the titles: white.
    static bool TextColoured(unsigned long p) {
        return ((p >> 16) & 0xFF) >= 0xE0 && ((p >> 8) & 0xFF) >= 0xE0 && (p & 0xFF) >= 0xE0;
    }
    /// The frame once the File title shows, and two seconds later, when the start has settled.
    Frame SettledFrame() {
        WaitForFrame([](const Frame& p) { return Count(p, 0, 0, kFileTitleW, kMenuRow, TextColoured) > 0; });
        std::this_thread::sleep_for(std::chrono::seconds(2));
        return Pixels();
    }

private:
    TestDisplay m_Server;
    TempFolder m_Root{"morv_program_run"};
    Display* m_Display = nullptr;
    Window m_Window = 0;
    pid_t m_Pid = -1;
    int m_Runs = 0;
};
