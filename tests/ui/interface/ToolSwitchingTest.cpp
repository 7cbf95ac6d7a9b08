// Choosing tools, sub-modes and symmetry from the interface, carrying a layer across the
// topological symmetry, the left panel's width, the floating warning and the removal of the
// tool parameter windows.
#include "InterfaceFixture.h"

#include "ClassEngine/reflection/Enumerator.h"
#include "framework/platform/ShowMessageBox.h"
#include "framework/render/TextHelpers.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/tools/TopoSymmTool.h"
#include "ui/interface/ToolParamWindows.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/FrameHooks.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/TextManager.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using UI = PenInterface;

// A tool that records the sub-modes and commands it is asked for and answers a fixed box.
class RecordingTool : public BasicTool {
public:
    // Page 0 is the default because SetUp makes page 0 the current one.
    RecordingTool(const char* name, int page = 0) {
        ToolName.Assign(name);
        PageIndex = page;
    }
    // Activity is a plain flag, so a test can set Active directly and skip whatever the interface
    // does when it switches tools.
    bool IsActive() override { return Active; }
    void Activate() override { Active = true; }
    void DeActivate() override { Active = false; }
    void ActivateEnumMode(int mode) override { Asked.push_back(mode); }
    // Commands share one list with the sub-modes, shifted by 1024, so the order of mixed requests
    // is kept. Command 6 is recorded as 1030.
    void ActivateExtraCommand(int command) override { Asked.push_back(1024 + command); }
    int GetActiveEnumMode() override { return Mode; }
    bool AllowRectSelection() override { return RectSelection; }
    // All six numbers differ, so a test that finds -2 in Min.y and 6 in Max.z knows that the box
    // came from this tool.
    ToolBox GetActiveAABB() override { return ToolBox{comms::cVec3(-1, -2, -3), comms::cVec3(4, 5, 6)}; }
    // Null stands for a tool without modes; adding the first entry to Modes is enough to make the
    // list appear.
    Enumerator* GetSubModesEnum() override { return Modes.GetAmount() ? &Modes : nullptr; }

    bool Active = false, RectSelection = true;
    int Mode = 0;
    Enumerator Modes;
    std::vector<int> Asked;
};

// Replaces the static tool list and the active-box hook for the length of a test, then puts both
// back.
class ToolSwitching : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        // The pointers have to be copied before Clear, or TearDown would have nothing to restore.
        for (int i = 0; i < BasicTool::Tools.NValues; ++i) saved.push_back(BasicTool::Tools[i]);
        BasicTool::Tools.Clear();
        BasicTool::CurrentPage = 0;
        savedBox = FrameStepHooks::SetActiveAABB;
        // The hook is a plain function pointer, so the lambda cannot capture the fixture and
        // writes through the static Box() instead.
        FrameStepHooks::SetActiveAABB = [](const ToolBox& box) { Box() = box; };
        Box() = ToolBox{comms::cVec3::Zero, comms::cVec3::Zero};
        comms::cMessageBoxHost::ClearScript();
    }
    void TearDown() override {
        FrameStepHooks::SetActiveAABB = savedBox;
        // The list is emptied of this test's tools before the saved ones return. The fixture still
        // owns its tools at this point; they are destroyed later, with the fixture object.
        BasicTool::Tools.Clear();
        for (BasicTool* t : saved) BasicTool::Tools.Add(t);
        BasicTool::CurrentPage = 0;
        TopoSymmTool::Order1.Clear();
        TopoSymmTool::Order2.Clear();
        PMS.CurrLayer = 0;
        GeneralPen::SymmetryType = 0;
        GeneralPen::SymmCenter = comms::cVec3::Zero;
        // Drops scripted answers that a test left unused, so that they cannot answer a question in
        // a later test.
        comms::cMessageBoxHost::ClearScript();
        InterfaceFixture::TearDown();
    }
    // The fixture owns the tool and the static list holds a bare pointer. Each tool has its own
    // heap allocation, so the returned pointer stays valid when the vector grows.
    RecordingTool* Add(const char* name, int page = 0) {
        tools.push_back(std::make_unique<RecordingTool>(name, page));
        BasicTool::Tools.Add(tools.back().get());
        return tools.back().get();
    }
    // Asks whether a tool is active before it fetches one, and gives an empty string when there is
    // none.
    static std::string ActiveName() {
        return BasicTool::SomeToolIsActive() ? BasicTool::ActiveTool()->ToolName.GetText() : "";
    }
    static ToolBox& Box() {
        static ToolBox box;
        return box;
    }

    std::vector<std::unique_ptr<RecordingTool>> tools;
    std::vector<BasicTool*> saved;
    void (*savedBox)(const ToolBox&) = nullptr;
};

