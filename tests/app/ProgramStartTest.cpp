// The built program as its users start it, from the build tree and from an installed copy: from
// a current folder of its own and with an empty home folder it finds every data file that ships
// or that the build generates, draws its frames, and a close request to its window ends it with
// status 0. Everything it writes lands in the temporary home folder.
#include "framework/platform/cSettings.h"
#include "tests/app/FailedFileLines.h"
#include "tests/support/FramePixels.h"

#include <gtest/gtest.h>

// The X headers last: their macros would clash with the names above.
#include "tests/app/ProgramChild.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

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

class ProgramStart : public ::testing::Test, protected ProgramChild {
protected:
    void SetUp() override {
        ASSERT_EQ(access(MORVANE_BINARY, X_OK), 0) << "build the program first: " << MORVANE_BINARY;
        if (!Usable()) GTEST_SKIP() << "no virtual display";
    }
    fs::path Home() const { return fs::path(Folder()) / "home"; }
    fs::path Work() const { return fs::path(Folder()) / "work"; }
    // The user data folder the program picks when nothing names another one.
    fs::path UserData() const { return Home() / "MorvaneV3"; }

    // The program's own folder, where its data lies (a link to the program is followed).
    fs::path ProgramFolder() const { return fs::canonical(Program).parent_path(); }

    // The window's pixels as the screen shows them (0xRRGGBB), row by row.
    std::vector<unsigned long> WindowPixels(int* width, int* height) {
        XWindowAttributes attributes;
        XGetWindowAttributes(Dpy, Win, &attributes);
        *width = attributes.width;
        *height = attributes.height;
        return Area(0, 0, *width, *height);
    }

