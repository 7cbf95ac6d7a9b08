/// The built program as a child process of a test, on a display of the test's own: started in a
/// work folder with a home folder of its own on Mesa's software renderer, its window found by its
/// title and driven through the X test extension (ProgramDriver), closed as a window manager
/// closes it, and killed when the object ends (and with the test, should the test die).
/// Include it after gtest and the project's headers: the X headers' macros clash with their names.
#pragma once

#include "tests/framework/platform/TestDisplay.h"
#include "tests/support/FramePixels.h"
#include "tests/support/TempFolder.h"

#include "tests/app/ProgramDriver.h"
#include "tests/support/ProgramWindow.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

class ProgramChild : public morv_test::ProgramDriver {
public:
    static constexpr int kScreenW = 1280, kScreenH = 1024;
    using Frame = std::vector<unsigned long>;
    /// The program started: the built one, unless a test names a copy of it.
    std::string Program = MORVANE_BINARY;

    ProgramChild() { Dpy = m_Server.Name().empty() ? nullptr : XOpenDisplay(m_Server.Name().c_str()); }
    ~ProgramChild() {
        Stop();
        if (Dpy) XCloseDisplay(Dpy);
    }
    ProgramChild(const ProgramChild&) = delete;
    ProgramChild& operator=(const ProgramChild&) = delete;

    /// False when there is no display to start the program on.
    bool Usable() const { return Dpy != nullptr; }
    /// The scratch folder of the object, removed with it.
    std::string Folder() const { return m_Root.Path(); }

    /// Starts the program with these arguments in a fresh work folder of the scratch folder, with
    /// `home` or else a fresh home folder there too (ending an earlier start), its window given
    /// the whole screen; 0 when no window shows.
    Window Start(const std::vector<std::string>& args = {}, const std::string& home = {}) {
        const std::string n = std::to_string(m_Runs++);
        if (StartIn(Folder() + "/work" + n, home.empty() ? Folder() + "/home" + n : home, args) == 0) return 0;
        FillScreen();
        return Win;
    }
    /// Starts the program in `work` with `home` (both made when missing), ending an earlier start,
    /// and focuses its window, as large as the program opens it; 0 when no window shows in 30 s.
    Window StartIn(const std::string& work, const std::string& home, const std::vector<std::string>& args = {}) {
        Stop();
        if (!Usable()) return 0;
        std::filesystem::create_directories(work);
        std::filesystem::create_directories(home);
        m_Home = home;
        m_Pid = fork();
        if (m_Pid < 0) return 0;
        if (m_Pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (chdir(work.c_str()) != 0) _exit(126);
            setenv("HOME", home.c_str(), 1);
            unsetenv("MORV_FILES_PATH");
            setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
            setenv("DISPLAY", m_Server.Name().c_str(), 1);
            std::vector<char*> argv{const_cast<char*>(Program.c_str())};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(Program.c_str(), argv.data());
            _exit(127);
        }
        Win = morv_test::FindTitledWindow(Dpy, "Morvane", 30 * kWaitScale);
        if (Win == 0) return 0;
        XSetInputFocus(Dpy, Win, RevertToParent, CurrentTime);
        XFlush(Dpy);
        return Win;
    }
    /// Gives the window the whole screen (there is no window manager to place it).
    void FillScreen() {
        if (Win == 0) return;
        XMoveResizeWindow(Dpy, Win, 0, 0, kScreenW, kScreenH);
        XFlush(Dpy);
    }
    /// Asks the window to close as a window manager does; the exit status, -1 when the program did
    /// not end within 30 s, 1000 + the signal when a signal ended it.
    int Close() {
        if (m_Pid <= 0 || Win == 0) return -1;
        XEvent close{};
        close.xclient.type = ClientMessage;
        close.xclient.window = Win;
        close.xclient.message_type = XInternAtom(Dpy, "WM_PROTOCOLS", False);
        close.xclient.format = 32;
        close.xclient.data.l[0] = long(XInternAtom(Dpy, "WM_DELETE_WINDOW", False));
        close.xclient.data.l[1] = CurrentTime;
        XSendEvent(Dpy, Win, False, NoEventMask, &close);
        XFlush(Dpy);
        int status = 0;
        if (!Eventually([&] { return waitpid(m_Pid, &status, WNOHANG) == m_Pid; }, 30, "the program's exit")) return -1;
        m_Pid = -1;
        Win = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
    }
    /// Kills the program, if it runs.
    void Stop() {
        if (m_Pid <= 0) return;
        kill(m_Pid, SIGKILL);
        waitpid(m_Pid, nullptr, 0);
        m_Pid = -1;
        Win = 0;
    }

