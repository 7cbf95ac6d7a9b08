// The widget layers: slots, order, capture, deferred deletion, hot test, event delivery, tool
// tips and rendering.
#include "framework/render/cWidgets.h"

#include "framework/platform/cTimer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

using namespace comms;

namespace {

// The hooks set in SetUp are lambdas without captures, so what they read and record lives in these
// globals.
std::vector<std::string> g_Log;
std::deque<cWidgets::Hooks::Event> g_Events;
cVec2 g_Mouse(0, 0);
int g_Cursor = -1;
std::vector<std::string> g_ToolTips;
// Written from inside the handler, because the widget can no longer be asked once the pass is
// over.
bool g_AliveAfterFree = false;

// A widget that logs what it is asked and answers as scripted.
class Probe : public cWidget {
public:
    // The optional flag lets a test see the deletion after the object is gone, so it must outlive
    // the widget.
    explicit Probe(std::string n, bool* deleted = nullptr) : name(std::move(n)), deletedFlag(deleted) {}
    ~Probe() override {
        if (deletedFlag) *deletedFlag = true;
    }
    // Logs first, then acts, then answers. Returning true takes the event and keeps it from the
    // widgets below. SetCapture without an argument captures for the widget whose handler is
    // running.
    bool OnButtonDown(int code) override {
        g_Log.push_back(name + " down " + std::to_string(code));
        if (captureOnDown) cWidgets::SetCapture();
        if (freeSelfOnDown) {
            cWidgets::FreeWidget(this, true);
            // Reads members after the widget has freed itself, which works only because deletion
            // is put off during a pass. Without a deletedFlag the result is false.
            g_AliveAfterFree = cWidgets::GetWidgetID(this) >= 0 && deletedFlag && !*deletedFlag;
        }
        return takes;
    }
    bool OnButtonUp(int code) override {
        g_Log.push_back(name + " up " + std::to_string(code));
        return takes;
    }
    // Hands on the base class's answer, not `takes`, so a scripted taker does not automatically
    // take mouse moves.
    bool OnMouseMove() override {
        g_Log.push_back(name + " move");
        return cWidget::OnMouseMove();
    }
    bool OnChar(int ch, bool) override {
        g_Log.push_back(name + " char " + std::to_string(ch));
        return takes;
    }
    void OnRender() override { g_Log.push_back(name + " render"); }
    bool IsDead() override { return dead; }
    // `covered` says that a widget above is already hot. The probe logs it but answers as
    // scripted, so the choice of the single hot widget is left to cWidgets.
    bool IsHot(bool covered) override {
        g_Log.push_back(name + (covered ? " hot covered" : " hot"));
        return hot;
    }
    bool OnSetCursor(int* shape) override {
        *shape = cursor;
        return cursor >= 0;
    }
    // An empty tip means none is offered. The widget's own address stands in as the theme, a mere
    // token that the DrawToolTip hook of these tests ignores.
    bool OnSetToolTip(cStr* text, const cTheme** theme) override {
        if (tip.empty()) return false;
        *text = tip.c_str();
        *theme = reinterpret_cast<const cTheme*>(this);
        return true;
    }
    void OnBringToFront() override { g_Log.push_back(name + " front"); }

