// The parameter panels and toolsets of the change-height, smudge, pick and measure tools: their
// registered members, the mode buttons that show the chosen operation, and the toolset rows.
#include "paint/tools/ChangeHeightTool.h"
#include "paint/tools/MeasureTool.h"
#include "paint/tools/PickTool.h"
#include "paint/tools/SmudgeTool.h"

#include "ClassEngine/reflection/BaseClass.h"
#include "ClassEngine/reflection/Enumerator.h"
#include "ClassEngine/reflection/Enumerators.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/tools/PenToolHooks.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/TextWidget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Exercises the global tool objects without a running application: registered members are read
// back by name, and panel and toolset calls are caught by lambdas put in PenToolHooks. The button
// tests hand CreateInterface a local widget tree through AddToolClassPanel, fire EV_DRAW by hand
// and read Selected. The row test turns hook calls into strings in one shared list and compares it
// with the expected order. Hooks and tool modes are static state that outlives a test, so the
// tests that set hooks put them back to null.
std::vector<std::string> MemberNames(BaseClass& object) {
    object.RegisterMembers();
    std::vector<std::string> names;
    OneClassStorage* storage = object.GetClassStorage();
    // An object without storage yields an empty list, so the caller's comparison fails instead of
    // the loop reading through null.
    if (storage == nullptr) return names;
    // A member with a null name is kept as an empty string, because std::string cannot be built
    // from null and dropping it would hide a position in the order.
    for (int i = 0; i < storage->Members.NValues; ++i)
        names.push_back(storage->Members[i]->Name != nullptr ? storage->Members[i]->Name : "");
    return names;
}

TEST(ToolPanels, MembersAreRegisteredInTheirOrder) {
    InitClassList();  // the slider member type, known to the registry from start-up on
    EXPECT_EQ(MemberNames(m_ChHeight), (std::vector<std::string>{"2", "MAGNIFY", "MINIFY"}));
    EXPECT_EQ(MemberNames(m_SmudgeTool),
              (std::vector<std::string>{"3", "SMUD_Smudge", "SMUD_Collapse", "SMUD_Expand", "Degree"}));
    EXPECT_EQ(MemberNames(m_PickTool),
              (std::vector<std::string>{"PickFromAllLayers", "PickDepthToo", "PickFromCentralPoint"}));
    EXPECT_EQ(MemberNames(m_MeasureTool),
              (std::vector<std::string>{"SrcValues", "DstValues", "GeneralPen::MeasureScale", "Length"}));
    Enumerator* metrics = ENUM.Get("METRICS");
    // Stops the test on a wrong amount, since index 7 read below exists only with eight entries.
    ASSERT_EQ(metrics->GetAmount(), 8);
    EXPECT_STREQ(metrics->GetStr(0), "METERS");
    EXPECT_STREQ(metrics->GetStr(4), "FOOTS");
    EXPECT_STREQ(metrics->GetStr(7), "MILES");
}

// A frame button without its own drawing, so that its draw event runs only the handlers added.
FrameWidget* Button(BaseWidget* parent, const char* name) {
    auto* b = new FrameWidget;
    b->KillCallback(EV_DRAW);
    b->Name.Assign(name);
    // Starting from true makes a later false proof that the draw step wrote it, while a button
    // that nobody handles keeps its true.
    b->Selected = true;  // stale from a previous frame
    parent->AddSubWidget(b);
    return b;
}

// Runs the panel's draw step, then every button's.
void Draw(BaseWidget& panel, std::initializer_list<BaseWidget*> buttons) {
    // CurrentWidget is pointed at each widget before its callbacks run, so that a handler reading
    // it finds its own widget. The earlier value goes back at the end, because panel is a local of
    // the calling test and the pointer would dangle.
    BaseWidget* saved = BaseWidget::CurrentWidget;
    BaseWidget::CurrentWidget = &panel;
    // The smudge test relies on this step alone and passes no buttons.
    panel.CallCallbacks(EV_DRAW);
    for (BaseWidget* b : buttons) {
        BaseWidget::CurrentWidget = b;
        b->CallCallbacks(EV_DRAW);
    }
    BaseWidget::CurrentWidget = saved;
}

TEST(ToolPanels, SmudgeShowsTheChosenModePressedAtTheNextDraw) {
    // Static, so that the lambda can return it without a capture. It is read when the hook is
    // called, which is why it may be set to root after the hook is installed.
    static BaseWidget* panel = nullptr;
    PenToolHooks::AddToolClassPanel = [](BaseWidget*, const char*, BaseClass*) { return panel; };
    BaseWidget root;
    panel = &root;
    auto* label = new TextWidget;
    label->Name.Assign("$SMUD_Label");  // not a button: no number
    root.AddSubWidget(label);
    // The mode buttons sit one level deeper than $Degree, so they are found only if nested widgets
    // are searched too.
    BaseWidget* row = new BaseWidget;
    root.AddSubWidget(row);
    FrameWidget* smudge = Button(row, "$SMUD_Smudge");
    FrameWidget* collapse = Button(row, "$SMUD_Collapse");
    FrameWidget* expand = Button(row, "$SMUD_Expand");
    FrameWidget* other = Button(&root, "$Degree");
    // The mode is chosen after the interface is created, so the pressed state checked below cannot
    // come from creation.
    m_SmudgeTool.CreateInterface(nullptr);
    m_SmudgeTool.SMUD_Expand();
    // The three mode buttons go from true, true, true to false, false, true.
    Draw(root, {});
    EXPECT_FALSE(smudge->Selected);
    EXPECT_FALSE(collapse->Selected);
    EXPECT_TRUE(expand->Selected);
    EXPECT_TRUE(other->Selected) << "left alone";
    m_SmudgeTool.SMUD_Smudge();
    Draw(root, {});
    EXPECT_TRUE(smudge->Selected);
    EXPECT_FALSE(expand->Selected);
    EXPECT_EQ(SmudgeTool::WorkMode, 0);
    // The hook and the pointer are cleared because root is destroyed when the test returns.
    PenToolHooks::AddToolClassPanel = nullptr;
    panel = nullptr;
}

