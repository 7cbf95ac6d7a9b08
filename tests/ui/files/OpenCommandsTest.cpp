// Opening files: a recent entry by its kind, the scene open dialog, merging into the scene, and
// which commands ask the save question.
#include "FileCommandsFixture.h"

#include "MC/tool/VoxelSculptTool.h"
#include "tests/support/TextFiles.h"
#include "ui/files/SceneOpen.h"
#include "ui/interface/FileCommands.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

namespace {

using namespace filetest;

// Every kind of entry reaches its reader, which refuses the missing file by name.
TEST_F(FileCommandTest, ARecentEntryOpensByItsKind) {
    // The first three cases expect the same line, so a "(ref)" or "(dp)" marker has to be cut off
    // before the path reaches the model reader. The last two check the extension test from both
    // sides: "HEAD.HRB" counts as a scene despite its capitals, while "/m.hrb/head.obj" is a model
    // because only the folder carries the scene extension.
    const struct {
        const char* entry;
        const char* logged;
    } cases[] = {
        {"/m/head.obj(ref)", "Can't import /m/head.obj: the file could not be read as a model"},
        {"/m/head.obj(dp)", "Can't import /m/head.obj: the file could not be read as a model"},
        {"/m/head.obj", "Can't import /m/head.obj: the file could not be read as a model"},
        {"/m/HEAD.HRB", "Can't load /m/HEAD.HRB"},
        {"/m.hrb/head.obj", "Can't import /m.hrb/head.obj: the file could not be read as a model"},
    };
    for (const auto& c : cases) {
        // Moves the start of the examined log past what is already there. The first three cases
        // expect identical text, so without this step the line logged by the first would also
        // satisfy the second and third.
        logStart = LogSince().size() + logStart;
        OpenRecentElement(c.entry);
        EXPECT_TRUE(LoggedLine(c.logged)) << c.entry << "\n" << LogSince();
    }
    EXPECT_EQ(SaveAsked(), 0);
}

// The file is one square of four vertices and a single quad, so a successful import gives exactly
// one face.
TEST_F(FileCommandTest, AMarkedRecentEntryRepeatsItsKindOfImport) {
    const std::string model = Path("plane.obj");
    morv_test::WriteTextFile(model, "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nf 1/1 2/1 3/1 4/1\n");
    // Both flags are put back to false after the loop, because PMS is not owned by this test and
    // would carry them into the next one.
    PMS.InExchangeImport = PMS.SkipImport = true;
    for (const char* marker : {"(ref)", "(dp)"}) {
        // Emptied on each pass, so the single face counted below comes from this marker's import
        // and not from the one before.
        PMS.Clear(false);
        OpenRecentElement((model + marker).c_str());
        EXPECT_EQ(LastRecent(), model + marker) << "the import marks its own entry again";
        EXPECT_EQ(PMS.Faces.NValues, 1) << marker;
        // The count is tested before the first target is touched, so an import that makes no
        // targets yields false instead of an access beyond the end. For "(ref)" the result must be
        // false, for "(dp)" true.
        EXPECT_EQ(PMS.RenderTargets.NValues > 0 && PMS.RenderTargets[0]->Store != nullptr,
                  std::string(marker) == "(dp)")
            << "only the per-pixel import gives its targets texel stores";
    }
    PMS.InExchangeImport = PMS.SkipImport = false;
}

// The scene is saved and then cleared from memory, so the two faces counted at the end can only
// have come from the file named in the hint.
TEST_F(FileCommandTest, TheClickedLinesHintNamesTheSceneToLoad) {
    BuildPainted(PMS);
    Saved("recent.hrb");
    PMS.Clear(false);
    BaseWidget line;
    line.Hint.Assign(Path("recent.hrb").c_str());
    // The widget standing in for the clicked line lives on this test's stack, so the former
    // pointer is kept and put back before the line goes out of scope.
    BaseWidget* before = BaseWidget::CurrentWidget;
    BaseWidget::CurrentWidget = &line;
    ASSERT_NE(::FileCommands::OpenElement, nullptr);
    EXPECT_TRUE(PenInterface::instance()->OpenElement());
    BaseWidget::CurrentWidget = before;
    EXPECT_EQ(PMS.Faces.NValues, 2);
    EXPECT_STREQ(LastMeshName, Path("recent.hrb").c_str());
}

// Three answers are played through: 3 cancels, 1 saves first, and 2 goes on without saving. Each
// time the work is marked as changed again and the counter of questions reset, so that exactly one
// question per command can be expected.
TEST_F(FileCommandTest, OpeningASceneOrAModelOverChangedWorkAsksTheSaveQuestionFirst) {
    BuildPainted(PMS);
    Saved("scene.hrb");
    PMS.Clear(false);
    // Cancel, and "Save" whose save dialog is cancelled, stop before the open dialog.
    for (int answer : {3, 1}) {
        SCOPED_TRACE(answer);
        UndoMaster::Changed = true;
        SaveAsked() = 0;
        SaveAnswers() = {answer};
        // With answer 1 the empty entry cancels the save dialog and the scene's path stays queued
        // for an open dialog. With answer 3 no save dialog comes, so only the path is queued.
        // Either way, an answer still waiting afterwards shows that the open dialog never took it.
        if (answer == 1) comms::cDialogScript::ScriptAnswers({"", Path("scene.hrb").c_str()});
        else comms::cDialogScript::ScriptAnswers({Path("scene.hrb").c_str()});
        PenInterface::OpenMesh();
        EXPECT_EQ(SaveAsked(), 1);
        EXPECT_TRUE(comms::cDialogScript::HasAnswers()) << "the open dialog was not shown";
        EXPECT_EQ(PMS.Faces.NValues, 0);
        // Throws away the path that was deliberately left unused, so that no later dialog picks it
        // up.
        comms::cDialogScript::ClearScript();
    }
    UndoMaster::Changed = true;
    SaveAsked() = 0;
    // This answer needs no save dialog, so the one scripted path goes to the open dialog and the
    // scene's two faces arrive.
    SaveAnswers() = {2};
    comms::cDialogScript::ScriptAnswers({Path("scene.hrb").c_str()});
    PenInterface::OpenMesh();
    EXPECT_EQ(SaveAsked(), 1);
    EXPECT_EQ(PMS.Faces.NValues, 2);
    EXPECT_STREQ(LastMeshName, Path("scene.hrb").c_str());

    UndoMaster::Changed = true;
    SaveAsked() = 0;
    comms::cDialogScript::ScriptAnswers({"/m/head.obj"});
    SaveAnswers() = {3};
    PenInterface::OpenObj(0);
    EXPECT_EQ(SaveAsked(), 1);
    // Cancelled before its dialog.
    EXPECT_TRUE(comms::cDialogScript::HasAnswers());
    // A second sign of the cancel, beside the unused answer: the model reader did not log this
    // file.
    EXPECT_FALSE(LoggedLine("ReadObj /m/head.obj"));
}

TEST_F(FileCommandTest, MergingASceneKeepsTheCurrentLayerAndTheScenesName) {
    BuildPainted(PMS);
    Saved("added.hrb");
    // A name different from the merged file's is set beforehand, so a merge that took over the
    // added scene's name would show in the last check.
    std::snprintf(LastMeshName, sizeof LastMeshName, "%s", Path("open.hrb").c_str());
    PMS.CurrLayer = 0;
    // The work counts as changed, yet no question is expected, since merging adds to the scene and
    // discards nothing.
    UndoMaster::Changed = true;
    PenInterface::OpenDropObj(Path("added.hrb").c_str(), 1, true);
    EXPECT_EQ(SaveAsked(), 0);
    // The two faces already in the scene plus the two from the file.
    EXPECT_EQ(PMS.Faces.NValues, 4);
    EXPECT_EQ(PMS.CurrLayer, 0);
    EXPECT_STREQ(LastMeshName, Path("open.hrb").c_str());
}

// A scene file is told by its own extension: a folder named like one holds models.
TEST_F(FileCommandTest, AModelInAFolderNamedLikeASceneIsMergedAsAModel) {
    // The model reader lists the file among the recent ones before it reads it.
    PenInterface::OpenDropObj("/m.hrb/head.obj", 1, true);
    EXPECT_FALSE(LoggedLine("Can't load /m.hrb/head.obj"));
    EXPECT_EQ(LastRecent(), "/m.hrb/head.obj");
    PenInterface::OpenDropObj("/m/HEAD.HRB", 1, true);
    EXPECT_TRUE(LoggedLine("Can't load /m/HEAD.HRB")) << "a scene file in any letter case loads as a scene";
    // The recent list still ends with the model, so the scene that failed to load did not enter
    // it.
    EXPECT_EQ(LastRecent(), "/m.hrb/head.obj");
}

TEST_F(FileCommandTest, MergeWithTheVoxelToolActiveSwitchesToItsMergeModeWithoutTheModelDialog) {
    // The merge mode's models panel docks in the program's root, which owns it.
    auto* root = new BaseWidget;
    PenInterface::Root = root;
    Widgets::AddActiveWidget(root);
    ASSERT_TRUE(PenInterface::instance()->SelectThumbnail(201));
    ASSERT_NE(BasicTool::ActiveTool(), nullptr);
    // The answer is scripted although no dialog should use it: if the model dialog did open, it
    // would get a path and the reader would leave a "ReadObj" line in the log.
    comms::cDialogScript::ScriptAnswers({"/m/head.obj"});
    PenInterface::OpenObj(1);
    EXPECT_EQ(VoxelSculptTool::CurrentMode, 30);
    EXPECT_FALSE(LoggedLine("ReadObj"));
    EXPECT_EQ(PMS.Faces.NValues, 0);
    // The root goes first and the interface's pointer to it is cleared last, so that no later test
    // finds the old widget through Root.
    root->Destroy();
    Widgets::DestroyDeadWidgets();
    PenInterface::Root = nullptr;
}

} // namespace
