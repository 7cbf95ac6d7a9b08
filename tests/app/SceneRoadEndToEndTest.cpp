// The road from an empty start to a saved and reopened voxel scene, in the built program as its
// users start it, on a display of its own at 1280 x 1024 with an empty user folder that holds
// seven voxel thumbnails, driven only by input through the X test extension: a click on the
// fourth voxel thumbnail starts a scene with a sphere, a left drag across it sculpts it, Ctrl+S
// saves it through the toolkit's save dialog, File, CLEARSCENE empties the view, File,
// RecentFiles, a.hrb brings the saved scene back and Ctrl+Shift+S saves its first numbered copy.
#include "tests/framework/platform/TestDisplay.h"
#include "tests/support/FramePixels.h"
#include "tests/support/TempFolder.h"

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
// The welcome window's thumbnail row, 109-pixel thumbnails from x 255, and the middle of its
// first row of thumbnails; they show tinted (0xC0 of 0x80) until the pointer is over one.
constexpr int kThumbsX = 255, kThumbW = 109, kThumbsY = 500;
constexpr unsigned long kThumbTint = 0x606060;
// The middle of the view, where the sphere at the origin shows.
constexpr int kViewX = 640, kViewY = 512;
// The File menu: its title and its first line, CLEARSCENE.
constexpr int kFileTitleX = 15, kFileTitleY = 12, kMenuLineX = 185, kFirstLineY = 38;
// A point on the File menu's third line, RecentFiles, low enough to lie also on the first line
// of the recent files that open beside it.
constexpr int kRecentX = 40, kRecentY = 86;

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

