/*
 * Checks how cIO turns a name into a full path and when a read path is swapped for one in the
 * write folder. The three alias names give one fixture, ScratchFolder, a separate suite for each
 * topic, and the tests take the folders `program`, `user` and `root` from it. Expected paths are
 * built from those strings, so no fixed location is assumed. The last test stands apart from the
 * fixture and compares the service's start-up log with the running executable's own path.
 */
#include "ScratchFolder.h"

#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"

using comms::cIO;
using comms::cStr;

using PathResolution = ScratchFolder;

// Backslashes become slashes, and doubled or trailing slashes go, but ".." is kept rather than
// resolved: "a/../b" ends as program + "/a/../b". An empty name gives the program folder itself,
// and a name made only of slashes is left alone.
TEST_F(PathResolution, RelativeNamesStartAtTheProgramFolderInTidyForm) {
    Write(program + "/a/b/file.txt", "x");
    struct Case {
        const char* name;
        std::string expected;
    } cases[] = {
        {"", program},
        {"a/b/file.txt", program + "/a/b/file.txt"},
        {"a\\b\\file.txt", program + "/a/b/file.txt"},
        {"a//b/", program + "/a/b"},
        {"a/../b", program + "/a/../b"},
        {"/", "/"},
        {"//", "//"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cIO::EnsureAbsolutePath(c.name).m_Str, c.expected) << "name: " << c.name;
    }
}

// The scheme is recognised in any letter case, yet the text must survive untouched: the tidying
// above would otherwise shorten "://" to ":/".
TEST_F(PathResolution, WebAddressesComeBackUnchanged) {
    for (const char* url : {"ftp://Host/A.png", "FTP://host/x", "http://a/B", "HtTp://x"}) {
        // Both sides are character pointers, so the string form of the check is needed; EXPECT_EQ
        // would compare addresses.
        EXPECT_STREQ(cIO::EnsureAbsolutePath(url).m_Str, url);
    }
    EXPECT_FALSE(comms::cIO_PathIsURL("ftp:/x"));
    // "https" is not a web address to this function, although cLinuxMain_DropIsDownloadable
    // accepts it.
    EXPECT_FALSE(comms::cIO_PathIsURL("https://x"));
    EXPECT_FALSE(comms::cIO_PathIsURL(nullptr));
}

TEST_F(PathResolution, LetterCaseIsTakenFromTheDisk) {
    Write(program + "/Textures/Stone.PNG", "x");
    EXPECT_EQ(cIO::EnsureAbsolutePath("textures/stone.png").m_Str, program + "/Textures/Stone.PNG");
    // Only the last piece differs, or only a folder above it.
    EXPECT_EQ(cIO::EnsureAbsolutePath("Textures/STONE.png").m_Str, program + "/Textures/Stone.PNG");
    EXPECT_EQ(cIO::EnsureAbsolutePath("textures/Stone.PNG").m_Str, program + "/Textures/Stone.PNG");
    // Above the last piece only a folder matches: a file there stays as written.
    EXPECT_EQ(cIO::EnsureAbsolutePath("textures/stone.png/x").m_Str, program + "/Textures/stone.png/x");
    // A piece missing in every case stays as written, and so does everything below it.
    EXPECT_EQ(cIO::EnsureAbsolutePath("TEXTURES/none/STONE.png").m_Str, program + "/Textures/none/STONE.png");
}

// Needs a file system that tells "img" from "IMG", because the two stand side by side.
TEST_F(PathResolution, ForTheLastPieceAFileWinsOverAFolder) {
    std::filesystem::create_directories(program + "/img");
    Write(program + "/IMG", "file");
    EXPECT_EQ(cIO::EnsureAbsolutePath("Img").m_Str, program + "/IMG");
    // Below it only a folder can match.
    Write(program + "/img/x", "y");
    // "Img" is no longer the last piece, so the file "IMG" is ruled out and the folder "img" is
    // searched for "X", which finds "x".
    EXPECT_EQ(cIO::EnsureAbsolutePath("Img/X").m_Str, program + "/img/x");
}

// Neighbours whose names only begin or end like the piece never match it; a link to a folder
// counts as a folder.
TEST_F(PathResolution, OnlyTheWholeNameMatchesInAnotherCase) {
    for (const char* name : {"Stone", "Stone.png.bak", "XStone.png", "Stone.pn"}) Write(program + "/t/" + name, "x");
    std::filesystem::create_directories(program + "/real/Deep");
    // The result keeps the link's own name: "t/linked/deep" gives "/t/Linked/Deep", not the
    // "/real/Deep" it points to.
    std::filesystem::create_directory_symlink(program + "/real", program + "/t/Linked");
    struct Case {
        const char* name;
        std::string expected;
    } cases[] = {
        {"t/stone.png", program + "/t/stone.png"},
        {"T/STONE", program + "/t/Stone"},
        {"t/linked/deep", program + "/t/Linked/Deep"},
        {"t/LINKED", program + "/t/Linked"},
    };
    for (const Case& c : cases) EXPECT_EQ(cIO::EnsureAbsolutePath(c.name).m_Str, c.expected) << "name: " << c.name;
}

TEST_F(PathResolution, AbsolutePathTest) {
    EXPECT_TRUE(cIO::PathIsAbsolute("/x"));
    EXPECT_TRUE(cIO::PathIsAbsolute("\\x"));
    EXPECT_FALSE(cIO::PathIsAbsolute("x/y"));
    EXPECT_FALSE(cIO::PathIsAbsolute(""));
    EXPECT_FALSE(cIO::PathIsAbsolute(nullptr));
}

