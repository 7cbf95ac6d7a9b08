// The file named on the command line: opened once, on the fourth call, through the loader the
// text and the options choose; and the newest recent file with "-recent".
#include "framework/platform/cLinuxMain.h"
#include "ui/tools/CommandLine.h"
#include "ui/tools/FrameStep.h"
#include "ui/tools/SceneFileHooks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Replaces the hooks that open files with recorders, so each test can compare the exact calls, in
// order, that a command line leads to. A test sets the argument text and perhaps the newest recent
// file, calls ParseCommandLine four times and then looks at this list and at LastMeshName. The
// recorder lambdas capture nothing, so what they write and answer lives in these file-level
// variables.
std::vector<std::string> Calls;
// The recent-file hook returns this at the time of the call, so a test may set it after the
// recorders are installed. Null stands for an empty list.
const char* Newest = nullptr;
// The load hook's answer; LastMeshName may change only when it is true.
bool LoadSucceeds = true;

// The call count has to start anew here, or frames counted by an earlier test would shift the
// fourth call.
void InstallRecorders() {
    RestartCommandLine();
    Calls.clear();
    LastMeshName[0] = '\0';
    LoadSucceeds = true;
    SceneFileHooks::LoadMesh = [](const char* p) {
        Calls.push_back(std::string("load ") + p);
        return LoadSucceeds;
    };
    SceneFileHooks::ImportRefMesh = [](const char* p) { Calls.push_back(std::string("ref ") + p); };
    SceneFileHooks::ImportDPMesh = [](const char* p) { Calls.push_back(std::string("dp ") + p); };
    // The recent flag is written into the record, so an object opened by "-mv" and one from the
    // recent list can be told apart.
    SceneFileHooks::ReadObj = [](const char* p, bool recent) {
        Calls.push_back(std::string(recent ? "obj-recent " : "obj ") + p);
    };
    SceneFileHooks::CloseThumbnails = [] { Calls.push_back("thumbs"); };
    SceneFileHooks::NewestRecentFile = [] { return Newest; };
}

// Records what the command line opens and gives the hooks and the arguments back afterwards, so
// the tests run in any order and leave the rest of the binary as they found it.
class RecordedCommandLine : public ::testing::Test {
protected:
    void SetUp() override { InstallRecorders(); }
    void TearDown() override {
        SceneFileHooks::LoadMesh = savedLoad;
        SceneFileHooks::ImportRefMesh = savedRef;
        SceneFileHooks::ImportDPMesh = savedDP;
        SceneFileHooks::ReadObj = savedObj;
        SceneFileHooks::CloseThumbnails = savedThumbs;
        SceneFileHooks::NewestRecentFile = savedNewest;
        cLinuxMain_CmdLineArgs = savedArgs;
        Newest = nullptr;
        LastMeshName[0] = '\0';
        RestartCommandLine();
    }

private:
    // These initialisers run when the test object is built, before SetUp puts the recorders in, so
    // they hold the hooks as they were. Moving the saving after InstallRecorders would save the
    // recorders themselves.
    decltype(SceneFileHooks::LoadMesh) savedLoad = SceneFileHooks::LoadMesh;
    decltype(SceneFileHooks::ImportRefMesh) savedRef = SceneFileHooks::ImportRefMesh;
    decltype(SceneFileHooks::ImportDPMesh) savedDP = SceneFileHooks::ImportDPMesh;
    decltype(SceneFileHooks::ReadObj) savedObj = SceneFileHooks::ReadObj;
    decltype(SceneFileHooks::CloseThumbnails) savedThumbs = SceneFileHooks::CloseThumbnails;
    decltype(SceneFileHooks::NewestRecentFile) savedNewest = SceneFileHooks::NewestRecentFile;
    comms::cStr savedArgs = cLinuxMain_CmdLineArgs;
};

using CommandLine = RecordedCommandLine;

// Four calls are the fewest after which the command line has been acted on.
void RunFourFrames() {
    for (int i = 0; i < 4; i++) ParseCommandLine();
}

TEST_F(CommandLine, ActsOnTheFourthCallOnly) {
    cLinuxMain_CmdLineArgs = "x.obj";
    for (int i = 0; i < 3; i++) ParseCommandLine();
    EXPECT_TRUE(Calls.empty());
    ParseCommandLine();
    EXPECT_EQ(Calls, (std::vector<std::string>{"thumbs", "dp x.obj"}));
    // A new text after the fourth call has no effect: the list stays at the two entries of the
    // first file.
    cLinuxMain_CmdLineArgs = "other.obj";
    for (int i = 0; i < 10; i++) ParseCommandLine();
    EXPECT_EQ(Calls.size(), 2u);
}

