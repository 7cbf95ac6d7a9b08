// Requests of other applications through "Exchange/import.txt" in a scratch user folder: which
// files are read and deleted, the export settings they change, where their model goes, and the
// requests that try to leave the user folder.
#include "FileCommandsFixture.h"

#include "MC/volume/VoxTreeBranch.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/cIO.h"
#include "tools/io/ExportOpt.h"
#include "ui/files/DropMenu.h"
#include "ui/files/ExchangeFolder.h"
#include "ui/files/FileCommandsInstall.h"
#include "ui/interface/ExchangeReturn.h"
#include "tests/support/ProcessFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace filetest;

// Feeds request texts through the exchange poller and checks what they change. Each test writes
// Exchange/import.txt, raises FileFound and calls ProcessExternalFiles once, then looks at the
// request file, the log and the globals PMS, bc and VTree. Those globals outlive a request, so the
// fixture resets the ones it relies on before each test. The question about a scene that is not
// empty is replaced by a counter and a preset answer. The last test follows the opposite
// direction, where finished work is written to the return path a request left behind.
const char kCube[] =
    "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\nv -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n"
    "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
    "f 1/1 4/4 3/3 2/2\nf 5/1 6/2 7/3 8/4\nf 1/1 2/2 6/3 5/4\nf 2/1 3/2 7/3 6/4\nf 3/1 4/2 8/3 7/4\nf 4/1 1/2 5/3 8/4\n";

