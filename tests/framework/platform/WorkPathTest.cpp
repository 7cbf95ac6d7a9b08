// Where the program writes: the environment, else the first line of "morv_data_path.txt", else
// the home folder's "MorvaneV3".
#include "framework/platform/Main.h"
#include "framework/platform/WorkPath.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <cstdlib>
#include <string>

using comms::cIO;
using comms::cMain_DataPathLine;
using comms::cMain_ResolveWorkPath;

namespace {

// The text is a std::string rather than a C string so that a case can hold a zero byte.
struct LineCase {
    std::string text;
    std::string expected;
};

// A carriage return, a line feed or a zero byte ends the line, whichever comes first. Blanks
// before the end are kept, and a leading line feed gives an empty result instead of moving on to
// the second line.
TEST(DataPathLine, TakesTheFirstLineWithoutItsEnd) {
    const LineCase cases[] = {
        {"/data/user", "/data/user"},
        {"/data/user\n", "/data/user"},
        {"/data/user\r\nsecond line", "/data/user"},
        {"/data/with blank \n", "/data/with blank "},
        {"\n/data/user", ""},
        {"", ""},
        {std::string("/a\0/b", 5), "/a"},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(cMain_DataPathLine(c.text.data(), static_cast<int>(c.text.size())).ToCharPtr(), c.expected)
            << "text \"" << c.text << "\"";
    }
}

TEST(DataPathLine, ReadsAtMost511Bytes) {
    const std::string text(600, 'x');
    EXPECT_EQ(cMain_DataPathLine(text.data(), static_cast<int>(text.size())).Length(), 511);
}

// Points HOME at the scratch user folder, so that the home fallback creates its folder there and
// not in the real home.
class ResolveWorkPath : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        setenv("HOME", user.c_str(), 1);
        // A value inherited from the shell would win over the other two sources.
        unsetenv("MORV_FILES_PATH");
    }
    void TearDown() override {
        unsetenv("MORV_FILES_PATH");
        ScratchFolder::TearDown();
    }
};

TEST_F(ResolveWorkPath, EnvironmentWinsOverTheDataPathFile) {
    Write(program + "/morv_data_path.txt", root + "/fromfile\n");
    setenv("MORV_FILES_PATH", (root + "/fromenv").c_str(), 1);
    EXPECT_EQ(cMain_ResolveWorkPath().ToCharPtr(), root + "/fromenv");
    // cMain_WorkPath is filled by the home fallback; a path from the environment or from the data
    // path file leaves it empty.
    EXPECT_TRUE(cMain_WorkPath.IsEmpty());
}

TEST_F(ResolveWorkPath, DataPathFileGivesItsFirstLine) {
    Write(program + "/morv_data_path.txt", root + "/fromfile\r\nignored\n");
    EXPECT_EQ(cMain_ResolveWorkPath().ToCharPtr(), root + "/fromfile");
    EXPECT_TRUE(cMain_WorkPath.IsEmpty());
    // Names inside the program folder are now written to the resolved folder.
    comms::cStr redirected((program + "/Log.txt").c_str());
    // The string is rewritten in place. The rfind from position 0 is a prefix test, so only the
    // folder it now starts with is checked.
    EXPECT_TRUE(cIO::ReplaceReadPath(&redirected));
    EXPECT_EQ(std::string(redirected.ToCharPtr()).rfind(root + "/fromfile", 0), 0u) << redirected.ToCharPtr();
}

// The file holds 1 + 599 = 600 bytes without a line end, so the cut at 511 applies to the file
// route as well.
TEST_F(ResolveWorkPath, LongDataPathFileGivesItsFirst511Bytes) {
    Write(program + "/morv_data_path.txt", "/" + std::string(599, 'd'));
    EXPECT_EQ(cMain_ResolveWorkPath().Length(), 511);
}

TEST_F(ResolveWorkPath, WithoutEitherTheHomeFolderIsUsed) {
    const std::string expected = user + "/MorvaneV3";
    EXPECT_EQ(cMain_ResolveWorkPath().ToCharPtr(), expected);
    EXPECT_EQ(cMain_WorkPath.ToCharPtr(), expected);
}

// A first start's home holds no user folder yet: the log and the settings are written into it
// from the first line on, so resolving makes it.
TEST_F(ResolveWorkPath, AMissingUserFolderIsMade) {
    const std::string expected = user + "/MorvaneV3";
    ASSERT_FALSE(std::filesystem::exists(expected));
    cMain_ResolveWorkPath();
    EXPECT_TRUE(std::filesystem::is_directory(expected));
    const char line[] = "first line\r\n";
    // The size leaves out the literal's closing zero byte. The relative name must land in the
    // folder that resolving has just made.
    EXPECT_TRUE(cIO::SaveFile("Log.txt", line, sizeof line - 1, true, false));
    EXPECT_TRUE(std::filesystem::exists(expected + "/Log.txt"));
}

// A variable that is set but empty counts as not set, and a file whose first line is empty counts
// as no file, so both are passed over and the home folder is used.
TEST_F(ResolveWorkPath, EmptyEnvironmentAndEmptyFileFallBackToHome) {
    setenv("MORV_FILES_PATH", "", 1);
    Write(program + "/morv_data_path.txt", "\n");
    EXPECT_EQ(cMain_ResolveWorkPath().ToCharPtr(), user + "/MorvaneV3");
}

} // namespace
