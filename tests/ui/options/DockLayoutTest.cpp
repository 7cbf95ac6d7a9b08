// Dock layouts: recording the docking tree into a page file and rebuilding it from one.
#include "OptionsFixture.h"

#include "framework/core/KeyCodes.h"
#include "framework/platform/KeyState.h"
#include "ui/options/DockLayout.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/DockableHeader.h"
#include "ui/widgets/WidgetHooks.h"

#include <set>

namespace {

// Runs the layout calls StoreLayout, RestoreLayout, UndockAll and TestLayoutStoring against a real
// widget tree and real files. SetUp builds a root with one dock and points the widget and key
// hooks at file-level state, because the hook lambdas capture nothing. A typical test builds a
// page, turns the docks into text with Tree, stores or writes a page file, disturbs the tree,
// restores it and compares the two texts. GlobalProcessWidgets runs after undocking or restoring
// and before such a comparison. The hooks, the empty dock, the page number and the window
// positions are program-wide, so SetUp and TearDown both reset them.
BaseWidget* g_Root = nullptr;
DockSpace* g_RootDock = nullptr;
// The held keys, shared by the IsDown hook and Hold. They are kept as the codes GetCodeByVK
// returns, so a raw virtual key must go through Hold to be found.
std::set<int>& Held() {
    static std::set<int> held;
    return held;
}

class DockLayoutTest : public OptionsFixture {
protected:
    void SetUp() override {
        OptionsFixture::SetUp();
        g_Root = root_ = new BaseWidget;
        root_->Width = 1000;
        root_->Height = 800;
        g_RootDock = rootDock = new DockSpace;
        rootDock->Width = 1000;
        rootDock->Height = 800;
        root_->AddSubWidget(rootDock);
        WidgetInterfaceHooks::Root = [] { return g_Root; };
        WidgetInterfaceHooks::RootDock = [] { return static_cast<BaseWidget*>(g_RootDock); };
        // Replaces the keyboard, so a key counts as down only when a test has put it into Held.
        KeyStateHooks::IsDown = [](int code) { return Held().count(code) > 0; };
        Held().clear();
        // This static pointer would otherwise still refer to a dock in the tree an earlier test
        // deleted.
        DockSpace::EmptyDock = nullptr;
        // The page number picks the layout file: with 2, StoreLayout writes Temp/page_2.xml, the
        // path the tests below use.
        BasicTool::CurrentPage = 2;
        AppOptions::WPos.reset_class(&AppOptions::WPos);
    }
    // The hooks and EmptyDock are cleared before the tree is deleted, because g_Root and
    // g_RootDock keep their old addresses afterwards and must not be reached through a hook.
    void TearDown() override {
        WidgetInterfaceHooks::Root = nullptr;
        WidgetInterfaceHooks::RootDock = nullptr;
        KeyStateHooks::IsDown = nullptr;
        DockSpace::EmptyDock = nullptr;
        BasicTool::CurrentPage = 0;
        AppOptions::WPos.reset_class(&AppOptions::WPos);
        delete root_;
        GlobalProcessWidgets();
        OptionsFixture::TearDown();
    }

