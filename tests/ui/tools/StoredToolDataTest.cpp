// Stored tool data: free default names, the run's lists of stored files, and the restore of the
// file chosen from a list.
#include "ToolTestSupport.h"

#include "ClassEngine/reflection/Enumerators.h"
#include "ui/tools/FrameStep.h"
#include "ui/tools/SceneFileHooks.h"
#include "ui/tools/StoredToolData.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// A tool that keeps a log of the paths it is asked to restore, so a test can tell both which file
// was chosen and how many times it was restored. Kind can be changed by a test, while the
// extension is fixed.
class DataTool : public ttest::LogTool {
public:
    void GetAutostoreData(_str& kind, _str& extension) override {
        kind.Assign(Kind);
        extension.Assign("curv");
    }
    bool RestoreData(const char* path) override {
        Restored.push_back(path);
        return true;
    }
    const char* Kind = "Curve";
    std::vector<std::string> Restored;
};

struct StoredDataTest : ttest::ToolTest {
    void SetUp() override {
        ttest::ToolTest::SetUp();
        // The process id keeps test programs running at the same time out of each other's folders.
        folder = fs::temp_directory_path() / ("morv_store_" + std::to_string(::getpid()));
        fs::create_directories(folder);
        BasicTool::CURR_STORE_IDX = 0;
    }
    void TearDown() override {
        fs::remove_all(folder);
        // The hook is static, so the mesh name set by one test would otherwise take precedence
        // over the scene name in the next.
        SceneFileHooks::PaintMeshFileName = nullptr;
        ttest::ToolTest::TearDown();
    }
    // Ends in a slash because the tests append file names to it directly.
    std::string Folder() const { return folder.string() + "/"; }
    fs::path folder;
};

// Creates an empty file, which is enough to make a name count as taken. A failed assertion here
// returns from this helper, not from the calling test.
void Touch(const fs::path& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
}

// The name is built from the scene path without folder and extension, then the kind, the number
// and the extension. /work/scenes/head.hrb gives head_Curve0.curv, and once that file exists the
// number moves on to 1.
TEST_F(StoredDataTest, DefaultNameIsTheFirstFreeNumberAfterTheSceneName) {
    std::snprintf(LastMeshName, sizeof LastMeshName, "%s", "/work/scenes/head.hrb");
    _str name;
    BasicTool::CreateDefaultName(name, Folder().c_str(), "Curve", "curv");
    EXPECT_STREQ(name.GetText(), "head_Curve0.curv");
    Touch(folder / "head_Curve0.curv");
    BasicTool::CreateDefaultName(name, Folder().c_str(), "Curve", "curv");
    EXPECT_STREQ(name.GetText(), "head_Curve1.curv");
}

TEST_F(StoredDataTest, PaintMeshOwnNameComesBeforeTheLastScene) {
    std::snprintf(LastMeshName, sizeof LastMeshName, "%s", "/work/scenes/head.hrb");
    // Both names are available here, so torso in the result shows that the mesh's own name wins
    // over head.
    SceneFileHooks::PaintMeshFileName = [] { return "/models/torso.obj"; };
    _str name;
    BasicTool::CreateDefaultName(name, Folder().c_str(), "FreezeMask", "friz");
    EXPECT_STREQ(name.GetText(), "torso_FreezeMask0.friz");
}

TEST_F(StoredDataTest, ListsShareOneNumberingAndHoldEachFileOnce) {
    // The lists live for the whole run: kinds of this test only, numbers counted from here.
    _str curve("CurveOfListTest"), mask("MaskOfListTest");
    // Earlier tests may have added files, so the expected values are relative to this count.
    const int before = BasicTool::FileHistory.NValues;
    _str a((Folder() + "arm.curv").c_str()), b((Folder() + "hide.friz").c_str());
    RefineToolEnumerator(curve, a);
    // The same file again must add neither a list entry nor a history entry; the amounts of 2
    // below are SELECT_FILE and one file.
    RefineToolEnumerator(curve, a);
    RefineToolEnumerator(mask, b);
    Enumerator* curves = ENUM.Get("CurveOfListTest");
    Enumerator* masks = ENUM.Get("MaskOfListTest");
    ASSERT_EQ(curves->GetAmount(), 2);
    EXPECT_STREQ(curves->GetStr(0), "SELECT_FILE");
    EXPECT_EQ(curves->GetVal(0), 0u);
    EXPECT_STREQ(curves->GetStr(1), "#arm");
    // An entry's value is its place in FileHistory plus one, since 0 is taken by SELECT_FILE. The
    // first file is at index before and so has the value before + 1.
    EXPECT_EQ(curves->GetVal(1), static_cast<unsigned>(before + 1));
    ASSERT_EQ(masks->GetAmount(), 2);
    // First file in its own list, yet numbered after the curve: the numbering runs across the
    // kinds.
    EXPECT_EQ(masks->FindVal("#hide"), static_cast<unsigned>(before + 2));
    ASSERT_EQ(BasicTool::FileHistory.NValues, before + 2);
    EXPECT_EQ(std::string(BasicTool::FileHistory[before]), a.GetText());
}

TEST_F(StoredDataTest, ChosenEntryIsRestoredOnceIntoTheActiveTool) {
    DataTool tool;
    BasicTool::InstallTool(&tool, "DataTool");
    BasicTool::ActivateTool("DataTool");
    _str kind("Curve"), path((Folder() + "leg.curv").c_str());
    RefineToolEnumerator(kind, path);
    // The choice is the value of the list entry, not its position in the list.
    BasicTool::CURR_STORE_IDX = static_cast<int>(ENUM.Get("Curve")->FindVal("#leg"));
    // The frame's selection step ends by restoring the choice, in two frames only once.
    BasicTool::ProcessTools();
    BasicTool::ProcessTools();
    EXPECT_EQ(tool.Restored, std::vector<std::string>{path.GetText()});
    // Going back to 0 after the restore is what makes the second frame do nothing.
    EXPECT_EQ(BasicTool::CURR_STORE_IDX, 0);
}

TEST_F(StoredDataTest, SelectFileAndStaleChoicesRestoreNothing) {
    DataTool tool;
    BasicTool::InstallTool(&tool, "DataTool");
    BasicTool::ActivateTool("DataTool");
    // 0 is the SELECT_FILE entry, 99 stands for a number past the end of the history and -3 for a
    // negative one. Each must be reset to 0 without reaching the tool.
    for (int choice : {0, 99, -3}) {
        BasicTool::CURR_STORE_IDX = choice;
        BasicTool::RestoreChosenData();
        EXPECT_EQ(BasicTool::CURR_STORE_IDX, 0);
    }
    tool.Kind = "";
    _str kind("Curve"), path((Folder() + "x.curv").c_str());
    RefineToolEnumerator(kind, path);
    BasicTool::CURR_STORE_IDX = 1;
    BasicTool::RestoreChosenData();
    // The log is not emptied in between, so this one check covers the loop above as well.
    EXPECT_TRUE(tool.Restored.empty());
}

} // namespace
