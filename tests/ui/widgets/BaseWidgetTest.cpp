/*
 * Checks how widgets are found, linked, called back and deleted, on small trees built with Box. A
 * callback run leaves its ids in a Recorder, so both the order and the end of the run can be
 * compared. Deletion has two stages: Destroy marks the widget dead, and the pass in
 * GlobalProcessWidgets frees it later, unless LockWidgetsDestroy is set. The lifetime tests
 * therefore look at the state before and after that pass, mostly through the ProbeWidget::Deleted
 * count. The pass also writes a trace to Log2.txt in the test folder, which two tests read back.
 */
#include "WidgetTestSupport.h"

#include "framework/core/ExMalloc.h"
#include "framework/platform/cLog.h"
#include "ui/widgets/FrameWidget.h"

#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>
#include <fstream>
#include <sstream>

using namespace wtest;

namespace {

class WidgetTreeTest : public WidgetTest {};

TEST_F(WidgetTreeTest, FindSkipsDeadChildrenAndSearchesSubtreesDepthFirst) {
    BaseWidget* root = Box(0, 0, 100, 100);
    BaseWidget* a = Box(0, 0, 10, 10, root);
    BaseWidget* deep = Box(0, 0, 10, 10, a);
    BaseWidget* b = Box(0, 0, 10, 10, root);
    a->Name.Assign("x");
    deep->Name.Assign("y");
    b->Name.Assign("y");
    EXPECT_EQ(root->Find("y", true), deep);  // a's subtree comes before the next child
    EXPECT_EQ(root->Find("y", false), b);
    // No deletion pass has run, so a is still among the children. Find must skip it with its whole
    // subtree, which is why "y" now leads to b and no longer to deep.
    a->Destroy();
    EXPECT_EQ(root->Find("x", true), nullptr);
    EXPECT_EQ(root->Find("y", true), b);
    EXPECT_EQ(root->Find(nullptr, true), nullptr);
}

TEST_F(WidgetTreeTest, ParentLinksAndRemoveFromParent) {
    BaseWidget* root = Box(5, 7, 100, 100);
    // Set by hand because no layout runs here, and before the child is made: attaching the child
    // works out its screen place from the parent's, 5 + 10 = 15 and 7 + 20 = 27.
    root->ScreenX = 5;
    root->ScreenY = 7;
    BaseWidget* child = Box(10, 20, 10, 10, root);
    EXPECT_EQ(child->GetParentWidget(), root);
    EXPECT_EQ(root->GetParentWidget(), nullptr);
    EXPECT_FLOAT_EQ(child->ScreenX, 15);
    EXPECT_FLOAT_EQ(child->ScreenY, 27);
    EXPECT_TRUE(child->RemoveFromParent());
    EXPECT_EQ(root->SubWidgets.NValues, 0);
    EXPECT_EQ(child->GetParentWidget(), nullptr);

    child->Name.Assign("orphan");
    EXPECT_FALSE(child->RemoveFromParent());
    EXPECT_NE(std::strstr(comms::cLog::GetLog()->m_Str, "Remove from parent failed:orphan"), nullptr);
    // Once removed, the child belongs to no tree, so the test has to free it itself.
    delete child;
}

class CallbackTest : public WidgetTest {
protected:
    Recorder rec;
};

TEST_F(CallbackTest, AddCallbackReplacesSameTargetByArgumentRule) {
    // One row is a second EV_DRAW callback added after a first with id 1. The count covers the
    // EV_DRAW callbacks only.
    struct Case {
        bool ignoreArgs;
        int secondId;
        int expectedCount;
        std::vector<int> expectedCalls;
    };
    const Case cases[] = {
        {true, 2, 1, {2}},       // same target, arguments ignored: only the new one, at the end
        {false, 2, 2, {1, 2}},   // different arguments: both stay
        {false, 1, 1, {1}},      // same arguments: replaced
    };
    for (const Case& c : cases) {
        BaseWidget* w = Box(0, 0, 10, 10);
        // The recorder is shared by all rows, so the ids of the row before must go first.
        rec.Calls.clear();
        w->AddCallback(EV_DRAW, Rec(rec, 1, 0), false);
        w->AddCallback(EV_DRAW, Rec(rec, c.secondId, 0), c.ignoreArgs);
        w->AddCallback(EV_KEYDOWN, Rec(rec, 9, 0), false);  // another event is never replaced
        // The one extra is the EV_KEYDOWN callback, which must stay in the list whatever the rule
        // did to the EV_DRAW ones.
        EXPECT_EQ(w->Callbacks.NValues, c.expectedCount + 1);
        w->CallCallbacks(EV_DRAW);
        EXPECT_EQ(rec.Calls, c.expectedCalls);
    }
}

TEST_F(CallbackTest, FirstCallbackRunsFirstAndKillRemovesAllOfEvent) {
    BaseWidget* w = Box(0, 0, 10, 10);
    w->AddCallback(EV_DRAW, Rec(rec, 1, 0), false);
    // Added second but put at the front, so its 0 is noted before the 1 of the callback that was
    // there already.
    w->AddFirstCallback(EV_DRAW, new wpcallback<Recorder>(&rec, &Recorder::Note, 0), false);
    w->CallCallbacks(EV_DRAW);
    EXPECT_EQ(rec.Calls, (std::vector<int>{0, 1}));
    w->KillCallback(EV_DRAW);
    EXPECT_EQ(w->Callbacks.NValues, 0);
}

TEST_F(CallbackTest, StopWhenHandledEndsTheRunAfterAHandledCall) {
    BaseWidget* w = Box(0, 0, 10, 10);
    w->AddCallback(EV_LBUTTONDOWN, Rec(rec, 1, 1), false);
    WBaseCallback* second = Rec(rec, 2, 0);
    // The second callback answers 0 itself. The run still ends after it because the first one
    // answered 1: the flag looks at the result gathered so far, not at the callback's own answer.
    // So id 3 is missing.
    second->StopWhenHandled = 1;
    w->AddCallback(EV_LBUTTONDOWN, second, false);
    w->AddCallback(EV_LBUTTONDOWN, Rec(rec, 3, 0), false);
    EXPECT_TRUE(w->CallCallbacks(EV_LBUTTONDOWN));
    EXPECT_EQ(rec.Calls, (std::vector<int>{1, 2}));
}

TEST_F(CallbackTest, ResultStaysTrueOnceHandledAndCurrentWidgetIsRestored) {
    BaseWidget* w = Box(0, 0, 10, 10);
    w->AddCallback(EV_DRAW, Rec(rec, 1, 1), false);
    w->AddCallback(EV_DRAW, Rec(rec, 2, 0), false);
    // A known value to come back to: the run makes w current for its callbacks and must put the
    // old value back, null included. The destroy lock must be released by then too.
    BaseWidget::CurrentWidget = nullptr;
    EXPECT_TRUE(w->CallCallbacks(EV_DRAW));
    EXPECT_EQ(rec.Calls, (std::vector<int>{1, 2}));
    EXPECT_EQ(BaseWidget::CurrentWidget, nullptr);
    EXPECT_FALSE(LockWidgetsDestroy);
}

TEST_F(CallbackTest, DependentCallbackIsDroppedOnceItsWidgetLeavesTheChildren) {
    BaseWidget* w = Box(0, 0, 10, 10);
    BaseWidget* child = Box(0, 0, 5, 5, w);
    w->AddDependentCallback(child, EV_DRAW, Rec(rec, 1, 1), false);
    EXPECT_TRUE(w->CallCallbacks(EV_DRAW));
    ASSERT_TRUE(child->RemoveFromParent());
    // The run finds that the child is no longer among w's children and drops the callback without
    // calling it. Nothing is handled, so the answer is false, and rec still holds the one call
    // from before.
    EXPECT_FALSE(w->CallCallbacks(EV_DRAW));
    EXPECT_EQ(w->Callbacks.NValues, 0);
    EXPECT_EQ(rec.Calls, (std::vector<int>{1}));
    delete child;
}

TEST_F(CallbackTest, HotkeyFilterNeedsTheKeyAndExactModifiers) {
    BaseWidget* w = Box(0, 0, 10, 10);
    auto* cb = new wpcallback<Recorder>(&rec, &Recorder::Answer, 1, 1);
    cb->Hotkey = 'A' | 0x100;  // Ctrl+A
    w->AddCallback(EV_KEYDOWN, cb, false);
    Widgets::lastKey = 'A';
    EXPECT_FALSE(w->CallCallbacks(EV_KEYDOWN));
    // 17 is the virtual key code of Ctrl and 16 that of Shift. Ctrl alone matches the hotkey; with
    // Shift held as well the modifiers are no longer exact, and the callback must not run.
    Input::HeldVK = {17};
    EXPECT_TRUE(w->CallCallbacks(EV_KEYDOWN));
    Input::HeldVK = {17, 16};
    EXPECT_FALSE(w->CallCallbacks(EV_KEYDOWN));
}

TEST_F(CallbackTest, PushAndPopUseOneSavedSlot) {
    BaseWidget* a = Box(0, 0, 10, 10);
    BaseWidget* b = Box(0, 0, 10, 10);
    BaseWidget::CurrentWidget = a;
    b->PushCurrentWidget();
    EXPECT_EQ(BaseWidget::CurrentWidget, b);
    // Pop is static and takes no widget, so the one it brings back can only come from what the
    // push saved.
    BaseWidget::PopCurrentWidget();
    EXPECT_EQ(BaseWidget::CurrentWidget, a);
}

class LifetimeTest : public WidgetTest {};

TEST_F(LifetimeTest, DestroyInsideACallbackFreesNothingBeforeTheNextPass) {
    Recorder rec;
    BaseWidget* window = Box(0, 0, 100, 100);
    BaseWidget* button = Box(0, 0, 10, 10, window);
    // A child of the button, there to show that a destroyed widget takes its subtree with it.
    Box(0, 0, 10, 10, button);
    button->AddCallback(EV_LBUTTONDOWN, new wpcallback<Recorder>(&rec, &Recorder::DestroyCurrent, 1), false);
    button->AddCallback(EV_LBUTTONDOWN, Rec(rec, 2, 0), false);
    // The first callback destroys the button while its own list is being run. Freeing it at once
    // would pull that list away before the second callback, so Destroy only marks and hides it.
    button->CallCallbacks(EV_LBUTTONDOWN);
    EXPECT_EQ(rec.Calls, (std::vector<int>{1, 2}));  // the run finished
    EXPECT_TRUE(button->Dead);
    EXPECT_FALSE(button->Visible);
    EXPECT_EQ(ProbeWidget::Deleted, 0);
    GlobalProcessWidgets();
    // The button and its child. The window lives on, and its list of children must no longer hold
    // the freed button.
    EXPECT_EQ(ProbeWidget::Deleted, 2);
    EXPECT_EQ(window->SubWidgets.NValues, 0);
}

TEST_F(LifetimeTest, DeletionPassWaitsWhileCallbacksRun) {
    BaseWidget* w = Box(0, 0, 10, 10);
    w->Destroy();
    // Stands for a callback run in progress. The pass must do nothing while it is set, yet keep
    // the dead widget for the next pass, which deletes it once the lock is off.
    LockWidgetsDestroy = true;
    GlobalProcessWidgets();
    EXPECT_EQ(ProbeWidget::Deleted, 0);
    LockWidgetsDestroy = false;
    GlobalProcessWidgets();
    EXPECT_EQ(ProbeWidget::Deleted, 1);
    EXPECT_EQ(Widgets::ActiveWidgets.NValues, 0);
    EXPECT_FALSE(BadWidgetsState);
}

TEST_F(LifetimeTest, DeletionPassLeavesATraceBeforeAndAfter) {
    Box(0, 0, 10, 10)->Destroy();
    GlobalProcessWidgets();
    std::ifstream in(folder + "/Log2.txt");
    std::stringstream text;
    text << in.rdbuf();
    const std::string trace = text.str();
    const size_t first = trace.find("=====DestroyDeadWidgets1=====\n");
    const size_t second = trace.find("=====DestroyDeadWidgets2=====\n");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(first, second);
    EXPECT_EQ(trace.substr(0, 1), "[");
    EXPECT_NE(trace.find("ALL: nw=0 ninv=0 ncall=0\nROOT: nw=0 ninv=0 ncall=0\nDOCK: nw=0 ninv=0 ncall=0\nnon-int ptrs: "),
              std::string::npos);
}

// Each trace block reaches the file whole, in one open of the file; the opens are counted by
// the kernel (inotify), so a block written line by line through separate opens shows.
TEST_F(LifetimeTest, EachTraceBlockIsAppendedWholeInOneOpen) {
    // Read before the block is printed, since the block is expected to show the count as it stood
    // at that moment.
    const int first = PtrCount.load();
    PrintStat("First");  // makes the file
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // Closes are watched too: the kernel merges an event into an identical unread one before it.
    ASSERT_GE(inotify_add_watch(watch, folder.c_str(), IN_OPEN | IN_CLOSE), 0);
    // Read again because the count may have moved since the first block; the next two blocks are
    // both expected to show this value.
    const int live = PtrCount.load();
    PrintStat("Second");
    PrintStat("Third");
    int opens = 0;
    // The buffer is read as inotify_event records, so it needs their alignment.
    alignas(inotify_event) char events[4096];
    // The watch is non-blocking: when no event is left, read fails with -1 and the loop ends
    // instead of waiting.
    for (ssize_t n; (n = read(watch, events, sizeof(events))) > 0;) {
        for (char* at = events; at < events + n;) {
            const inotify_event* event = reinterpret_cast<const inotify_event*>(at);
            // The name is there only when len is above 0; an event on the folder itself has none,
            // so len is tested before the compare.
            if ((event->mask & IN_OPEN) && event->len > 0 && std::strcmp(event->name, "Log2.txt") == 0) opens++;
            // Records vary in size: the fixed head, then len bytes of name with its padding. A
            // step of the head alone would land inside the name.
            at += sizeof(inotify_event) + event->len;
        }
    }
    close(watch);
    // One open each for the second and third block; the first was written before the watch was
    // set.
    EXPECT_EQ(opens, 2);

    std::ifstream in(folder + "/Log2.txt");
    std::stringstream text;
    text << in.rdbuf();
    const std::string body = ": nw=0 ninv=0 ncall=0\n";
    auto block = [&](const char* label, int count) {
        return "[" + std::to_string(count) + " pts]=====" + label + "=====\nALL" + body + "ROOT" + body + "DOCK" +
               body + "non-int ptrs: " + std::to_string(count) + "\nint ptrs: 0\n";
    };
    // The whole text is compared, so a missing, repeated or reordered block fails, and so does a
    // stray line between two blocks.
    EXPECT_EQ(text.str(), block("First", first) + block("Second", live) + block("Third", live));
}

TEST_F(LifetimeTest, RemoveActiveWidgetAloneWaitsForSomeDestroy) {
    BaseWidget* a = Box(0, 0, 10, 10);
    BaseWidget* b = Box(0, 0, 10, 10);
    // Taking a widget off the active list does not start a deletion by itself. The next pass finds
    // nothing to do until b is destroyed, and then frees both.
    Widgets::RemoveActiveWidget(a);
    GlobalProcessWidgets();
    EXPECT_EQ(ProbeWidget::Deleted, 0);
    b->Destroy();
    GlobalProcessWidgets();
    EXPECT_EQ(ProbeWidget::Deleted, 2);
}

TEST_F(LifetimeTest, DestroyClearsEveryRegisteredVariableOfTheWidget) {
    BaseWidget* w = Box(0, 0, 10, 10);
    BaseWidget* other = Box(0, 0, 10, 10);
    BaseWidget* first = w;
    // Registration also takes variables of a derived widget type, and Destroy must clear those as
    // well.
    ProbeWidget* second = static_cast<ProbeWidget*>(w);
    BaseWidget* unrelated = other;
    BaseWidget::AddImportantWidget(&first);
    BaseWidget::AddImportantWidget(&first);  // registered once
    BaseWidget::AddImportantWidget(&second);
    BaseWidget::AddImportantWidget(&unrelated);
    EXPECT_EQ(BaseWidget::ImportantWidgets.NValues, 3);
    w->Destroy();
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(unrelated, other);
    // The two cleared variables leave the list; only the one that points to the other widget stays
    // registered.
    EXPECT_EQ(BaseWidget::ImportantWidgets.NValues, 1);
}

TEST_F(LifetimeTest, DeletingAChildOfADestroyedParentClearsItsVariableAndTheMoveRoot) {
    BaseWidget* window = Box(0, 0, 100, 100);
    BaseWidget* child = Box(0, 0, 10, 10, window);
    child->Name.Assign("kid");
    BaseWidget* kept = child;
    MovingRoot = window;
    window->Destroy();
    BaseWidget::AddImportantWidget(&kept);  // registered after Destroy: cleared on deletion
    // Destroy was called on the window alone. The child is deleted along with it, and that
    // deletion has to clear kept, or the variable would point to freed memory.
    GlobalProcessWidgets();
    EXPECT_EQ(kept, nullptr);
    EXPECT_EQ(MovingRoot, nullptr);
}

TEST_F(LifetimeTest, DispatchStopsWhenADeletionPassRanInsideACallback) {
    Recorder rec;
    BaseWidget* back = Box(0, 0, 100, 100);
    BaseWidget* front = Box(0, 0, 100, 100);
    struct Killer {
        // Destroys the widget whose callback is running and has it freed at once, so the dispatch
        // comes back to a widget that no longer exists.
        bool Run() {
            BaseWidget::CurrentWidget->Destroy();
            LockWidgetsDestroy = false;  // a modal loop inside a callback runs the pass
            Widgets::DestroyDeadWidgets();
            LockWidgetsDestroy = true;
            return false;
        }
    } killer;
    front->AddCallback(EV_LBUTTONDOWN, new wpcallback<Killer>(&killer, &Killer::Run), false);
    back->AddCallback(EV_LBUTTONDOWN, Rec(rec, 1, 0), false);
    Layout();
    // The point lies inside both windows. The pass has changed the widget lists, so the dispatch
    // must stop there: it reports the event as handled, although the callback answered false, and
    // does not go on to the back window.
    EXPECT_TRUE(Send(EV_LBUTTONDOWN, 50, 50));
    EXPECT_TRUE(rec.Calls.empty());
}

TEST_F(LifetimeTest, ResetClassRestoresDefaults) {
    BaseWidget w;
    w.Width = 40;
    w.Cursor = 3;
    w.Visible = false;
    w.reset_class(&w);
    EXPECT_EQ(w.Width, 0);
    EXPECT_EQ(w.Cursor, -1);
    EXPECT_TRUE(w.Visible);
    EXPECT_EQ(w.Color, 0xFF808080u);
    EXPECT_FLOAT_EQ(w.ScreenX, -1000);
    // The expected time is taken from the test clock, so the check does not depend on when the
    // test runs.
    EXPECT_EQ(w.LastOverTime, Input::Clock - 10000);
    EXPECT_STREQ(w.GetClassName(), "BaseWidget");
}

TEST_F(LifetimeTest, PoolWidgetGoesBackToItsPool) {
    // The pool is set up once per process, at the frame widgets' block size, by the first frame
    // widget made; setting it to another size here would change it for every later test.
    delete new FrameWidget;
    // The probe is built inside a pool block below, so it must fit into one.
    ASSERT_LE(sizeof(ProbeWidget), static_cast<size_t>(FrameWidget_Pool.GetQuantSize()));
    void* block = FrameWidget_Pool.Allocate();
    ASSERT_NE(block, nullptr);
    // Counted after the block is taken, so giving it back must raise the number by exactly one.
    const int freeBefore = FrameWidget_Pool.GetFreeCount();
    ProbeWidget* w = new (block) ProbeWidget;
    // A nonzero PoolSize marks the widget as living in a pool block. The delete through the base
    // class must then return the block to the pool and not to the heap.
    w->PoolSize = FrameWidget_Pool.GetQuantSize();
    delete static_cast<BaseWidget*>(w);
    EXPECT_EQ(FrameWidget_Pool.GetFreeCount(), freeBefore + 1);
}

} // namespace
