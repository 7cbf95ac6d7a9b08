// The toolset row's own controls (sliders and their placeholders, checkers, combo boxes, pen
// switches), the layout callbacks other panels use, the switch that hides a slider, the floating
// slider window, the panel placement helpers and the dependence controls of the top bar.
#include "InterfaceFixture.h"

#include "framework/render/TextHelpers.h"
#include "paint/brush/GeneralPen.h"
#include "ui/options/OptionRecords.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/ComboBox.h"
#include "ui/widgets/DockableHeader.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/SimpleSlider.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/TextWidget.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using UI = PenInterface;

// A tool whose row is a text, the slider "MIDDLE" and another text, and whose panel holds one
// child per build.
class RowTool : public BasicTool {
public:
    bool IsActive() override { return Active; }
    // The slider is requested on each build. Whether it joins the row is decided inside
    // AddToolsetSlider from the state stored for "MIDDLE", so the same code yields three controls
    // or two.
    void CreateToolset() override {
        UI* ui = UI::instance();
        ui->AddToolsetText("LEFT", "");
        ui->AddToolsetSlider("MIDDLE", "", 100, &Value, 0, 1);
        ui->AddToolsetText("RIGHT", "");
    }
    void CreateInterface(BaseWidget* panel) override {
        ++Panels;
        panel->AddSubWidget(new BaseWidget);
    }
    // Cleared by a test to act out the case where no tool is active.
    bool Active = true;
    float Value = 0;
    // Counts the calls of CreateInterface, which tells a rebuild of the panel from one that left
    // it alone.
    int Panels = 0;
};

// Prepares a root with an empty toolset row and an empty tool panel, the two places a tool fills.
// The interface keeps these in statics, so TearDown also resets the ones that single tests change:
// the current widget, the top menu panel and the chosen dependence.
class ToolsetRowBuilders : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        UI::Root = new BaseWidget;
        Widgets::AddActiveWidget(UI::Root);
        UI::Toolset = new FrameWidget;
        UI::Root->AddSubWidget(UI::Toolset);
        UI::ToolPanel = new BaseWidget;
        UI::Root->AddSubWidget(UI::ToolPanel);
        AppOptions::SlidersStates.Clear();
    }
    void TearDown() override {
        AppOptions::SlidersStates.Clear();
        BaseWidget::CurrentWidget = nullptr;
        // The dependence test points this static at a widget of its own tree, so it must not carry
        // over to a later test.
        UI::TopMenuPanel = nullptr;
        GeneralPen::DepthOnColorDependence = 0;
        InterfaceFixture::TearDown();
    }
    // Skips destroyed widgets, which may remain in SubWidgets after a rebuild, and returns the
    // rest from left to right.
    static std::vector<BaseWidget*> Row() {
        std::vector<BaseWidget*> row;
        for (int i = 0; i < UI::Toolset->SubWidgets.NValues; ++i) {
            if (!UI::Toolset->SubWidgets[i]->Dead) row.push_back(UI::Toolset->SubWidgets[i]);
        }
        return row;
    }
    // Runs the call with w as the current widget. The layout and click callbacks take the widget
    // they act for from there and not from an argument, so calling them bare would use whatever
    // was current before.
    template <class F>
    static void DrawAs(BaseWidget& w, F call) {
        w.PushCurrentWidget();
        call();
        BaseWidget::PopCurrentWidget();
    }
};

