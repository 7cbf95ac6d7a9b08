/*
 * Builds small widget trees, sends them pointer, key, wheel and drop input, and checks which
 * widgets are called, in what order, and what state is left behind. Input enters either straight
 * through Send or through IntfWidget1, which takes button codes and turns them into messages.
 * Pointer tests call Layout first, because hit lists are built from laid-out positions. Much of
 * the result lives in statics such as Widgets::lPressed, lastWheel, CurrentHint and WCursor, so a
 * check may depend on the messages sent before it. Callbacks answer true to consume a message and
 * false to let it travel on.
 */
#include "WidgetTestSupport.h"

#include "framework/platform/Main.h"
#include "framework/platform/cInput.h"
#include "ui/widgets/IntfWidget.h"
#include "ui/widgets/TextManager.h"

#include <cstring>

using namespace wtest;

namespace {

class InputTest : public WidgetTest {
protected:
    // Callbacks get this recorder by address, so it is a fixture member and outlives the widgets'
    // use of it in a test body.
    Recorder rec;
    // A widget whose callbacks record `id` for every event in `events`, answering `result`.
    BaseWidget* Listening(BaseWidget* w, int id, int result, std::initializer_list<unsigned> events) {
        // One callback object is made per event, and each logs the same id, so rec.Calls shows the
        // order of widgets but not which message reached them.
        for (unsigned e : events) w->AddCallback(e, new wpcallback<Recorder>(&rec, &Recorder::Answer, id, result), true);
        return w;
    }
};

TEST_F(InputTest, OverlappingSiblingsOfferTheClickToTheLaterOneFirst) {
    // The siblings cover 10..60 and 20..70 on both axes, so (30, 30) hits both while (15, 15) hits
    // only the first. Widget 2 answers 1 and ends the first walk; widgets 1 and 0 answer 0, so the
    // second walk runs through both and Send returns false.
    BaseWidget* root = Box(0, 0, 200, 200);
    Listening(root, 0, 0, {EV_LBUTTONDOWN});
    Listening(Box(10, 10, 50, 50, root), 1, 0, {EV_LBUTTONDOWN});
    Listening(Box(20, 20, 50, 50, root), 2, 1, {EV_LBUTTONDOWN});
    Layout();
    EXPECT_TRUE(Send(EV_LBUTTONDOWN, 30, 30));
    EXPECT_EQ(rec.Calls, (std::vector<int>{2}));
    EXPECT_TRUE(Widgets::lPressed);  // the bridge clears it, not the dispatch

    rec.Calls.clear();
    EXPECT_FALSE(Send(EV_LBUTTONDOWN, 15, 15));  // nobody handles it: walk back to the root
    EXPECT_EQ(rec.Calls, (std::vector<int>{1, 0}));
}

TEST_F(InputTest, ReleaseGoesOnlyToWidgetsThatSawThePressAndKeptThePointer) {
    BaseWidget* button = Listening(Box(0, 0, 50, 50), 1, 0, {EV_LBUTTONDOWN, EV_LBUTTONUP});
    Layout();
    Send(EV_LBUTTONDOWN, 10, 10);
    EXPECT_TRUE(button->LButtonDown);
    // The last release lands back inside the button, yet only the press is logged: what counts is
    // that LButtonDown was dropped by the draw made while the pointer was at (100, 100).
    Send(EV_MOUSEMOVE, 100, 100);
    Widgets::DrawWidgets();  // drawing drops LButtonDown once the pointer left
    Send(EV_LBUTTONUP, 10, 10);
    EXPECT_EQ(rec.Calls, (std::vector<int>{1}));
    EXPECT_FALSE(Widgets::lPressed);

    rec.Calls.clear();
    Send(EV_LBUTTONDOWN, 10, 10);
    Send(EV_LBUTTONUP, 12, 12);
    EXPECT_EQ(rec.Calls, (std::vector<int>{1, 1}));
}

TEST_F(InputTest, FocusedWidgetsSeeKeysFirst) {
    // The boxes share one place and no layout is run, as key delivery here depends on focus and
    // tree order, not on the pointer.
    Listening(Box(0, 0, 10, 10), 1, 1, {EV_KEYDOWN});
    BaseWidget* field = Listening(Box(0, 0, 10, 10), 2, 1, {EV_KEYDOWN});
    Listening(Box(0, 0, 10, 10), 3, 1, {EV_KEYDOWN});
    field->Focused = true;
    EXPECT_TRUE(Send(EV_KEYDOWN, 0, 0, 'K'));
    EXPECT_EQ(rec.Calls, (std::vector<int>{2}));
    EXPECT_EQ(Widgets::lastKey, 'K');
    field->Focused = false;
    rec.Calls.clear();
    EXPECT_TRUE(Send(EV_KEYDOWN, 0, 0, 'K'));
    EXPECT_EQ(rec.Calls, (std::vector<int>{3}));  // pre-order list walked from its end
}

TEST_F(InputTest, ToolsAndNavigationGetKeysBeforeWidgets) {
    Listening(Box(0, 0, 10, 10), 1, 1, {EV_KEYDOWN, EV_KEYUP});
    // The tool hook takes 'T' and the navigation hook 'N'. Each returns true, which ends the
    // dispatch before the listener, although that listener would have consumed the key.
    WidgetToolHooks::OnKeyDown = [](int vk) { return vk == 'T'; };
    WidgetOptionsHooks::NaviProcess = [](unsigned code) { return code == 'N'; };
    EXPECT_TRUE(Send(EV_KEYDOWN, 0, 0, 'T'));
    EXPECT_TRUE(Send(EV_KEYDOWN, 0, 0, 'N'));
    EXPECT_TRUE(rec.Calls.empty());
    EXPECT_TRUE(Send(EV_KEYUP, 0, 0, 'T'));  // releases skip the tools
    EXPECT_EQ(rec.Calls, (std::vector<int>{1}));
}

TEST_F(InputTest, ModalWidgetTakesAllPointerAndKeyMessages) {
    BaseWidget* behind = Listening(Box(0, 0, 500, 500), 1, 1, {EV_LBUTTONDOWN, EV_KEYDOWN});
    BaseWidget* dialog = Listening(Box(0, 0, 100, 100), 2, 0, {EV_LBUTTONDOWN, EV_KEYDOWN});
    dialog->Modal = true;
    Layout();
    EXPECT_EQ(Widgets::GetModalWidget(nullptr), dialog);
    // (300, 300) is over the widget behind but outside the dialog, so nobody is called. The press
    // at (50, 50) and the key reach the dialog, which gives the two 2s; it answers 0, so Send
    // still returns false.
    EXPECT_FALSE(Send(EV_LBUTTONDOWN, 300, 300));
    EXPECT_FALSE(Send(EV_LBUTTONDOWN, 50, 50));
    EXPECT_FALSE(Send(EV_KEYDOWN, 50, 50, 'A'));
    EXPECT_EQ(rec.Calls, (std::vector<int>{2, 2}));
    EXPECT_FALSE(behind->MouseOver);
}

TEST_F(InputTest, CatchAllInsideAClippingParentIsListedOutsideIt) {
    BaseWidget* clip = Box(0, 0, 50, 50);
    clip->ClipChildren = true;
    // The catcher covers only 0..10 and its parent 0..50, so the point (105, 105) misses both;
    // CatchAll alone puts it in the list. The plain sibling does contain the point but is cut off
    // by the clipping parent.
    BaseWidget* catcher = Box(0, 0, 10, 10, clip);
    catcher->CatchAll = true;
    Box(100, 100, 10, 10, clip);  // outside the parent: not listed
    Layout();
    DynArray<BaseWidget*, 15> list;
    Widgets::CreateWidgetsListUnderPoint(nullptr, 105, 105, list);
    ASSERT_EQ(list.NValues, 1);
    EXPECT_EQ(list[0], catcher);
    EXPECT_EQ(clip->LastOutTime, Input::Clock);
}

TEST_F(InputTest, TopmostWidgetsComeLastInTheHitList) {
    BaseWidget* menu = Box(0, 0, 100, 100);
    menu->Topmost = true;
    BaseWidget* item = Box(0, 0, 10, 10, menu);
    BaseWidget* later = Box(0, 0, 100, 100);
    Layout();
    DynArray<BaseWidget*, 15> list;
    // In plain tree order the list would be menu, item, later. Topmost moves the menu behind its
    // later sibling, and the item goes with its parent. Dispatch asks from the end of the list, so
    // the item is asked first.
    Widgets::CreateWidgetsListUnderPoint(nullptr, 5, 5, list);
    ASSERT_EQ(list.NValues, 3);
    EXPECT_EQ(list[0], later);
    EXPECT_EQ(list[1], menu);
    EXPECT_EQ(list[2], item);
}

// An open menu (Topmost and Modal) in the menu bar, a root listed before a floating window
// that covers it: the menu and its lines are offered the pointer before the window.
TEST_F(InputTest, AnOpenPopupComesAfterTheTopmostWindowsThatCoverIt) {
    BaseWidget* bar = Box(0, 0, 300, 20);
    BaseWidget* barButton = Box(0, 0, 50, 20, bar);
    BaseWidget* holder = Box(0, 20, 100, 100, barButton);
    holder->Topmost = holder->Modal = true;
    BaseWidget* line = Box(0, 60, 100, 20, holder);
    BaseWidget* window = Box(0, 50, 200, 200);
    window->Topmost = true;
    BaseWidget* windowPart = Box(0, 0, 50, 50, window);
    // A pop-up of the floating window itself (its property panel) belongs to the last layer too.
    BaseWidget* panel = Box(0, 20, 40, 40, windowPart);
    panel->Topmost = panel->Modal = true;
    Layout();
    DynArray<BaseWidget*, 15> list;
    Widgets::CreateWidgetsListUnderPoint(nullptr, 10, 85, list);
    const std::vector<BaseWidget*> listed(list.GetValues(), list.GetValues() + list.NValues);
    // There are two layers: Topmost widgets with their children first, then those both Topmost and
    // Modal with theirs. Inside the last layer tree order holds, so the menu of the earlier root
    // precedes the panel.
    EXPECT_EQ(listed, (std::vector<BaseWidget*>{window, windowPart, holder, line, panel}));
    EXPECT_TRUE(line->MouseOver && window->MouseOver);

    // Hiding the holder takes its line out too. The list must be cleared before it is filled
    // again, since the checks count from its end.
    holder->Visible = false;  // the menu closed: the window is on top again
    list.Clear();
    Widgets::CreateWidgetsListUnderPoint(nullptr, 10, 85, list);
    ASSERT_GE(list.NValues, 1);
    EXPECT_EQ(list[list.NValues - 1], panel);
    EXPECT_EQ(list[list.NValues - 2], windowPart);
}

TEST_F(InputTest, CursorFromTheLastListedWidgetInItsZone) {
    TextManager::Init();
    BaseWidget* window = Box(0, 0, 100, 100);
    window->Cursor = 1;
    // The widget's cursor holds only in its top 20 pixels: y 10 gives Cursors[1], while y 50,
    // still inside the widget, falls back to Cursors[0].
    window->CursorZoneHeight = 20;
    Layout();
    DynArray<BaseWidget*, 15> list;
    Widgets::CreateWidgetsListUnderPoint(nullptr, 50, 10, list);
    EXPECT_EQ(WCursor, Cursors[1]);
    list.Clear();
    Widgets::CreateWidgetsListUnderPoint(nullptr, 50, 50, list);
    EXPECT_EQ(WCursor, Cursors[0]);
    SetCurrentCursor(-2);
    EXPECT_EQ(WCursor, 11);
    // An index such as 42 leaves the cursor as it was, hence the 11 set by the call before.
    SetCurrentCursor(42);
    EXPECT_EQ(WCursor, 11);
}

TEST_F(InputTest, WheelDeltaIsTheSignedUpperHalf) {
    Listening(Box(0, 0, 100, 100), 1, 1, {EV_MOUSEWHEEL});
    Layout();
    Send(EV_MOUSEMOVE, 10, 10);
    // As an unsigned short, -120 is 0xFF88, so the parameter is 0xFF880000. Reading the upper half
    // as signed gives -120 back; read as unsigned it would be 65416.
    EXPECT_TRUE(Send(EV_MOUSEWHEEL, 10, 10, static_cast<unsigned>(static_cast<unsigned short>(-120)) << 16));
    EXPECT_EQ(Widgets::lastWheel, -120);
}

// The frame step reads the wheel once a frame: notches that came in one frame and that no widget
// took add up for it, while each widget sees its own notch alone.
TEST_F(InputTest, NotchesNoWidgetTookAddUpUntilTheFrameStepReadsThem) {
    // A member function of a local struct cannot use the automatic variables around it, so the log
    // is static. It is cleared because a static keeps its content if the test runs again in the
    // same process.
    static std::vector<int> seen;
    seen.clear();
    struct Scroller {
        bool Wheel() {
            seen.push_back(Widgets::lastWheel);
            // Zeroing lastWheel is how the handler uses up its notch. The dispatch must then put
            // back the 240 gathered earlier, not leave this zero.
            Widgets::lastWheel = 0;
            return true;
        }
    } scroller;
    BaseWidget* list = Box(200, 0, 100, 100);
    list->AddCallback(EV_MOUSEWHEEL, new wpcallback<Scroller>(&scroller, &Scroller::Wheel), true);
    Layout();
    const unsigned up = 120u << 16, down = static_cast<unsigned>(static_cast<unsigned short>(-120)) << 16;
    struct Step {
        float x;
        unsigned param;
        int kept;  // what the frame step would read after the notch
    };
    // The steps depend on each other, as lastWheel carries over: 0 + 120 = 120, then 240, then 240
    // again because the scroller took its own -120, then 240 - 120 = 120.
    const Step steps[] = {
        {10, up, 120},     // over no widget: kept
        {10, up, 240},     // a second notch in the same frame adds to it
        {250, down, 240},  // the scroller takes its own notch, not the ones kept before
        {10, down, 120},
    };
    for (const Step& s : steps) {
        // The move puts the pointer at the step's x before the notch arrives: 250 lies in the
        // scroller's 200..300, while 10 is over no widget.
        Send(EV_MOUSEMOVE, s.x, 10);
        Send(EV_MOUSEWHEEL, s.x, 10, s.param);
        EXPECT_EQ(Widgets::lastWheel, s.kept) << "notch at x " << s.x;
    }
    EXPECT_EQ(seen, std::vector<int>{-120});
}

TEST_F(InputTest, UnconsumedPressGoesToNavigationWhichTakesTheLeftButton) {
    Layout();
    // A lambda without captures can still reach a static local. The start value 99 differs from
    // both codes checked below, so a hook that was not called would show.
    static unsigned offered = 99;
    WidgetOptionsHooks::NaviProcess = [](unsigned code) {
        offered = code;
        return true;
    };
    EXPECT_TRUE(Send(EV_LBUTTONDOWN, 5, 5));
    EXPECT_EQ(offered, 1u);
    EXPECT_FALSE(Widgets::lPressed);
    // The hook answers true here as well, but for the right button that neither makes Send return
    // true nor clears rPressed.
    EXPECT_FALSE(Send(EV_RBUTTONDOWN, 5, 5));
    EXPECT_EQ(offered, 2u);
    EXPECT_TRUE(Widgets::rPressed);
    EXPECT_EQ(Widgets::LastRmbX, 5);
}

// Adds nothing to the fixture; the name groups tests that go through IntfWidget1, where the
// message and its virtual key are worked out by the bridge.
class BridgeTest : public InputTest {};

TEST_F(BridgeTest, ConsumedLeftPressClearsTheButtonUnlessAskedToKeepIt) {
    BaseWidget* b = Box(0, 0, 100, 100);
    b->SkipMouseClicks();
    struct Keeper {
        bool Keep() {
            // The handler sets this flag while the press is being dispatched. The bridge then
            // leaves lPressed alone and resets the flag, so the request covers one press only.
            Widgets::DontKillLP = true;
            return true;
        }
    } keeper;
    BaseWidget* keep = Box(200, 0, 100, 100);
    keep->AddCallback(EV_LBUTTONDOWN, new wpcallback<Keeper>(&keeper, &Keeper::Keep), true);
    Layout();
    IntfWidget1 bridge;
    Input::X = 50;
    Input::Y = 50;
    EXPECT_TRUE(bridge.OnButtonDown(comms::cInput::LeftButton));
    EXPECT_FALSE(Widgets::lPressed);
    Input::X = 250;
    EXPECT_TRUE(bridge.OnButtonDown(comms::cInput::LeftButton));
    EXPECT_TRUE(Widgets::lPressed);
    EXPECT_FALSE(Widgets::DontKillLP);
}

TEST_F(BridgeTest, DoubleClicksAndWheelBecomeTheirMessages) {
    std::vector<unsigned> seen;
    // Sink's methods cannot reach the local vector, so they go through this static pointer, which
    // has to be set again on each run because the vector is new each time.
    static std::vector<unsigned>* log = nullptr;
    log = &seen;
    struct Sink {
        bool Left() { return log->push_back(EV_LBUTTONDOWN), true; }
        bool LeftDouble() { return log->push_back(EV_LBUTTONDBLCLK), true; }
        bool Wheel() { return log->push_back(EV_MOUSEWHEEL), true; }
    } sink;
    BaseWidget* w = Box(0, 0, 100, 100);
    w->AddCallback(EV_LBUTTONDOWN, new wpcallback<Sink>(&sink, &Sink::Left), true);
    w->AddCallback(EV_LBUTTONDBLCLK, new wpcallback<Sink>(&sink, &Sink::LeftDouble), true);
    w->AddCallback(EV_MOUSEWHEEL, new wpcallback<Sink>(&sink, &Sink::Wheel), true);
    Layout();
    IntfWidget1 bridge;
    Input::X = Input::Y = 10;
    bridge.OnButtonDown(comms::cInput::LeftButton);
    // With this flag up, the same LeftButton code becomes EV_LBUTTONDBLCLK instead of a second
    // EV_LBUTTONDOWN.
    Input::DoubleClick = true;
    bridge.OnButtonDown(comms::cInput::LeftButton);
    // The wheel arrives as a button code and becomes a notch of +120. The sink consumes the
    // message but leaves lastWheel untouched, so the value can still be read below.
    bridge.OnButtonDown(comms::cInput::WheelUp);
    EXPECT_EQ(seen, (std::vector<unsigned>{EV_LBUTTONDOWN, EV_LBUTTONDBLCLK, EV_MOUSEWHEEL}));
    EXPECT_EQ(Widgets::lastWheel, 120);
}

TEST_F(BridgeTest, AltEnterTogglesFullScreenWithoutAKeyMessage) {
    Listening(Box(0, 0, 10, 10), 1, 1, {EV_KEYDOWN});
    bool fullScreen = false;
    comms::cMainHooks::FullScreen = &fullScreen;
    IntfWidget1 bridge;
    const int enter = comms::cInput::ToCode("Enter");
    // 18 is the virtual key of Alt. The bridge looks it up among the held keys when Enter arrives,
    // so it has to be there before the call.
    Input::HeldVK = {18};
    EXPECT_TRUE(bridge.OnButtonDown(enter));
    EXPECT_TRUE(fullScreen);
    EXPECT_TRUE(rec.Calls.empty());
    Input::HeldVK.clear();
    EXPECT_TRUE(bridge.OnButtonDown(enter));  // plain Enter is an ordinary key
    EXPECT_EQ(rec.Calls, (std::vector<int>{1}));
    EXPECT_EQ(Widgets::lastKey, 13);
    EXPECT_TRUE(fullScreen);
    // The hook points at a local variable, so it must be cleared before the test returns or it
    // would dangle.
    comms::cMainHooks::FullScreen = nullptr;
}

TEST_F(BridgeTest, KeyReleasesCarryTheirVirtualKey) {
    Listening(Box(0, 0, 10, 10), 1, 0, {EV_KEYUP});
    IntfWidget1 bridge;
    EXPECT_FALSE(bridge.OnButtonUp(comms::cInput::ToCode("Q")));
    // ToCode gives the bridge's own key code, and the bridge turns it back into the virtual key
    // that widgets read. The false above is only the listener's answer of 0.
    EXPECT_EQ(Widgets::lastKey, 'Q');
    EXPECT_EQ(rec.Calls, (std::vector<int>{1}));
}

TEST_F(BridgeTest, CursorIsOfferedOnlyInsideTheViewport) {
    IntfWidget1 bridge;
    // The value -5 differs from WCursor, so the check for 3 proves that the bridge wrote the
    // shape.
    int shape = -5;
    WCursor = 3;
    Widgets::MouseX = 10;
    Widgets::MouseY = 10;
    EXPECT_TRUE(bridge.OnSetCursor(&shape));
    EXPECT_EQ(shape, 3);
    Widgets::MouseX = 999;  // viewport width 1000 minus 2 is the last column
    EXPECT_FALSE(bridge.OnSetCursor(&shape));
    Widgets::MouseX = -1;
    EXPECT_FALSE(bridge.OnSetCursor(&shape));
    EXPECT_TRUE(bridge.IsHot(true));
}

TEST_F(InputTest, DropGoesToTheFirstListedWidgetThatTakesIt) {
    struct Target {
        bool Take() { return BaseWidget::DroppedWidget != nullptr; }
    } target;
    BaseWidget* back = Box(0, 0, 100, 100);
    // This second box covers the first and has no drop callback. The drop has to pass it and go on
    // to the one behind.
    Box(0, 0, 100, 100);
    back->AddCallback(EV_DROP_WIDGET, new wpcallback<Target>(&target, &Target::Take), true);
    BaseWidget* dragged = Box(500, 500, 10, 10);
    Layout();
    Widgets::MouseX = Widgets::MouseY = 50;
    // Take answers true only if DroppedWidget is set while callbacks run, so this also checks that
    // it is filled in beforehand. It stays set after a drop that was taken and is null after one
    // that nobody took.
    EXPECT_TRUE(Widgets::OnDrop(dragged));
    EXPECT_EQ(BaseWidget::DroppedWidget, dragged);
    Widgets::MouseX = Widgets::MouseY = 300;
    EXPECT_FALSE(Widgets::OnDrop(dragged));
    EXPECT_EQ(BaseWidget::DroppedWidget, nullptr);

    Input::X = 7;
    Input::Y = 8;
    // A file drop takes its position from Input, and both the current and the previous mouse
    // position are updated.
    Widgets_OnDropFile("/tmp/model.obj");
    EXPECT_TRUE(Widgets::SomethingDropped);
    EXPECT_STREQ(Widgets::LastDroppedFile.GetText(), "/tmp/model.obj");
    EXPECT_EQ(Widgets::PMouseX, 7);
    EXPECT_EQ(Widgets::MouseY, 8);
}

TEST_F(InputTest, HintComesFromTheTopWidgetWithOneAndTheBarrierDropsHoverBelowIt) {
    BaseWidget* back = Box(0, 0, 100, 100);
    back->Hint.Assign("back hint");
    BaseWidget* barrier = Box(0, 0, 100, 100);
    barrier->HoverBarrier = true;
    BaseWidget* tiny = Box(0, 0, 10, 10, barrier);
    tiny->Hint.Assign("ab");  // under 3 characters: dropped, and the walk ends there
    Layout();
    DynArray<BaseWidget*, 15> list;
    Widgets::CreateWidgetsListUnderPoint(nullptr, 5, 5, list);
    EXPECT_STREQ(Widgets::CurrentHint.GetText(), "");
    EXPECT_TRUE(back->MouseOver);  // the walk never reached the barrier

    // An empty hint is skipped, unlike a short one, so the walk goes on past the barrier to the
    // back widget. That widget loses its hover and has its LastOverTime set 10000 back, yet still
    // supplies the hint.
    tiny->Hint.Assign("");
    list.Clear();
    Widgets::CreateWidgetsListUnderPoint(nullptr, 5, 5, list);
    EXPECT_STREQ(Widgets::CurrentHint.GetText(), "back hint");
    EXPECT_TRUE(Widgets::LocalHint);
    EXPECT_FALSE(back->MouseOver);
    EXPECT_TRUE(barrier->MouseOver);
    EXPECT_EQ(back->LastOverTime, Input::Clock - 10000);

    WidgetOptionsHooks::ShowHints = false;
    list.Clear();
    Widgets::CreateWidgetsListUnderPoint(nullptr, 5, 5, list);
    EXPECT_STREQ(Widgets::CurrentHint.GetText(), "");
}

TEST_F(InputTest, HotkeyWidgetsExplainTheirHotkeyInTheHint) {
    BaseWidget* button = Box(0, 0, 10, 10);
    // The leading $ marks a command name; the hook below receives it without the sign, as "SAVE".
    button->Name.Assign("$SAVE");
    button->Hint.Assign("Save the scene");
    Layout();
    DynArray<BaseWidget*, 15> list;
    Widgets::CreateWidgetsListUnderPoint(nullptr, 5, 5, list);
    std::string hint = Widgets::CurrentHint.GetText();
    EXPECT_EQ(hint, std::string("Save the scene\n") + TextManager::GetText("DEF_HOTKEY"));

    // The expected text holds the square brackets, so the hint must ask with quoted false.
    // Returning false means the command has no hotkey.
    WidgetOptionsHooks::CommandHotkey = [](const char* command, bool quoted, char* text, int size) {
        if (std::strcmp(command, "SAVE") != 0) return false;
        std::snprintf(text, static_cast<size_t>(size), quoted ? "'CTRL+S'" : "[CTRL+S]");
        return true;
    };
    list.Clear();
    Widgets::CreateWidgetsListUnderPoint(nullptr, 5, 5, list);
    hint = Widgets::CurrentHint.GetText();
    EXPECT_EQ(hint, std::string("Save the scene\n") + TextManager::GetText("HOTKEY") + ": [CTRL+S]  " +
                        TextManager::GetText("DEL_HOTKEY"));
}

} // namespace
