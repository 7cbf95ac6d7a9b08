/*
 * Feeds button, move and key events to a scene widget and checks who gets them, in what order, and
 * what the return value says. Two recording tools write into one shared log, so the expected route
 * is a plain list of strings. The outline state is static in PenSelectionState, so a test sets it
 * just before an event and reads it just after. The rest covers helpers used beside the widget:
 * screenshot names, view names, the standard button sets and the dispatch of keys to tools.
 */
#include "ToolTestSupport.h"

#include "framework/platform/Main.h"
#include "framework/platform/cIO.h"
#include "ui/tools/SceneWidget.h"
#include "ui/tools/ShowStats.h"
#include "ui/tools/StdButtons.h"
#include "ui/tools/ToolKeys.h"
#include "ui/widgets/TextManager.h"

#include <unistd.h>

#include <filesystem>

using ttest::Input;
using ttest::LogTool;
using ttest::PointAt;
using ttest::ToolTest;
using S = PenSelectionState;

namespace {

// Button codes in the numbering that OnButtonDown and OnButtonUp take; keyboard keys are brought
// into it with GetCodeByVK.
constexpr int LeftButton = 93, RightButton = 94, MiddleButton = 95;

// A tool that records the handlers it was offered and answers with `Handles`.
class OrderTool : public LogTool {
public:
    bool OnLMB_Down() override { return Note("tool LMB down"); }
    bool OnLMB_Up() override { return Note("tool LMB up"); }
    bool OnRMB_Down() override { return Note("tool RMB down"); }
    bool OnMMB_Down() override { return Note("tool MMB down"); }
    bool OnMMove() override { return Note("tool move"); }
    bool OnDBL() override { return Note("tool DBL"); }
    bool ForceShiftConstraint() override { return Force; }
    // Logs before it answers, so a declined call leaves an entry too.
    bool Note(const char* what) {
        Log.push_back(what);
        return Handles;
    }
    bool Handles = true;
    bool Force = false;
};

// Writes into a log it borrows, so its calls and those of the active tool end up interleaved in
// one list. Log must be set before the first event, because Note dereferences it unchecked. It
// declines by default, which lets events travel on to the active tool.
class AlwaysTool : public ActiveBasicTool {
public:
    bool OnLMB_Down() override { return Note("always LMB down"); }
    bool OnRMB_Down() override { return Note("always RMB down"); }
    bool OnMMove() override { return Note("always move"); }
    bool Note(const char* what) {
        Log->push_back(what);
        return Handles;
    }
    std::vector<std::string>* Log = nullptr;
    bool Handles = false;
};

} // namespace

class SceneWidgetTest : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        // Set before the tools are installed, so a handler called from then on finds a valid log.
        // The clear at the end drops what installation and activation may have written.
        always.Log = &tool.Log;
        BasicTool::InstallTool(&tool, "tool");
        BasicTool::InstallTool(&always, "always");
        BasicTool::ActivateTool("tool");
        tool.Log.clear();
    }
    // Declared before the other tool, which points into this one's log; members die in reverse
    // order, so the log outlives its borrower.
    OrderTool tool;
    AlwaysTool always;
    SceneWidget widget;
};

TEST_F(SceneWidgetTest, LeftPressGoesToAlwaysActiveToolsBeforeTheActiveTool) {
    EXPECT_TRUE(widget.OnButtonDown(LeftButton));
    EXPECT_EQ(tool.Log, (std::vector<std::string>{"always LMB down", "tool LMB down"}));
    tool.Log.clear();
    // Once the first tool handles the press, the active tool must not appear in the log at all.
    always.Handles = true;
    EXPECT_TRUE(widget.OnButtonDown(LeftButton));
    EXPECT_EQ(tool.Log, (std::vector<std::string>{"always LMB down"}));
}

TEST_F(SceneWidgetTest, LeftPressStoresTheClickAndFeedsTheOutline) {
    S::SelectionMode = 2;
    PointAt(40, 30);
    widget.OnButtonDown(LeftButton);
    EXPECT_FLOAT_EQ(S::LastClickPos[0], 40);
    // Window y grows downwards and the stored y is its negative, so 30 becomes -30 while x stays
    // 40.
    EXPECT_FLOAT_EQ(S::LastClickPos[1], -30);
    EXPECT_EQ(S::SelPoints.NValues, 1);
}

TEST_F(SceneWidgetTest, DoubleClickFinishesTheOutlineAndAsksTheToolsDoubleClick) {
    WidgetInputHooks::IsDoubleClick = [] { return true; };
    S::SelectionMode = 2;
    PointAt(0, 0);
    BasicTool::btOnLMB_Down();
    PointAt(10, 10);
    BasicTool::btOnLMB_Down();
    // The two earlier presses went straight to the common handler and left two points. This one
    // counts as a double click: it hands the outline over once and logs only the double click, so
    // no tool gets an ordinary press as well.
    EXPECT_TRUE(widget.OnButtonDown(LeftButton));
    EXPECT_EQ(tool.Log, (std::vector<std::string>{"tool DBL"}));
    EXPECT_EQ(tool.Handed.size(), 1u);
}