using WriteRedirection = ScratchFolder;

// UseWriteFolder is not called here, so the path is not even made absolute.
TEST_F(WriteRedirection, NothingMovesWithoutAWriteFolder) {
    cStr path("Textures/a.png");
    EXPECT_FALSE(cIO::ReplaceReadPath(&path));
    EXPECT_STREQ(path.m_Str, "Textures/a.png");
}

TEST_F(WriteRedirection, NamesInsideTheProgramFolderMoveToTheWriteFolder) {
    UseWriteFolder();
    cStr relative("Textures/a.png");
    EXPECT_TRUE(cIO::CheckReadPath(relative.m_Str));
    // The path is rewritten in place, and the return value tells whether it was.
    EXPECT_TRUE(cIO::ReplaceReadPath(&relative));
    EXPECT_EQ(relative.m_Str, user + "/Textures/a.png");

    cStr absolute((program + "/Textures/a.png").c_str());
    EXPECT_TRUE(cIO::ReplaceReadPath(&absolute));
    EXPECT_EQ(absolute.m_Str, user + "/Textures/a.png");

    cStr outside((root + "/elsewhere.txt").c_str());
    EXPECT_FALSE(cIO::ReplaceReadPath(&outside));
}

// "program2" starts with every character of the program folder's path, so a bare prefix comparison
// would move the file. The match has to end at a slash.
TEST_F(WriteRedirection, AFolderWhoseNameOnlyBeginsLikeTheProgramFolderIsOutsideIt) {
    UseWriteFolder();
    std::filesystem::create_directories(program + "2");
    cStr sibling((program + "2/file.txt").c_str());
    EXPECT_FALSE(cIO::ReplaceReadPath(&sibling));
    EXPECT_EQ(sibling.m_Str, program + "2/file.txt");
}

// Paths already in the write folder must not move a second time, or "UserData/x.txt" would become
// "UserData/UserData/x.txt".
TEST_F(WriteRedirection, AWriteFolderInsideTheProgramFolderKeepsItsOwnNames) {
    std::string inner = program + "/UserData";
    comms::cIO::SetDefaultSourceWriteFolder(inner.c_str());
    cStr own((inner + "/x.txt").c_str());
    EXPECT_FALSE(cIO::ReplaceReadPath(&own));
    cStr shipped("x.txt");
    EXPECT_TRUE(cIO::ReplaceReadPath(&shipped));
    EXPECT_EQ(shipped.m_Str, inner + "/x.txt");
}

using FileQueries = ScratchFolder;

TEST_F(FileQueries, ChangeTimesCompareWholeSeconds) {
    Write(program + "/old.txt", "1");
    Write(program + "/new.txt", "2");
    using namespace std::chrono_literals;
    // The time is read back from the file instead of a clock, so that giving it to the other file
    // later makes the two exactly equal.
    auto now = std::filesystem::last_write_time(program + "/new.txt");
    std::filesystem::last_write_time(program + "/old.txt", now - 10s);
    // True means the first file is not newer than the second. Equal times give true, and so does a
    // missing file on either side, so true does not prove that both exist.
    EXPECT_TRUE(cIO::CompareFileChangeTimes("old.txt", "new.txt"));
    EXPECT_FALSE(cIO::CompareFileChangeTimes("new.txt", "old.txt"));
    std::filesystem::last_write_time(program + "/old.txt", now);
    EXPECT_TRUE(cIO::CompareFileChangeTimes("new.txt", "old.txt"));
    EXPECT_TRUE(cIO::CompareFileChangeTimes("new.txt", "missing.txt"));
    EXPECT_TRUE(cIO::CompareFileChangeTimes("missing.txt", "new.txt"));
}

TEST_F(FileQueries, EnvironmentVariables) {
    setenv("MORV_PLATFORM_TEST", "value", 1);
    EXPECT_STREQ(cIO::GetEnvironmentVariable("MORV_PLATFORM_TEST").m_Str, "value");
    unsetenv("MORV_PLATFORM_TEST");
    EXPECT_TRUE(cIO::GetEnvironmentVariable("MORV_PLATFORM_TEST").IsEmpty());
    EXPECT_TRUE(cIO::GetEnvironmentVariable(nullptr).IsEmpty());
}

TEST_F(FileQueries, TheHomeFolderComesFromTheEnvironment) {
    const char* saved = std::getenv("HOME");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    std::string old = saved ? saved : "";
    setenv("HOME", user.c_str(), 1);
    EXPECT_EQ(cIO::GetUserFolder().m_Str, user);
    setenv("HOME", old.c_str(), 1);
}

TEST(ServiceStart, TheProgramFolderIsTheExecutablesFolder) {
    // On Linux this link names the running executable. It is split at the last slash, so
    // "/x/y/tests" gives the folder "/x/y" and the name "tests".
    std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string folder = exe.substr(0, exe.rfind('/'));
    std::string name = exe.substr(exe.rfind('/') + 1);
    // The first use of the service starts it; a test fixture may have moved the folder since.
    EXPECT_STREQ(cIO::GetThisFileName().m_Str, name.c_str());
    std::string log = comms::cLog::GetLog()->m_Str;
    EXPECT_NE(log.find("Default file source is folder \"" + folder + "\"\r\n"), std::string::npos);
}