// The overload follows the type of the variable: a float pointer fills FloatTarget, an int pointer
// fills IntTarget and leaves the other null. AddToolsetSlider gives a float a scale of 100,
// AddToolsetSlider11 a scale of 1.
TEST_F(ToolsetRowBuilders, SlidersKeepTheirRangeAndScaleAndGrowToTheirLabel) {
    UI* ui = UI::instance();
    float f = 0;
    int n = 0;
    SimpleSlider* scaled = ui->AddToolsetSlider("A", "A_HINT", 300, &f, -2, 3);
    SimpleSlider* plain = ui->AddToolsetSlider11("B", "B_HINT", 300, &f, 0, 20);
    SimpleSlider* whole = ui->AddToolsetSlider("C", "C_HINT", 300, &n, 1, 9);
    SimpleSlider* narrow = ui->AddToolsetSlider("D", "D_HINT", 1, &f, 0, 1);
    ASSERT_EQ(Row().size(), 4u);
    EXPECT_EQ(scaled->FloatTarget, &f);
    EXPECT_EQ(scaled->Scale, 100);
    EXPECT_EQ(scaled->Min, -2);
    EXPECT_EQ(scaled->Max, 3);
    EXPECT_EQ(plain->Scale, 1);
    EXPECT_EQ(whole->IntTarget, &n);
    EXPECT_EQ(whole->FloatTarget, nullptr);
    EXPECT_EQ(whole->Min, 1);
    EXPECT_EQ(scaled->Width, 300);
    // The requested width is a minimum. A label that needs more room widens the slider to its text
    // plus 48.
    EXPECT_EQ(narrow->Width, GetTextWidth(TextManager::GetText("D")) + 48) << "the label does not fit in 1 pixel";
    for (SimpleSlider* s : {scaled, plain, whole, narrow}) {
        EXPECT_EQ(s->Height, UI::ToolsetHeight);
        EXPECT_EQ(s->Color, AppOptions::InterfaceColor);
        EXPECT_EQ(s->CaptionSize, 12);
    }
    // Each slider starts at the sum of the widths before it: 0, 300, 600.
    EXPECT_EQ(plain->X, 300);
    EXPECT_EQ(whole->X, 600);
}

// A builder returns a usable slider even for a hidden label, so callers can set fields without
// testing for null. The float, the unscaled and the int builder each keep a placeholder of their
// own, which is why the three pointers must differ.
TEST_F(ToolsetRowBuilders, HiddenSlidersYieldAPlaceholderPerBuilder) {
    UI* ui = UI::instance();
    float f = 0;
    int n = 0;
    AppOpt.GetSliderState("GONE", false)->State = false;
    SimpleSlider* first = ui->AddToolsetSlider("GONE", "", 100, &f, 0, 1);
    ASSERT_NE(first, nullptr);
    first->Scale = 7;  // callers set fields without a test
    EXPECT_EQ(ui->AddToolsetSlider("GONE", "", 100, &f, 0, 1), first) << "one placeholder, kept for the run";
    SimpleSlider* other = ui->AddToolsetSlider11("GONE", "", 100, &f, 0, 1);
    SimpleSlider* whole = ui->AddToolsetSlider("GONE", "", 100, &n, 0, 1);
    EXPECT_NE(other, first);
    EXPECT_NE(whole, first);
    EXPECT_NE(whole, other);
    EXPECT_TRUE(Row().empty()) << "a hidden slider takes no place in the row";
    // The placeholder hangs in no widget tree, so emptying the row cannot destroy it while later
    // calls still return it.
    EXPECT_EQ(first->GetParentWidget(), nullptr);
    // A label seen for the first time is shown.
    EXPECT_EQ(Row().size(), 0u);
    ui->AddToolsetSlider("NEW_LABEL", "", 100, &f, 0, 1);
    EXPECT_EQ(Row().size(), 1u);
    EXPECT_TRUE(AppOpt.GetSliderState("NEW_LABEL", false)->State);
}

// Text and checker are sized from the translated label, with 12 and 28 added, while the combo box
// takes the width it is given. All three stand side by side, so the box begins at the sum of the
// first two widths.
TEST_F(ToolsetRowBuilders, CheckerComboAndTextShapes) {
    UI* ui = UI::instance();
    bool flag = false;
    TextWidget* text = ui->AddToolsetText("LABEL", "LABEL_HINT");
    TextWidget* check = ui->AddToolsetChecker(&flag, "CHECK", "CHECK_HINT");
    ComboBox* box = ui->AddToolsetComboBox("BOX_HINT", 120);
    const int th = UI::ToolsetHeight;
    EXPECT_EQ(text->Width, GetTextWidth(TextManager::GetText("LABEL")) + 12);
    EXPECT_EQ(text->Y, 2);
    EXPECT_EQ(text->Height, th - 4);
    EXPECT_EQ(text->TextSize, 12);
    EXPECT_EQ(check->X, text->Width);
    EXPECT_EQ(check->Width, GetTextWidth(TextManager::GetText("CHECK")) + 28);
    EXPECT_EQ(check->CheckTarget, &flag);
    EXPECT_EQ(check->Align, 0);
    EXPECT_STREQ(check->Name.GetText(), "$CHECK") << "the command a hotkey can be bound to";
    EXPECT_EQ(box->X, text->Width + check->Width);
    EXPECT_EQ(box->Width, 120);
    EXPECT_EQ(box->Y, 2);
    EXPECT_EQ(box->Height, th - 4);
    EXPECT_EQ(box->GetElmCount(), 0) << "the caller adds the lines";
    // With no row to add to, the builders return null. This comes last because Row() reads the
    // same pointer.
    UI::Toolset = nullptr;
    EXPECT_EQ(ui->AddToolsetChecker(&flag, "CHECK", ""), nullptr);
    EXPECT_EQ(ui->AddToolsetComboBox("", 10), nullptr);
}

