// Linked applications in sub-folders of a scratch "Exchange" folder: which folders count and what
// their files say, how an application is started (one argument, no shell), and the result files
// an export to it leaves.
#include "FileCommandsFixture.h"

#include "framework/platform/CompatFiles.h"
#include "tools/io/SceneWriter.h"
#include "tools/io/UnifiedExport.h"
#include "ui/files/AppExchange.h"
#include "ui/interface/FileCommands.h"
#include "tests/support/EffectWait.h"
#include "tests/support/TextFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {

using namespace filetest;

// The fixture works in the user's Exchange folder and on the globals AppLinks and UsedTextures.
// SetUp and TearDown both empty all three, since a folder or texture name left by one test would
// otherwise show up in the next test's ListAppLinks or PostExport2.
class LinkedApps : public FileCommandTest {
protected:
    void SetUp() override {
        FileCommandTest::SetUp();
        exchange = std::string(GetSafeUserFolder2("Exchange/"));
        // The star stands outside the quotes so that the shell expands it, while the quotes keep a
        // path with blanks in one piece. The contents go and the folder itself stays; this relies
        // on the path ending in a slash.
        std::system(("rm -rf '" + exchange + "'*").c_str());
        AppLinks.clear();
        UsedTextures.clear();
    }
    void TearDown() override {
        std::system(("rm -rf '" + exchange + "'*").c_str());
        AppLinks.clear();
        UsedTextures.clear();
        FileCommandTest::TearDown();
    }
    // mkdir makes a single level, so a name may hold one folder at most. Its failure on a folder
    // that already exists is ignored, which lets several files be put in the same one. Binary mode
    // keeps "\r\n" exactly as given, and the temporary stream is closed by the end of the
    // statement, so the file is complete on return.
    void Put(const std::string& name, const std::string& text) {
        const std::string path = exchange + name;
        mkdir(path.substr(0, path.find_last_of('/')).c_str(), 0755);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    static bool Present(const std::string& path) { return access(path.c_str(), F_OK) == 0; }
    // The pointer leads into AppLinks and holds until that list changes; null means that no link
    // has exactly this name.
    const AppLink* Link(const std::string& name) const {
        for (const AppLink& link : AppLinks) {
            if (link.Name == name) return &link;
        }
        return nullptr;
    }

    std::string exchange;
};

// Alpha covers trimming and a process name taken from the command: "/opt/alpha/bin/alpha.sh" gives
// "alpha". Gamma covers the defaults: an empty run.txt still counts, process.txt supplies the
// name, a blank extension becomes "obj", and need_full_tex_path.txt works by being there, even
// empty. Beta has no run.txt and is left out.
TEST_F(LinkedApps, OnlyFoldersWithARunFileAreListedWithTheirTrimmedSettings) {
    Put("Alpha/run.txt", "/opt/alpha/bin/alpha.sh\r\n");
    Put("Alpha/params.txt", "-import \r\n\r\n");
    Put("Alpha/extension.txt", "lwo\r\n");
    Put("Beta/params.txt", "-x");
    Put("Gamma/run.txt", "");
    Put("Gamma/process.txt", "gamma-bin\n");
    Put("Gamma/extension.txt", " \n");
    Put("Gamma/need_full_tex_path.txt", "");
    ListAppLinks();
    ASSERT_EQ(AppLinks.size(), 2u);
    EXPECT_EQ(Link("Beta"), nullptr);
    const AppLink* alpha = Link("Alpha");
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->RunCommand, "/opt/alpha/bin/alpha.sh");
    EXPECT_EQ(alpha->RunParams, "-import");
    EXPECT_EQ(alpha->Extension, "lwo");
    EXPECT_EQ(alpha->ProcessName, "alpha");
    EXPECT_EQ(alpha->Folder, exchange + "Alpha/");
    EXPECT_EQ(alpha->ExportNoticePath, exchange + "Alpha/export.txt");
    EXPECT_FALSE(alpha->NeedFullTexPath);
    const AppLink* gamma = Link("Gamma");
    ASSERT_NE(gamma, nullptr);
    EXPECT_EQ(gamma->RunCommand, "");
    EXPECT_EQ(gamma->ProcessName, "gamma-bin");
    EXPECT_EQ(gamma->Extension, "obj");
    EXPECT_TRUE(gamma->NeedFullTexPath);
}

