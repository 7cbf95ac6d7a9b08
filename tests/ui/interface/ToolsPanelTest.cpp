// The left tools panel: its width for the page's tools, the icon grid or the mode lists it
// shows, the collapsing of mode groups, and the strip that narrows or widens it.
#include "tests/ui/options/OptionsFixture.h"

#include "ClassEngine/reflection/Enumerator.h"
#include "paint/brush/GeneralPen.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/OptionRecords.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/InterfaceState.h"
#include "ui/widgets/DockSpace.h"
#include "ui/widgets/TextWidget.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A tool of a page with optional mode lists; it records the modes and commands it is asked for.
class PageTool : public BasicTool {
public:
    // Ids that begin with "*" are group headers and "-" is a gap. The hint is the name plus
    // "_TOOL", and the panel builds the icon's name from it, as in "$T0_TOOL".
    PageTool(const char* name, int page, std::vector<const char*> modes = {}, std::vector<const char*> extras = {}) {
        ToolName.Assign(name);
        PageIndex = page;
        Hint = std::string(name) + "_TOOL";
        for (const char* id : modes) Modes.Add(id);
        for (const char* id : extras) Extras.Add(id);
    }
    const char* GetHint() override { return Hint.c_str(); }
    bool IsActive() override { return Active; }
    void Activate() override { Active = true; }
    void DeActivate() override { Active = false; }
    // A tool without entries reports no list at all instead of an empty one; the same holds for
    // the extra commands.
    Enumerator* GetSubModesEnum() override { return Modes.GetAmount() ? &Modes : nullptr; }
    Enumerator* GetExtraCommandsEnum() override { return Extras.GetAmount() ? &Extras : nullptr; }
    void ActivateEnumMode(int mode) override { Asked.push_back(mode); }
    // Shifted by 1024 so that modes and commands can share one list: command 1 is recorded as
    // 1025.
    void ActivateExtraCommand(int command) override { Asked.push_back(1024 + command); }

    std::string Hint;
    bool Active = false;
    Enumerator Modes, Extras;
    std::vector<int> Asked;
};

// Builds the panel on a widget of the fixture's own, with a private dock and tool list. A test
// adds its tools, calls Build, and then finds the widgets by the start of their names.
class ToolsPanelTest : public OptionsFixture {
protected:
    void SetUp() override {
        OptionsFixture::SetUp();
        BasicTool::Tools.Clear();
        BasicTool::CurrentPage = 0;
        AppOptions::NarrowLeftPanel = false;
        PenInterfaceFrameState::NeedRecreate = false;
        // Forgets the stored open or collapsed state of the groups, so a group collapsed in one
        // test does not start collapsed in the next.
        AppOptions::SlidersStates.reset_class(&AppOptions::SlidersStates);
        dock.Height = 800;
        DockSpace::EmptyDock = &dock;
        panel = std::make_unique<BaseWidget>();
        panel->Width = 40;
        panel->Height = 700;
    }
    // The panel goes first and the pending widget removal is processed while the tools and the
    // dock still exist. Only then are the static pointers to them cleared.
    void TearDown() override {
        panel.reset();
        GlobalProcessWidgets();
        BasicTool::Tools.Clear();
        DockSpace::EmptyDock = nullptr;
        AppOptions::NarrowLeftPanel = false;
        PenInterfaceFrameState::NeedRecreate = false;
        WasRead = false;
        OptionsFixture::TearDown();
    }
    // The fixture keeps the tool alive while the static list holds a bare pointer, so the list has
    // to be cleared before the vector is.
    PageTool* Add(std::unique_ptr<PageTool> tool) {
        tools.push_back(std::move(tool));
        BasicTool::Tools.Add(tools.back().get());
        return tools.back().get();
    }
    void AddIconTools(int n, int page = 0) {
        for (int i = 0; i < n; i++) Add(std::make_unique<PageTool>(("T" + std::to_string(i)).c_str(), page));
    }
    // Can be called again after a change of state: the earlier children are destroyed first, and
    // Collect skips those marked Dead.
    void Build() {
        panel->DestroySubWidgets();
        PenInterface::instance()->CreateToolsPanel(panel.get());
    }
    // Living widgets of the panel whose name begins with the prefix, depth first.
    std::vector<BaseWidget*> Named(const std::string& prefix) {
        std::vector<BaseWidget*> found;
        Collect(panel.get(), prefix, found);
        return found;
    }
    // Adds a match before it looks into its children, so results come in panel order from top to
    // bottom. A dead widget is skipped with everything below it.
    static void Collect(BaseWidget* w, const std::string& prefix, std::vector<BaseWidget*>& found) {
        for (int i = 0; i < w->SubWidgets.NValues; i++) {
            BaseWidget* child = w->SubWidgets[i];
            if (child->Dead) continue;
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the name begins with the prefix.
            if (std::string(child->Name.GetText()).rfind(prefix, 0) == 0) found.push_back(child);
            Collect(child, prefix, found);
        }
    }
    // Sets the current widget for the length of the call, as the callbacks take no widget
    // argument, and returns whether the press was handled.
    static bool Press(BaseWidget* w) {
        BaseWidget::CurrentWidget = w;
        const bool handled = w->CallCallbacks(EV_LBUTTONDOWN);
        BaseWidget::CurrentWidget = nullptr;
        return handled;
    }

