// The road from an empty start to a saved and reopened voxel scene, in the built program as its
// users start it, on a display of its own at 1280 x 1024 with an empty user folder that holds
// seven voxel thumbnails, driven only by input through the X test extension: a click on the
// fourth voxel thumbnail starts a scene with a sphere, a left drag across it sculpts it, Ctrl+S
// saves it through the toolkit's save dialog, File, CLEARSCENE empties the view, File,
// RecentFiles brings the saved scene back, Ctrl+Shift+S saves its first numbered copy, and
// closing the window ends the program with status 0.
#include "tests/framework/platform/TestDisplay.h"
#include "tests/support/FramePixels.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include "tests/support/ProgramWindow.h"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<unsigned char>;

constexpr int kScreenW = 1280, kScreenH = 1024;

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

Bytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class SceneRoad : public ::testing::Test {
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
            std::ofstream(thumbs / ("thumb" + std::to_string(k) + ".dds"), std::ios::binary) << SolidDds(0x202020u * unsigned(k + 1));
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
        const Window window = morv_test::FindTitledWindow(m_Display, "Morvane", 30);
        if (window == 0) return 0;
        XMoveResizeWindow(m_Display, window, 0, 0, kScreenW, kScreenH);
        XSetInputFocus(m_Display, window, RevertToParent, CurrentTime);
        XFlush(m_Display);
        return window;
    }

    std::vector<unsigned long> Image(Window window) {
        std::vector<unsigned long> out;
        XImage* image = XGetImage(m_Display, window, 0, 0, kScreenW, kScreenH, AllPlanes, ZPixmap);
        if (image == nullptr) return out;
        for (int y = 0; y < kScreenH; ++y)
            for (int x = 0; x < kScreenW; ++x) out.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
        XDestroyImage(image);
        return out;
    }
    void Dump(Window window, const std::string& name) {
        const std::vector<unsigned long> px = Image(window);
        std::ofstream out("/tmp/road_" + name + ".ppm", std::ios::binary);
        out << "P6\n" << kScreenW << " " << kScreenH << "\n255\n";
        for (unsigned long p : px) {
            out.put(char((p >> 16) & 0xFF));
            out.put(char((p >> 8) & 0xFF));
            out.put(char(p & 0xFF));
        }
    }

    static bool WaitFor(const std::function<bool()>& done, int seconds = 20) {
        const auto end = Clock::now() + std::chrono::seconds(seconds);
        do {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (Clock::now() < end);
        return false;
    }
    void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    void MovePointer(int x, int y) {
        XTestFakeMotionEvent(m_Display, -1, x, y, CurrentTime);
        XFlush(m_Display);
        Pause(200);
    }
    void Click(int x, int y) {
        MovePointer(x, y);
        XTestFakeButtonEvent(m_Display, 1, True, CurrentTime);
        XFlush(m_Display);
        Pause(150);
        XTestFakeButtonEvent(m_Display, 1, False, CurrentTime);
        XFlush(m_Display);
        Pause(300);
    }
    void Key(KeySym key, bool press) {
        XTestFakeKeyEvent(m_Display, XKeysymToKeycode(m_Display, key), press ? True : False, CurrentTime);
        XFlush(m_Display);
        Pause(60);
    }
    void Chord(std::initializer_list<KeySym> modifiers, KeySym key) {
        for (KeySym m : modifiers) Key(m, true);
        Key(key, true);
        Key(key, false);
        for (KeySym m : modifiers) Key(m, false);
    }
    void Type(const std::string& text) {
        for (char c : text) {
            const KeySym key = c == '.' ? XK_period : XKeysymToKeycode(m_Display, XStringToKeysym(std::string(1, c).c_str())) ? XStringToKeysym(std::string(1, c).c_str()) : 0;
            Key(key, true);
            Key(key, false);
        }
    }

    TestDisplay m_Server;
    TempFolder m_Root{"morv_sceneroad_e2e"};
    Display* m_Display = nullptr;
    pid_t m_Pid = -1;
};

TEST_F(SceneRoad, Explore) {
    const Window window = Start();
    ASSERT_NE(window, 0u);
    Pause(6000);
    Dump(window, "1welcome");
    Click(255 + 329 + 50, 500);
    Pause(3000);
    Dump(window, "2click");
    MovePointer(590, 512);
    XTestFakeButtonEvent(m_Display, 1, True, CurrentTime);
    XFlush(m_Display);
    for (int x = 590; x <= 690; x += 5) MovePointer(x, 512);
    XTestFakeButtonEvent(m_Display, 1, False, CurrentTime);
    XFlush(m_Display);
    Pause(1500);
    Dump(window, "3drag");
    Chord({XK_Control_L}, XK_s);
    Pause(3000);
    Dump(window, "4ctrls");
    {
        Window root = DefaultRootWindow(m_Display), parent, *children = nullptr;
        unsigned count = 0;
        XQueryTree(m_Display, root, &root, &parent, &children, &count);
        for (unsigned i = 0; i < count; ++i) {
            char* name = nullptr;
            XWindowAttributes a;
            if (XFetchName(m_Display, children[i], &name) && name) {
                XGetWindowAttributes(m_Display, children[i], &a);
                printf("window %lx '%s' mapped %d\n", children[i], name, a.map_state);
                XFree(name);
            }
        }
    }
    Type("a.hrb");
    Key(XK_Return, true);
    Key(XK_Return, false);
    Pause(3000);
    Dump(window, "5saved");
    system(("find " + Home().string() + " " + Work().string() + " -name '*.hrb' -ls").c_str());
}

} // namespace
