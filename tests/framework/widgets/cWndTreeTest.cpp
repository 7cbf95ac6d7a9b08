// The window tree: defaults at the top, skin and visibility through the ancestors, tree walks,
// layers of added children, notifications climbing the tree, tends, and destruction of a
// subtree (also while the manager is delivering events).
#include "framework/widgets/cPanel.h"
#include "framework/widgets/cToolBar.h"
#include "tests/framework/widgets/WidgetFixture.h"

#include <string>

using namespace comms;

namespace {

// Builds small trees of logging windows and checks the links, layers and lifetime of their
// members. Child and Top write their deletions, messages and focus requests to this one global
// log, so a single comparison proves both what happened and in which order. Notifications start at
// a Child, pass through the cWnd base to its parent and end at Top, which doesn't pass them on.
// SetUp() empties the log because it outlives the individual tests.
std::vector<std::string> g_Log;

// A child window that logs its deletion, focus requests and messages.
class Child : public cWnd {
public:
    // Passing a parent links the window upward only. The parent learns of it, and takes over
    // deleting it, through AddChild().
    Child(cWnd* parent, const char* n, bool visible = true) : name(n) {
        InitControl(parent, 0, 0, cRect::TopLeft, visible, true);
    }
    // This body runs before the cWnd destructor, which is where the children go, so a parent is
    // logged ahead of its children.
    ~Child() override { g_Log.push_back("delete " + name); }
    void ClearFocus(cWnd* w) override {
        // A window may announce itself when its ~Child has already run. It is then only a cWnd,
        // the cast gives null and the name can no longer be read.
        const Child* child = dynamic_cast<Child*>(w);
        g_Log.push_back(name + " forgets " + (child != nullptr ? child->name : std::string("a window")));
        cWnd::ClearFocus(w);
    }
    void MsgProc(int id, int msg, const void* a, const void* b) override {
        g_Log.push_back(name + " msg " + std::to_string(msg));
        // The base version hands the message to the parent, so setting handles ends the climb
        // here.
        if (!handles) cWnd::MsgProc(id, msg, a, b);
    }
    std::string name;
    bool handles = false;
};

class Top : public TestWnd {
public:
    using TestWnd::TestWnd;
    ~Top() override { g_Log.push_back("delete top"); }
    void ClearFocus(cWnd* w) override {
        g_Log.push_back("top forgets");
        // The window is being destroyed when this is called, so the pointer is kept for comparison
        // only and must not be dereferenced.
        forgotten.push_back(w);
    }
    std::vector<cWnd*> forgotten;
    void MsgProc(int, int msg, const void*, const void*) override { g_Log.push_back("top msg " + std::to_string(msg)); }
};

class WndTree : public WidgetFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, and the log is cleared last so that the test starts
        // from an empty one.
        WidgetFixture::SetUp();
        g_Log.clear();
    }
    // A top-level window in layer 3 with a child "a" that has a child "b".
    Top* Chain() {
        Top* top = new Top(&skin, cRect::Zero, cRect::Zero);
        // The top joins its layer before it gets children, because they take their layer from it.
        cWidgets::AddWidget(top, 3);
        Child* a = new Child(top, "a");
        top->AddChild(a);
        a->AddChild(new Child(a, "b"));
        return top;
    }
    RecordingSkin skin;
};

} // namespace

TEST_F(WndTree, DefaultsAtTheTop) {
    cWnd w;
    // A window without a parent doesn't count as its own top-level parent.
    EXPECT_EQ(w.GetTopLevelParent(), nullptr);
    EXPECT_EQ(w.GetLevel(), 0);
    EXPECT_EQ(w.GetTheme(), nullptr);
    w.m_Theme = &skin;
    EXPECT_EQ(w.GetTheme(), &skin);
    EXPECT_FALSE(w.IsActive());
    EXPECT_EQ(w.GetFormState(), 2);
    EXPECT_FLOAT_EQ(w.GetCurAlpha(), 1.0f);
    EXPECT_FALSE(w.IsVisible());
    EXPECT_EQ(w.m_Align, -1);
    EXPECT_TRUE(w.m_Bounds.IsEmpty());
    EXPECT_FLOAT_EQ(w.m_VBarShownTend, 1);
    EXPECT_EQ(w.GetType(), 0);
    EXPECT_EQ(w.GetRelBounds(), cRect::Empty);
}

