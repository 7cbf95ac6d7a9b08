// What the built program draws, started as its users start it on a display of the test's own
// and read back through Xlib: the menu titles of the top bar are written in the font colour
// (inside the File title's box, never in the empty end of the bar), and a painted scene named on
// the command line shows in the middle of the view in its colour, where an empty start shows the
// background.
#include "tests/framework/platform/TestDisplay.h"
#include "tests/support/FramePixels.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/io/SceneFileFixture.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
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

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kScreenW = 1280, kScreenH = 1024;
// The menu row of the top bar; the File menu's title comes first, at its left end.
constexpr int kMenuRow = 24;
constexpr int kFileTitleW = 40;
// The titles end far before the right end of the row at this width.
constexpr int kEmptyBarX = 1100;
// The painted colour of the model, opaque on every texel of its base layer.
constexpr unsigned kModel = 0xFFE03030u;

// The font colour of the titles: white.
bool TextColoured(unsigned long p) { return ((p >> 16) & 0xFF) >= 0xE0 && ((p >> 8) & 0xFF) >= 0xE0 && (p & 0xFF) >= 0xE0; }

// The model's red, dimmed or not by the light: red well above green and blue.
bool ModelColoured(unsigned long p) {
    const int r = int((p >> 16) & 0xFF), g = int((p >> 8) & 0xFF), b = int(p & 0xFF);
    return r > 2 * g + 4 && r > 2 * b + 4;
}

class ProgramFrame : public scenetest::SceneFile {
protected:
    void SetUp() override {
        scenetest::SceneFile::SetUp();
        ASSERT_EQ(access(MORVANE_BINARY, X_OK), 0) << "build the program first: " << MORVANE_BINARY;
        if (m_Server.Name().empty()) GTEST_SKIP() << "no virtual display";
        m_Display = XOpenDisplay(m_Server.Name().c_str());
        if (m_Display == nullptr) GTEST_SKIP() << "display cannot be opened";
    }
    void TearDown() override {
        Stop();
        if (m_Display) XCloseDisplay(m_Display);
        scenetest::SceneFile::TearDown();
    }

    // The program started with these arguments in a home and work folder of its own, its
    // window given the whole screen; 0 when no window shows.
    Window Start(const std::vector<std::string>& args) {
        Stop();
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
        const Window window = morv_test::FindTitledWindow(m_Display, "Morvane", 30);
        if (window == 0) return 0;
        XMoveResizeWindow(m_Display, window, 0, 0, kScreenW, kScreenH);
        XFlush(m_Display);
        return window;
    }
    void Stop() {
        if (m_Pid <= 0) return;
        kill(m_Pid, SIGKILL);
        waitpid(m_Pid, nullptr, 0);
        m_Pid = -1;
    }

