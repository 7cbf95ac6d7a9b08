// The bring-back of an edited model: the answer files in the user folder's "Exchange/" and their
// order, what a failed export or a failed write leaves, the flags an export of the paint mesh
// runs under, and the shared file helpers.
#include "InterfaceFixture.h"

#include "MC/volume/VoxTreeBranch.h"
#include "framework/meshes/LwoSurfaces.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/cLog.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/interface/ExchangeReturn.h"
#include "tests/support/ProcessFolder.h"
#include "tests/support/TextFiles.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The hook lambdas below capture nothing, so what they read and record lives in these globals.
// SetUp resets each of them, which keeps one test's textures or flags out of the next.
std::vector<std::string> g_Used;
comms::cStr g_Scene;
// What the paint mesh export saw while it ran.
struct Seen {
    // The path stays empty when the export was not called, which is how a test tells a refused
    // bring-back from a failed one.
    std::string path;
    // Copies of PMS.InExchangeImport and AppExchange::NeedFullTexPathNow, taken during the call
    // because both are expected to be false again once it returns.
    bool active = false, fullPaths = false;
} g_Seen;
// What the export hook returns: 0 is success and writes the target file, any other value is a
// failure that writes nothing.
int g_ExportResult = 0;
std::string g_RetopoName;

// Gives each test an empty exchange folder and a target path whose file does not exist yet, and
// routes the exchange code's hooks to the globals above.
class ExchangeReturn : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        // The answer files go to the home's user folder, in the test process's own folder.
        exchange = GetSafeUserFolder2("Exchange/");
        // rfind with a start of 0 can match only at the beginning, so this is a prefix test: the
        // folder must lie under the process's own folder.
        ASSERT_EQ(exchange.string().rfind(testsupport::ProcessFolder(), 0), 0u) << exchange;
        fs::remove_all(exchange);
        target = fs::path(root.Path()) / "back" / "model.obj";
        // Only the parent folder is made. An ofstream creates no folders, so without it the export
        // hook could not write its file, while the model itself must come from the export.
        fs::create_directories(target.parent_path());
        PMS.ExchangePath = target.c_str();
        g_Used.clear();
        g_Scene = "";
        g_Seen = {};
        g_ExportResult = 0;
        g_RetopoName.clear();
        ExchangeReturnHooks::UsedTextures = &g_Used;
        ExchangeReturnHooks::LastSavedHRBFile = &g_Scene;
        // The target lies in the test's own folder, outside the user folder the program's check
        // holds writes to: this check lets every path through.
        ExchangeReturnHooks::PathAllowed = [](const std::string&) { return true; };
        ExchangeReturnHooks::ExportPaintMesh = [](const char* path) {
            // The flags are copied at the moment of the call, so a test can check what the export
            // ran under and not just what is left afterwards.
            g_Seen = {path, PMS.InExchangeImport, AppExchange::NeedFullTexPathNow};
            // The textures are recorded before the result is looked at. A failing export therefore
            // leaves entries behind, and AFailedExportLeavesNoAnswer can check that they are
            // dropped.
            g_Used.push_back("/maps/model_color.png");
            g_Used.push_back("/maps/model_nm.png");
            if (g_ExportResult == 0) std::ofstream(path) << "o model\n";
            return g_ExportResult;
        };
    }
    void TearDown() override {
        fs::remove_all(exchange);
        // The hooks are shared by the whole process, so they go back to null and no later test
        // reaches these globals through them.
        ExchangeReturnHooks::UsedTextures = nullptr;
        ExchangeReturnHooks::LastSavedHRBFile = nullptr;
        ExchangeReturnHooks::ExportPaintMesh = nullptr;
        ExchangeReturnHooks::RetopoToMesh = nullptr;
        ExchangeReturnHooks::PathAllowed = nullptr;
        PMS.ExchangePath = "";
        PMS.ExchangeTexOutput = "";
        InterfaceFixture::TearDown();
    }
    bool Present(const char* name) const { return fs::exists(exchange / name); }
    std::string Answer(const char* name) const { return morv_test::ReadTextFile(exchange / name); }
    // The answer files and anything else left in the exchange folder, by name.
    std::vector<std::string> Left() const {
        std::vector<std::string> names;
        // Iterating a folder that does not exist would throw. A bring-back that wrote nothing may
        // never have created it, and that counts as an empty list.
        if (!fs::exists(exchange)) return names;
        for (const auto& e : fs::directory_iterator(exchange)) names.push_back(e.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted to compare with a
        // literal list.
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::string LogTail() {
        const std::string log = comms::cLog::GetLog()->ToCharPtr();
        // Only the last 600 characters are searched, which keeps messages from much earlier in the
        // log from satisfying a test.
        return log.size() > 600 ? log.substr(log.size() - 600) : log;
    }

    fs::path exchange, target;
};

TEST_F(ExchangeReturn, TheAnswerFilesHoldTheTexturesTheSceneAndTheBarePath) {
    g_Used = {"/maps/a_color.tga", "/maps/a_spec.tga"};
    g_Scene = "/scenes/last.hrb";
    comms::cStr path = "/models/out.obj";
    PostExport(path);
    EXPECT_EQ(Answer("textures.txt"), "/maps/a_color.tga\n/maps/a_spec.tga\n");
    EXPECT_EQ(Answer("last_saved_hrb_file.txt"), "/scenes/last.hrb") << "no terminator, no line end";
    EXPECT_EQ(Answer("export.txt"), "/models/out.obj");
    // PostExport uses up the texture list, so the next export starts with none of these paths.
    EXPECT_TRUE(g_Used.empty());
    EXPECT_EQ(Left(), (std::vector<std::string>{"export.txt", "last_saved_hrb_file.txt", "textures.txt"}))
        << "no temporary file stays behind";
}

TEST_F(ExchangeReturn, WithoutTexturesOrASavedSceneTheListIsEmptyAndTheSceneFileUntouched) {
    fs::create_directories(exchange);
    // The scene name is still empty from SetUp, so this older content has to survive, while
    // textures.txt is written anew with zero bytes.
    std::ofstream(exchange / "last_saved_hrb_file.txt") << "/earlier/run.hrb";
    comms::cStr path = "/models/out.obj";
    PostExport(path);
    EXPECT_TRUE(Present("textures.txt"));
    EXPECT_EQ(fs::file_size(exchange / "textures.txt"), 0u);
    EXPECT_EQ(Answer("last_saved_hrb_file.txt"), "/earlier/run.hrb");
    EXPECT_EQ(Answer("export.txt"), "/models/out.obj");
}

TEST_F(ExchangeReturn, AnAnswerThatCannotBeWrittenIsReportedAndTheNoticeNotGiven) {
    // A folder under the file's own name makes the write fail without relying on access rights.
    fs::create_directories(exchange / "textures.txt");  // a folder where the list should go
    std::ofstream(exchange / "export.txt") << "/older/export.obj";
    g_Used = {"/maps/a.tga"};
    comms::cStr path = "/models/out.obj";
    PostExport(path);
    EXPECT_EQ(Answer("export.txt"), "/older/export.obj") << "the application must not read a half answer";
    EXPECT_NE(LogTail().find("textures.txt"), std::string::npos) << LogTail();
    // The list is emptied on the failure path too, so its textures cannot turn up in the answer of
    // a later export.
    EXPECT_TRUE(g_Used.empty());
}

TEST_F(ExchangeReturn, ThePaintMeshGoesBackUnderTheExchangeFlags) {
    struct Case {
        const char* texOutput;
        bool fullPaths;
    };
    // Full texture paths are asked for only when a texture output folder is set: an empty one
    // gives false, "/textures/out/" gives true.
    for (const Case& c : {Case{"", false}, Case{"/textures/out/", true}}) {
        SCOPED_TRACE(c.texOutput);
        // Removes the answers of the previous pass, so the files read below come from this one.
        fs::remove_all(exchange);
        PMS.ExchangeTexOutput = c.texOutput;
        SaveChangedFiles();
        EXPECT_EQ(g_Seen.path, target.string());
        EXPECT_TRUE(g_Seen.active);
        EXPECT_EQ(g_Seen.fullPaths, c.fullPaths);
        EXPECT_FALSE(PMS.InExchangeImport);
        EXPECT_FALSE(AppExchange::NeedFullTexPathNow);
        EXPECT_EQ(Answer("export.txt"), target.string());
        EXPECT_EQ(Answer("textures.txt"), "/maps/model_color.png\n/maps/model_nm.png\n");
    }
}

// A bring-back without the check of where it writes writes nothing.
TEST_F(ExchangeReturn, WithoutThePathCheckNothingGoesBack) {
    ExchangeReturnHooks::PathAllowed = nullptr;
    SaveChangedFiles();
    EXPECT_EQ(g_Seen.path, "");
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(Left(), std::vector<std::string>{});
}

TEST_F(ExchangeReturn, AFailedExportLeavesNoAnswer) {
    g_ExportResult = 1;
    SaveChangedFiles();
    // Not even textures.txt is written: the result is checked before any answer file is made.
    EXPECT_EQ(Left(), std::vector<std::string>{});
    EXPECT_TRUE(g_Used.empty()) << "what the failed export recorded is dropped";
    EXPECT_NE(LogTail().find("model.obj"), std::string::npos) << LogTail();
    EXPECT_FALSE(PMS.InExchangeImport);
}

TEST_F(ExchangeReturn, AVoxelExportThatWroteNothingLeavesNoAnswer) {
    // No current volume: the export writes nothing, and an older file at the target is not news.
    VolumeObject* saved = CurVObj;
    // The current volume is a global that belongs to the rest of the program, so it is put back
    // right after the call and before the checks.
    CurVObj = nullptr;
    std::ofstream(target) << "old model\n";
    g_Used = {"/stale.tga"};
    SaveChangedVoxelFiles();
    CurVObj = saved;
    EXPECT_FALSE(Present("export.txt"));
    EXPECT_EQ(morv_test::ReadTextFile(target), "old model\n");
    EXPECT_TRUE(g_Used.empty());
}

TEST_F(ExchangeReturn, TheRetopologyMeshIsNamedAfterTheTargetFile) {
    // No RetopoToMesh hook is installed at this point, so there is no mesh to send.
    SaveRetopoFiles();
    EXPECT_FALSE(Present("export.txt")) << "without a retopology mesh nothing goes back";
    ExchangeReturnHooks::RetopoToMesh = [](comms::cMeshConatainer*, const char* name) {
        g_RetopoName = name;
        // Returning false reports that no mesh was made. The hook still sees the name, which is
        // the file name of the target without its folder, and export.txt must stay absent.
        return false;
    };
    SaveRetopoFiles();
    EXPECT_EQ(g_RetopoName, "model.obj");
    EXPECT_FALSE(Present("export.txt"));
}

TEST(ExchangeFileHelpers, CheckInListMatchesWholeEntriesBeforeTheEmptyEnd) {
    // The empty string ends the list, so "stl" behind it is never reached. The second list starts
    // with its end and holds nothing, not even for an empty text.
    const char* extensions[] = {"obj", "lwo", "fbx", "", "stl"};
    const char* empty[] = {"", "obj"};
    struct Case {
        const char* text;
        const char** list;
        bool found;
    };
    for (const Case& c : {Case{"obj", extensions, true}, Case{"fbx", extensions, true},
                          Case{"OBJ", extensions, false}, Case{"ob", extensions, false},
                          Case{"objx", extensions, false}, Case{"stl", extensions, false},
                          Case{"obj", empty, false}, Case{"", empty, false}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CheckInList(c.text, c.list), c.found);
    }
}

TEST_F(ExchangeReturn, RenameResolvesRelativePathsInTheProgramFolder) {
    // The fixture's program folder is root/app.
    const fs::path app = fs::path(root.Path()) / "app";
    std::ofstream(app / "from.txt") << "moved";
    __rename("from.txt", "to.txt");
    EXPECT_FALSE(fs::exists(app / "from.txt"));
    EXPECT_EQ(morv_test::ReadTextFile(app / "to.txt"), "moved");
    // The source does not exist while the destination does, so this shows that the destination is
    // not removed before the move succeeds.
    __rename("missing.txt", "to.txt");
    EXPECT_EQ(morv_test::ReadTextFile(app / "to.txt"), "moved") << "a failed rename changes nothing";
}

} // namespace