    std::string name;
    bool* deletedFlag;
    // By default a probe declines everything and is never hot, so a test switches on just what it
    // needs.
    bool takes = false, hot = false, dead = false, captureOnDown = false, freeSelfOnDown = false;
    int cursor = -1;
    std::string tip;
};

// The layers, hooks and timer are static and shared by the whole process, so each test installs
// its own hooks and clock and TearDown undoes them.
class WidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_Log.clear();
        g_Events.clear();
        g_ToolTips.clear();
        g_Cursor = -1;
        g_Mouse = cVec2(0, 0);
        // Hands out one event a call in queue order. False on an empty queue ends the delivery.
        cWidgets::Hooks::GetEvent = [](cWidgets::Hooks::Event* e) {
            if (g_Events.empty()) return false;
            *e = g_Events.front();
            g_Events.pop_front();
            return true;
        };
        cWidgets::Hooks::GetMousePosition = [] { return g_Mouse; };
        cWidgets::Hooks::SetCursor = [](int shape) { g_Cursor = shape; };
        cWidgets::Hooks::DrawToolTip = [](const cTheme*, const cStr& text, const cVec2& at) {
            g_ToolTips.push_back(std::string(text.ToCharPtr()) + " @" + std::to_string(int(at.x)));
        };
        // The clock source is set before the reset, so the timer starts from the scripted time and
        // not from the real one.
        cTimer::SetClockSource([] { return s_Now; });
        cTimer::Reset();
        cTimer::Acquire();
        // No delay is pending by default; a test of the delay sets it by hand.
        cWidgets::s_ToolTipLagSec = 0;
        cWidgets::s_ToolTipStr.Clear();
        cWidgets::s_ToolTipBlock = nullptr;
    }
    void TearDown() override {
        cWidgets::ReleaseCapture();
        cWidgets::FreeAll();
        for (int l = 0; l < cWidgets::LayerCount; l++) {
            // Slots and free slots are emptied together: an index left in the free list would name
            // a slot that is gone. The next test then counts its slots from 0 again.
            cWidgets::s_Layers[l].SetCount(0);
            cWidgets::s_FreeSlots[l].SetCount(0);
        }
        cWidgets::Hooks::GetEvent = nullptr;
        cWidgets::Hooks::GetMousePosition = nullptr;
        cWidgets::Hooks::SetCursor = nullptr;
        cWidgets::Hooks::DrawToolTip = nullptr;
        cTimer::SetClockSource(nullptr);
        cTimer::Reset();
    }
    // Only queues the event; the next HandleInputEvents delivers it.
    static void Key(int code, bool pressed) {
        cWidgets::Hooks::Event e;
        e.Type = cWidgets::Hooks::Event::Key;
        e.Code = code;
        e.Pressed = pressed;
        g_Events.push_back(e);
    }
    // Runs frames of an eighth of a second each (exact in binary, so the countdown hits 0).
    static void Frames(int n) {
        for (int i = 0; i < n; i++) {
            s_Now += 0.125;
            // The clock must move before the timer reads it, and the timer before the pass, or the
            // pass would see no time go by.
            cTimer::Acquire();
            cWidgets::HandleInputEvents();
        }
    }
    // Runs on from test to test, since only the differences count and SetUp restarts the timer.
    static inline double s_Now = 1000;
};

TEST_F(WidgetsTest, SlotsAreReusedMostRecentlyFreedFirst) {
    const int a = cWidgets::AddWidget(new Probe("a"), 3);
    const int b = cWidgets::AddWidget(new Probe("b"), 3);
    const int c = cWidgets::AddWidget(new Probe("c"), 3);
    // An id is layer * 65536 + slot, so the third widget of layer 3 gets 196608 + 2 = 196610.
    EXPECT_EQ(a, 3 * 65536);
    EXPECT_EQ(c, 3 * 65536 + 2);
    cWidgets::FreeWidget(a, true);
    cWidgets::FreeWidget(c, true);
    EXPECT_EQ(cWidgets::GetWidget(a), nullptr);
    // Freed slots work as a stack: slot 0 went in first and slot 2 last, so "d" gets 2, "e" gets
    // 0, and "f" finds none and opens slot 3.
    EXPECT_EQ(cWidgets::AddWidget(new Probe("d"), 3), c);
    EXPECT_EQ(cWidgets::AddWidget(new Probe("e"), 3), a);
    EXPECT_EQ(cWidgets::AddWidget(new Probe("f"), 3), 3 * 65536 + 3);
    // The order list holds slot numbers, not ids, from bottom to top. A reused slot goes to the
    // end and does not return to its old place.
    const cList<int>& order = *cWidgets::GetLayerOrder(3);
    ASSERT_EQ(order.Count(), 4);
    EXPECT_EQ(order[0], 1);  // b, then d (slot 2), e (slot 0), f
    EXPECT_EQ(order[1], 2);
    EXPECT_EQ(order[2], 0);
    EXPECT_EQ(cWidgets::GetWidgetLayer(cWidgets::GetWidget(b)), 3);
}

TEST_F(WidgetsTest, BadArgumentsTakeNothing) {
    Probe* p = new Probe("p");
    // Valid layers run from 0 to 32. A refused widget stays with the caller, which is why the test
    // deletes it itself.
    EXPECT_EQ(cWidgets::AddWidget(p, 33), -1);
    EXPECT_EQ(cWidgets::AddWidget(p, -1), -1);
    EXPECT_EQ(cWidgets::AddWidget(nullptr, 0), -1);
    EXPECT_EQ(cWidgets::GetWidgetID(p), -1);
    EXPECT_EQ(cWidgets::GetWidgetLayer(p), -1);
    EXPECT_EQ(cWidgets::GetWidget(-1), nullptr);
    EXPECT_EQ(cWidgets::GetWidget(33 * 65536), nullptr);
    // This id means layer 0, slot 5, a valid layer without such a slot.
    EXPECT_EQ(cWidgets::GetWidget(5), nullptr);
    // A layer out of range falls back to layer 0 and does not give null.
    EXPECT_EQ(cWidgets::GetLayer(40), cWidgets::GetLayer(0));
    cWidgets::FreeWidget(p, true);  // not registered: nothing
    delete p;
}