    // Builds a panel with one page per name, in list order, and hangs it into the parent's tree.
    // It leaves Visible alone, so tests that need a floating panel on screen set that on the
    // returned pointer.
    static DockableHeader* Panel(BaseWidget* parent, std::vector<const char*> pages, const char* shown, float x,
                                 float y, float w, float h) {
        auto* panel = new DockableHeader;
        for (const char* name : pages) {
            auto* page = new FrameWidget;
            page->Name.Assign(name);
            panel->AddSubWidget(page);
        }
        panel->ActiveTab.Assign(shown);
        panel->X = x;
        panel->Y = y;
        panel->Width = w;
        panel->Height = h;
        parent->AddSubWidget(panel);
        return panel;
    }
    // The side is the number Tree prints after D; a page file carries it as Ordering.
    static DockSpace* Space(BaseWidget* parent, int side, float x, float y, float w, float h) {
        auto* space = new DockSpace;
        space->Side = side;
        space->X = x;
        space->Y = y;
        space->Width = w;
        space->Height = h;
        parent->AddSubWidget(space);
        return space;
    }
    // Root dock (left): panel "Tools"+"Brush", then a column with "Layers" over the empty dock.
    void BuildPage() {
        rootDock->Side = 1;
        Panel(rootDock, {"Tools", "Brush"}, "Brush", 0, 0, 200, 800);
        // Rectangles are relative to the parent: the column begins at 200, beside the 200 wide
        // panel, while its own children begin at x 0. Below, heights 300 and 500 fill its 800.
        DockSpace* column = Space(rootDock, 0, 200, 0, 800, 800);
        Panel(column, {"Layers"}, "Layers", 0, 0, 800, 300);
        Space(column, -1, 0, 300, 800, 500);
    }
    // The live tree under a dock: spaces, panels with their shown page and pages, rectangles.
    static std::string Tree(BaseWidget* w) {
        // Yields one comparable string by recursion. For BuildPage it is
        // D1@0,0,1000x800[P(Brush:Tools,Brush,)@0,0,200x800
        // D0@200,0,800x800[P(Layers:Layers,)@0,0,800x300 D-1@0,300,800x500[] ] ]. The name before
        // the colon is the active tab.
        std::string out;
        char rect[96];
        std::snprintf(rect, sizeof(rect), "@%g,%g,%gx%g", w->X, w->Y, w->Width, w->Height);
        if (auto* panel = dynamic_cast<DockableHeader*>(w)) {
            out = std::string("P(") + panel->ActiveTab.GetText() + ":";
            for (FrameWidget* page : panel->Pages()) out += std::string(page->Name.GetText()) + ",";
            return out + ")" + rect;
        }
        // The cast result is used unchecked, so the argument must be a dock or a panel. The filter
        // in the loop keeps the recursion to those two.
        auto* space = dynamic_cast<DockSpace*>(w);
        out = "D" + std::to_string(space->Side) + rect + "[";
        for (int i = 0; i < w->SubWidgets.NValues; i++) {
            BaseWidget* c = w->SubWidgets[i];
            // Null slots and dead children are left out, so a widget already marked dead cannot
            // make two equal layouts differ.
            if (c != nullptr && !c->Dead && (dynamic_cast<DockSpace*>(c) || dynamic_cast<DockableHeader*>(c)))
                out += Tree(c) + " ";
        }
        return out + "]";
    }
    // Every live named page below `w`, by name.
    static int CountNamed(BaseWidget* w, const char* name) {
        int n = 0;
        for (int i = 0; i < w->SubWidgets.NValues; i++) {
            BaseWidget* c = w->SubWidgets[i];
            if (c == nullptr || c->Dead) continue;
            // A match adds 1 and the search still goes on below it. A dead widget hides its whole
            // subtree, and the starting widget itself is not counted.
            n += std::strcmp(c->Name.GetText(), name) == 0;
            n += CountNamed(c, name);
        }
        return n;
    }
    static void Hold(std::initializer_list<int> vks) {
        for (int vk : vks) Held().insert(GetCodeByVK(vk));
    }