// The blocks of a scene file after its first one: four-character tag, then the payload.
struct Block {
    std::string Tag;
    Bytes Payload;
};
std::vector<Block> Blocks(const Bytes& file) {
    std::vector<Block> out;
    size_t at = 8;
    while (at + 8 <= file.size()) {
        const size_t size = size_t(file[at + 4]) | size_t(file[at + 5]) << 8 | size_t(file[at + 6]) << 16 |
                            size_t(file[at + 7]) << 24;
        if (size > file.size() - at - 8) break;
        out.push_back({std::string{char(file[at + 3]), char(file[at + 2]), char(file[at + 1]), char(file[at])},
                       Bytes(file.begin() + long(at + 8), file.begin() + long(at + 8 + size))});
        at += 8 + size;
    }
    return out;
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
            std::ofstream(thumbs / ("thumb" + std::to_string(k) + ".dds"), std::ios::binary) << SolidDds(k == 3 ? 0x808080u : 0x202020u * unsigned(k + 1));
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

    static bool WaitFor(const std::function<bool()>& done, int seconds = 20) {
        const auto end = Clock::now() + std::chrono::seconds(seconds);
        do {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (Clock::now() < end);
        return false;
    }
    // Runs `action` until `done` holds, waiting `seconds` after each run, at most `tries` times:
    // a busy test machine may let the program miss an input that comes too early.
    static bool Retried(const std::function<void()>& action, const std::function<bool()>& done, int tries = 3,
                        int seconds = 10) {
        for (int i = 0; i < tries; ++i) {
            action();
            if (WaitFor(done, seconds)) return true;
        }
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
        Pause(150);
    }
    void Click(int x, int y) {
        MovePointer(x, y);
        Button(true);
        Button(false);
        Pause(300);
    }
    void Key(KeySym key, bool press) {
        XTestFakeKeyEvent(m_Display, XKeysymToKeycode(m_Display, key), press ? True : False, CurrentTime);
        XFlush(m_Display);
        Pause(60);
    }
    // The keys of `text` (letters, digits and points), then Enter.
    void TypeLine(const std::string& text) {
        for (char c : text) {
            const KeySym key = c == '.' ? XK_period : XStringToKeysym(std::string(1, c).c_str());
            Key(key, true);
            Key(key, false);
        }
        Key(XK_Return, true);
        Key(XK_Return, false);
    }
    // The chord with the window focused; the focus goes back to it after a dialog.
    void Chord(Window window, std::initializer_list<KeySym> modifiers, KeySym key) {
        XSetInputFocus(m_Display, window, RevertToParent, CurrentTime);
        XFlush(m_Display);
        Pause(300);
        for (KeySym m : modifiers) Key(m, true);
        Key(key, true);
        Key(key, false);
        for (KeySym m : modifiers) Key(m, false);
    }
    // A viewable top-level window other than the program's main one (the toolkit's dialog).
    Window OtherWindow(Window main) {
        Window root = DefaultRootWindow(m_Display), parent, *children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (XQueryTree(m_Display, root, &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count && found == 0; ++i) {
                XWindowAttributes attributes;
                if (children[i] != main && XGetWindowAttributes(m_Display, children[i], &attributes) &&
                    attributes.map_state == IsViewable && attributes.width > 100)
                    found = children[i];
            }
            if (children) XFree(children);
        }
        return found;
    }

    // The pixels of a rectangle of the window (0xRRGGBB), row by row; empty when unreadable.
    std::vector<unsigned long> Area(Window window, int x, int y, int w, int h) {
        std::vector<unsigned long> out;
        XImage* image = XGetImage(m_Display, window, x, y, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
        if (image == nullptr) return out;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) out.push_back(XGetPixel(image, i, j) & 0xFFFFFF);
        XDestroyImage(image);
        return out;
    }
    // How many pixels of the view's middle (a 240-pixel square around its centre) are not the
    // background: the sphere of radius 40 fills a disc there.
    int SpherePixels(Window window) {
        const std::vector<unsigned long> area = Area(window, kViewX - 120, kViewY - 120, 240, 240);
        int n = 0;
        for (size_t k = 0; k < area.size(); ++k) {
            const int y = kViewY - 120 + int(k / 240);
            n += !Near(area[k], BackgroundAt(y, kScreenH)) && !Grey(area[k]) ? 1 : 0;
        }
        return n;
    }
    // The frame and grid lines of the view are grey; the sphere is shaded green.
    static bool Grey(unsigned long p) {
        const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
        return std::abs(r - g) < 12 && std::abs(g - b) < 12;
    }
    // The right edge of the open File menu: along the top of its RecentFiles line, the first
    // pixel right of the left panel that shows the view's background.
    int MenuRightEdge(Window window) {
        const std::vector<unsigned long> row = Area(window, 0, kRecentY - 10, 600, 1);
        for (int x = 100; x < int(row.size()); ++x)
            if (Near(row[size_t(x)], BackgroundAt(kRecentY - 10, kScreenH))) return x;
        return 100;
    }
    // Waits for the welcome window, then starts the sphere scene with its fourth thumbnail.
    void StartSphereScene(Window window) {
        ASSERT_TRUE(WaitFor([&] { return Near(Area(window, kThumbsX + 3 * kThumbW + 50, kThumbsY, 1, 1)[0], kThumbTint); }, 30))
            << "the welcome window's thumbnails do not show";
        EXPECT_EQ(SpherePixels(window), 0);
        Pause(500);
        ASSERT_TRUE(Retried([&] { Click(kThumbsX + 3 * kThumbW + 50, kThumbsY); }, [&] { return SpherePixels(window) > 3000; }))
            << SpherePixels(window);
    }
    // Ctrl+S on a scene never saved asks for its name in the toolkit's save dialog, which opens in
    // the user's data folder: the typed name and Enter write the file there.
    void SaveWithCtrlS(Window window, const std::string& name) {
        Pause(1000);
        ASSERT_TRUE(Retried([&] { Chord(window, {XK_Control_L}, XK_s); }, [&] { return OtherWindow(window) != 0; }))
            << "Ctrl+S opened no dialog";
        Pause(500);
        TypeLine(name);
        ASSERT_TRUE(WaitFor([&] { return fs::exists(User() / "UserData" / name) && OtherWindow(window) == 0; })) << Log();
        Pause(500);
    }
    std::string Log() const {
        std::ifstream in(User() / "Log.txt");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    TestDisplay m_Server;
    TempFolder m_Root{"morv_sceneroad_e2e"};
    Display* m_Display = nullptr;
    pid_t m_Pid = -1;
};

// The welcome window's row of voxel thumbnails: the fourth (code 203) starts the sphere scene.
// The File menu opens under its title at the top left, CLEARSCENE its first line.
TEST_F(SceneRoad, ASculptedVoxelSceneIsSavedClearedOpenedAgainAndSavedUnderItsNextNumber) {
    const Window window = Start();
    ASSERT_NE(window, 0u) << "no window titled Morvane";
    StartSphereScene(window);
    if (HasFatalFailure()) return;
    // A drag across the sphere's left half sculpts it: the pixels along the drag change.
    const std::vector<unsigned long> before = Area(window, kViewX - 80, kViewY - 10, 160, 20);
    MovePointer(kViewX - 50, kViewY);
    Button(true);
    for (int x = kViewX - 50; x <= kViewX + 50; x += 5) MovePointer(x, kViewY);
    Button(false);
    EXPECT_TRUE(WaitFor([&] { return Area(window, kViewX - 80, kViewY - 10, 160, 20) != before; }))
        << "the drag left the sphere's outline as it was";

    const fs::path saved = User() / "UserData" / "a.hrb";
    SaveWithCtrlS(window, "a.hrb");
    if (HasFatalFailure()) return;
    const Bytes file = ReadBytes(saved);
    ASSERT_GE(file.size(), 8u);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 8), (Bytes{0x48, 0x53, 0x45, 0x4D, 0x01, 0x00, 0x00, 0x00}));

    // File, CLEARSCENE: the saved scene asks nothing and the view is empty.
    ASSERT_TRUE(Retried(
        [&] {
            Click(kFileTitleX, kFileTitleY);
            Pause(700);
            Click(kMenuLineX, kFirstLineY);
        },
        [&] { return SpherePixels(window) == 0; }))
        << SpherePixels(window);
    // The cleared scene shows the welcome window again.
    ASSERT_TRUE(WaitFor([&] { return Near(Area(window, kThumbsX + 3 * kThumbW + 50, kThumbsY, 1, 1)[0], kThumbTint); }))
        << "the welcome window did not come back";
    // File, RecentFiles, a.hrb: the File menu opens by a click on its title again after the
    // rebuild, the pointer resting on RecentFiles (its third line) opens the recent files to the
    // right of it, and a click on their first line, a.hrb, opens the saved scene: the sphere
    // comes back.
    Pause(1000);
    ASSERT_TRUE(Retried(
        [&] {
            Click(kFileTitleX, kFileTitleY);
            Pause(700);
            const int right = MenuRightEdge(window);
            MovePointer(kRecentX, kRecentY);
            Pause(700);
            for (int x = kRecentX; x <= right + 20; x += 10) MovePointer(x, kRecentY);
            Click(right + 20, kRecentY);
        },
        [&] { return SpherePixels(window) > 3000; }))
        << "the recent scene did not open: " << Log();

    // Ctrl+Shift+S writes the first numbered name beside it. Its volume, its paint mesh's scale,
    // shift and cell size and every tool's chunk are the bytes of a.hrb. The voxel scene's paint
    // mesh holds no material, sub-object or UV set, and reading a scene file gives such a mesh
    // one of each named after the file: those four lists are the blocks that differ, now naming
    // "a".
    const fs::path numbered = User() / "UserData" / "a_001.hrb";
    Pause(2000);
    ASSERT_TRUE(Retried([&] { Chord(window, {XK_Control_L, XK_Shift_L}, XK_s); }, [&] { return fs::exists(numbered); }))
        << Log();
    ASSERT_TRUE(WaitFor([&] { return Blocks(ReadBytes(numbered)).size() == Blocks(file).size(); }));
    const Bytes copy = ReadBytes(numbered);
    EXPECT_EQ(Bytes(copy.begin(), copy.begin() + 8), Bytes(file.begin(), file.begin() + 8));
    const std::vector<Block> a = Blocks(file), b = Blocks(copy);
    auto text = [](const Bytes& payload) { return std::string(payload.begin(), payload.end()); };
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].Tag, b[i].Tag) << i;
        if (a[i].Tag == "MTLS" || a[i].Tag == "OBJS" || a[i].Tag == "UVST") {
            EXPECT_EQ(text(a[i].Payload).find("<Name>"), std::string::npos) << a[i].Tag;
            EXPECT_NE(text(b[i].Payload).find("<Name>a</Name>"), std::string::npos) << a[i].Tag;
        } else if (a[i].Tag == "MTEX") {
            ASSERT_GE(b[i].Payload.size(), 4u);
            EXPECT_EQ(a[i].Payload, (Bytes{0, 0, 0, 0}));
            EXPECT_EQ(Bytes(b[i].Payload.begin(), b[i].Payload.begin() + 4), (Bytes{1, 0, 0, 0}));
        } else {
            EXPECT_TRUE(a[i].Payload == b[i].Payload) << a[i].Tag;
        }
    }
    const auto volume = std::find_if(a.begin(), a.end(), [](const Block& k) { return k.Tag == "VOL3"; });
    ASSERT_NE(volume, a.end());
    EXPECT_GT(volume->Payload.size(), 1000u);
}

// Closing the window of a scene that was sculpted and saved asks nothing and ends the program
// with status 0 (the volumes' render buffers are destroyed with the program's statics, after
// the renderer is gone).
TEST_F(SceneRoad, ClosingTheWindowOfASavedSceneEndsTheProgramWithStatus0) {
    const Window window = Start();
    ASSERT_NE(window, 0u) << "no window titled Morvane";
    StartSphereScene(window);
    if (HasFatalFailure()) return;
    SaveWithCtrlS(window, "a.hrb");
    if (HasFatalFailure()) return;
    Pause(500);

    // Closing the window ends the program, which has nothing left to save, with status 0.
    Atom protocols = XInternAtom(m_Display, "WM_PROTOCOLS", False);
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = protocols;
    close.xclient.format = 32;
    close.xclient.data.l[0] = long(XInternAtom(m_Display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_Display, window, False, NoEventMask, &close);
    XFlush(m_Display);
    int status = -1;
    ASSERT_TRUE(WaitFor([&] { return waitpid(m_Pid, &status, WNOHANG) == m_Pid; })) << "the program did not end";
    m_Pid = -1;
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