// The builder adds two widgets: a gap 2 wide, then the frame. The icon lies one pixel inside it,
// so 1 + 16 + 1 gives the frame's 18.
TEST_F(ToolsetRowBuilders, PenSwitchIsAFramedIconThatFlipsItsBool) {
    bool value = true;
    UI::instance()->AddToolsetPenIcon(&value, "SWITCH_HINT");
    const std::vector<BaseWidget*> row = Row();
    ASSERT_EQ(row.size(), 2u);
    EXPECT_EQ(row[0]->Width, 2);
    BaseWidget* frame = row[1];
    EXPECT_EQ(frame->X, 2);
    EXPECT_EQ(frame->Y, 3);
    EXPECT_EQ(frame->Width, 18);
    EXPECT_EQ(frame->Height, 18);
    EXPECT_STREQ(frame->Name.GetText(), "$SWITCH_HINT");
    ASSERT_EQ(frame->SubWidgets.NValues, 1);
    BaseWidget* icon = frame->SubWidgets[0];
    EXPECT_EQ(icon->X, 1);
    EXPECT_EQ(icon->Width, 16);
    // The click is handled by the frame and not by the icon in it, and changes the caller's bool
    // through the pointer given to the builder.
    DrawAs(*frame, [&] { EXPECT_TRUE(frame->CallCallbacks(EV_LBUTTONDOWN)); });
    EXPECT_FALSE(value);
    DrawAs(*frame, [&] { frame->CallCallbacks(EV_LBUTTONDOWN); });
    EXPECT_TRUE(value);
    // Drawn while off: the frame fades.
    value = false;
    DrawAs(*frame, [&] { frame->CallCallbacks(EV_DRAW); });
    // The top byte of the colour is its opacity, so fading shows there.
    EXPECT_EQ(frame->Color >> 24, 0x40u);
}

// These callbacks receive the other widget as an address packed into an integer, plus an offset.
// AssignSizeX sizes the child from the drawn window, 200 - 8 = 192. AssignSizeXI goes the other
// way and sizes the window from the child, 40 + 6 = 46.
TEST_F(ToolsetRowBuilders, LayoutCallbacksFollowTheOtherWidget) {
    BaseWidget window, child;
    window.Width = 200;
    window.Height = 300;
    child.Y = 50;
    child.Width = 40;
    const long long c = reinterpret_cast<long long>(&child);
    UI* ui = UI::instance();
    DrawAs(window, [&] { ui->AssignSizeX(c, -8); });
    EXPECT_EQ(child.Width, 192);
    child.Width = 40;
    DrawAs(window, [&] { ui->AssignSizeXI(c, 6); });
    EXPECT_EQ(window.Width, 46) << "the drawn widget follows the child";
    // The offset has two forms. Up to 16384 it is added to the window's height and the child's Y
    // plays no part: 300 - 20 = 280. Above that, 32768 stands for the window's bottom edge and Y
    // is subtracted: 32758 gives 300 - 10 - 50 = 240, so a child at Y 50 ends at 290. The middle
    // two cases pin the border, and show that a negative height is not clamped.
    struct Case {
        long long d;
        float height;
    } cases[] = {
        {-20, 280},              // relative: the window's height - 20
        {16384, 300 + 16384},    // still the relative form
        {16385, 300 + (16385 - 32768) - 50},
        {32768 - 10, 300 - 10 - 50},  // the child's bottom 10 pixels above the window's
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.d);
        DrawAs(window, [&] { ui->AssignSizeY(c, k.d); });
        EXPECT_EQ(child.Height, k.height);
    }
}