TEST_F(LinkedApps, TheApplicationStartsWithItsParametersAsOneArgumentAndNoShell) {
    const std::string record = exchange + "record.txt";
    const std::string stub = exchange + "Stub/stub.sh";
    // The stub writes its argument count and then each argument on a line of its own, so the
    // expected record is "1", then "a; touch marker".
    Put("Stub/stub.sh", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + record + "'\n");
    chmod(stub.c_str(), 0755);
    Put("Stub/run.txt", stub);
    // A shell would end the command at the semicolon and create "marker"; splitting at blanks
    // would give three arguments instead of one.
    Put("Stub/params.txt", "a; touch marker");
    Put("Stub/extension.txt", "lwo");
    ListAppLinks();
    ASSERT_EQ(AppLinks.size(), 1u);
    // The empty answer cancels the file dialog, so no name is returned, yet the application must
    // have been started all the same.
    comms::cDialogScript::ScriptAnswers({""});
    comms::cStr chosen;
    EXPECT_FALSE(GetExpFileName(0, chosen));
    // The record is whole once it holds as many lines after the count as the count says.
    const auto whole = [&] {
        // With a count of 1 the record needs two line ends. An empty file would read as count 0,
        // so it is ruled out first.
        const std::string text = morv_test::ReadTextFile(record);
        const size_t count = std::strtoul(text.c_str(), nullptr, 10);
        return !text.empty() && text.back() == '\n' && size_t(std::count(text.begin(), text.end(), '\n')) == count + 1;
    };
    // The application runs as a process of its own and may still be writing when GetExpFileName
    // returns, hence the polling.
    testsupport::WaitForEffect("the started application's record of its arguments", whole,
                               [] { std::this_thread::sleep_for(std::chrono::milliseconds(10)); });
    const std::string got = morv_test::ReadTextFile(record);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.substr(0, 2), "1\n");
    EXPECT_NE(got.find("a; touch marker\n"), std::string::npos);
    // The marker is looked for in the test's working directory and in the application's folder,
    // since a command could have run in either.
    EXPECT_FALSE(Present("marker"));
    EXPECT_FALSE(Present(exchange + "Stub/marker"));
    // Out of range: nothing is started or asked.
    EXPECT_FALSE(GetExpFileName(1, chosen));
    EXPECT_FALSE(GetExpFileName(-1, chosen));
}

// The list and the scene file land beside the notice path that is passed in. Each texture name
// ends with a line break, whereas the scene path and the exported path are written bare.
TEST_F(LinkedApps, ResultFilesListTheTexturesTheSceneAndTheBarePath) {
    UsedTextures = {"skin", "uv0", "color", "/maps/a_color.tga"};
    // The fixture does not reset this global, so the test puts the old value back at its end.
    const comms::cStr savedScene = LastSavedHRBFile;
    LastSavedHRBFile = "/scenes/last.hrb";
    comms::cStr text = "/models/out.obj";
    comms::cStr notice = (exchange + "export.txt").c_str();
    PostExport2(text, notice);
    EXPECT_EQ(morv_test::ReadTextFile(exchange + "textures.txt"), "skin\nuv0\ncolor\n/maps/a_color.tga\n");
    EXPECT_EQ(morv_test::ReadTextFile(exchange + "last_saved_hrb_file.txt"), "/scenes/last.hrb");
    EXPECT_EQ(morv_test::ReadTextFile(exchange + "export.txt"), "/models/out.obj");
    EXPECT_TRUE(UsedTextures.empty());
    // Without a saved scene the scene file is not written; the texture list is emptied.
    std::remove((exchange + "last_saved_hrb_file.txt").c_str());
    // The first export's scene file has just been removed, so finding one below would mean that
    // the second export wrote it.
    LastSavedHRBFile = "";
    PostExport2(text, notice);
    EXPECT_EQ(morv_test::ReadTextFile(exchange + "textures.txt"), "");
    EXPECT_FALSE(Present(exchange + "last_saved_hrb_file.txt"));
    LastSavedHRBFile = savedScene;
}

TEST_F(LinkedApps, ACancelledOrFailedExportTellsTheApplicationNothing) {
    Put("App/run.txt", "");
    ListAppLinks();
    ASSERT_EQ(AppLinks.size(), 1u);
    const std::string notice = exchange + "App/export.txt";
    // One empty answer for the dialog of each of the three exports, all addressed to link 0, the
    // single one listed.
    comms::cDialogScript::ScriptAnswers({"", "", ""});
    SaveChangedFilesEx(0);
    SaveChangedVoxelFilesEx(0);
    SaveRetopoFilesEx(0);
    EXPECT_FALSE(Present(notice));
    // The voxel scene is empty: the export writes no file, so there is nothing to announce.
    comms::cDialogScript::ScriptAnswers({(exchange + "App/none.obj").c_str()});
    SaveChangedVoxelFilesEx(0);
    EXPECT_FALSE(Present(notice));
}

} // namespace