TEST(ToolPanels, ChangeHeightButtonsShowTheOperationThroughTheirOwnDrawHandlers) {
    static BaseWidget* panel = nullptr;
    PenToolHooks::AddToolClassPanel = [](BaseWidget*, const char*, BaseClass*) { return panel; };
    BaseWidget root;
    panel = &root;
    FrameWidget* magnify = Button(&root, "$MAGNIFY");
    FrameWidget* minify = Button(&root, "$MINIFY");
    FrameWidget* other = Button(&root, "$OTHER");
    m_ChHeight.CreateInterface(nullptr);
    // Value 1 stands for $MINIFY, as the checks after the draw show. It is set directly here,
    // while MAGNIFY() below goes through the tool's own command.
    ChangeHeightTool::CurOp = 1;
    Draw(root, {magnify, minify, other});
    EXPECT_FALSE(magnify->Selected);
    EXPECT_TRUE(minify->Selected);
    EXPECT_TRUE(other->Selected) << "no handler on a widget without the mode text";
    // Only two of the three buttons are counted; $OTHER gets no number.
    EXPECT_EQ(m_ChHeight.ScanCounter, 2);
    // Drawn again the handlers are replaced, not added: each button keeps its own number.
    m_ChHeight.MAGNIFY();
    Draw(root, {magnify, minify});
    Draw(root, {magnify, minify});
    EXPECT_TRUE(magnify->Selected);
    EXPECT_FALSE(minify->Selected);
    // Three panel draws have run by now. A count carried over would stand at 6, so 2 shows that
    // each draw counts afresh.
    EXPECT_EQ(m_ChHeight.ScanCounter, 2);
    PenToolHooks::AddToolClassPanel = nullptr;
    panel = nullptr;
}

// One list for all kinds of rows, so that their order relative to each other can be compared.
std::vector<std::string> calls;

// Empties the list and installs a recorder in nine hooks, each writing the row's kind and then its
// arguments. Calling it again only replaces the recorders with equal ones, so between two toolsets
// it serves to clear the list.
void RecordToolsetRows() {
    using H = PenToolHooks;
    calls.clear();
    // std::to_string turns a bool into 1 or 0, so "pen 11" means true and true.
    H::AddPenControls = [](bool a, bool b) { calls.push_back("pen " + std::to_string(a) + std::to_string(b)); };
    H::AddChannelControl = [](int k) { calls.push_back("channel " + std::to_string(k)); };
    H::AddText = [](const char* text, const char* hint) { calls.push_back(std::string("text ") + text + " " + hint); };
    H::AddBlank = [](int w) { calls.push_back("blank " + std::to_string(w)); };
    H::AddFlipper = [](const char* id) { calls.push_back(std::string("flipper ") + id); };
    // The value pointer is compared by address, so the ModDegree suffix shows which variable the
    // slider edits. The limits are cut to whole numbers: 0.9 would be recorded as 0.
    H::AddSlider = [](const char* id, const char* hint, int width, float* value, float min, float max) {
        calls.push_back(std::string("slider ") + id + " " + hint + " " + std::to_string(width) + " " +
                        std::to_string(int(min)) + ".." + std::to_string(int(max)) +
                        (value == &ChangeHeightTool::ModDegree ? " ModDegree" : ""));
    };
    H::AddDeepControls = [](bool d) { calls.push_back("deep " + std::to_string(d)); };
    H::AddColorControls = [] { calls.push_back("colour"); };
    H::AddSpecularControls = [] { calls.push_back("specular"); };
}

// Clears the same nine hooks that RecordToolsetRows sets. A recorder added there needs its line
// here, or it would go on appending to the list in later tests.
void ForgetToolsetRows() {
    using H = PenToolHooks;
    H::AddPenControls = nullptr;
    H::AddChannelControl = nullptr;
    H::AddText = nullptr;
    H::AddBlank = nullptr;
    H::AddFlipper = nullptr;
    H::AddSlider = nullptr;
    H::AddDeepControls = nullptr;
    H::AddColorControls = nullptr;
    H::AddSpecularControls = nullptr;
}

TEST(ToolPanels, ToolsetRowsComeInTheirOrder) {
    const std::vector<std::string> penAndChannels{"pen 11", "channel 0", "channel 1", "channel 2"};
    RecordToolsetRows();
    m_ChHeight.CreateToolset();
    std::vector<std::string> expected = penAndChannels;
    for (const char* row : {"text HEIGHTOPERATION HEIGHTOP_HINT", "blank 5", "flipper MOD_DEGREE",
                            "slider MOD_DEGREE MOD_DEGREE_HINT 250 0..1 ModDegree"})
        expected.push_back(row);
    EXPECT_EQ(calls, expected);

    RecordToolsetRows();
    m_SmudgeTool.CreateToolset();
    EXPECT_EQ(calls, penAndChannels) << "no depth, colour or specular controls";

    RecordToolsetRows();
    m_PickTool.CreateToolset();
    expected = penAndChannels;
    for (const char* row : {"deep 1", "colour", "specular"}) expected.push_back(row);
    EXPECT_EQ(calls, expected);
    // Reached even after a mismatch, because the checks above are EXPECT and do not leave the
    // test.
    ForgetToolsetRows();
}

} // namespace