// Each living, visible panel counts with its own height or the lowest edge of its content,
// whichever is larger. The first has content down to 30 and counts 100. The second is 30 high, but
// its content ends at 40 + 25 = 65.
TEST_F(ToolsetRowBuilders, ToolHeightSumsThePanelsByTheirLowestContent) {
    UI* ui = UI::instance();
    // Returns the new widget, so a call can be chained to hide or destroy it at once.
    auto add = [](BaseWidget* parent, float y, float h) {
        auto* w = new BaseWidget;
        w->Y = y;
        w->Height = h;
        parent->AddSubWidget(w);
        return w;
    };
    BaseWidget* tall = add(UI::ToolPanel, 0, 100);
    add(tall, 10, 20);
    BaseWidget* grown = add(UI::ToolPanel, 0, 30);
    add(grown, 40, 25);  // content reaching 65
    grown->AllowResize(10, 1000, 10, 1000);  // its grip and catcher are no content
    add(UI::ToolPanel, 0, 500)->Visible = false;
    add(UI::ToolPanel, 0, 700)->Destroy();
    EXPECT_EQ(ui->GetToolHeight(), 100 + 65);
}

TEST_F(ToolsetRowBuilders, IconSizesByLibraryKind) {
    int* sizes[5] = {&AppOptions::PenIconSize, &AppOptions::StripIconSize, &AppOptions::MaskIconSize,
                     &AppOptions::MtlIconSize, &AppOptions::ModelsIconSize};
    int saved[5];
    // The sizes are static options, so the values found here are put back at the end of the test.
    for (int k = 0; k < 5; ++k) saved[k] = *sizes[k];
    for (int k = 0; k < 5; ++k) {
        // The values 10 to 14 all differ, so a size stored under the wrong kind would be noticed.
        UI::instance()->AssignIconSize(k, 10 + k);
        EXPECT_EQ(*sizes[k], 10 + k);
    }
    UI::instance()->AssignIconSize(5, 99);
    UI::instance()->AssignIconSize(-1, 99);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(*sizes[k], 10 + k) << "other kinds change nothing";
    for (int k = 0; k < 5; ++k) *sizes[k] = saved[k];
}

TEST_F(ToolsetRowBuilders, HidingASliderRebuildsTheRowAndItComesBackInPlace) {
    RowTool tool;
    // The list receives the address of a local, so it has to be emptied before the test returns.
    BasicTool::Tools.Add(&tool);
    // Built the way tool activation builds it: the row laid out, the panel filled.
    BasicTool::RecreateToolset();
    tool.CreateInterface(UI::ToolPanel);
    const char* name = "MIDDLE";
    // ToggleSlider has the form of a callback, and takes the slider's label as an address packed
    // into an integer.
    const long long id = reinterpret_cast<long long>(name);
    ASSERT_EQ(Row().size(), 3u);
    const float rightX = Row()[2]->X;
    // Set by hand to see that ToggleSlider clears the pressed state of the left button.
    Widgets::lPressed = true;
    EXPECT_TRUE(UI::instance()->ToggleSlider(id));
    EXPECT_FALSE(Widgets::lPressed);
    std::vector<BaseWidget*> row = Row();
    ASSERT_EQ(row.size(), 2u);
    EXPECT_EQ(row[1]->X, row[0]->Width) << "the right text moves into the slider's place";
    // One build came from the direct call above, the second from the toggle.
    EXPECT_EQ(tool.Panels, 2);
    // The destroyed child stays in the list beside its replacement, hence two entries of which the
    // first is dead.
    ASSERT_EQ(UI::ToolPanel->SubWidgets.NValues, 2);
    EXPECT_TRUE(UI::ToolPanel->SubWidgets[0]->Dead) << "the old panel content is destroyed";
    UI::instance()->ToggleSlider(id);
    row = Row();
    ASSERT_EQ(row.size(), 3u);
    EXPECT_NE(dynamic_cast<SimpleSlider*>(row[1]), nullptr);
    EXPECT_EQ(row[2]->X, rightX);
    EXPECT_EQ(tool.Panels, 3);

    tool.Active = false;  // without an active tool only the state flips and the panel empties
    UI::instance()->ToggleSlider(id);
    EXPECT_FALSE(AppOpt.GetSliderState(name, false)->State);
    // The hidden slider still stands in the row, because nothing rebuilt it: the stored state and
    // the visible row differ until the next build.
    EXPECT_EQ(Row().size(), 3u);
    EXPECT_EQ(tool.Panels, 3);
    BasicTool::Tools.Clear();
}