    /// The whole screen's worth of the window's pixels (0xRRGGBB) in rows from the top; empty when
    /// they cannot be read.
    Frame Pixels() { return Win ? Area(0, 0, kScreenW, kScreenH) : Frame{}; }
    /// The pixels of the rectangle that pass the test.
    static int Count(const Frame& p, int x0, int y0, int x1, int y1, const std::function<bool(unsigned long)>& test) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(p[size_t(y) * kScreenW + size_t(x)]) ? 1 : 0;
        return n;
    }
    /// Reads frames until `done` holds for one (up to 40 s); the last frame read.
    Frame WaitForFrame(const std::function<bool(const Frame&)>& done, const std::string& what = "the frame awaited") {
        Frame p;
        Eventually(
            [&] {
                p = Pixels();
                return p.size() == size_t(kScreenW) * kScreenH && done(p);
            },
            40, what);
        return p;
    }

    /// A patch of a frame: its top-left corner and its pixels, row by row.
    struct Patch {
        int X, Y, W, H;
        Frame Pixels;
        static Patch Of(const Frame& f, int x, int y, int w, int h) {
            Patch b{x, y, w, h, {}};
            for (int r = y; r < y + h; ++r)
                for (int c = x; c < x + w; ++c) b.Pixels.push_back(f[size_t(r) * kScreenW + size_t(c)]);
            return b;
        }
        /// The share of its pixels that the frame shows with their corner at (x, y).
        double MatchAt(const Frame& f, int x, int y) const {
            int same = 0;
            for (int r = 0; r < H; ++r)
                for (int c = 0; c < W; ++c)
                    same += f[size_t(y + r) * kScreenW + size_t(x + c)] == Pixels[size_t(r * W + c)];
            return double(same) / double(W * H);
        }
    };

    /// The menu row of the top bar; the File menu's title comes first, at its left end.
    static constexpr int kMenuRow = 24;
    static constexpr int kFileTitleW = 40;
    /// The font colour of the titles: white.
    static bool TextColoured(unsigned long p) {
        return ((p >> 16) & 0xFF) >= 0xE0 && ((p >> 8) & 0xFF) >= 0xE0 && (p & 0xFF) >= 0xE0;
    }
    /// The frame once the File title shows and the start has settled (the window drawn and
    /// drawing nothing new); empty when it did not settle.
    Frame SettledFrame() {
        WaitForFrame([](const Frame& p) { return Count(p, 0, 0, kFileTitleW, kMenuRow, TextColoured) > 0; },
                     "the File menu's title");
        return Steady({0, 0, kScreenW, kScreenH}, "the started program's window at rest");
    }

    /// In the window as the program opens it (800 x 600): File, Import, OPENOBJ, `model` typed
    /// into the open dialog, and the import question awaited (its box covers the view's middle,
    /// at `kQuestionProbeX`, `kQuestionProbeY`, in `kQuestionBody`) and drawn. Empty when the
    /// question shows, else what did not come.
    static constexpr int kQuestionProbeX = 400, kQuestionProbeY = 250;
    static constexpr unsigned long kQuestionBody = 0x595959;
    std::string AskImportQuestion(const std::string& model) {
        // The File menu drops below its title, the Import line's submenu opens beside it.
        const Rect fileMenu{5, 30, 100, 100}, importMenu{220, 160, 80, 24};
        bool opened = false;
        for (int attempt = 0; attempt < 3 && !opened; ++attempt) {
            if (!ClickChanges(15, 12, fileMenu, "the File menu open")) continue;
            if (!ClickChanges(34, 143, importMenu, "the Import submenu open")) continue;
            Click(260, 172);
            // The toolkit's dialog can take many seconds to open on a busy machine, and trying the
            // menus again while it opens sends clicks under it: the wait is long.
            opened = Eventually([&] { return DialogShows(); }, 30, "the open dialog");
        }
        if (!opened) return "File, Import, OPENOBJ opened no dialog";
        if (!Eventually([&] { return DialogReady(); }, 20, "the open dialog focused and drawn"))
            return "the dialog did not take the focus";
        TypePath(m_Home.empty() ? model : FromHome(model, m_Home));
        if (!Eventually([&] { return !DialogShows(); }, 30, "the open dialog closed")) return "the dialog did not close";
        // The menu stays open under the pointer until the pointer leaves it.
        Pointer(700, 550);
        if (!Eventually([&] { return Near(Pixel(kQuestionProbeX, kQuestionProbeY), kQuestionBody); }, 30,
                        "the import question"))
            return "no question after the dialog";
        if (Steady({200, 100, 400, 400}, "the import question drawn").empty()) return "the question was never drawn whole";
        return "";
    }

private:
    TestDisplay m_Server{TestDisplay::Own{}};
    TempFolder m_Root{"morv_program_child"};
    pid_t m_Pid = -1;
    int m_Runs = 0;
    std::string m_Home;
};
