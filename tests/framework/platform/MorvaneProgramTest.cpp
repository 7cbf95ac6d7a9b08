// The built program on the test display: its window opens and shows rendered frames, closing it
// ends the process normally, a crash signal is logged and ends it with 255, and a renderer that
// cannot start makes it fail.
#include "TestDisplay.h"

#include "tests/support/EffectWait.h"
#include "tests/support/FramePixels.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include "tests/app/ProgramDriver.h"
#include "tests/support/ProgramWindow.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

class Program : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(access(MORVANE_BINARY, X_OK), 0) << "build the program first: " << MORVANE_BINARY;
        if (m_Server.Name().empty()) GTEST_SKIP() << "no virtual display";
        m_Display = XOpenDisplay(m_Server.Name().c_str());
        if (m_Display == nullptr) GTEST_SKIP() << "display cannot be opened";
        const std::string pattern = MakeTempFolder("morv-program-");
        ASSERT_FALSE(pattern.empty());
        m_Folder = pattern;
    }
    void TearDown() override {
        if (m_Pid > 0) {
            kill(m_Pid, SIGKILL);
            waitpid(m_Pid, nullptr, 0);
        }
        if (m_Display) XCloseDisplay(m_Display);
        if (!m_Folder.empty()) std::filesystem::remove_all(m_Folder);
    }

    // Starts the program with its user folder in the scratch folder and extra environment.
    void Start(std::initializer_list<const char*> environment = {}) {
        const std::string folder = m_Folder + "/";
        m_Pid = fork();
        if (m_Pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            setenv("MORV_FILES_PATH", folder.c_str(), 1);
            // The exchange folder lives under the home folder: keep it in the scratch folder.
            setenv("HOME", folder.c_str(), 1);
            setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
            setenv("DISPLAY", m_Server.Name().c_str(), 1);
            for (const char* entry : environment) putenv(const_cast<char*>(entry));
            execl(MORVANE_BINARY, MORVANE_BINARY, static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    // The exit status once the program ends within `seconds` (of the plain build), else -1;
    // 1000 + signal when killed. With no seconds, whether it has ended already.
    int WaitExit(int seconds) {
        int status = 0;
        const auto ended = [&] { return waitpid(m_Pid, &status, WNOHANG) == m_Pid; };
        if (!ended() && (seconds == 0 || !Await(ended, "the program's exit", seconds))) return -1;
        m_Pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
    }
    static bool Await(const std::function<bool()>& done, const std::string& what, int seconds) {
        return testsupport::WaitForEffect(what, done, [] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); },
                                          testsupport::ScaledSeconds(seconds * 1000));
    }

    // The program's mapped top-level window, found by the start of its title (the frame step
    // adds the build and the scene name); 0 when it does not show up within `seconds` of the plain build.
    Window FindWindow(int seconds, const char* title = "Morvane") {
        return morv_test::FindTitledWindow(m_Display, title, seconds * MORV_TEST_WAIT_SCALE);
    }

    // The colour (0xRRGGBB) of a pixel of the window as the screen shows it.
    unsigned long Pixel(Window window, int x, int y) {
        XImage* image = XGetImage(m_Display, window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr) return 0xFFFFFFFF;
        const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
        XDestroyImage(image);
        return pixel;
    }

    // Waits until the window shows a rendered frame: some point of a 7 x 7 grid over the window
    // takes the background colour (the interface and the floor grid cover others). `centre` gets
    // the centre's colour.
    bool WaitForFrames(Window window, unsigned long* centre) {
        XWindowAttributes attributes;
        XGetWindowAttributes(m_Display, window, &attributes);
        const auto background = [&] {
            *centre = Pixel(window, attributes.width / 2, attributes.height / 2);
            for (int i = 1; i < 8; ++i)
                for (int j = 1; j < 8; ++j)
                    if (Near(Pixel(window, attributes.width * i / 8, attributes.height * j / 8),
                             BackgroundAt(attributes.height * j / 8, attributes.height)))
                        return true;
            return false;
        };
        return Await(background, "a rendered frame showing the view's background", 20);
    }

    std::string Log() {
        std::ifstream file(m_Folder + "/Log.txt");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    TestDisplay m_Server{TestDisplay::Own{}};
    std::string m_Folder;
    Display* m_Display = nullptr;
    pid_t m_Pid = -1;
};

TEST_F(Program, OpensItsWindowAndPresentsFrames) {
    Start();
    const Window window = FindWindow(20);
    ASSERT_NE(window, 0u) << "no window titled Morvane";
    XWindowAttributes attributes;
    XGetWindowAttributes(m_Display, window, &attributes);
    EXPECT_GE(attributes.width, 800);
    EXPECT_GE(attributes.height, 600);
    unsigned long centre = 0;
    EXPECT_TRUE(WaitForFrames(window, &centre)) << std::hex << centre;
    // The view paints its background where no panel covers it: below the top bar and the page
    // strip, right of the left tools panel, left of the tool column, off the centre lines.
    const int y = attributes.height * 7 / 8 + 3;
    EXPECT_TRUE(Near(Pixel(window, attributes.width * 3 / 8 + 3, y), BackgroundAt(y, attributes.height)));
    // The top bar is drawn over it.
    EXPECT_FALSE(Near(Pixel(window, 1, 1), BackgroundAt(1, attributes.height)));
    EXPECT_EQ(WaitExit(0), -1) << "the program ended by itself";
}

TEST_F(Program, ClosingTheWindowEndsTheProcessNormally) {
    Start();
    const Window window = FindWindow(20);
    ASSERT_NE(window, 0u);
    unsigned long centre = 0;
    ASSERT_TRUE(WaitForFrames(window, &centre));
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_Display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_Display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_Display, window, False, NoEventMask, &event);
    XFlush(m_Display);
    EXPECT_EQ(WaitExit(20), 0);
}