TEST_F(WidgetsTest, FreeingWithoutDestroyHandsTheWidgetBack) {
    bool deleted = false;
    Probe* p = new Probe("p", &deleted);
    const int id = cWidgets::AddWidget(p, 1);
    // With false the widget leaves its slot but is not deleted; the caller owns it again.
    cWidgets::FreeWidget(id, false);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(cWidgets::GetWidgetID(p), -1);
    delete p;
    EXPECT_TRUE(deleted);
}

TEST_F(WidgetsTest, SelfDeletionDuringAPassWaitsForItsEnd) {
    bool deleted = false;
    Probe* p = new Probe("p", &deleted);
    p->freeSelfOnDown = true;
    const int id = cWidgets::AddWidget(p, 0);
    Key(93, true);
    cWidgets::HandleInputEvents();
    EXPECT_TRUE(g_AliveAfterFree);
    // The deletion put off in the handler is done by the time the pass returns.
    EXPECT_TRUE(deleted);
    EXPECT_EQ(cWidgets::GetWidget(id), nullptr);
}

TEST_F(WidgetsTest, CaptureIsHeldByOneWidgetAndGetsEventsFirst) {
    Probe* low = new Probe("low");
    Probe* top = new Probe("top");
    low->captureOnDown = true;
    low->takes = true;
    const int idLow = cWidgets::AddWidget(low, 0);
    const int idTop = cWidgets::AddWidget(top, 5);
    Key(93, true);
    cWidgets::HandleInputEvents();
    EXPECT_TRUE(cWidgets::IsCaptured(idLow));
    // A capture already held is not taken over, so this request changes nothing.
    cWidgets::SetCapture(idTop);
    EXPECT_TRUE(cWidgets::IsCaptured(low));
    g_Log.clear();
    Key(94, false);
    cWidgets::HandleInputEvents();
    EXPECT_EQ(g_Log.back(), "low up 94");
    // "top" lies higher, yet never hears of the release: the capturing widget is asked first, and
    // its taking ends the delivery.
    EXPECT_EQ(std::count(g_Log.begin(), g_Log.end(), "top up 94"), 0);
}

TEST_F(WidgetsTest, DeadCapturedWidgetIsDeletedAndCaptureFreed) {
    bool deleted = false;
    Probe* p = new Probe("p", &deleted);
    const int id = cWidgets::AddWidget(p, 2);
    cWidgets::SetCapture(id);
    p->dead = true;
    // No event is queued, so it is the pass itself that finds the dead widget, deletes it and
    // gives up its capture.
    cWidgets::HandleInputEvents();
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(cWidgets::IsCaptured());
}

TEST_F(WidgetsTest, OnlyTheTopWidgetIsHotAndEveryoneIsAskedOnce) {
    Probe* a = new Probe("a");
    Probe* b = new Probe("b");
    Probe* c = new Probe("c");
    a->hot = b->hot = c->hot = true;
    b->cursor = 7;
    a->cursor = 3;
    cWidgets::AddWidget(a, 1);
    cWidgets::AddWidget(c, 0);
    cWidgets::AddWidget(b, 1);  // above a in the same layer
    cWidgets::HandleInputEvents();
    // Higher layers are asked first, and within a layer the one added last. Later widgets are
    // still asked, but told that they are covered.
    EXPECT_EQ(g_Log, (std::vector<std::string>{"b hot", "a hot covered", "c hot covered"}));
    // The hot widget "b" sets the shape; the 3 offered by the covered "a" is not used.
    EXPECT_EQ(g_Cursor, 7);
}

TEST_F(WidgetsTest, EventsGoDownTheStackUntilTaken) {
    Probe* a = new Probe("a");
    Probe* b = new Probe("b");
    Probe* c = new Probe("c");
    b->takes = true;
    cWidgets::AddWidget(a, 0);
    cWidgets::AddWidget(b, 1);
    cWidgets::AddWidget(c, 2);
    Key(12, true);
    cWidgets::Hooks::Event ch;
    ch.Type = cWidgets::Hooks::Event::CharType;
    ch.Char = 'q';
    g_Events.push_back(ch);
    cWidgets::HandleInputEvents();
    // The pass logs one hot line for each of the three widgets before it delivers events.
    g_Log.erase(g_Log.begin(), g_Log.begin() + 3);  // the hot test
    // "c" declines and "b" takes, so "a" hears of neither event. 113 is the code of 'q'.
    EXPECT_EQ(g_Log, (std::vector<std::string>{"c down 12", "b down 12", "c char 113", "b char 113"}));
    EXPECT_TRUE(g_Events.empty());
}

TEST_F(WidgetsTest, DeclinedEventIsDroppedWithoutEffect) {
    cWidgets::AddWidget(new Probe("a"), 0);
    Key(5, true);
    cWidgets::HandleInputEvents();
    EXPECT_TRUE(g_Events.empty());
    EXPECT_FALSE(cWidgets::IsCaptured());
}

