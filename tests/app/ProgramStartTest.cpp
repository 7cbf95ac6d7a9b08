// The built program as its users start it, from the build tree and from an installed copy: from
// a current folder of its own and with an empty home folder it finds every data file that ships
// or that the build generates, draws its frames, and a close request to its window ends it with
// status 0. Everything it writes lands in the temporary home folder.
#include "framework/platform/cSettings.h"
#include "tests/framework/platform/TestDisplay.h"
#include "tests/support/TempFolder.h"

#include "tests/support/FramePixels.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include "tests/support/ProgramWindow.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Every file of the program's data folder, relative and in lower case, also without its
// extension (the program names textures without one).
std::vector<std::string> DataFiles(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), folder);
        names.push_back(Lower(relative.generic_string()));
        names.push_back(Lower((relative.parent_path() / relative.stem()).generic_string()));
    }
    return names;
}

class ProgramStart : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(access(MORVANE_BINARY, X_OK), 0) << "build the program first: " << MORVANE_BINARY;
        if (m_Server.Name().empty()) GTEST_SKIP() << "no virtual display";
        m_Display = XOpenDisplay(m_Server.Name().c_str());
        if (m_Display == nullptr) GTEST_SKIP() << "display cannot be opened";
        fs::create_directories(Home());
        fs::create_directories(Work());
    }
    void TearDown() override {
        if (m_Pid > 0) {
            kill(m_Pid, SIGKILL);
            waitpid(m_Pid, nullptr, 0);
        }
        if (m_Display) XCloseDisplay(m_Display);
    }

    fs::path Home() const { return m_Root / "home"; }
    fs::path Work() const { return m_Root / "work"; }
    // The user data folder the program picks when nothing names another one.
    fs::path UserData() const { return Home() / "MorvaneV3"; }

    // The program's own folder, where its data lies (a link to the program is followed).
    fs::path ProgramFolder() const { return fs::canonical(m_Program).parent_path(); }

    void Start() {
        m_Pid = fork();
        if (m_Pid != 0) return;
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (chdir(Work().c_str()) != 0) _exit(126);
        setenv("HOME", Home().c_str(), 1);
        unsetenv("MORV_FILES_PATH");
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        setenv("DISPLAY", m_Server.Name().c_str(), 1);
        execl(m_Program.c_str(), m_Program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }

    // The exit status once the program ends within `seconds`, else -1; 1000 + signal when killed.
    int WaitExit(int seconds) {
        const auto end = Clock::now() + std::chrono::seconds(seconds);
        do {
            int status = 0;
            if (waitpid(m_Pid, &status, WNOHANG) == m_Pid) {
                m_Pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } while (Clock::now() < end);
        return -1;
    }

    // The program's mapped top-level window (its title starts with the product name).
    Window FindWindow() { return morv_test::FindTitledWindow(m_Display, "Morvane", 30); }

    // The window's pixels as the screen shows them (0xRRGGBB), row by row.
    std::vector<unsigned long> Pixels(Window window, int* width, int* height) {
        XWindowAttributes attributes;
        XGetWindowAttributes(m_Display, window, &attributes);
        *width = attributes.width;
        *height = attributes.height;
        std::vector<unsigned long> pixels;
        XImage* image = XGetImage(m_Display, window, 0, 0, *width, *height, AllPlanes, ZPixmap);
        if (image == nullptr) return pixels;
        pixels.reserve(static_cast<size_t>(*width) * static_cast<size_t>(*height));
        for (int y = 0; y < *height; ++y) {
            for (int x = 0; x < *width; ++x) pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
        }
        XDestroyImage(image);
        return pixels;
    }

    // Waits for a frame, known by the background at a point off the centre lines (where the
    // grid lies); the number of pixels of that frame that show something else, or -1 when no
    // frame came.
    int WaitForFrame(Window window, int atLeastDrawn) {
        const auto end = Clock::now() + std::chrono::seconds(30);
        int drawn = -1;
        do {
            int width = 0, height = 0;
            const std::vector<unsigned long> pixels = Pixels(window, &width, &height);
            const size_t probe = static_cast<size_t>(height * 3 / 4) * static_cast<size_t>(width) + static_cast<size_t>(width / 4);
            if (probe < pixels.size() && Near(pixels[probe], BackgroundAt(height * 3 / 4, height))) {
                drawn = 0;
                for (size_t k = 0; k < pixels.size(); ++k)
                    drawn += Near(pixels[k], BackgroundAt(static_cast<int>(k) / width, height)) ? 0 : 1;
                if (drawn >= atLeastDrawn) return drawn;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        } while (Clock::now() < end);
        return drawn;
    }

    // Asks the window to close the way a window manager does.
    void Close(Window window) {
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
    }

    std::string Log() const {
        std::ifstream file(UserData() / "Log.txt");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // The "Can't load" lines of the log that name a file the data folder holds.
    std::string MissedDataFiles() const {
        const std::vector<std::string> shipped = DataFiles(ProgramFolder());
        static const std::regex cannot(R"re(Can't load[^"]*"([^"]+)")re");
        std::string missed;
        const std::string log = Log();
        for (std::sregex_iterator it(log.begin(), log.end(), cannot), end; it != end; ++it) {
            std::string name = Lower((*it)[1].str());
            std::replace(name.begin(), name.end(), '\\', '/');
            if (std::find(shipped.begin(), shipped.end(), name) != shipped.end()) missed += (*it)[0].str() + "\n";
        }
        return missed;
    }

    // Starts the program, closes it through its window and checks the log of its start.
    void StartAndClose() {
        Start();
        const Window window = FindWindow();
        ASSERT_NE(window, 0u) << "no window titled Morvane";
        EXPECT_GE(WaitForFrame(window, 0), 0) << "no frame was drawn";
        Close(window);
        EXPECT_EQ(WaitExit(30), 0);
        const std::string log = Log();
        EXPECT_NE(log.find("Loaded font format file \"Fonts/Calibri 11.ff\""), std::string::npos) << log;
        EXPECT_NE(log.find("Loading shader \"Shaders/hud.glsl\""), std::string::npos) << log;
        EXPECT_EQ(MissedDataFiles(), "") << log;
    }

    TestDisplay m_Server;
    TempFolder m_Root{"morv_program"};
    std::string m_Program = MORVANE_BINARY;
    Display* m_Display = nullptr;
    pid_t m_Pid = -1;
};