class ExchangeRequests : public FileCommandTest {
protected:
    void SetUp() override {
        FileCommandTest::SetUp();
        // The paths are joined by plain concatenation, so this folder has to come back with its
        // trailing slash.
        user = GetSafeUserFolder2("");
        request = user + "Exchange/import.txt";
        cube = user + "Exchange/cube.obj";
        Write(cube, kCube);
        asked = 0;
        // Answer 3 drops the request and 1 merges the model into the scene. Dropping is the
        // default, so a test that wants a merge must say so.
        answer = 3;
        AskMergeOrNewFn = [] {
            ++asked;
            return answer;
        };
        PMS.ExchangePath = "";
        bc.ExportColor = true;
        // The flag is set and then saved, so the value in memory and the stored one agree before a
        // request is handled.
        SaveExportSettings();
    }
    void TearDown() override {
        // A request of a size that is not accepted stays on disk, so it is removed here or the
        // next test would find it. For a request already consumed the call just fails.
        std::remove(request.c_str());
        PMS.ExchangePath = "";
        FileCommandTest::TearDown();
    }
    static void Write(const std::string& path, const std::string& text) {
        // Binary mode keeps "\r\n" and the byte count exactly as given. The temporary stream
        // closes at the end of the statement, so the text is on disk before the frame step looks
        // for it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    // access() follows links, so a link whose target does not exist counts as absent, and a file
    // written through a link shows up at its target.
    static bool Present(const std::string& path) { return access(path.c_str(), F_OK) == 0; }
    // One frame step that finds the request as the poller would report it.
    void Frame() {
        FileFound = true;
        ProcessExternalFiles();
    }
    void Run(const std::string& text) {
        Write(request, text);
        Frame();
    }

    std::string user, request, cube;
    // Static because the replacement question is a lambda without captures, which can reach only
    // static data.
    static inline int asked = 0;
    static inline int answer = 3;
};

// Both ends of the size range are tried: 0 and 8192 bytes are left alone, 8191 is read. A request
// that was read is gone and has switched colour export off; one that was not is still there with
// the setting untouched.
TEST_F(ExchangeRequests, OnlyFilesOfOneTo8191BytesAreReadAndDeleted) {
    // The two blank lines stand for the model and return paths, so this request changes settings
    // without importing anything. It is 25 bytes long.
    const std::string options = " \n \n[ppp]\n[ExportColor=0]";
    const struct {
        size_t size;
        bool read;
    } cases[] = {{0, false}, {8192, false}, {9000, false}, {8191, true}, {options.size(), true}};
    for (const auto& c : cases) {
        bc.ExportColor = true;
        SaveExportSettings();
        // Trailing spaces pad the request to the wanted size, 8191 - 25 = 8166 of them for the
        // largest accepted one. Size 0 needs its own branch because the unsigned subtraction would
        // wrap around.
        std::string text = c.size == 0 ? "" : options + std::string(c.size - options.size(), ' ');
        Run(text);
        EXPECT_EQ(Present(request), !c.read) << c.size;
        EXPECT_EQ(bc.ExportColor, !c.read) << c.size;
        // The flag drops even when the file is left in place, so an unaccepted file is not taken
        // up again on every frame.
        EXPECT_FALSE(FileFound.load()) << c.size;
    }
}

// The value -1 is tried from both starting states, since from one alone "keeps the setting" could
// not be told from "sets it to that value".
TEST_F(ExchangeRequests, ColourExportValuesSwitchAndMinusOneKeepsTheSetting) {
    const struct {
        const char* value;
        bool before, after;
    } cases[] = {{"0", true, false}, {"7", false, true}, {"-1", true, true}, {"-1", false, false}};
    for (const char* end : {"\n", "\r\n"}) {
        for (const auto& c : cases) {
            bc.ExportColor = c.before;
            SaveExportSettings();
            Run(std::string(" ") + end + " " + end + "[ppp]" + end + "[ExportColor=" + c.value + "]" + end);
            EXPECT_EQ(bc.ExportColor, c.after) << c.value << " from " << c.before;
            EXPECT_FALSE(Present(request));
        }
    }
}

TEST_F(ExchangeRequests, AModelIntoAnEmptySceneIsImportedWithoutAQuestionAndKeepsTheReturnPath) {
    Run(cube + "\r\n" + user + "Exchange/back.obj\r\n[mv]\r\n[SkipImport]\r\n");
    EXPECT_FALSE(Present(request));
    EXPECT_EQ(asked, 0);
    EXPECT_GT(PMS.Faces.NValues, 0);
    EXPECT_STREQ(PMS.ExchangePath.ToCharPtr(), (user + "Exchange/back.obj").c_str());
    // Both flags must be down again after the request, or its [SkipImport] would carry over into
    // later imports.
    EXPECT_FALSE(PMS.SkipImport);
    EXPECT_FALSE(PMS.InExchangeImport);
}

// The first request fills the empty scene without a question, so the counter stands at 1 only
// after the second. Dropping leaves the face count and return path alone but still consumes the
// file; merging the same cube doubles the faces.
TEST_F(ExchangeRequests, ANonEmptySceneAsksAndMergesOrDropsTheRequest) {
    Run(cube + "\n" + user + "Exchange/back.obj\n[mv]\n[SkipImport]");
    const int faces = PMS.Faces.NValues;
    ASSERT_GT(faces, 0);
    // Emptied so that a dropped request that stored its return path anyway would be noticed.
    PMS.ExchangePath = "";
    answer = 3;
    Run(cube + "\n" + user + "Exchange/other.obj\n[mv]\n[SkipImport]");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(PMS.Faces.NValues, faces);
    EXPECT_STREQ(PMS.ExchangePath.ToCharPtr(), "");
    EXPECT_FALSE(Present(request));
    answer = 1;
    Run(cube + "\n" + user + "Exchange/other.obj\n[mv]\n[SkipImport]");
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(PMS.Faces.NValues, 2 * faces);
    EXPECT_STREQ(PMS.ExchangePath.ToCharPtr(), (user + "Exchange/other.obj").c_str());
}

// "[PPP]" is not "[ppp]": modes are matched by case, so no model is imported, yet the option lines
// are still applied and the file is deleted.
TEST_F(ExchangeRequests, ModesThatDoNotKeepTheReturnPathAndUnknownModesLeaveIt) {
    PMS.ExchangePath = "/kept.obj";
    Run(cube + "\n" + user + "Exchange/back.obj\n[PPP]\n[ExportColor=0]");
    EXPECT_FALSE(Present(request));
    EXPECT_EQ(PMS.Faces.NValues, 0);
    EXPECT_FALSE(bc.ExportColor);
    EXPECT_STREQ(PMS.ExchangePath.ToCharPtr(), "/kept.obj");
    Run(cube + "\n" + user + "Exchange/back.obj\n[ref]\n[SkipImport]");
    EXPECT_STREQ(PMS.ExchangePath.ToCharPtr(), "/kept.obj");
    // "[ppp]" keeps the return path even when it is empty.
    PMS.Clear(false);
    // The blank second line is an empty return path, and it replaces "/kept.obj" instead of being
    // ignored.
    Run(cube + "\n \n[ppp]\n[SkipImport]");
    EXPECT_STREQ(PMS.ExchangePath.ToCharPtr(), "");
}

TEST_F(ExchangeRequests, SceneSavesWriteOnlyInsideTheUserFolder) {
    BuildPainted(PMS);
    const std::string outside = Path("x.hrb");
    // Links in the exchange folder to files outside that do not exist yet, absolute and
    // relative, and one to a folder outside: a save would write through them.
    const std::string dangling = user + "Exchange/dangling.hrb", relative = user + "Exchange/relative.hrb";
    const std::string folderLink = user + "Exchange/elsewhere";
    std::filesystem::create_symlink(outside, dangling);
    std::filesystem::create_symlink(std::filesystem::relative(outside, user + "Exchange"), relative);
    std::filesystem::create_directory_symlink(Path(""), folderLink);
    // Seven targets in two save modes give fourteen requests. Each one must be deleted and logged
    // as refused, so a refusal neither repeats nor passes silently.
    const std::string escapes[] = {"../../x.hrb", "/etc/x", user + "Exchange/../../x.hrb", outside, dangling, relative,
                                   folderLink + "/x.hrb"};
    for (const std::string& target : escapes) {
        for (const char* mode : {"[SaveHRB]", "[SaveCurHRB]"}) {
            Run(target + "\n \n" + mode);
            EXPECT_FALSE(Present(request)) << target;
            EXPECT_TRUE(LoggedLine("refused: \"" + target + "\"")) << target;
        }
    }
    // One check covers the absolute target and all three links, because they all lead to this same
    // file.
    EXPECT_FALSE(Present(outside));
    EXPECT_FALSE(Present("/etc/x"));
    EXPECT_FALSE(Present(std::string(testsupport::ProcessFolder()) + "/../x.hrb"));
    // Removing a link deletes the link itself and leaves its target alone.
    for (const std::string& link : {dangling, relative, folderLink}) std::filesystem::remove(link);
    const std::string inside = user + "Exchange/scene.hrb";
    // The counterpart to the refusals: the same mode writes when the target lies inside, so it was
    // the path that stopped the others.
    Run(inside + "\n \n[SaveHRB]");
    EXPECT_TRUE(Present(inside));
}

// One path outside is enough to refuse the whole request: with the model inside but the return
// path or texture folder outside, nothing is imported and neither path is stored.
TEST_F(ExchangeRequests, ImportsAndTextureFoldersOutsideTheUserFolderAreRefused) {
    Write(Path("cube.obj"), kCube);
    Run(Path("cube.obj") + "\n \n[mv]\n[SkipImport]");
    EXPECT_EQ(PMS.Faces.NValues, 0);
    Run(cube + "\n/tmp/back.obj\n[mv]\n[SkipImport]");
    EXPECT_EQ(PMS.Faces.NValues, 0);
    EXPECT_STREQ(PMS.ExchangePath.ToCharPtr(), "");
    Run(cube + "\n \n[mv]\n[TexOutput:/etc/]");
    EXPECT_EQ(PMS.Faces.NValues, 0);
    EXPECT_STREQ(PMS.ExchangeTexOutput.ToCharPtr(), "");
    // The doubled bracket is deliberate: closing brackets at the end of the line are all cut, so
    // the stored folder ends in "maps/".
    Run(cube + "\n \n[mv]\n[TexOutput:" + user + "Exchange/maps/]]\n[SkipImport]");
    EXPECT_GT(PMS.Faces.NValues, 0);
    EXPECT_STREQ(PMS.ExchangeTexOutput.ToCharPtr(), (user + "Exchange/maps/").c_str());
}

TEST_F(ExchangeRequests, AMergedSceneFileKeepsTheVoxelScene) {
    BuildPainted(PMS);
    const std::string scene = user + "Exchange/merge.hrb";
    ASSERT_TRUE(SaveMesh(PMS, scene.c_str()));
    const int faces = PMS.Faces.NValues;
    VTree.AddSpace(comms::cMat4::Identity, "kept");
    ASSERT_EQ(VTree.NValues, 1);
    VolumeObject* kept = VTree[0];
    answer = 1;
    Run(scene + "\n \n[HRB]");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(PMS.Faces.NValues, 2 * faces);
    ASSERT_GE(VTree.NValues, 1);
    // Comparing the pointer shows that the very same volume object survived, not an equal one
    // rebuilt by the import.
    EXPECT_EQ(VTree[0], kept);
}

} // namespace