    DockSpace dock;
    std::unique_ptr<BaseWidget> panel;
    std::vector<std::unique_ptr<PageTool>> tools;
};

TEST_F(ToolsPanelTest, WidthFollowsThePageTools) {
    // Three icons need (3 + 5) x 32 = 256 pixels of the 770 available and fit one column, 32 + 2 x
    // 3 = 38 wide. Thirty need 1120, so they take two columns without a margin, 64 wide. A
    // narrowed panel keeps only the two margins, 6 pixels, and reports no tools.
    struct Case {
        const char* what;
        int icons, dockHeight;
        bool narrow;
        int count, width, columns, margin;
    } cases[] = {
        {"three icons, one column", 3, 800, false, 3, 38, 1, 3},
        {"too many icons for the height take two columns", 30, 800, false, 30, 64, 2, 0},
        {"a narrowed panel", 3, 800, true, 0, 6, 1, 3},
        {"no tools: no panel", 0, 800, false, 0, 0, 1, 3},
        {"one tool without modes: no panel", 1, 800, false, 1, 0, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list is emptied before the tools are destroyed, so it never holds pointers to dead
        // objects.
        BasicTool::Tools.Clear();
        tools.clear();
        // These are globals that the two-column case leaves at 2 and 0, so each case begins from
        // the one-column values.
        NCol = 1;
        dlw = 3;
        AddIconTools(c.icons);
        AddIconTools(2, 1);  // another page's tools never count
        dock.Height = float(c.dockHeight);
        AppOptions::NarrowLeftPanel = c.narrow;
        // This call has to come first: it also sets the width, the column count and the margin
        // checked below.
        EXPECT_EQ(PenInterface::instance()->CalcLeftToolsetWidth(), c.count);
        EXPECT_EQ(PenInterfaceFrameState::LeftToolsetWidth, c.width);
        EXPECT_EQ(NCol, c.columns);
        EXPECT_EQ(dlw, c.margin);
        EXPECT_EQ(IconSize, 32);
    }
}

TEST_F(ToolsPanelTest, SeveralIconsGiveAGridUnderTheSwatchesAndNoModeLists) {
    AddIconTools(4);
    tools[0]->Modes.Add("SOME_MODE");  // mode lists are shown only with one icon
    tools[1]->Active = true;
    // Set to a value other than 2, so that the press on icon 2 below makes a visible change.
    GeneralPen::PenOpType = 1;
    Build();

    const std::vector<BaseWidget*> icons = Named("$");
    ASSERT_EQ(icons.size(), 4u);
    const int lw = PenInterfaceFrameState::LeftToolsetWidth;
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::string(icons[i]->Name.GetText()), "$T" + std::to_string(i) + "_TOOL");
        EXPECT_EQ(icons[i]->X, 3);
        // With one column lw is 38, so the first icon is at 32 + 2 + 38 + 4 = 76 and the others
        // follow at 108, 140 and 172.
        EXPECT_EQ(icons[i]->Y, 32 + 2 + lw + 4 + 32 * i);
        EXPECT_EQ(icons[i]->Width, 32);
    }
    EXPECT_EQ(PenInterface::ChWidgets[1].NValues, 4);  // both swaps and both swatches
    EXPECT_TRUE(Named("$[Page").empty());
    EXPECT_TRUE(tools[1]->Active) << "the active tool is on this page: no switch";

    // A press on icon 2 makes it the panel's current tool and swallows the press.
    Widgets::lPressed = true;
    EXPECT_TRUE(Press(icons[2]));
    EXPECT_EQ(GeneralPen::PenOpType, 2);
    EXPECT_FALSE(Widgets::lPressed);
}