    BaseWidget* root_ = nullptr;
    DockSpace* rootDock = nullptr;
};

TEST_F(DockLayoutTest, StoreThenRestoreGivesTheSameTree) {
    BuildPage();
    const std::string before = Tree(rootDock);
    StoreLayout();
    ASSERT_TRUE(Exists("Temp/page_2.xml"));
    // Shuffle the page: every panel floats away.
    UndockAll(rootDock);
    GlobalProcessWidgets();
    // Without this check the comparison after the restore could pass although nothing had been
    // moved.
    ASSERT_NE(Tree(rootDock), before);

    RestoreLayout();
    GlobalProcessWidgets();
    EXPECT_EQ(Tree(rootDock), before);
    // A count of 1 shows that the page was neither lost nor duplicated while it went out of its
    // panel and back.
    EXPECT_EQ(CountNamed(root_, "Tools"), 1);
    EXPECT_EQ(CountNamed(root_, "Layers"), 1);
    // The empty space of the layout receives newly docked panels again.
    ASSERT_NE(DockSpace::EmptyDock, nullptr);
    // BuildPage never sets EmptyDock and SetUp nulls it, so the pointer comes from the layout
    // calls; it must lead to a space without children.
    EXPECT_EQ(DockSpace::EmptyDock->SubWidgets.NValues, 0);
    EXPECT_TRUE(Exists("Temp/Prev/page_2.xml"));
    EXPECT_EQ(Text("Temp/Prev/page_2.xml"), Text("Temp/page_2.xml"));
}

TEST_F(DockLayoutTest, PageFileHoldsEveryMemberAndFloatingWindows) {
    BuildPage();
    DockableHeader* floating = Panel(root_, {"Picker", "Hidden"}, "Picker", 50, 60, 300, 200);
    floating->Visible = true;
    // Index 1 is the page "Hidden", since Panel adds pages in the order of the list. The panel
    // stays visible and just this page is hidden.
    floating->SubWidgets[1]->Visible = false;
    auto* pinned = new WindowPos;
    pinned->WndName.Assign("Picker");
    // This flag is the difference that counts between the two positions: "Picker" may go into the
    // file, "Other" may not.
    pinned->EnableTopmost = true;
    pinned->tpX = 77;
    AppOptions::WPos.Add(pinned);
    auto* other = new WindowPos;
    other->WndName.Assign("Other");
    AppOptions::WPos.Add(other);
    StoreLayout();

    const std::string text = Text("Temp/page_2.xml");
    for (const char* element : {"<Ordering>", "<x>", "<y>", "<Width>", "<Height>", "<SubDocks>", "<CurrElement>",
                                "<WindowsNames>", "<wps>", "<Pops>"})
        EXPECT_NE(text.find(element), std::string::npos) << element;
    EXPECT_NE(text.find("Picker"), std::string::npos);
    EXPECT_EQ(text.find("Hidden"), std::string::npos) << "a hidden window is not among the pop-ups";
    EXPECT_EQ(text.find("Other"), std::string::npos) << "only pinned window positions are stored";
}

TEST_F(DockLayoutTest, EmptyUserLayoutFallsBackToTheDefaultAndCopiesIt) {
    BuildPage();
    StoreLayout();
    // The stored page becomes the default; the user's own file holds an empty tree.
    namespace fs = std::filesystem;
    // The folder has to exist first, because copy_file does not create it and throws on failure.
    fs::create_directories(fs::path(Program()) / "ToolsPresets");
    fs::copy_file(UserFile("Temp/page_2.xml"), fs::path(Program()) / "ToolsPresets/page_2.xml");
    const std::string before = Tree(rootDock);
    // A lone element without SubDocks counts as an empty tree, so RestoreLayout turns to the
    // default page in ToolsPresets.
    Put("Temp/page_2.xml", "<DockLayoutElement><Ordering>-1</Ordering></DockLayoutElement>");
    UndockAll(rootDock);
    GlobalProcessWidgets();

    RestoreLayout();
    GlobalProcessWidgets();
    EXPECT_EQ(Tree(rootDock), before);
    // The copy in Prev matches the default that was really used, not the empty file of the user.
    EXPECT_EQ(Text("Temp/Prev/page_2.xml"), morv_test::ReadTextFile(Program() + "/ToolsPresets/page_2.xml"));
}

TEST_F(DockLayoutTest, UnreadableLayoutsLeaveTheDocksAsTheyAre) {
    struct Case {
        const char* name;
        const char* userFile;  // null: none
    } cases[] = {
        {"no file", nullptr},
        {"damaged file", "<DockLayoutElement><SubDocks><DockLayoutElement><Ordering>-2"},
        {"empty tree", "<DockLayoutElement></DockLayoutElement>"},
    };
    // Built once for all cases: each one must leave the tree unchanged, so the same text serves as
    // the expectation throughout.
    BuildPage();
    const std::string before = Tree(rootDock);
    for (const Case& c : cases) {
        // Removes the page file and any Prev copy of the preceding case, so the last check in the
        // loop speaks for the current case alone.
        std::filesystem::remove_all(UserFile("Temp"));
        if (c.userFile != nullptr) Put("Temp/page_2.xml", c.userFile);
        RestoreLayout();
        GlobalProcessWidgets();
        EXPECT_EQ(Tree(rootDock), before) << c.name;
        EXPECT_FALSE(Exists("Temp/Prev/page_2.xml")) << c.name;
    }
}

TEST_F(DockLayoutTest, WindowsAreTakenByNameOnceAndMissingOnesSkipped) {
    // "Brush" is listed in two panels and "Gone" names no window; "Spare" is not listed.
    Put("Temp/page_2.xml",
        "<DockLayoutElement><Ordering>1</Ordering><Width>1000</Width><Height>800</Height><SubDocks>"
        "<DockLayoutElement><Ordering>-2</Ordering><Width>200</Width><Height>800</Height>"
        "<CurrElement>Brush</CurrElement><WindowsNames><_str>Brush</_str><_str>Gone</_str></WindowsNames>"
        "</DockLayoutElement>"
        "<DockLayoutElement><Ordering>-2</Ordering><x>200</x><Width>800</Width><Height>800</Height>"
        "<WindowsNames><_str>Tools</_str><_str>Brush</_str></WindowsNames></DockLayoutElement>"
        "</SubDocks></DockLayoutElement>");
    // All three windows start in one floating panel while the root dock is empty, so whatever is
    // docked afterwards was fetched by name.
    Panel(root_, {"Tools", "Brush", "Spare"}, "Tools", 10, 10, 300, 300)->Visible = true;

    RestoreLayout();
    GlobalProcessWidgets();
    // The first panel takes "Brush" and skips "Gone". The second finds "Brush" already taken and
    // keeps "Tools"; it has no CurrElement, hence nothing before the colon. A missing x or y reads
    // as 0.
    EXPECT_EQ(Tree(rootDock), "D1@0,0,1000x800[P(Brush:Brush,)@0,0,200x800 P(:Tools,)@200,0,800x800 ]");
    EXPECT_EQ(CountNamed(root_, "Brush"), 1);
    EXPECT_EQ(CountNamed(root_, "Gone"), 0);
    // The unlisted window stays in a hidden floating panel.
    ASSERT_EQ(CountNamed(root_, "Spare"), 1);
    BaseWidget* spare = root_->Find("Spare", true);
    ASSERT_NE(spare, nullptr);
    EXPECT_FALSE(spare->GetParentWidget()->Visible);
}

TEST_F(DockLayoutTest, FloatingPanelsAfterARestore) {
    BuildPage();
    DockableHeader* modal = Panel(root_, {"Box"}, "Box", 0, 0, 100, 100);
    modal->Visible = modal->Modal = true;
    DockableHeader* pinned = Panel(root_, {"Picker"}, "Picker", 0, 0, 100, 100);
    // Stored positions are matched against the name of the panel, "PickerPanel", and not against
    // its page "Picker".
    pinned->Name.Assign("PickerPanel");
    pinned->Visible = true;
    DockableHeader* plain = Panel(root_, {"Notes"}, "Notes", 0, 0, 100, 100);
    plain->Visible = true;
    auto* stored = new WindowPos;
    stored->WndName.Assign("PickerPanel");
    stored->EnableTopmost = true;
    stored->tpX = 120;
    stored->tpY = 130;
    stored->Width = 321;
    stored->Height = 234;
    AppOptions::WPos.Add(stored);
    auto* unknown = new WindowPos;
    unknown->WndName.Assign("Unknown");
    unknown->EnableTopmost = true;
    AppOptions::WPos.Add(unknown);
    StoreLayout();
    // The options forget one window and change the other before the page comes back.
    AppOptions::WPos.DelElement(1);
    // The list holds this very object, so writing through the pointer changes the options. With
    // everything zeroed and the panel hidden, the values expected below can only come from the
    // page file.
    stored->EnableTopmost = false;
    stored->tpX = stored->tpY = stored->Width = stored->Height = 0;
    pinned->Visible = false;

    RestoreLayout();
    // A modal panel stays open, a floating one without a pinned position is hidden, and the pinned
    // one is shown again at its stored rectangle.
    EXPECT_TRUE(modal->Visible);
    EXPECT_FALSE(plain->Visible);
    EXPECT_TRUE(pinned->Visible);
    EXPECT_TRUE(pinned->Floating);
    EXPECT_EQ(pinned->FloatX, 120);
    EXPECT_EQ(pinned->FloatY, 130);
    EXPECT_EQ(pinned->Width, 321);
    EXPECT_EQ(pinned->Height, 234);
    EXPECT_TRUE(AppOpt.getPos("PickerPanel")->EnableTopmost);
    // Restoring updates positions the options still know, but does not bring back an entry they
    // have dropped.
    EXPECT_EQ(AppOpt.getPos("Unknown"), nullptr);
}

TEST_F(DockLayoutTest, TestHookWritesAndRestoresWhileTheKeysAreHeld) {
    namespace fs = std::filesystem;
    BuildPage();
    const std::string before = Tree(rootDock);
    TestLayoutStoring();
    // With no key held the hook must do nothing, so no file appears.
    EXPECT_FALSE(fs::exists(UserFile("ToolsPresets/dockinfo.xml")));

    // Ctrl, Alt, Shift, S and L as virtual keys. They stay held for both calls below, and the tree
    // has to come out the same after each.
    Hold({17, 18, 16, 'S', 'L'});
    TestLayoutStoring();
    GlobalProcessWidgets();
    EXPECT_TRUE(fs::exists(UserFile("ToolsPresets/dockinfo.xml")));
    EXPECT_EQ(Tree(rootDock), before);
    TestLayoutStoring();
    GlobalProcessWidgets();
    EXPECT_EQ(Tree(rootDock), before);
}

}  // namespace