TEST_F(ToolSwitching, HideAndFreezeItemsSwitchToTheirTools) {
    Add("FreezeTool");
    Add("CutFace");
    RecordingTool* other = Add("Other");
    // Index 0 leads to FreezeTool and 1 to CutFace. After 2 and -1 the tool chosen at the start of
    // the case is still the active one.
    struct Case {
        long long index;
        const char* active;
    } cases[] = {{0, "FreezeTool"}, {1, "CutFace"}, {2, "Other"}, {-1, "Other"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Every case starts from Other, so a switch made by the previous case cannot pass for a
        // result.
        BasicTool::ActivateTool("Other");
        ASSERT_TRUE(other->Active);
        EXPECT_FALSE(UI::instance()->SwitchTool(c.index));
        EXPECT_EQ(ActiveName(), c.active);
    }
}

TEST_F(ToolSwitching, SpaceMenuLineChoosesTheToolAtItsIndexAndClosesTheMenu) {
    Add("First");
    Add("Second");
    ShouldDestroyRM = false;
    EXPECT_TRUE(UI::instance()->ChooseTool(1));
    EXPECT_EQ(ActiveName(), "Second");
    EXPECT_TRUE(ShouldDestroyRM);
    // Lowered again so that the second call has to raise it itself: the menu closes even when no
    // tool is chosen.
    ShouldDestroyRM = false;
    EXPECT_TRUE(UI::instance()->ChooseTool(7)) << "an index past the list chooses nothing";
    EXPECT_EQ(ActiveName(), "Second");
    EXPECT_TRUE(ShouldDestroyRM);
}

TEST_F(ToolSwitching, CodesFrom1024OnAreExtraCommands) {
    RecordingTool* tool = Add("Tool");
    EXPECT_FALSE(UI::instance()->ActivateEnumMode(3));
    EXPECT_TRUE(tool->Asked.empty()) << "without an active tool nothing is asked";
    tool->Active = true;
    // The border lies between 1023 and 1024: 3 and 1023 pass through as sub-modes, while 1030
    // becomes extra command 1030 - 1024 = 6.
    for (long long code : {3LL, 1023LL, 1024LL, 1030LL}) EXPECT_FALSE(UI::instance()->ActivateEnumMode(code));
    // ActivateEnumMode(1024) runs extra command 0, not sub-mode 1024.
    EXPECT_EQ(tool->Asked, (std::vector<int>{3, 1023, 1024 + 0, 1024 + 6}));
}

TEST_F(ToolSwitching, DrawTimeMarksFollowTheActiveTool) {
    RecordingTool* tool = Add("Tool");
    FrameWidget button;
    // A colour that differs from each one expected later, so an untouched button can be
    // recognised.
    button.Color = 0x12345678;
    // The draw-time checks take no widget argument; they colour the current widget, so the button
    // must be pushed first.
    button.PushCurrentWidget();
    UI::instance()->CheckEnumMode(2);
    UI::instance()->CheckIfToolAllowsRectSel();
    EXPECT_EQ(button.Color, 0x12345678u) << "without an active tool nothing changes";

    tool->Active = true;
    tool->Mode = 2;
    // The tool reports mode 2, so asking about 2 highlights the button and asking about 1 gives it
    // the ordinary colours.
    UI::instance()->CheckEnumMode(2);
    EXPECT_EQ(button.Color, AppOptions::HighlightColor);
    EXPECT_EQ(button.TextColor, AppOptions::FontHighlightColor);
    UI::instance()->CheckEnumMode(1);
    EXPECT_EQ(button.Color, AppOptions::ButtonsColor);
    EXPECT_EQ(button.TextColor, AppOptions::FontColor);

    UI::instance()->CheckIfToolAllowsRectSel();
    EXPECT_EQ(button.Color, 0u) << "no veil over a tool that selects by rectangles";
    tool->RectSelection = false;
    UI::instance()->CheckIfToolAllowsRectSel();
    EXPECT_EQ(button.Color, 0x40FFFFFFu);
    // The button is a local object and has to leave the widget stack before the test returns.
    BaseWidget::PopCurrentWidget();
}

TEST_F(ToolSwitching, SymmetryChoicesSetTheTypeOrCentreAndRefreshTheActiveBox) {
    Add("Tool")->Active = true;
    // Types 0, 1 and 3 are stored as they are and 5 becomes -1. Types 4 and 9 leave the symmetry
    // at its earlier value 2 and move the centre to zero.
    struct Case {
        long long type;
        int symmetry;
        bool centred;
    } cases[] = {{0, 0, false}, {1, 1, false}, {3, 3, false}, {5, -1, false}, {4, 2, true}, {9, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // No case stores 2 as a new type, so a 2 afterwards means that the type was left alone.
        GeneralPen::SymmetryType = 2;
        GeneralPen::SymmCenter = comms::cVec3(1, 2, 3);
        Box() = ToolBox{comms::cVec3::Zero, comms::cVec3::Zero};
        EXPECT_FALSE(UI::instance()->SelectSymmetry(c.type));
        EXPECT_EQ(GeneralPen::SymmetryType, c.symmetry);
        EXPECT_EQ(GeneralPen::SymmCenter.x, c.centred ? 0 : 1);
        EXPECT_EQ(GeneralPen::SymmCenter.z, c.centred ? 0 : 3);
        // Box() was zeroed at the top of the case, so these values prove that every choice,
        // centring included, sent the active tool's box to the hook.
        EXPECT_EQ(Box().Min.y, -2);
        EXPECT_EQ(Box().Max.z, 6);
    }
}

TEST_F(ToolSwitching, LayerSymmetryWithoutASetUpOffersTheSymmetryTool) {
    Add("TopoSymmTool");
    // The base layer is left alone even without a symmetry: no question, no switch.
    comms::cMessageBoxHost::ScriptAnswers({1});
    PMS.CurrLayer = 0;
    EXPECT_FALSE(UI::instance()->OperateSymm(-1, 1));
    EXPECT_FALSE(UI::instance()->OperateSymm(0, 1));
    // The scripted answer 1 means OK and would have switched to TopoSymmTool, so an empty name
    // shows that no question was asked.
    EXPECT_EQ(ActiveName(), "");

    // Cancel leaves everything; OK switches.
    comms::cMessageBoxHost::ClearScript();
    // Answers are used in order: 2 cancels the first question and 1 accepts the second. The script
    // is cleared first because the unused 1 from above would otherwise be taken as the first
    // answer.
    comms::cMessageBoxHost::ScriptAnswers({2, 1});
    EXPECT_FALSE(UI::instance()->OperateSymm(3, 1));
    EXPECT_EQ(ActiveName(), "");
    EXPECT_FALSE(UI::instance()->OperateSymm(3, 1));
    EXPECT_EQ(ActiveName(), "TopoSymmTool");
}

TEST_F(ToolSwitching, LayerSymmetryWorksOnTheGivenLayerAndRestoresTheCurrentOne) {
    Add("TopoSymmTool");
    // One entry in each order list is enough for the symmetry to count as set up.
    TopoSymmTool::Order1.Add(0);
    TopoSymmTool::Order2.Add(1);
    // Here only as a trap: if a question did appear, OK would activate TopoSymmTool and the last
    // check would fail.
    comms::cMessageBoxHost::ScriptAnswers({1});
    PMS.CurrLayer = 2;
    for (long long kind : {1LL, 2LL, 3LL, 7LL}) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(UI::instance()->OperateSymm(5, kind));
        // The call is for layer 5 while layer 2 is current, so any switch made for the work must
        // be undone before it returns.
        EXPECT_EQ(PMS.CurrLayer, 2);
    }
    EXPECT_EQ(ActiveName(), "") << "with a symmetry set up nothing is asked";
}

TEST_F(ToolSwitching, LeftPanelWidthForManyIconsAndForOneToolWithLongModes) {
    // 20 tool icons on a 600-pixel dock: (20 + 5) x 32 > 570, the icons would drop to 22 pixels,
    // so the panel takes two columns of 32-pixel icons instead.
    DockSpace dock;
    DockSpace::EmptyDock = &dock;
    dock.Height = 600;
    for (int i = 0; i < 20; ++i) Add(("T" + std::to_string(i)).c_str());
    EXPECT_EQ(UI::instance()->CalcLeftToolsetWidth(), 20);
    EXPECT_EQ(NCol, 2);
    EXPECT_EQ(IconSize, 32);
    // Two columns of 32 pixels with no margin added, unlike the single column, which gets 6 more.
    EXPECT_EQ(UI::LeftToolsetWidth, 64);
    dock.Height = 900;
    // With 900 pixels the same sum fits: (20 + 5) x 32 = 800 is below 870, so one column is
    // enough.
    EXPECT_EQ(UI::instance()->CalcLeftToolsetWidth(), 20);
    EXPECT_EQ(NCol, 1);
    EXPECT_EQ(UI::LeftToolsetWidth, 32 + 6);

    // A single tool: as wide as its longest mode text + 4 (+ 6 for a header) + 6, at least 38.
    BasicTool::Tools.Clear();
    RecordingTool* solo = Add("Solo");
    solo->Modes.Add("A");
    solo->Modes.Add("B");
    EXPECT_EQ(UI::instance()->CalcLeftToolsetWidth(), 1);
    EXPECT_EQ(UI::LeftToolsetWidth, 38);
    const char* longest = "A_MODE_WITH_A_VERY_LONG_NAME_INDEED";
    solo->Modes.Add(longest);
    UI::instance()->CalcLeftToolsetWidth();
    // The width is measured on the text the manager returns for the id, not on the id itself.
    const int text = GetTextWidth(TextManager::GetText(longest));
    EXPECT_EQ(UI::LeftToolsetWidth, std::max(38, text + 4 + 6));
    solo->Modes.Add("*A_HEADER_WITH_A_VERY_LONG_NAME_INDEED");
    UI::instance()->CalcLeftToolsetWidth();
    // The leading "*" only marks a header, so the text is looked up without it.
    const int header = GetTextWidth(TextManager::GetText("A_HEADER_WITH_A_VERY_LONG_NAME_INDEED"));
    EXPECT_EQ(UI::LeftToolsetWidth, std::max({38, text + 4 + 6, header + 4 + 6 + 6}));
    // The dock is local to this test, so the static pointer must not outlive it.
    DockSpace::EmptyDock = nullptr;
}

TEST_F(ToolSwitching, FloatingWarningIsPlacedOverTheViewAndTimed) {
    ShowFloatingWarning("NOTHING_TO_SEE", 500);  // no warning widget: nothing happens
    UI::Root = new BaseWidget;
    Widgets::AddActiveWidget(UI::Root);
    UI::Root->X = 1208;
    auto* warn = new FrameWidget;
    warn->TextSize = 12;
    warn->Visible = false;
    UI::Root->AddSubWidget(warn);
    UI::InvWarn = warn;
    const int before = Widgets::ClockMs();
    ShowFloatingWarning("Distance 12.5", 2500);
    EXPECT_TRUE(warn->Visible);
    EXPECT_STREQ(warn->Text.GetText(), "Distance 12.5");
    // A duration of 2500 puts LastWarnTime 500 past the clock. The clock may advance during the
    // call, so the value is held between the readings taken before and after it.
    EXPECT_GE(LastWarnTime, before + 500);
    EXPECT_LE(LastWarnTime, Widgets::ClockMs() + 500);
    // Measured after the call, since the size depends on the text the call has just set.
    const float tw = warn->GetRealWidth(), th = warn->GetRealHeight();
    EXPECT_EQ(warn->Width, tw + 60);
    EXPECT_EQ(warn->Height, th + 20);
    EXPECT_EQ(warn->Y, 128) << "an eighth of the 1024-pixel view";
    // The frame is tw + 60 wide, so centring it in 1280 pixels gives (1280 - tw) / 2 - 30. The
    // root's X of 1208 is then taken off because X is relative to the parent. A text of 100 pixels
    // gives 590 - 30 - 1208 = -648.
    EXPECT_EQ(warn->X, (1280 - tw) / 2 - 30 - 1208);
    EXPECT_EQ(warn->Color, AppOptions::InterfaceColor);
    UI::InvWarn = nullptr;
}

TEST_F(ToolSwitching, LeavingAToolRemovesOnlyTheParameterWindowsOfPagesZeroToFive) {
    UI::Root = new BaseWidget;
    Widgets::AddActiveWidget(UI::Root);
    std::vector<BaseWidget*> windows;
    // The digit after TOOL_PARAM decides: 0, 3 and 5 go, with or without a suffix, while 6, a name
    // without a digit and an unrelated name stay.
    for (const char* name : {"TOOL_PARAM0", "TOOL_PARAM5_SINGLE", "TOOL_PARAM3", "TOOL_PARAM6", "TOOL_PARAM", "OTHER"}) {
        auto* w = new BaseWidget;
        w->Name.Assign(name);
        UI::Root->AddSubWidget(w);
        windows.push_back(w);
    }
    DestroyToolParam();
    const bool gone[] = {true, true, true, false, false, false};
    // Removed windows are only marked dead and hidden at this point, which is why they can still
    // be read here.
    for (size_t i = 0; i < windows.size(); ++i) {
        SCOPED_TRACE(windows[i]->Name.GetText());
        EXPECT_EQ(windows[i]->Dead, gone[i]);
        EXPECT_EQ(windows[i]->Visible, !gone[i]);
    }
}

} // namespace
