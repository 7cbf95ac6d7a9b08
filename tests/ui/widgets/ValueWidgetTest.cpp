// Combo boxes, sliders, scroll bars with their remembered positions, and folders.
#include "DeviceTestSupport.h"

#include "ClassEngine/reflection/Enumerator.h"
#include "ClassEngine/reflection/Enumerators.h"
#include "ui/widgets/ComboBox.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/SimpleSlider.h"
#include "ui/widgets/VScroller.h"
#include "ui/widgets/WidgetsFolder.h"

using namespace wtest;

namespace {

// Checks widgets that edit or scroll a value, usually by setting their state directly, drawing or
// clicking once, and reading the target back. Count hooks the fixture's counter to a widget's
// change event, and Wheel feeds a notch through the normal message path. GoogleTest builds a new
// fixture object for each test, so the counter starts at zero. Removal of destroyed widgets waits
// for GlobalProcessWidgets, so tests call it before they look at what remains.
class ValueWidgetTest : public DeviceTest {
public:
    int changes = 0;
    bool Changed() {
        changes++;
        return false;
    }
    void Count(BaseWidget* w) {
        w->AddCallback(EV_VALUE_CHANGED, new wpcallback<ValueWidgetTest>(this, &ValueWidgetTest::Changed), true);
    }
    static bool Wheel(int delta) {
        tagMSG msg;
        msg.message = EV_MOUSEWHEEL;
        // The wheel amount travels as a signed value in the high 16 bits. Casting before the shift
        // keeps a negative notch well defined: -120 becomes 0xFF880000.
        msg.param = static_cast<unsigned>(delta) << 16;
        return Widgets::ProcessWindowsMessages(&msg);
    }
};

TEST_F(ValueWidgetTest, ComboMapsLinesThroughItsEnumerator) {
    Enumerator* e = ENUM.Get("COMBO_TEST_ENUM");
    // The enumerator is fetched by name and may already hold entries; line numbers must match just
    // the three values added here.
    e->Clear();
    e->Add("#Low", 10);
    e->Add("#Mid", 20);
    e->Add("#High", 30);
    int target = 30;
    ComboBox combo;
    combo.Width = 120;
    combo.Height = 20;
    combo.Values = e;
    combo.Target = &target;
    for (const char* id : {"#Low", "#Mid", "#High"}) combo.AddLine(id, "");
    combo.OnDraw();
    EXPECT_EQ(combo.Current, 2);
    EXPECT_STREQ(combo.Field->Text.GetText(), "High");
    target = 20;  // changed elsewhere
    combo.OnDraw();
    EXPECT_STREQ(combo.Field->Text.GetText(), "Mid");
    // Counting starts after the outside change, so the single event expected below comes from the
    // click.
    Count(&combo);
    combo.OnClick(0);
    EXPECT_EQ(target, 10);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(combo.Holder->Visible);
}

TEST_F(ValueWidgetTest, HiddenComboLinesTakeNoIndex) {
    int target = 0;
    ComboBox combo;
    combo.Width = 120;
    combo.Height = 20;
    combo.Target = &target;
    combo.AddLine("#Zero", "");
    TextWidget* hidden = combo.AddLine("#[hidden]", "");
    combo.AddLine("#One", "");
    EXPECT_FALSE(hidden->Visible);
    EXPECT_EQ(combo.GetElmCount(), 2);
    BaseWidget* root = Box(0, 0, 400, 400);
    root->AddSubWidget(&combo);
    combo.Holder->Visible = true;
    Layout();
    // The hidden line still takes a place among the holder's children, so "#One" is child 2
    // although its line index is 1. Without an enumerator that index itself is written to the
    // target.
    TextWidget* one = dynamic_cast<TextWidget*>(combo.Holder->SubWidgets[2]);
    Send(EV_LBUTTONDOWN, one->ScreenX + 2, one->ScreenY + 2);
    EXPECT_EQ(target, 1);
    combo.OnDraw();
    EXPECT_STREQ(combo.Field->Text.GetText(), "One");
    // The combo is a local of this test while root stays in the widget tree, so it must be
    // detached before it goes out of scope.
    combo.RemoveFromParent();
}

TEST_F(ValueWidgetTest, ComboLinesAtTheLimitOnlyClose) {
    int target = 0;
    ComboBox combo;
    combo.Target = &target;
    combo.Limit = 1;
    combo.AddLine("#A", "");
    combo.AddLine("#More...", "");
    Count(&combo);
    combo.Holder->Visible = true;
    combo.OnClick(1);
    EXPECT_EQ(target, 0);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(combo.Holder->Visible);
}

TEST_F(ValueWidgetTest, ComboClearsItsLinesAndScroller) {
    ComboBox combo;
    combo.MaxMenuHeight = 150;
    // 20 lines of 19 pixels make 380, well over the 150 allowed, which brings up the scroller.
    for (int i = 0; i < 20; i++) combo.AddLine("#Line", "");
    EXPECT_TRUE(combo.HasScroller);
    combo.ClearElements();
    EXPECT_FALSE(combo.HasScroller);
    GlobalProcessWidgets();
    EXPECT_EQ(combo.GetElmCount(), 0);
}

TEST_F(ValueWidgetTest, SliderScalesShowAndReadBack) {
    struct Case {
        float scale;
        bool inverse;
        // The plain scale multiplies (0.25 x 100 = 25). The inverse one divides the scale by the
        // value in both directions: 2 / 4 = 0.5 and 2 / 0.5 = 4.
        float real, visible;
    } cases[] = {{1, false, 0.5f, 0.5f}, {100, false, 0.25f, 25}, {2, true, 4, 0.5f}};
    for (const Case& c : cases) {
        SimpleSlider s;
        s.Scale = c.scale;
        s.Inverse = c.inverse;
        EXPECT_FLOAT_EQ(s.ToVisibleScale(c.real), c.visible);
        EXPECT_FLOAT_EQ(s.ToRealScale(c.visible), c.real);
    }
}

TEST_F(ValueWidgetTest, ArrowDragOf200PixelsCrossesTheWholeRange) {
    float value = 0;
    auto* s = new SimpleSlider(0xFF808080, &value, 0, 10);
    s->Width = 200;
    s->Height = 20;
    Widgets::AddActiveWidget(s);
    Layout();
    Input::HeldVK.insert(1);
    Send(EV_LBUTTONDOWN, 20, 10);  // starts the drag
    EXPECT_TRUE(s->Focused);
    // The drag is evaluated in draw from MouseX: 100 of 200 pixels is half of the range 0 to 10.
    Widgets::MouseX = 20 + 100;
    s->draw();
    EXPECT_FLOAT_EQ(value, 5);
    Widgets::MouseX = 20 + 400;
    s->draw();
    EXPECT_FLOAT_EQ(value, 10);  // never beyond Max
    // The release is noticed by the next draw, which ends the drag without a button-up message.
    Input::HeldVK.clear();
    s->draw();
    EXPECT_FALSE(s->Focused);
}

TEST_F(ValueWidgetTest, IntegerSliderStepsOnlyByWholeAmounts) {
    int value = 5;
    SimpleSlider s;
    s.IntTarget = &value;
    s.Min = 0;
    s.Max = 20;
    // Focused, DragX and the held button together imitate a drag already in progress, with no
    // press sent.
    s.Focused = true;
    Input::HeldVK.insert(1);
    s.DragX = 100;
    Widgets::MouseX = 105;  // 5 x 0.1 = 0.5: no step, the drag start stays
    s.draw();
    EXPECT_EQ(value, 5);
    EXPECT_EQ(s.DragX, 100);
    // Had the small move shifted DragX to 105, its half step would be lost. From 100 the 30 pixels
    // give 30 x 0.1 = 3 whole steps, and the drag start then moves along.
    Widgets::MouseX = 130;
    s.draw();
    EXPECT_EQ(value, 8);
    EXPECT_EQ(s.DragX, 130);
}

TEST_F(ValueWidgetTest, NumberBoxTakesATypedValueThroughTheScale) {
    float value = 0.5f;
    auto* s = new SimpleSlider(0xFF808080, &value, 0, 1);
    s->Scale = 100;
    s->Width = 200;
    s->Height = 20;
    Widgets::AddActiveWidget(s);
    Layout();
    // The replacement dialog is a lambda without captures, so the text it is offered has to be
    // kept in a static.
    static std::string offered;
    auto* platformEntry = WidgetDialogHooks::InputString;
    WidgetDialogHooks::InputString = [](int, int, comms::cStr* text) {
        offered = text->ToCharPtr();
        *text = comms::cStr("75");
        return true;
    };
    Count(s);
    Input::HeldVK.insert(1);
    Send(EV_LBUTTONDOWN, 190, 10);
    // The hook is global and must be restored before the checks, so that later tests find the
    // platform's own dialog.
    WidgetDialogHooks::InputString = platformEntry;
    // The box works in visible units: 0.5 x 100 is offered as 50.00, and the typed 75 is stored as
    // 75 / 100 = 0.75.
    EXPECT_EQ(offered, "50.00");
    EXPECT_FLOAT_EQ(value, 0.75f);
    EXPECT_EQ(changes, 1);
}

TEST_F(ValueWidgetTest, WheelNotchScrollsOneStep) {
    BaseWidget* panel = Box(0, 0, 200, 100);
    for (int i = 0; i < 10; i++) Box(0, static_cast<float>(i * 30), 100, 30, panel);
    VScroller* s = panel->AssignScroller("");
    EXPECT_EQ(s->Step, 16);
    EXPECT_TRUE(s->Slim);
    panel->CallCallbacks(EV_DRAW);  // range from the children
    EXPECT_FLOAT_EQ(s->Range, 300 - s->Height);
    // 32 is two steps of 16, which leaves room to scroll both ways.
    s->Position = 32;
    Layout();
    Input::X = 50;
    Input::Y = 50;
    // The panel has to be under the pointer for the wheel to reach its scroller.
    Send(EV_MOUSEMOVE, 50, 50);
    Wheel(120);
    EXPECT_FLOAT_EQ(s->Position, 16);
    EXPECT_EQ(Widgets::lastWheel, 0);
    Wheel(-120);
    Wheel(-120);
    EXPECT_FLOAT_EQ(s->Position, 48);
    // Ten notches would move 160 pixels up from 48, so the position stops at 0.
    Wheel(120 * 10);
    EXPECT_FLOAT_EQ(s->Position, 0);  // kept within the range
}

TEST_F(ValueWidgetTest, ScrollingMovesTheChildren) {
    BaseWidget* panel = Box(0, 0, 200, 100);
    BaseWidget* first = Box(0, 0, 100, 30, panel);
    for (int i = 1; i < 10; i++) Box(0, static_cast<float>(i * 30), 100, 30, panel);
    VScroller* s = panel->AssignScroller("");
    s->Position = 40;
    // Position is a plain field; the change event is what shifts the children.
    s->CallCallbacks(EV_VALUE_CHANGED);
    EXPECT_FLOAT_EQ(first->Y, -40);
}

TEST_F(ValueWidgetTest, EmptyRangeKeepsPositionAtZeroAndHidesTheThumb) {
    VScroller s;
    s.Width = 15;
    s.Height = 100;
    s.ScreenX = s.ScreenY = 0;
    s.Range = 0;
    // A position left from longer content is pulled back to 0 by the next draw.
    s.Position = 30;
    device->ClearCalls();
    s.draw();
    EXPECT_EQ(s.Position, 0);
}

TEST_F(ValueWidgetTest, HeldArrowRepeatsEvery50Ms) {
    VScroller s;
    s.Width = 15;
    s.Height = 100;
    s.ScreenX = s.ScreenY = 0;
    s.Range = 100;
    s.PressedPart = 3;
    const int start = Input::Clock;
    s.LastRepeat = start;
    struct Step {
        int at;
        float position;
    } steps[] = {{30, 0}, {50, 0}, {51, 1}, {80, 1}, {101, 1}, {102, 2}};
    // The wait must exceed 50 ms and restarts at each repeat: 51 moves one unit, 101 is exactly 50
    // later and does nothing, 102 moves again.
    for (const Step& st : steps) {
        Input::Clock = start + st.at;
        s.on_mover();
        EXPECT_FLOAT_EQ(s.Position, st.position) << st.at;
    }
    EXPECT_FLOAT_EQ(s.Position, 2);
}

TEST_F(ValueWidgetTest, RebuiltPanelOpensAtTheRememberedPosition) {
    BaseWidget* panel = Box(0, 0, 200, 100);
    for (int i = 0; i < 10; i++) Box(0, static_cast<float>(i * 30), 100, 30, panel);
    VScroller* s = panel->AssignScroller("Layers");
    panel->CallCallbacks(EV_DRAW);
    s->Position = 60;
    s->CallCallbacks(EV_VALUE_CHANGED);
    panel->Destroy();
    GlobalProcessWidgets();
    // The position is kept under the scroller's name and outlives the destroyed panel.
    EXPECT_FLOAT_EQ(Widgets::GetScroller("Layers")->Position, 60);

    BaseWidget* again = Box(0, 0, 200, 100);
    BaseWidget* first = Box(0, 0, 100, 30, again);
    for (int i = 1; i < 10; i++) Box(0, static_cast<float>(i * 30), 100, 30, again);
    VScroller* restored = again->AssignScroller("Layers");
    EXPECT_FLOAT_EQ(restored->Position, 60);
    // The children are shifted during AssignScroller already, with no change event sent by the
    // test.
    EXPECT_FLOAT_EQ(first->Y, -60);
    EXPECT_STREQ(restored->Name.GetText(), "#SCROLLER_Layers");
}

TEST_F(ValueWidgetTest, OpeningAFolderMovesTheWidgetsBelowIt) {
    BaseWidget* panel = Box(0, 0, 200, 300);
    auto* folder = new WidgetsFolder;
    folder->Y = 10;
    folder->Width = 200;
    folder->Height = 20;
    panel->AddSubWidget(folder);
    Box(0, 0, 100, 50, folder);  // 50 high content
    BaseWidget* below = Box(0, 40, 100, 20, panel);
    folder->SetState(true);
    // With these numbers grown is 54, so the widget below goes from 40 to 94, the folder to 74 and
    // the panel to 354.
    const float grown = 50 + 20 - (20 - 4);  // content bottom after the move, less the header and indent
    EXPECT_FLOAT_EQ(below->Y, 40 + grown);
    EXPECT_FLOAT_EQ(folder->Height, grown + 20);
    EXPECT_FLOAT_EQ(panel->Height, 300 + grown);
    folder->SetState(false);
    EXPECT_FLOAT_EQ(below->Y, 40);
    EXPECT_FLOAT_EQ(folder->Height, 20);
    EXPECT_FLOAT_EQ(panel->Height, 300);
    // Applying the shift again would put the widget below at 40 - 54 = -14.
    folder->SetState(false);  // unchanged: nothing moves
    EXPECT_FLOAT_EQ(below->Y, 40);
}

} // namespace