// One command line and its outcome. An empty LastMesh means the name stays cleared, as it does for
// everything that is not loaded as a scene.
struct Case {
    const char* Args;
    const char* Recent;  // newest recent file, null for an empty list
    std::vector<std::string> Expected;
    const char* LastMesh;
};

class CommandLineCase : public RecordedCommandLine, public ::testing::WithParamInterface<Case> {};

TEST_P(CommandLineCase, OpensWhatTheTextAndOptionsName) {
    const Case& c = GetParam();
    Newest = c.Recent;
    cLinuxMain_CmdLineArgs = c.Args;
    RunFourFrames();
    EXPECT_EQ(Calls, c.Expected);
    EXPECT_STREQ(LastMeshName, c.LastMesh);
}

// Quotes and outer spaces are dropped, and unknown options are skipped. ".hrb" marks a scene in
// either letter case and need not end the name, as in "Head.HRB.bak", but it counts only in the
// last part of the path, so "/r.hrb/head" is read as an object. "-recent" needs some text after
// it, whose content does not matter. The "(ref)" and "(dp)" marks in a recent name choose the
// importer and are cut out wherever they stand, while the double space inside "my  head" stays.
INSTANTIATE_TEST_SUITE_P(
    Texts, CommandLineCase,
    ::testing::Values(
        Case{"\"/home/u/my scene.hrb\"", nullptr, {"thumbs", "load /home/u/my scene.hrb"}, "/home/u/my scene.hrb"},
        Case{"  /a/Head.HRB.bak  ", nullptr, {"thumbs", "load /a/Head.HRB.bak"}, "/a/Head.HRB.bak"},
        Case{"-ref x.obj", nullptr, {"thumbs", "ref x.obj"}, ""},
        Case{"-mv x.obj", nullptr, {"thumbs", "obj x.obj"}, ""},
        Case{"x.obj", nullptr, {"thumbs", "dp x.obj"}, ""},
        Case{"-unknown   -ref  \"a b.obj\"", nullptr, {"thumbs", "ref a b.obj"}, ""},
        Case{"-ref", nullptr, {}, ""},
        Case{"-recent", "/r/scene.hrb", {}, ""},
        Case{"-recent anything.obj", nullptr, {"thumbs"}, ""},
        Case{"-recent anything.obj", "/r/Scene.HRB", {"thumbs", "load /r/Scene.HRB"}, "/r/Scene.HRB"},
        Case{"-recent x", "/r/(ref)my  head(ref).obj", {"thumbs", "ref /r/my  head.obj"}, ""},
        Case{"-recent x", "/r/(dp)head.obj", {"thumbs", "dp /r/head.obj"}, ""},
        Case{"-recent x", "/r/head.obj", {"thumbs", "obj-recent /r/head.obj"}, ""},
        Case{"-recent x", "/r.hrb/head", {"thumbs", "obj-recent /r.hrb/head"}, ""}));

TEST_F(CommandLine, TooLongSceneIsLoadedButNotKeptHalfAsTheLastName) {
    std::strcpy(LastMeshName, "before.hrb");
    // The slash, the run of letters and the extension make the path 15 characters longer than the
    // whole LastMeshName buffer.
    const std::string path = "/" + std::string(sizeof LastMeshName + 10, 'a') + ".hrb";
    cLinuxMain_CmdLineArgs = path.c_str();
    RunFourFrames();
    ASSERT_EQ(Calls.size(), 2u);
    // The loader still gets the full path; only the copy into the fixed buffer is skipped, so the
    // earlier name remains whole.
    EXPECT_EQ(Calls[1], "load " + path);
    EXPECT_STREQ(LastMeshName, "before.hrb");
}

// A scene that fails to load leaves the scene as it was, so the title and the stored tool data
// must go on naming the file that is still open.
class FailedLoad : public RecordedCommandLine, public ::testing::WithParamInterface<const char*> {};

TEST_P(FailedLoad, KeepsTheLastName) {
    LoadSucceeds = false;
    // Used only by the "-recent" value; the other value names its own file.
    Newest = "/r/broken.hrb";
    std::strcpy(LastMeshName, "before.hrb");
    cLinuxMain_CmdLineArgs = GetParam();
    RunFourFrames();
    ASSERT_EQ(Calls.size(), 2u);
    // Searching backwards from position 0 makes this a test of the prefix. The path is left out
    // because it differs between the two values.
    EXPECT_EQ(Calls[1].rfind("load ", 0), 0u);
    EXPECT_STREQ(LastMeshName, "before.hrb");
}

// Covers both ways to a scene load, the file named directly and the newest recent file, since each
// could set the name on its own.
INSTANTIATE_TEST_SUITE_P(CommandLine, FailedLoad, ::testing::Values("/a/broken.hrb", "-recent x"));

} // namespace
