// The toolset row builders: placement from left to right, collapsed groups, the channel toggle
// and the tool parameter window.
#include "InterfaceFixture.h"

#include "paint/brush/GeneralPen.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/SimpleSlider.h"

#include <string>
#include <vector>

namespace {

using UI = PenInterface;

// Each test starts from a root widget that holds one empty toolset row. A test calls the builders
// of the interface singleton, which append to that static row, and reads the result back through
// Row() or Sliders(). Group states must be set before a builder runs, because the builder decides
// from them what to create.
class ToolsetBuilders : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        UI::Root = new BaseWidget;
        Widgets::AddActiveWidget(UI::Root);
        UI::Toolset = new FrameWidget;
        UI::Root->AddSubWidget(UI::Toolset);
        // Slider states are static and outlive a test. Cleared here, a group collapsed by one test
        // cannot shrink the row of the next.
        AppOptions::SlidersStates.Clear();
    }
    void TearDown() override {
        AppOptions::SlidersStates.Clear();
        InterfaceFixture::TearDown();
    }
    // Destroyed widgets can stay in SubWidgets with Dead set, so after DestroySubWidgets() a plain
    // index could hit a leftover of the earlier row. The living ones keep their order from left to
    // right.
    static std::vector<BaseWidget*> Row() {
        std::vector<BaseWidget*> row;
        for (int i = 0; i < UI::Toolset->SubWidgets.NValues; ++i) {
            if (!UI::Toolset->SubWidgets[i]->Dead) row.push_back(UI::Toolset->SubWidgets[i]);
        }
        return row;
    }
    static std::vector<SimpleSlider*> Sliders() {
        std::vector<SimpleSlider*> sliders;
        for (BaseWidget* w : Row()) {
            if (auto* s = dynamic_cast<SimpleSlider*>(w)) sliders.push_back(s);
        }
        return sliders;
    }
    static void Collapse(const char* group) { AppOpt.GetSliderState(group, false)->State = false; }
};

// The delimiter adds three widgets: a gap at 0 to 3, a line at 3 to 5 and a gap at 5 to 8. With
// the blank and the button that makes five, the hidden blank included.
TEST_F(ToolsetBuilders, EachControlStartsWhereTheVisibleOnesEnd) {
    UI* ui = UI::instance();
    ui->AddToolsetDelimiter();
    BaseWidget* hidden = ui->AddToolsetBlank(50);
    hidden->Visible = false;
    BaseWidget* button = ui->AddToolsetButton("OK", "OK_HINT");
    const std::vector<BaseWidget*> row = Row();
    ASSERT_EQ(row.size(), 5u);
    EXPECT_EQ(row[0]->Width, 3);
    EXPECT_EQ(row[1]->X, 3);
    EXPECT_EQ(row[1]->Width, 2);
    EXPECT_EQ(static_cast<FrameWidget*>(row[1])->FrameTexture, -256);
    EXPECT_EQ(row[2]->X, 5);
    EXPECT_EQ(button->X, 8);  // the hidden blank takes no room
    EXPECT_EQ(button->Height, UI::ToolsetHeight - 4);
    // The row's width is the right edge of its last visible control, again without the 50 of the
    // hidden blank.
    EXPECT_EQ(ui->GetToolsetWidth(), static_cast<int>(8 + button->Width));
}

TEST_F(ToolsetBuilders, CollapsedGroupShowsOnlyItsFlipperButton) {
    Collapse("PEN_SPEC");
    UI::instance()->AddToolsetSpecularControls();
    EXPECT_TRUE(Sliders().empty());
    const std::vector<BaseWidget*> row = Row();
    ASSERT_GE(row.size(), 1u);
    EXPECT_STREQ(row[0]->Hint.GetText(), "EXPAND_SLIDER");
    // The variation icon follows right after the flipper button.
    EXPECT_EQ(row[1]->X, row[0]->Width);
    AppOpt.GetSliderState("PEN_SPEC", false)->State = true;
    // A changed state does not alter a row that is already built. It has to be emptied and built
    // again before the slider appears.
    UI::Toolset->DestroySubWidgets();
    UI::instance()->AddToolsetSpecularControls();
    ASSERT_EQ(Sliders().size(), 1u);
    EXPECT_EQ(Sliders()[0]->FloatTarget, &GeneralPen::SpecularDegree);
}