TEST_F(WndTree, ChildrenJoinTheLayerOfTheTopLevelWindow) {
    Top* loose = new Top(&skin, cRect(0, 0, 10, 10), cRect(0, 0, 10, 10));
    Child* a = new Child(loose, "a");
    loose->AddChild(a);
    EXPECT_EQ(cWidgets::GetWidgetLayer(a), 3);  // the top is in no layer
    // Passing false takes the window out of its layer without deleting it.
    cWidgets::FreeWidget(a, false);
    // Empties the child list first. Otherwise deleting loose would delete a second time the child
    // that is deleted by hand below.
    loose->m_Children.Free();
    delete a;
    delete loose;

    Top* top = new Top(&skin, cRect(0, 0, 10, 10), cRect(0, 0, 10, 10));
    cWidgets::AddWidget(top, 7);
    Child* b = new Child(top, "b");
    top->AddChild(b);
    Child* c = new Child(b, "c");
    b->AddChild(c);
    // The bar is built without a parent, so its layer can only come from SetToolBar().
    cToolBar* bar = new cToolBar(nullptr, true, true);
    top->SetToolBar(bar);
    EXPECT_EQ(cWidgets::GetWidgetLayer(c), 7);
    EXPECT_EQ(cWidgets::GetWidgetLayer(bar), 7);
    EXPECT_EQ(top->m_Children.Count(), 1);  // the bar is not a child
    EXPECT_EQ(c->GetTopLevelParent(), top);
    EXPECT_EQ(c->GetLevel(), 2);
    EXPECT_EQ(c->GetTheme(), &skin);
    EXPECT_EQ(c->m_Theme, &skin);  // taken at construction

    // The subtree follows its root to the front, each child after its parent.
    cWidgets::AddWidget(new Top(&skin, cRect::Zero, cRect::Zero), 7);
    cWidgets::BringToFront(top);
    const cList<int>& order = *cWidgets::GetLayerOrder(7);
    ASSERT_EQ(order.Count(), 5);
    // A widget id holds the layer in the bits above the low 16 and the widget's index below: index
    // 2 in layer 7 is 458752 + 2 = 458754. Entry 0 of the order is the other window.
    EXPECT_EQ(cWidgets::GetWidget((7 << 16) + order[1]), top);
    EXPECT_EQ(cWidgets::GetWidget((7 << 16) + order[2]), b);
    EXPECT_EQ(cWidgets::GetWidget((7 << 16) + order[3]), c);
    EXPECT_EQ(cWidgets::GetWidget((7 << 16) + order[4]), bar);
}

TEST_F(WndTree, ListChildrenIsPreOrderAndSkipsCollapsedPanels) {
    // The top lives on the stack, and its destructor deletes the children allocated below.
    Top top(&skin, cRect::Zero, cRect::Zero);
    Child* a = new Child(&top, "a");
    top.AddChild(a);
    cPanel* panel = new cPanel(a, "", true, true);
    a->AddChild(panel);
    Child* inPanel = new Child(panel, "p");
    panel->AddChild(inPanel);
    Child* b = new Child(&top, "b");
    top.AddChild(b);

    cList<cWnd*> all;
    top.ListChildren(&all, false);
    ASSERT_EQ(all.Count(), 4);
    EXPECT_EQ(all[0], a);
    EXPECT_EQ(all[1], panel);
    EXPECT_EQ(all[2], inPanel);
    EXPECT_EQ(all[3], b);

    panel->m_Expanded = false;
    cList<cWnd*> shown;
    top.ListChildren(&shown, true);
    // The collapsed panel is still listed, only its content is left out: a, panel, b.
    ASSERT_EQ(shown.Count(), 3);
    EXPECT_EQ(shown[1], panel);
    EXPECT_EQ(shown[2], b);
    cList<cWnd*> none;
    // The rule also holds for the window the walk starts from, not just for panels met on the way.
    panel->ListChildren(&none, true);
    EXPECT_EQ(none.Count(), 0);
}