TEST_F(WidgetsTest, RenderGoesBottomUpAndToolTipOnlyWithLayerFour) {
    cWidgets::AddWidget(new Probe("top"), 32);
    cWidgets::AddWidget(new Probe("low"), 0);
    cWidgets::AddWidget(new Probe("mid"), 0);
    cWidgets::s_ToolTipStr = "tip";
    // Any address will do as the theme, because the hook never reads through it.
    cWidgets::s_ToolTipTheme = reinterpret_cast<const cTheme*>(&g_Log);
    // -1 draws all layers but no tool tip, so the widget in layer 32 comes last although it was
    // added first.
    cWidgets::Render(-1);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"low render", "mid render", "top render"}));
    EXPECT_TRUE(g_ToolTips.empty());
    cWidgets::Render(4);
    EXPECT_EQ(g_ToolTips.size(), 1u);
}

TEST_F(WidgetsTest, BringToFrontReordersAndTells) {
    const int a = cWidgets::AddWidget(new Probe("a"), 0);
    cWidgets::AddWidget(new Probe("b"), 0);
    cWidgets::BringToFront(a);
    // Slot 0 moves to the end of the order, which is the top: {0, 1} becomes {1, 0}.
    EXPECT_EQ((*cWidgets::GetLayerOrder(0))[1], 0);
    cWidgets::BringToFront(a);  // already on top: order kept, still told
    EXPECT_EQ((*cWidgets::GetLayerOrder(0))[1], 0);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"a front", "a front"}));
}

TEST_F(WidgetsTest, FreeLayerDuringRenderStopsItAtOnce) {
    class Clearer : public Probe {
    public:
        Clearer() : Probe("clearer") {}
        void OnRender() override {
            Probe::OnRender();
            // Frees the layer while one of its own widgets is still running this method, so the
            // loop must neither touch that widget again nor go on to the next.
            cWidgets::FreeLayer(0);
        }
    };
    bool deleted = false;
    cWidgets::AddWidget(new Clearer, 0);
    cWidgets::AddWidget(new Probe("next", &deleted), 0);
    cWidgets::Render(0);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"clearer render"}));
    EXPECT_TRUE(deleted);
    EXPECT_EQ(cWidgets::GetLayerOrder(0)->Count(), 0);
}

TEST_F(WidgetsTest, ToolTipWaitsForTheDelayAndStaysAnchored) {
    Probe* a = new Probe("a");
    Probe* b = new Probe("b");
    a->tip = "first";
    b->tip = "second";
    cWidgets::AddWidget(a, 0);
    cWidgets::AddWidget(b, 0);
    // Sets the whole delay by hand, since SetUp left none pending.
    cWidgets::s_ToolTipLagSec = cWidgets::Hooks::ToolTipDelaySec;
    a->hot = true;
    g_Mouse = cVec2(40, 0);
    // Three frames make 0.375 s, too little; the fourth brings 0.5 s and shows the tip.
    Frames(3);
    EXPECT_TRUE(cWidgets::s_ToolTipStr.IsEmpty());
    Frames(1);
    EXPECT_STREQ(cWidgets::s_ToolTipStr.ToCharPtr(), "first");
    EXPECT_FLOAT_EQ(cWidgets::s_ToolTipPos.x, 40);
    a->hot = false;
    b->hot = true;
    g_Mouse = cVec2(90, 0);
    Frames(1);
    // Going straight from one hot widget to another swaps the text at once, without a new delay.
    // The position stays at 40 although the mouse is now at 90.
    EXPECT_STREQ(cWidgets::s_ToolTipStr.ToCharPtr(), "second");
    EXPECT_FLOAT_EQ(cWidgets::s_ToolTipPos.x, 40);
    b->hot = false;
    Frames(1);
    EXPECT_TRUE(cWidgets::s_ToolTipStr.IsEmpty());
    Frames(3);
    b->hot = true;
    // After four frames with nothing hot the full delay is due again, so three frames are too few
    // and the fourth shows the tip, now anchored at the new mouse position.
    Frames(3);
    EXPECT_TRUE(cWidgets::s_ToolTipStr.IsEmpty());
    Frames(1);
    EXPECT_STREQ(cWidgets::s_ToolTipStr.ToCharPtr(), "second");
    EXPECT_FLOAT_EQ(cWidgets::s_ToolTipPos.x, 90);
}

TEST_F(WidgetsTest, CapturingWidgetOffersNoToolTip) {
    Probe* a = new Probe("a");
    a->tip = "tip";
    a->hot = true;
    cWidgets::SetCapture(cWidgets::AddWidget(a, 0));
    // A full second passes with no delay pending, so only the capture can keep the tip away.
    Frames(8);
    EXPECT_TRUE(cWidgets::s_ToolTipStr.IsEmpty());
}

} // namespace