TEST_F(ToolsPanelTest, EnteringAPageActivatesItsFirstPanelTool) {
    // Added first, so it is tools[0], and the page's own icons begin at tools[1].
    PageTool* elsewhere = Add(std::make_unique<PageTool>("Other", 1));
    elsewhere->Active = true;
    AddIconTools(3);
    Build();
    EXPECT_FALSE(elsewhere->Active);
    EXPECT_TRUE(tools[1]->Active);
    EXPECT_FALSE(tools[2]->Active);
}

TEST_F(ToolsPanelTest, OneToolShowsItsModeListsWithStableCommandNumbers) {
    // Headers and gaps take no number, so MODE_0 and MODE_1 are 0 and 1 in spite of the "-"
    // between them. The extra commands count from 1024.
    PageTool* tool = Add(std::make_unique<PageTool>("Solo", 0, std::vector<const char*>{"*GROUP_A", "MODE_0", "-", "MODE_1"},
                                                    std::vector<const char*>{"*GROUP_B", "CMD_0", "CMD_1"}));
    Build();
    EXPECT_TRUE(tool->Active) << "a page's only tool is activated when the active tool is elsewhere";
    // "$" also matches the mode items, so equal counts mean that no other name begins with it.
    EXPECT_TRUE(Named("$").size() == Named("$[Page0]").size()) << "no icon grid";
    std::vector<BaseWidget*> items = Named("$[Page0]");
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(std::string(items[0]->Name.GetText()), "$[Page0]MODE_0");
    // One row is 18 pixels high, so the item after the gap starts 21 below the one before it.
    EXPECT_EQ(items[1]->Y - items[0]->Y, 18 + 3) << "a gap adds 3 pixels";
    for (BaseWidget* item : items) Press(item);
    EXPECT_EQ(tool->Asked, (std::vector<int>{0, 1, 1024, 1025}));

    // Collapsing the first group hides its items; the commands after it keep their numbers.
    BaseWidget* header = Named("*GROUP_A").at(0);
    // Kept from before the press, because the test can only see that the hash changes, not what it
    // becomes.
    const int dockHash = EDockHash;
    EXPECT_TRUE(Press(header));
    // The state is stored under the header's id with its "*", and false means collapsed.
    EXPECT_FALSE(AppOpt.GetSliderState("*GROUP_A", true)->State);
    EXPECT_NE(EDockHash, dockHash) << "the panel is rebuilt with the docks on the next frame";
    // The press only records the collapse and asks for a rebuild, so the test builds the panel
    // again itself.
    Build();
    items = Named("$[Page0]");
    ASSERT_EQ(items.size(), 2u);
    tool->Asked.clear();
    Press(items[0]);
    // The first item left is CMD_0. It still sends 1024, although the two modes above it are no
    // longer shown.
    EXPECT_EQ(tool->Asked, (std::vector<int>{1024}));
}

