// The toolset bar's layout: combo boxes and sliders share the free width of the viewport, arrow
// sliders take the width of their caption, and the last control makes the bar fit.
#include "ToolTestSupport.h"

#include "framework/render/TextHelpers.h"
#include "ui/widgets/ComboBox.h"
#include "ui/widgets/SimpleSlider.h"
#include "ui/widgets/WidgetPaint.h"

namespace {

class ToolsetLayoutTest : public ::testing::Test {
protected:
    static inline BaseWidget* Bar = nullptr;
    void SetUp() override {
        ttest::ResetTools();
        bar = new BaseWidget;
        Bar = bar;
        ToolRegistryHooks::Toolset = [] { return Bar; };
        WidgetPaint::InitVP = {0, 0, 1000, 800};
    }
    void TearDown() override {
        ToolRegistryHooks::Toolset = nullptr;
        delete bar;
        Bar = nullptr;
        ttest::ResetTools();
    }
    BaseWidget* Add(BaseWidget* w, float x, float width) {
        w->X = x;
        w->Width = width;
        bar->AddSubWidget(w);
        return w;
    }
    BaseWidget* bar = nullptr;
};

TEST_F(ToolsetLayoutTest, ExtendableWidgetsShareTheFreeWidthUpTo100Each) {
    BaseWidget* label = Add(new BaseWidget, 0, 100);
    auto* combo = static_cast<ComboBox*>(Add(new ComboBox, 100, 100));
    auto* track = new SimpleSlider;
    track->ArrowStyle = false;
    Add(track, 200, 100);
    BaseWidget* last = Add(new BaseWidget, 300, 100);
    ResizeToolset();  // free 600 over 2: each gets 100
    EXPECT_EQ(label->X, 0);
    EXPECT_EQ(combo->Width, 200);
    EXPECT_EQ(track->X, 300);
    EXPECT_EQ(track->Width, 200);
    EXPECT_EQ(last->X, 500);
    EXPECT_EQ(last->Width, 100);  // 400 left over: more than 80, nothing to fit
}

TEST_F(ToolsetLayoutTest, ArrowSlidersTakeTheirCaptionWidth) {
    auto* arrow = new SimpleSlider;
    arrow->Caption.Assign("Radius");
    Add(arrow, 0, 10);
    BaseWidget* next = Add(new BaseWidget, 10, 50);
    ResizeToolset();
    EXPECT_EQ(arrow->Width, GetTextWidth("Radius") + 58);
    EXPECT_EQ(next->X, 10 + static_cast<int>(arrow->Width) - 10);
}

TEST_F(ToolsetLayoutTest, AnOverfullBarIsFittedByItsLastWidget) {
    Add(new ComboBox, 0, 700);
    BaseWidget* last = Add(new BaseWidget, 700, 400);
    ResizeToolset();  // extra = min(floor(-100 / 1), 100) = -100
    const float total = bar->SubWidgets[0]->Width + last->Width;
    EXPECT_EQ(total, 1000);
}

TEST_F(ToolsetLayoutTest, ABarWithoutExtendableWidgetsKeepsItsLayout) {
    BaseWidget* a = Add(new BaseWidget, 0, 100);
    BaseWidget* hidden = Add(new ComboBox, 100, 50);
    hidden->Visible = false;
    ResizeToolset();
    EXPECT_EQ(a->Width, 100);
    EXPECT_EQ(hidden->Width, 50);
}

// After a rebuild the bar holds its destroyed controls until the frame frees them: an arrow
// slider and a combo among them, and one last, must not change the live controls' layout.
TEST_F(ToolsetLayoutTest, DestroyedControlsWaitingToBeFreedTakeNoPartInTheLayout) {
    auto* goneArrow = new SimpleSlider;
    goneArrow->Caption.Assign("A long caption of a slider destroyed");
    Add(goneArrow, 0, 10);
    goneArrow->Destroy();
    auto* combo = static_cast<ComboBox*>(Add(new ComboBox, 0, 700));
    BaseWidget* live = Add(new BaseWidget, 700, 400);
    BaseWidget* goneLast = Add(new ComboBox, 1100, 50);
    goneLast->Destroy();
    ASSERT_TRUE(goneArrow->Dead && goneLast->Dead);
    ResizeToolset();  // overfull by 100: the combo gives it back, as if the dead were not there
    EXPECT_EQ(combo->X, 0);
    EXPECT_EQ(combo->Width, 600);
    EXPECT_EQ(live->X, 600);
    EXPECT_EQ(live->Width, 400);
    EXPECT_EQ(goneLast->Width, 50);
}

} // namespace