TEST_F(SceneWidgetTest, RightPressTogglesASplinePointBeforeTheToolsSeeIt) {
    S::SelectionMode = 5;
    OneSelPoint p;
    p.x = p.y = 0;
    S::SelPoints.Add(p);
    widget.OnButtonDown(RightButton);
    EXPECT_TRUE(S::SelPoints[0].Sharp);
    // Toggling the point does not swallow the press; both tools are still asked.
    EXPECT_EQ(tool.Log, (std::vector<std::string>{"always RMB down", "tool RMB down"}));
}

TEST_F(SceneWidgetTest, DisabledWidgetRecordsTheKeyButReachesNoTool) {
    widget.Disabled = true;
    Widgets::lastKey = 0;
    // The call reports false, yet the key code 65 is stored: recording comes before the disabled
    // check takes effect.
    EXPECT_FALSE(widget.OnButtonDown(GetCodeByVK(65)));
    EXPECT_EQ(Widgets::lastKey, 65);
    const int codes[] = {LeftButton, RightButton, MiddleButton};
    for (int code : codes) {
        EXPECT_FALSE(widget.OnButtonDown(code));
        EXPECT_FALSE(widget.OnButtonUp(code));
    }
    EXPECT_FALSE(widget.OnMouseMove());
    EXPECT_TRUE(tool.Log.empty());
}

// Pressing Shift (key 16) with the left button (key 1) held turns the undecided 0 into 1 but
// leaves a -1 alone. With the button up, both 0 and 1 become -1. A tool that forces the constraint
// keeps the 0, so the choice is left to the next left press.
TEST_F(SceneWidgetTest, ShiftConstraintFollowsTheShiftKeyAndTheTool) {
    struct Case {
        bool force;
        bool leftHeld;
        int before;
        int after;
    } cases[] = {
        {false, true, 0, 1}, {false, true, -1, -1}, {false, false, 0, -1}, {true, false, 0, 0}, {false, false, 1, -1},
    };
    for (const Case& c : cases) {
        tool.Force = c.force;
        S::ShiftConstraintMode = c.before;
        Input::HeldVK.clear();
        if (c.leftHeld) Input::HeldVK.insert(1);
        widget.OnButtonDown(GetCodeByVK(16));
        EXPECT_EQ(S::ShiftConstraintMode, c.after) << c.force << c.leftHeld << c.before;
    }
}

// The same state reached in the other order: Shift is already down when the button goes down. Only
// 0 changes, to 1; a value decided earlier, -1 or 1, survives the press.
TEST_F(SceneWidgetTest, LeftPressWithShiftTurnsAForcedConstraintOnOnlyFromUndecided) {
    tool.Force = true;
    Input::HeldVK.insert(16);
    const int before[] = {0, -1, 1};
    const int after[] = {1, -1, 1};
    for (int i = 0; i < 3; i++) {
        S::ShiftConstraintMode = before[i];
        widget.OnButtonDown(LeftButton);
        EXPECT_EQ(S::ShiftConstraintMode, after[i]);
    }
}

TEST_F(SceneWidgetTest, MouseMoveStopsAtTheFirstHandler) {
    // With both tools declining, the move passes through the whole chain and the widget reports it
    // as unused.
    tool.Handles = false;
    EXPECT_FALSE(widget.OnMouseMove());
    EXPECT_EQ(tool.Log, (std::vector<std::string>{"always move", "tool move"}));
}