TEST_F(Program, CrashSignalIsLoggedAndEndsWith255) {
    Start();
    const Window window = FindWindow(20);
    ASSERT_NE(window, 0u);
    unsigned long centre = 0;
    ASSERT_TRUE(WaitForFrames(window, &centre));
    kill(m_Pid, SIGSEGV);
    EXPECT_EQ(WaitExit(20), 255);
    EXPECT_NE(Log().find("Crash occured. Trying to save object..."), std::string::npos) << Log();
}

TEST_F(Program, RendererThatCannotStartFailsTheStart) {
    Start({"MESA_EXTENSION_OVERRIDE=-GL_ARB_vertex_buffer_object"});
    // The error opens the log window, which waits for a button: the keyboard leaves the log
    // text (Control with Tab), passes "Copy" and presses "Exit", whose answer ends the start.
    const Window box = FindWindow(30, "Frame  Error");
    ASSERT_NE(box, 0u);
    // The keys go to the box once it is drawn, its buttons and the focus in place.
    morv_test::ProgramDriver hand;
    hand.Dpy = m_Display;
    hand.Win = box;
    XWindowAttributes attributes{};
    ASSERT_TRUE(XGetWindowAttributes(m_Display, box, &attributes));
    ASSERT_FALSE(hand.Steady({0, 0, attributes.width, attributes.height}, "the log window drawn").empty());
    XSetInputFocus(m_Display, box, RevertToParent, CurrentTime);
    hand.Key(XK_Control_L, true);
    hand.Key(XK_Tab, true);
    hand.Key(XK_Tab, false);
    hand.Key(XK_Control_L, false);
    hand.Key(XK_Tab, true);
    hand.Key(XK_Tab, false);
    hand.Key(XK_Return, true);
    hand.Key(XK_Return, false);
    EXPECT_EQ(WaitExit(30), 1);
}

} // namespace