TEST_F(WndTree, HiddenAncestorHidesTheSubtreeAtTheVisibilityRate) {
    skin.m_VisibilityRate = 2;  // per second; a frame is 1/8 s
    Top* top = new Top(&skin, cRect(0, 0, 100, 100), cRect(0, 0, 100, 100));
    cWidgets::AddWidget(top, 3);
    Child* a = new Child(top, "a");
    top->AddChild(a);
    Child* b = new Child(a, "b");
    a->AddChild(b);
    EXPECT_FLOAT_EQ(b->m_VisibleTend, 1);  // starts at its effective state
    Child* hidden = new Child(a, "h", false);
    EXPECT_FLOAT_EQ(hidden->m_VisibleTend, 0);
    // It was never given to AddChild(), so nothing else would delete it.
    delete hidden;

    a->m_Visible = false;
    // Only a was hidden. The flag of b itself is unchanged, and the answer comes from its
    // ancestor.
    EXPECT_FALSE(b->IsVisible());
    EXPECT_TRUE(top->IsVisible());
    // The clock is moved by hand and read with Acquire(), so that CalcTends() runs for b alone and
    // exactly once per step.
    s_Now += 0.125;
    cTimer::Acquire();
    b->CalcTends();
    EXPECT_FLOAT_EQ(b->m_VisibleTarget, 0);
    // One step takes off 2 * 0.125 = 0.25, so the three in the loop below go through 0.5 and 0.25
    // to 0.
    EXPECT_FLOAT_EQ(b->m_VisibleTend, 0.75f);
    for (int i = 0; i < 3; i++) {
        s_Now += 0.125;
        cTimer::Acquire();
        b->CalcTends();
    }
    EXPECT_FLOAT_EQ(b->m_VisibleTend, 0);
    s_Now += 0.125;
    cTimer::Acquire();
    b->CalcTends();
    EXPECT_FLOAT_EQ(b->m_VisibleTend, 0);  // never overshoots
}

TEST_F(WndTree, MessagesClimbUntilHandled) {
    Top top(&skin, cRect::Zero, cRect::Zero);
    Child* a = new Child(&top, "a");
    top.AddChild(a);
    Child* b = new Child(a, "b");
    a->AddChild(b);
    b->MsgProc(5, cWnd::Msg::CheckBoxToggled, nullptr, nullptr);
    a->handles = true;
    b->MsgProc(5, cWnd::Msg::ButtonPressed, nullptr, nullptr);
    // The first message passes all three windows. The second stops at a, so the top doesn't log
    // it.
    EXPECT_EQ(g_Log, (std::vector<std::string>{"b msg 2", "a msg 2", "top msg 2", "b msg 0", "a msg 0"}));
}

TEST_F(WndTree, DestroyingDeletesTheSubtreeAndTheToolBar) {
    Top* top = Chain();
    top->SetToolBar(new cToolBar(nullptr, true, true));
    cWidgets::FreeWidget(top, true);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"delete top", "delete a", "delete b"}));
    // The tool bar writes nothing to the log, so its removal shows only in the empty layer.
    EXPECT_EQ(cWidgets::GetLayerOrder(3)->Count(), 0);
}

TEST_F(WndTree, AGoingSubtreeIsForgottenByTheForm) {
    Top* top = Chain();
    Child* a = static_cast<Child*>(top->m_Children[0]);
    Child* b = static_cast<Child*>(a->m_Children[0]);
    cWidgets::FreeWidget(a, true);
    // There is no "a forgets" entry: when b goes, ~Child of a has already finished, so the call on
    // a reaches cWnd::ClearFocus, which passes it on to the top.
    EXPECT_EQ(g_Log, (std::vector<std::string>{"delete a", "delete b", "top forgets", "top forgets"}));
    // The child comes first because b is destroyed from within the destruction of a, before a
    // announces itself.
    EXPECT_EQ(top->forgotten, (std::vector<cWnd*>{b, a}));
    EXPECT_EQ(cWidgets::GetLayerOrder(3)->Count(), 1);
}

namespace {

// A widget that, handed a key, destroys a window tree outright in the middle of the pass.
class Destroyer : public cWidget {
public:
    explicit Destroyer(cWnd* t) : tree(t) {}
    bool OnButtonDown(int) override {
        // Detaches the root and then deletes it directly, so the children have to leave the layer
        // through their parent's destructor.
        cWidgets::FreeWidget(tree, false);
        delete tree;
        // The one widget left in layer 3 is this Destroyer, so a count of 1 means that a and b are
        // gone.
        g_Log.push_back(cWidgets::GetLayerOrder(3)->Count() == 1 ? "children gone" : "children left");
        return true;
    }
    cWnd* tree;
};

} // namespace

TEST_F(WndTree, DestroyedDuringThePassFreesChildrenAtOnce) {
    Top* top = Chain();
    cWidgets::AddWidget(new Destroyer(top), 3);
    Key(65, true);
    cWidgets::HandleInputEvents();
    // Each child went with its parent instead of waiting for the end of the pass.
    EXPECT_EQ(g_Log, (std::vector<std::string>{"delete top", "delete a", "delete b", "children gone"}));
    // Nothing was put off until later, where a queued pointer would refer to a window already
    // deleted.
    EXPECT_TRUE(cWidgets::s_ToFree.Count() == 0);
}