TEST_F(ProgramStart, WithAnEmptyHomeItFindsItsDataDrawsAndClosesWithStatusZero) {
    const std::vector<std::string> dataBefore = DataFiles(ProgramFolder());
    StartAndClose();
    // What the program writes stays in the user data folder below the home folder.
    EXPECT_TRUE(fs::is_empty(Work()));
    for (const auto& entry : fs::directory_iterator(Home())) EXPECT_EQ(entry.path(), UserData());
    EXPECT_EQ(DataFiles(ProgramFolder()), dataBefore);
}

// `cmake --install` lays the program and its data out as the build tree does; the copy is
// started through its name in bin/.
TEST_F(ProgramStart, AnInstalledCopyFindsItsDataToo) {
    const fs::path prefix = m_Root / "prefix";
    const std::string install = std::string("'") + CMAKE_COMMAND + "' --install '" + MORV_BUILD_DIR + "' --prefix '" +
                                prefix.string() + "' > /dev/null";
    ASSERT_EQ(std::system(install.c_str()), 0) << install;
    m_Program = (prefix / "bin" / "morvane").string();
    ASSERT_EQ(access(m_Program.c_str(), X_OK), 0);
    StartAndClose();
    EXPECT_NE(ProgramFolder(), fs::canonical(MORVANE_BINARY).parent_path());
}

// Saved settings that show the grid: the frame holds the grid's lines, not only the cleared
// background.
TEST_F(ProgramStart, TheFrameShowsTheGridThatSavedSettingsAskFor) {
    comms::cSettings settings;
    settings.ShowGrid = true;
    comms::cStr xml;
    ASSERT_TRUE(settings.WriteToString(&xml));
    fs::create_directories(UserData() / "Xmls");
    std::ofstream(UserData() / "Xmls" / "Settings.xml") << xml.ToCharPtr();
    Start();
    const Window window = FindWindow();
    ASSERT_NE(window, 0u) << "no window titled Morvane";
    EXPECT_GE(WaitForFrame(window, 200), 200) << "the frame shows only its background";
    Close(window);
    EXPECT_EQ(WaitExit(30), 0);
    EXPECT_EQ(MissedDataFiles(), "") << Log();
}

} // namespace
