// The exit routine: when it lets the program close, what it asks, and what a refused exit keeps.
#include "ToolTestSupport.h"

#include "framework/platform/cLinuxMain.h"
#include "ui/tools/CommandLine.h"
#include "ui/tools/SceneFileHooks.h"
#include "ui/tools/UndoMaster.h"
#include "ui/widgets/WidgetHooks.h"

namespace {

// Drives onexit through its outcomes: no changes, a render in progress and each answer to the save
// question. Two tools that log OnExit show whether the tools were told, while counting hooks show
// how often the pens and the scene were saved. The last test covers the crash path and the normal
// end, which save different things.
class ExitTool : public ttest::LogTool {
public:
    void OnExit() override { Log.push_back("OnExit"); }
};

// The counters and answers are static because the hook lambdas capture nothing and cannot reach
// the members of a test object. They therefore outlive a test, and SetUp has to reset them.
struct ExitTest : ttest::ToolTest {
    void SetUp() override {
        ttest::ToolTest::SetUp();
        BasicTool::InstallTool(&first, "First");
        BasicTool::InstallTool(&second, "Second");
        ExitState = DontSave = InRender = IsInExitState = false;
        UndoMaster::Changed = false;
        Asked = 0;
        Saves = 0;
        PensSaved = 0;
        SaveResult = true;
        SceneFileHooks::SaveAllPensInfo = [] { PensSaved++; };
        SceneFileHooks::SaveMesh = [] {
            Saves++;
            return SaveResult;
        };
    }
    void TearDown() override {
        SceneFileHooks::SaveAllPensInfo = nullptr;
        SceneFileHooks::SaveMesh = nullptr;
        IsInExitState = false;
        ttest::ToolTest::TearDown();
    }
    // Sets the button that the save question will return and counts how often it is asked.
    static void Answer(int button) {
        Button = button;
        AskSaveOnExit = [] {
            Asked++;
            return Button;
        };
    }
    ExitTool first, second;
    static inline int Asked = 0, Saves = 0, PensSaved = 0, Button = 0;
    static inline bool SaveResult = true;
};

TEST_F(ExitTest, NoChangesClosesWithoutAQuestion) {
    // Button 3 is the one that refuses the exit, so a result of 0 also shows that its answer was
    // not used.
    Answer(3);
    EXPECT_EQ(onexit(), 0);
    EXPECT_EQ(Asked, 0);
    EXPECT_TRUE(DontSave);
    EXPECT_TRUE(IsInExitState);
    EXPECT_TRUE(ExitState);
    EXPECT_EQ(PensSaved, 1);
    EXPECT_EQ(first.Log.back(), "OnExit");
    EXPECT_EQ(second.Log.back(), "OnExit");
}

TEST_F(ExitTest, RenderInProgressRefusesBeforeTheToolsHearOfIt) {
    InRender = true;
    // Set beforehand to show that a refused exit clears the flag and does not merely leave it
    // alone.
    ExitState = true;
    EXPECT_EQ(onexit(), 1);
    EXPECT_FALSE(ExitState);
    EXPECT_TRUE(first.Log.empty());
    EXPECT_EQ(PensSaved, 0);
}

// One answer and what must follow; a Result of 0 lets the program close and 1 keeps it open.
struct Choice {
    int Button;
    bool SaveWorks;
    int Result;
    bool UndoKept;  // the undo files (the changed flag) survive
    bool Leaving;   // IsInExitState
    int Saves;
};

class ExitChoice : public ExitTest, public ::testing::WithParamInterface<Choice> {};

TEST_P(ExitChoice, WithChangesTheAnswerDecides) {
    const Choice& c = GetParam();
    UndoMaster::Changed = true;
    SaveResult = c.SaveWorks;
    Answer(c.Button);
    EXPECT_EQ(onexit(), c.Result);
    EXPECT_EQ(Asked, 1);
    EXPECT_EQ(Saves, c.Saves);
    EXPECT_EQ(UndoMaster::Changed, c.UndoKept);
    EXPECT_EQ(IsInExitState, c.Leaving);
    // ExitState and DontSave go together: both are set when the program may close and both are
    // clear when it may not.
    EXPECT_EQ(ExitState, c.Result == 0);
    EXPECT_EQ(DontSave, c.Result == 0);
}

// A failed save ends like Cancel, with the undo files kept, but counts one save. Of these answers
// only Exit sets IsInExitState; a successful save closes with it clear.
INSTANTIATE_TEST_SUITE_P(Answers, ExitChoice,
                         ::testing::Values(Choice{1, true, 0, false, false, 1},   // Save
                                           Choice{1, false, 1, true, false, 1},   // Save fails
                                           Choice{2, true, 0, false, true, 0},    // Exit
                                           Choice{3, true, 1, true, false, 0},    // Cancel
                                           Choice{0, true, 1, true, false, 0}));  // box closed

TEST_F(ExitTest, OnlyTheNormalEndWritesTheOptionsWithTheLayout) {
    static std::vector<bool> writes;
    writes.clear();
    WidgetOptionsHooks::Write = [](bool layout) { writes.push_back(layout); };
    OnCrash();
    EXPECT_EQ(PensSaved, 1);
    EXPECT_TRUE(writes.empty());  // the crash path saves the pens only
    SaveSettingsOnExit();
    // Still 1 from OnCrash: the normal end writes the options and does not save the pens again.
    EXPECT_EQ(PensSaved, 1);
    EXPECT_EQ(writes, (std::vector<bool>{true}));
    // TearDown does not clear this hook, so the test does it itself.
    WidgetOptionsHooks::Write = nullptr;
}

} // namespace