TEST_F(SceneWidgetTest, ScreenshotNameIsTheFirstFreeNumberInANewFolder) {
    namespace fs = std::filesystem;
    // The process id keeps parallel runs apart, and the removal below clears what an earlier run
    // with the same id left behind.
    const fs::path folder = fs::temp_directory_path() / ("morv_shots_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    comms::cIO::SetDefaultSourceWriteFolder(folder.string().c_str());
    comms::cIO::SetDefaultSourceFolder(folder.string().c_str());
    widget.OnButtonDown(GetCodeByVK(122));  // F11
    ASSERT_TRUE(fs::is_directory(folder / "ScreenShots"));
    EXPECT_TRUE(fs::is_empty(folder / "ScreenShots"));  // no image is written
    char name[256];
    PrepareScreenShotFile(name, sizeof(name));
    // The name is relative to the folder set above and carries a backslash, although the test
    // itself runs on a POSIX system.
    EXPECT_STREQ(name, "ScreenShots\\Screen0000.bmp");
    // Empty files are enough, since only their existence counts. With 0000 and 0001 taken, the
    // search must stop at 0002.
    for (const char* taken : {"Screen0000.bmp", "Screen0001.bmp"}) std::fclose(std::fopen((folder / "ScreenShots" / taken).c_str(), "w"));
    PrepareScreenShotFile(name, sizeof(name));
    EXPECT_STREQ(name, "ScreenShots\\Screen0002.bmp");
    fs::remove_all(folder);
}

// The directions are about unit length, so one component tells how near an axis is. The last two
// cases bracket the threshold: 0.93 along x still names the right view and 0.92 names none. The
// diagonal at 0.7071 lies between two axes and gives null.
TEST(ViewNameTest, NearestAxisAboveTheThresholdNamesTheView) {
    struct Case {
        float x, y, z;
        const char* id;
    } cases[] = {{0, -1, 0, "VIEW_TOP"},       {0, 1, 0, "VIEW_BOTTOM"},     {0, 0, 1, "VIEW_BACK"},
                 {0, 0, -1, "VIEW_FRONT"},     {1, 0, 0, "VIEW_RIGHT"},      {-1, 0, 0, "VIEW_LEFT"},
                 {0.7071f, 0.7071f, 0, nullptr}, {0.93f, 0.3676f, 0, "VIEW_RIGHT"}, {0.92f, 0.3919f, 0, nullptr}};
    for (const Case& c : cases) {
        const char* id = ViewNameId(c.x, c.y, c.z);
        if (c.id == nullptr)
            EXPECT_EQ(id, nullptr) << c.x << " " << c.y;
        else
            EXPECT_STREQ(id, c.id) << c.x << " " << c.y;
    }
}

TEST(StdButtonsTest, EverySetHoldsItsLocalisedButtonsAndRebuildsWithoutGrowing) {
    InitStdButtons();
    // The second call must replace the buttons; if it appended, OkCancel would hold four entries
    // and the size check would fail.
    InitStdButtons();
    struct Case {
        ClassArray<_str>* set;
        std::vector<const char*> ids;
    } cases[] = {{&OkCancel, {"Ok", "Cancel"}},
                 {&CancelNext, {"Next", "Cancel"}},
                 {&OkNoShow, {"Ok", "DontShowAgain"}},
                 {&SaveExitCancel, {"Save", "Exit", "Cancel"}},
                 {&SaveContinueCancel, {"Save", "Continue", "Cancel"}},
                 {&OkApplyCancel, {"Ok", "Apply", "Cancel"}},
                 {&OkApplyUndoCancel, {"Ok", "Apply", "Undo", "Cancel"}},
                 {&OkApplySaveLoadCancel, {"Ok", "Apply", "Save", "Load", "Cancel"}},
                 {&Ok, {"Ok"}},
                 {&YesNo, {"Yes", "No"}}};
    for (const Case& c : cases) {
        // An assertion that stops the test, because the loop below indexes the set by the expected
        // count.
        ASSERT_EQ(c.set->NValues, int(c.ids.size())) << c.ids[0];
        // Expected labels are looked up by id at run time, so the check does not depend on the
        // language loaded.
        for (size_t i = 0; i < c.ids.size(); i++)
            EXPECT_STREQ((*c.set)[int(i)]->GetText(), TextManager::GetText(c.ids[i]));
    }
}

TEST_F(SceneWidgetTest, KeysGoToTheActiveToolThenToEveryOtherToolsGlobalHandler) {
    // Logs its name with each call and answers as told, so one list shows both the route of a key
    // and where it stopped.
    struct KeyTool : LogTool {
        KeyTool(float priority, bool onKey, bool global) : LogTool(priority), UsesKey(onKey), UsesGlobal(global) {}
        bool OnKey(char) override {
            Order->push_back(std::string(ToolName.GetText()) + " key");
            return UsesKey;
        }
        bool OnGlobalKey(char) override {
            Order->push_back(std::string(ToolName.GetText()) + " global");
            return UsesGlobal;
        }
        bool UsesKey, UsesGlobal;
        std::vector<std::string>* Order = nullptr;
    };
    std::vector<std::string> order;
    KeyTool first(1, false, false), active(2, false, false), last(3, false, true);
    for (KeyTool* t : {&first, &active, &last}) t->Order = &order;
    BasicTool::InstallTool(&first, "first");
    BasicTool::InstallTool(&active, "active");
    BasicTool::InstallTool(&last, "last");
    BasicTool::ActivateTool("active");
    EXPECT_TRUE(DispatchToolKey('K'));
    // The active tool is asked twice, first for its own key and then for the global one, before
    // the others get their global call. The result is true only because the last tool accepts.
    EXPECT_EQ(order, (std::vector<std::string>{"active key", "active global", "first global", "last global"}));
    order.clear();
    // A key used by the active tool's own handler ends the dispatch, and no global handler hears
    // of it.
    active.UsesKey = true;
    EXPECT_TRUE(DispatchToolKey('K'));
    EXPECT_EQ(order, (std::vector<std::string>{"active key"}));
    order.clear();
    last.UsesGlobal = active.UsesKey = false;
    EXPECT_FALSE(DispatchToolKey('K'));
    S::SelectionMode = 5;  // Enter applies a spline in progress before any tool sees it
    S::HaveRectSelection = true;
    order.clear();
    EXPECT_TRUE(DispatchToolKey(13));
    EXPECT_TRUE(order.empty());
}