// The sliders are identified by the variable they edit, so comparing the vectors checks both which
// ones exist and their order. In the second case falloff is requested, yet neither of its sliders
// appears because both options are off.
TEST_F(ToolsetBuilders, PenControlsFollowTheirOptions) {
    struct Case {
        bool smooth, falloff, focal, showFalloff;
        std::vector<float*> sliders;
    };
    const Case cases[] = {
        {false, false, false, false, {&GeneralPen::PenRadius}},
        {true, true, false, false, {&GeneralPen::SoftStrokeDegree, &GeneralPen::PenRadius}},
        {false, true, true, true, {&GeneralPen::PenRadius, &GeneralPen::FocalShift, &GeneralPen::Falloff}},
    };
    for (const Case& c : cases) {
        UI::Toolset->DestroySubWidgets();
        AppOptions::ShowFocalShift = c.focal;
        AppOptions::ShowFalloff = c.showFalloff;
        UI::instance()->AddToolsetPenControls(c.smooth, c.falloff);
        std::vector<float*> bound;
        for (SimpleSlider* s : Sliders()) bound.push_back(s->FloatTarget);
        EXPECT_EQ(bound, c.sliders) << c.smooth << c.falloff;
        EXPECT_EQ(UI::Toolset->Find("$SMOOTH_STROKE", false) != nullptr, c.smooth);
    }
    AppOptions::ShowFocalShift = false;
    AppOptions::ShowFalloff = true;
    // The hotkey is registered under the control's name without the leading dollar sign, and is
    // found although the last row built had no smooth stroke control.
    const OneHotKey* key = AppOpt.GetHotKey("SMOOTH_STROKE");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->Code, 83);
    EXPECT_TRUE(key->Alt);
}

TEST_F(ToolsetBuilders, DeepControlsWithoutDepthKeepFlipperAndVariationIcon) {
    UI::instance()->AddToolsetDeepControls(false);
    const std::vector<SimpleSlider*> sliders = Sliders();
    ASSERT_EQ(sliders.size(), 1u);
    EXPECT_EQ(sliders[0]->FloatTarget, &GeneralPen::SmoothDegree);
    int switches = 0;
    for (BaseWidget* w : Row()) switches += std::string(w->Name.GetText()) == "$ALLOW_DEPTH_VAR_HINT";
    EXPECT_EQ(switches, 1) << "the depth variation switch stays";
}

// The builder's argument is not the channel index: 2 selects the specular toggle, which works on
// EnableChannel[3].
TEST_F(ToolsetBuilders, SpecularChannelToggleActsOnChannelThree) {
    GeneralPen::EnableChannel[3] = false;
    UI::instance()->AddToolsetChannelControl(2);
    auto* button = dynamic_cast<DrawTexRect*>(Row()[0]);
    ASSERT_NE(button, nullptr);
    EXPECT_STREQ(button->Hint.GetText(), "PEN_TOGGLE_SPEC_HINT");
    BaseWidget* overlay = button->SubWidgets[0];
    EXPECT_TRUE(overlay->Visible);  // off on the very first frame
    // The callback runs with the button as the current widget, as in real event handling. The push
    // needs its matching pop.
    button->PushCurrentWidget();
    EXPECT_TRUE(button->CallCallbacks(EV_LBUTTONDOWN));
    BaseWidget::PopCurrentWidget();
    EXPECT_TRUE(GeneralPen::EnableChannel[3]);
    ASSERT_NE(UI::SpeclPalette, nullptr);
    EXPECT_STREQ(UI::SpeclPalette->Name.GetText(), "SpecularChannel");
}

// Asking twice for the same panel may either reuse the page or destroy the old one and make a new
// one. In both cases the header ends up with one page of that name.
TEST_F(ToolsetBuilders, ToolParameterWindowIsOnePerPage) {
    BaseWidget* first = UI::instance()->AddToolClassPanel("PARAMS", &AppOpt);
    BaseWidget* second = UI::instance()->AddToolClassPanel("PARAMS", &AppOpt);
    EXPECT_STREQ(second->Name.GetText(), "TOOL_PARAM0");
    EXPECT_TRUE(first->Dead || first == second);
    BaseWidget* header = second->GetParentWidget();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(CountNamed(header, "TOOL_PARAM0"), 1);
    EXPECT_GT(second->SubWidgets[0]->SubWidgets.NValues, 0);
}

} // namespace

namespace {

// A group name built in a buffer that is reused before the flipper is clicked: the click still
// flips the group it was made for.
TEST_F(ToolsetBuilders, AFlipperKeepsItsGroupNameAfterTheCallersTextChanged) {
    // Both directions are tried, since a flip of the wrong group could go unnoticed if the state
    // happened to match already.
    for (bool expanded : {true, false}) {
        AppOpt.GetSliderState("PEN_DEPTH", false)->State = expanded;
        UI::Toolset->DestroySubWidgets();
        std::string name = "PEN_DEPTH";
        UI::instance()->AddToolsetFlipper(name.c_str());
        // Both names have nine characters, so the text is overwritten in its own buffer. A flipper
        // that had kept only the pointer would now read SMOOTH_DG.
        name.replace(0, name.size(), "SMOOTH_DG");
        const std::vector<BaseWidget*> row = Row();
        ASSERT_FALSE(row.empty());
        row.back()->CallCallbacks(EV_LBUTTONDOWN);
        EXPECT_EQ(AppOpt.GetSliderState("PEN_DEPTH", false)->State, !expanded) << expanded;
        // A group seen for the first time starts expanded, so a click that went to SMOOTH_DG would
        // leave false here.
        EXPECT_TRUE(AppOpt.GetSliderState("SMOOTH_DG", false)->State) << "another group was flipped";
    }
}

} // namespace