// The window is named after the slider with "_FW" appended. A second call with the same name
// destroys the earlier window and returns a new one.
TEST_F(ToolsetRowBuilders, FloatingSliderWindowReplacesAnEarlierOne) {
    float value = 0.5f;
    BaseWidget* first = UI::instance()->CreateSeparateSlider("PEN_RADIUS", &value, 0, 50, 2);
    BaseWidget* second = UI::instance()->CreateSeparateSlider("PEN_RADIUS", &value, 0, 50, 2);
    EXPECT_TRUE(first->Dead);
    EXPECT_FALSE(second->Dead);
    EXPECT_STREQ(second->Name.GetText(), "PEN_RADIUS_FW");
    EXPECT_FALSE(second->Visible) << "the caller shows it";
    EXPECT_EQ(second->Width, 260);
    EXPECT_EQ(second->Height, 22);
    // The mask leaves the colour as it is but keeps only the top bit of the opacity byte, so 0xFF
    // becomes 0x80 and the window is half transparent.
    EXPECT_EQ(second->Color, AppOptions::InterfaceColor & 0x80FFFFFF);
    ASSERT_EQ(second->SubWidgets.NValues, 1);
    auto* slider = dynamic_cast<SimpleSlider*>(second->SubWidgets[0]);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->FloatTarget, &value);
    EXPECT_EQ(slider->Scale, 2);
    EXPECT_EQ(slider->X, 3);
    EXPECT_EQ(slider->Width, 258);
    EXPECT_EQ(slider->Height, 21);
}

// AutoShift2 tells the two ways of opening apart by the time since the last left click. Just after
// a click the panel floats at its last screen position; otherwise it is centred on the cursor, at
// 700 - 100 / 2 = 650 and 500 - 60 / 2 = 470.
TEST_F(ToolsetRowBuilders, PanelsReopenWhereTheyWereAfterAClickAndUnderTheCursorAfterAHotkey) {
    auto* panel = new FrameWidget;
    panel->Width = 100;
    panel->Height = 60;
    panel->Visible = false;
    UI::Root->AddSubWidget(panel);
    // Nothing is drawn in this test, so the screen position that drawing would supply is written
    // by hand.
    panel->X = panel->ScreenX = 300;
    panel->Y = panel->ScreenY = 200;
    Widgets::MouseX = 700;
    Widgets::MouseY = 500;
    const WidgetPaint::Rect limits = Widgets::MoveLimitations;
    // Both expected places lie well within these limits, so keeping the panel on the screen does
    // not alter the numbers.
    Widgets::MoveLimitations = {0, 0, 1280, 1024};

    Widgets::LastLMBTime = Widgets::ClockMs();  // a menu click just now
    AutoShift2(panel);
    EXPECT_TRUE(panel->Visible);
    EXPECT_TRUE(panel->Floating);
    EXPECT_EQ(panel->FloatX, 300) << "where it was";
    EXPECT_EQ(panel->FloatY, 200);

    Widgets::LastLMBTime = Widgets::ClockMs() - 1000;  // a hotkey
    AutoShift2(panel);
    EXPECT_EQ(panel->FloatX, 700 - 50);
    EXPECT_EQ(panel->FloatY, 500 - 30);
    EXPECT_EQ(panel->ScreenX, 650);

    // A shown floating panel keeps its place when brought forward again.
    panel->ScreenX = 1;
    // ScreenX was just set to 1. Had AutoShift read the position again, FloatX would now be 1 and
    // not 650.
    AutoShift(panel);
    EXPECT_EQ(panel->FloatX, 650);
    Widgets::MoveLimitations = limits;
}