    // The window's pixels (0xRRGGBB) in rows from the top; empty when they cannot be read.
    std::vector<unsigned long> Pixels(Window window) {
        std::vector<unsigned long> out;
        XImage* image = XGetImage(m_Display, window, 0, 0, kScreenW, kScreenH, AllPlanes, ZPixmap);
        if (image == nullptr) return out;
        for (int y = 0; y < kScreenH; ++y)
            for (int x = 0; x < kScreenW; ++x) out.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
        XDestroyImage(image);
        return out;
    }
    // Counts the pixels of the rectangle that pass the test.
    static int Count(const std::vector<unsigned long>& p, int x0, int y0, int x1, int y1,
                     const std::function<bool(unsigned long)>& test) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(p[size_t(y) * kScreenW + size_t(x)]) ? 1 : 0;
        return n;
    }
    // Reads frames until `done` holds for one (up to 40 s); the last frame read.
    std::vector<unsigned long> WaitForFrame(Window window, const std::function<bool(const std::vector<unsigned long>&)>& done) {
        std::vector<unsigned long> p;
        const auto end = Clock::now() + std::chrono::seconds(40);
        do {
            p = Pixels(window);
            if (p.size() == size_t(kScreenW) * kScreenH && done(p)) return p;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        } while (Clock::now() < end);
        return p;
    }
    // The frame once the File title shows, and a second later, when the start has settled.
    std::vector<unsigned long> SettledFrame(Window window) {
        WaitForFrame(window, [](const std::vector<unsigned long>& p) {
            return Count(p, 0, 0, kFileTitleW, kMenuRow, TextColoured) > 0;
        });
        std::this_thread::sleep_for(std::chrono::seconds(2));
        return Pixels(window);
    }

    // The painted scene as the program keeps one: two quads at the scale an import gives them,
    // with unit normals, layer 0 in the model colour, the painted layer clear; its render target
    // is stored without a size, which the load must make up for.
    std::string SavePaintedScene() {
        BuildPainted(PMS);
        PMS.RenderTargets[0]->rtSizeX = PMS.RenderTargets[0]->rtSizeY = 0;
        PMS.Scale = 1024 / comms::cVec3(2, 1, 0).Length();
        for (int i = 0; i < PMS.Normals.NValues; ++i) PMS.Normals[i] = comms::cVec3(0, 0, 1);
        for (int f = 0; f < PMS.Faces.NValues; ++f) {
            OneFaceLayer* base = PMS.GetSomeLayer(f, 0, false);
            OneFaceLayer* paint = PMS.GetSomeLayer(f, 1, false);
            for (int i = 0; i < 4; ++i) {
                base->Points[i].Color = kModel;
                paint->Points[i].Opacity = 0;
                paint->Points[i].Disp = comms::cVec3(0, 0, 0);
            }
        }
        const std::string path = (fs::path(m_Root.Path()) / "painted_scene.hrb").string();
        EXPECT_TRUE(SaveMesh(PMS, path.c_str()));
        PMS.Clear(false);
        return path;
    }

    TestDisplay m_Server;
    TempFolder m_Root{"morv_program_frame"};
    Display* m_Display = nullptr;
    pid_t m_Pid = -1;
    int m_Runs = 0;
};

TEST_F(ProgramFrame, TheMenuTitlesAreWrittenInTheFontColour) {
    const Window window = Start({});
    ASSERT_NE(window, 0u) << "no window titled Morvane";
    const std::vector<unsigned long> p = SettledFrame(window);
    ASSERT_EQ(p.size(), size_t(kScreenW) * kScreenH);
    EXPECT_GT(Count(p, 0, 0, kFileTitleW, kMenuRow, TextColoured), 15) << "the File title's letters";
    EXPECT_EQ(Count(p, kEmptyBarX, 0, kScreenW, kMenuRow, TextColoured), 0) << "the bar's empty end";
    // The background of the letters is the bar's own, so the letters stand out against it.
    EXPECT_GT(Count(p, 0, 0, kFileTitleW, kMenuRow, [](unsigned long c) { return !TextColoured(c); }), 200);
}

TEST_F(ProgramFrame, APaintedSceneOnTheCommandLineShowsInTheMiddleOfTheView) {
    const std::string path = SavePaintedScene();
    // The view looks at the origin, in the middle of the window, where the model has a corner:
    // the model lies above and to the right of it; this patch is clear of the welcome window.
    const int x0 = kScreenW / 2 + 60, y0 = 200, x1 = kScreenW / 2 + 100, y1 = 240;
    const int area = (x1 - x0) * (y1 - y0);

    Window window = Start({});
    ASSERT_NE(window, 0u) << "no window titled Morvane";
    const std::vector<unsigned long> empty = SettledFrame(window);
    ASSERT_EQ(empty.size(), size_t(kScreenW) * kScreenH);
    EXPECT_EQ(Count(empty, x0, y0, x1, y1, ModelColoured), 0) << "an empty start shows no model";

    window = Start({path});
    ASSERT_NE(window, 0u) << "no window titled Morvane";
    const std::vector<unsigned long> scene = WaitForFrame(window, [&](const std::vector<unsigned long>& p) {
        return Count(p, x0, y0, x1, y1, ModelColoured) == area;
    });
    ASSERT_EQ(scene.size(), size_t(kScreenW) * kScreenH);
    EXPECT_EQ(Count(scene, x0, y0, x1, y1, ModelColoured), area) << "the model covers the patch";
    int differ = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) differ += Near(scene[size_t(y) * kScreenW + x], empty[size_t(y) * kScreenW + x]) ? 0 : 1;
    EXPECT_EQ(differ, area) << "every pixel there differs from the empty start";
}

} // namespace