TEST_F(ExchangeRequests, TheRetopologyModeHandsTheFileToTheRetopologyImport) {
    static std::vector<std::string> imported;
    imported.clear();
    DropMenuHooks::ImportRetopoMesh = [](const char* path) { imported.push_back(path); };
    Run(cube + "\n \n[retopo]\n[SkipImport]");
    // Taken back before the first check, because a failing ASSERT leaves the test at once and the
    // hook would stay set.
    DropMenuHooks::ImportRetopoMesh = nullptr;
    EXPECT_FALSE(Present(request));
    ASSERT_EQ(imported.size(), 1u);
    EXPECT_EQ(imported[0], cube);
    EXPECT_EQ(PMS.Faces.NValues, 0) << "the paint mesh is not touched";
}

namespace {

// The return path a request left is checked again when the work goes back: turned since into a
// link to a file outside that does not exist yet, it is not written through.
TEST_F(ExchangeRequests, ABringBackThroughAReturnPathTurnedIntoALinkOutsideWritesNothing) {
    // Done before the export hook is saved and replaced, so that installing cannot overwrite the
    // replacement.
    InstallFileCommandHooks();
    // The paint mesh's export without its questions: it writes whatever path it is given.
    const auto realExport = ExchangeReturnHooks::ExportPaintMesh;
    ExchangeReturnHooks::ExportPaintMesh = [](const char* path) {
        std::ofstream(path) << "o model\n";
        return 0;
    };
    const std::string back = user + "Exchange/back.obj";
    Run(cube + "\n" + back + "\n[mv]\n[SkipImport]");
    ASSERT_STREQ(PMS.ExchangePath.ToCharPtr(), back.c_str());
    const std::string outside = Path("outside.obj");
    // The request was accepted while this name was still free; only now does it lead outside, so
    // the check made on arrival cannot catch it.
    std::filesystem::create_symlink(outside, back);
    for (void (*bringBack)() : {SaveChangedFiles, SaveChangedVoxelFiles, SaveRetopoFiles}) bringBack();
    EXPECT_FALSE(Present(outside));
    EXPECT_FALSE(Present(user + "Exchange/export.txt")) << "the application is told of nothing";
    std::filesystem::remove(back);
    // The stored return path survived the refusals, so with the link gone the same path works
    // without a new request.
    SaveChangedFiles();
    EXPECT_TRUE(Present(back)) << "inside, the work goes back";
    EXPECT_TRUE(Present(user + "Exchange/export.txt"));
    std::remove(back.c_str());
    std::remove((user + "Exchange/export.txt").c_str());
    ExchangeReturnHooks::ExportPaintMesh = realExport;
}

} // namespace