// AutoShift is given the page but acts on its parent: the hidden header becomes visible and
// floating, and its active tab is set to the page's name.
TEST_F(ToolsetRowBuilders, APageOfADockableHeaderShowsThroughItsHeader) {
    auto* header = new DockableHeader;
    UI::Root->AddSubWidget(header);
    auto* page = new FrameWidget;
    page->Name.Assign("TOOL_PARAM0");
    header->AddSubWidget(page);
    header->Visible = false;
    AutoShift(page);
    EXPECT_STREQ(header->ActiveTab.GetText(), "TOOL_PARAM0");
    EXPECT_TRUE(header->Visible);
    EXPECT_TRUE(header->Floating);
}

// AutoHeight is a request that AutoSize fulfils once. Without the flag it does nothing, without
// content it leaves the flag set for a later call, and after sizing it clears the flag. Here
// content of 800 is cut to 500.
TEST_F(ToolsetRowBuilders, AFreshPanelGrowsToItsContentOnce) {
    auto* panel = new BaseWidget;
    UI::Root->AddSubWidget(panel);
    panel->Height = 10;
    AutoSize(panel);
    EXPECT_EQ(panel->Height, 10) << "without the size-to-content flag nothing changes";
    panel->AutoHeight = true;
    AutoSize(panel);
    EXPECT_TRUE(panel->AutoHeight) << "no content yet: it waits";
    auto* content = new BaseWidget;
    content->Y = 0;
    content->Width = 50;
    content->Height = 800;
    panel->AddSubWidget(content);
    AutoSize(panel);
    EXPECT_FALSE(panel->AutoHeight);
    EXPECT_EQ(panel->Height, 500) << "at most 500 high";
}

// Both combo boxes are present for each dependence tried, 0 included; only the sliders after them
// change.
TEST_F(ToolsetRowBuilders, DependenceControlsFollowTheChosenDependence) {
    auto* bar = new FrameWidget;
    UI::Root->AddSubWidget(bar);
    UI::TopMenuPanel = bar;
    struct Case {
        int dependence;
        std::vector<std::string> sliders;
    } cases[] = {
        {0, {}},
        {1, {"AVERAGE_COLOR"}},
        {9, {"COLOR_DISTANCE"}},
        {13, {"HEIGHT_SCALE"}},
        {15, {"CAVITY_SCALE", "CAVITY_RADIUS"}},  // the scene is not painted per pixel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dependence);
        // The bar is reused for all cases. Its old controls may still be in the list as dead
        // widgets, which the loop below passes over.
        bar->DestroySubWidgets();
        GeneralPen::DepthOnColorDependence = c.dependence;
        UI::instance()->AddToolsetDependencyParams();
        std::vector<ComboBox*> boxes;
        std::vector<std::string> sliders;
        for (int i = 0; i < bar->SubWidgets.NValues; ++i) {
            BaseWidget* w = bar->SubWidgets[i];
            if (w->Dead) continue;
            if (auto* b = dynamic_cast<ComboBox*>(w)) boxes.push_back(b);
            if (auto* s = dynamic_cast<SimpleSlider*>(w)) sliders.push_back(s->Caption.GetText());
        }
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0]->Width, 220);
        EXPECT_EQ(boxes[0]->GetElmCount(), 16);
        EXPECT_EQ(boxes[0]->Target, &GeneralPen::DepthOnColorDependence);
        EXPECT_EQ(boxes[1]->GetElmCount(), 2);
        EXPECT_EQ(boxes[1]->Target, &AppOptions::PickVertMode);
        // The builder leaves the left and right edges of the dependence box in two globals, 220
        // apart like the box's width.
        EXPECT_EQ(DependX, static_cast<int>(boxes[0]->ScreenX));
        EXPECT_EQ(DependX1, static_cast<int>(boxes[0]->ScreenX + 220));
        std::vector<std::string> expected;
        // Captions hold the translated text, so the ids in the table are translated before the
        // comparison.
        for (const std::string& id : c.sliders) expected.push_back(TextManager::GetText(id.c_str()));
        EXPECT_EQ(sliders, expected);
    }
}

} // namespace