    // Waits for a frame, known by the background at a point off the centre lines (where the
    // grid lies); the number of pixels of that frame that show something else, or -1 when no
    // frame came.
    int WaitForDrawn(int atLeastDrawn) {
        int drawn = -1;
        Eventually(
            [&] {
                int width = 0, height = 0;
                const std::vector<unsigned long> pixels = WindowPixels(&width, &height);
                const size_t probe = static_cast<size_t>(height * 3 / 4) * static_cast<size_t>(width) + static_cast<size_t>(width / 4);
                if (probe >= pixels.size() || !Near(pixels[probe], BackgroundAt(height * 3 / 4, height))) return false;
                drawn = 0;
                for (size_t k = 0; k < pixels.size(); ++k)
                    drawn += Near(pixels[k], BackgroundAt(static_cast<int>(k) / width, height)) ? 0 : 1;
                return drawn >= atLeastDrawn;
            },
            30, "a frame showing the view's background and " + std::to_string(atLeastDrawn) + " pixels or more besides");
        return drawn;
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

    // Every line of the log saying a file could not be loaded or saved: a first start finds or
    // makes every file it asks for and can write every file it writes.
    std::string FailedFileLines() const {
        std::istringstream lines(apptest::FailedLines(Log()));
        std::string failed;
        for (std::string line; std::getline(lines, line);)
            if (line.find("Can't load") != std::string::npos || line.find("Can't save") != std::string::npos)
                failed += line + "\n";
        return failed;
    }

    // Starts the program, closes it through its window and checks the log of its start.
    void StartAndClose() {
        ASSERT_NE(StartIn(Work().string(), Home().string()), 0u) << "no window titled Morvane";
        EXPECT_GE(WaitForDrawn(0), 0) << "no frame was drawn";
        EXPECT_EQ(Close(), 0);
        const std::string log = Log();
        EXPECT_NE(log.find("Loaded font format file \"Fonts/Calibri 11.ff\""), std::string::npos) << log;
        EXPECT_NE(log.find("Loading shader \"Shaders/hud.glsl\""), std::string::npos) << log;
        EXPECT_EQ(MissedDataFiles(), "") << log;
        EXPECT_EQ(FailedFileLines(), "");
    }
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
    const fs::path prefix = fs::path(Folder()) / "prefix";
    const std::string install = std::string("'") + CMAKE_COMMAND + "' --install '" + MORV_BUILD_DIR + "' --prefix '" +
                                prefix.string() + "' > /dev/null";
    ASSERT_EQ(std::system(install.c_str()), 0) << install;
    Program = (prefix / "bin" / "morvane").string();
    ASSERT_EQ(access(Program.c_str(), X_OK), 0);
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
    ASSERT_NE(StartIn(Work().string(), Home().string()), 0u) << "no window titled Morvane";
    EXPECT_GE(WaitForDrawn(200), 200) << "the frame shows only its background";
    EXPECT_EQ(Close(), 0);
    EXPECT_EQ(MissedDataFiles(), "") << Log();
}

// The first frame the window shows already holds the menu bar, the tool panel and the view:
// nothing of the interface waits for a later frame. The bar is the band along the top, the panel
// the band along the left side; each shows more than one colour (its face and its labels or
// icons) and neither is the background. The view shows the background where the frame wait
// looks for it.
TEST_F(ProgramStart, TheFirstFrameShowsTheMenusTheToolPanelAndTheView) {
    ASSERT_NE(StartIn(Work().string(), Home().string()), 0u) << "no window titled Morvane";
    ASSERT_GE(WaitForDrawn(0), 0) << "no frame was drawn";
    int width = 0, height = 0;
    const std::vector<unsigned long> pixels = WindowPixels(&width, &height);
    EXPECT_EQ(Close(), 0);
    ASSERT_EQ(pixels.size(), size_t(width) * size_t(height));
    // Pixels of the band that are not the background, and the colours of at least 40 of them.
    auto band = [&](int x0, int y0, int x1, int y1, int* colours) {
        std::map<unsigned long, int> seen;
        int drawn = 0, all = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned long c = pixels[size_t(y) * size_t(width) + size_t(x)];
                ++all;
                drawn += Near(c, BackgroundAt(y, height)) ? 0 : 1;
                ++seen[c];
            }
        *colours = 0;
        for (const auto& kv : seen) *colours += kv.second >= 40 ? 1 : 0;
        return all > 0 ? double(drawn) / all : 0.0;
    };
    int colours = 0;
    EXPECT_GT(band(0, 0, width, 16, &colours), 0.9) << "the menu bar";
    EXPECT_GE(colours, 2) << "the menu bar shows no titles";
    EXPECT_GT(band(0, 60, 40, height / 2, &colours), 0.9) << "the tool panel";
    EXPECT_GE(colours, 2) << "the tool panel shows no icons";
    const size_t probe = size_t(height * 3 / 4) * size_t(width) + size_t(width / 4);
    EXPECT_TRUE(Near(pixels[probe], BackgroundAt(height * 3 / 4, height))) << "the view";
}

// A second start and close of a user whose options nothing changed writes none of the six
// options files again: each keeps the inode and the bytes the first run left.
TEST_F(ProgramStart, ASecondRunWithNothingChangedRewritesNoOptionsFile) {
    const char* const files[] = {"Options.xml",         "Options_Theme.xml",   "Options_Windows.xml",
                                 "Options_Hotkeys.xml", "Options_Presets.xml", "Options_Navigation.xml"};
    // Each file's inode and bytes.
    auto kept = [&] {
        std::map<std::string, std::pair<ino_t, std::string>> found;
        for (const char* file : files) {
            struct stat st;
            EXPECT_EQ(stat((UserData() / file).c_str(), &st), 0) << file;
            std::ifstream in(UserData() / file);
            std::stringstream text;
            text << in.rdbuf();
            found[file] = {st.st_ino, text.str()};
        }
        return found;
    };
    StartAndClose();
    const auto first = kept();
    StartAndClose();
    const auto second = kept();
    for (const char* file : files) {
        EXPECT_EQ(second.at(file).second, first.at(file).second) << file;
        EXPECT_EQ(second.at(file).first, first.at(file).first) << file << " written again";
    }
}

} // namespace