TEST_F(ToolsPanelTest, RowHeightStaysBetween14And18) {
    // The row height is (dock height - 62) / rows, held between 14 and 18. A height of 800 gives
    // 184 and is cut to 18; 126 gives 64 / 4 = 16. Both 38 / 20 and 26 / 2 = 13 fall below the
    // limit and are raised to 14.
    struct Case {
        int dockHeight, rows, height;
    } cases[] = {{800, 4, 18}, {62 + 4 * 16, 4, 16}, {100, 20, 14}, {62 + 13 * 2, 2, 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dockHeight);
        BasicTool::Tools.Clear();
        tools.clear();
        std::vector<const char*> modes;
        static const char* names[] = {"M0", "M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8", "M9",
                                      "MA", "MB", "MC", "MD", "ME", "MF", "MG", "MH", "MI", "MJ"};
        for (int i = 0; i < c.rows; i++) modes.push_back(names[i]);
        Add(std::make_unique<PageTool>("Solo", 0, modes));
        dock.Height = float(c.dockHeight);
        Build();
        const std::vector<BaseWidget*> items = Named("$[Page0]");
        // Asserted because items[0] is read next and must exist.
        ASSERT_EQ(int(items.size()), c.rows);
        EXPECT_EQ(items[0]->Height, c.height);
    }
}

TEST_F(ToolsPanelTest, NarrowPanelKeepsOnlyTheButtonAndTheWideningStrip) {
    AddIconTools(4);
    AppOptions::NarrowLeftPanel = true;
    WasRead = true;  // the options count as loaded, so they are written
    Build();
    // The count is exact: the strip is the second child, which the index below relies on.
    EXPECT_EQ(panel->SubWidgets.NValues, 2);
    EXPECT_TRUE(Named("$").empty());
    EXPECT_EQ(PenInterface::ChWidgets[1].NValues, 0);
    BaseWidget* strip = panel->SubWidgets[1];
    // The strip takes the last 10 pixels of the panel, so here it starts at 690.
    EXPECT_EQ(strip->Y, panel->Height - 10);
    EXPECT_EQ(std::string(strip->Hint.GetText()), "");

    EXPECT_TRUE(Press(strip));
    EXPECT_FALSE(AppOptions::NarrowLeftPanel);
    EXPECT_TRUE(PenInterfaceFrameState::NeedRecreate);
    EXPECT_TRUE(Exists("Options.xml")) << "the options are saved at once";

    // Lowered so that the second press has to raise it again by itself.
    PenInterfaceFrameState::NeedRecreate = false;
    Build();
    // In the full panel the strip is the last child, so it is found by position whatever else was
    // built before it.
    BaseWidget* wide = panel->SubWidgets[panel->SubWidgets.NValues - 1];
    EXPECT_TRUE(Press(wide));
    EXPECT_TRUE(AppOptions::NarrowLeftPanel);
    EXPECT_TRUE(PenInterfaceFrameState::NeedRecreate);
}

TEST_F(ToolsPanelTest, ModePopupHoldsFifteenModesAndVeilsSelectionsForToolsWithout) {
    AddIconTools(2);
    Build();
    BaseWidget* pop = PenInterface::PenopPalette;
    ASSERT_NE(pop, nullptr);
    EXPECT_FALSE(pop->Visible);
    // The modes stand in a single row of 32-pixel icons: 15 x 32 = 480, plus the border.
    EXPECT_EQ(pop->Width, 15 * 32 + PenInterface::texborder2);
    EXPECT_EQ(pop->Height, 32 + PenInterface::texborder2 + 48);
    // 15 mode icons, 8 veils, two sliders, two check boxes and the shape button.
    EXPECT_EQ(pop->SubWidgets.NValues, 15 + 8 + 5);
    // Destroying the children is followed by a processing pass before the static pointer is
    // checked. After that, pop must not be used.
    panel->DestroySubWidgets();
    GlobalProcessWidgets();
    EXPECT_EQ(PenInterface::PenopPalette, nullptr) << "cleared when it dies";
}

}  // namespace
