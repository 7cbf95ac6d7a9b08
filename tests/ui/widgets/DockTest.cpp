// Dock spaces and dockable panels: layout of docked items, drop places, and what a drop does.
#include "DeviceTestSupport.h"

#include "framework/core/TextEncodings.h"
#include "framework/render/GlyphFonts.h"
#include "ui/widgets/DockSpace.h"
#include "ui/widgets/DockableHeader.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// Gives each test a root of 1000 x 800, filled by one root dock, with the interface hooks pointing
// to both. Panels are placed by hand and dropped through the mouse position, so no real drag is
// needed.
class DockTest : public wtest::DeviceTest {
protected:
    void SetUp() override {
        wtest::DeviceTest::SetUp();
        root = Box(0, 0, 1000, 800);
        rootDock = new DockSpace;
        rootDock->Width = 1000;
        rootDock->Height = 800;
        root->AddSubWidget(rootDock);
        // The hooks are lambdas without captures and cannot reach the fixture's members, so both
        // pointers are copied to statics.
        Root = root;
        RootDockW = rootDock;
        WidgetInterfaceHooks::Root = [] { return Root; };
        WidgetInterfaceHooks::RootDock = [] { return RootDockW; };
        // Shared by the whole process; cleared here and after the base TearDown, so no test starts
        // with a dock of an earlier one.
        DockSpace::EmptyDock = nullptr;
    }
    void TearDown() override {
        WidgetInterfaceHooks::Root = nullptr;
        WidgetInterfaceHooks::RootDock = nullptr;
        wtest::DeviceTest::TearDown();
        DockSpace::EmptyDock = nullptr;
    }
    // A floating panel with one page per name, placed in root coordinates.
    DockableHeader* Panel(std::vector<const char*> pages, float x, float y, float w, float h) {
        // The first page names the panel, so the list must not be empty.
        DockableHeader* panel = DockableHeader::CreateDockable(pages[0], true, 80, 80, 2000, 2000);
        for (const char* name : pages) {
            auto* page = new FrameWidget;
            page->Name.Assign(name);
            panel->AddSubWidget(page);
        }
        panel->Visible = true;
        // Position and screen position are set to the same values, which holds because the root
        // lies at 0, 0. No layout needs to run before a drop is tried.
        panel->X = panel->ScreenX = x;
        panel->Y = panel->ScreenY = y;
        panel->Width = w;
        panel->Height = h;
        return panel;
    }
    static std::vector<std::string> PageNames(DockableHeader* panel) {
        std::vector<std::string> names;
        for (FrameWidget* page : panel->Pages()) names.push_back(page->Name.GetText());
        return names;
    }
    void Drop(DockableHeader* panel, float x, float y) {
        // OnEndMove takes no position; it reads the mouse, so the mouse must be set first.
        Widgets::MouseX = static_cast<int>(x);
        Widgets::MouseY = static_cast<int>(y);
        panel->OnEndMove();
    }
    BaseWidget* root = nullptr;
    DockSpace* rootDock = nullptr;
    static inline BaseWidget* Root = nullptr;
    static inline BaseWidget* RootDockW = nullptr;
};

TEST_F(DockTest, ShiftOrCtrlDragNeverDocks) {
    DockableHeader* target = Panel({"Layers"}, 100, 100, 200, 300);
    DockableHeader* moving = Panel({"Brushes"}, 500, 100, 200, 300);
    // 16 is Shift and 17 is Ctrl. Both the search for a place and the drop itself are tried, since
    // each has to respect the key.
    for (int vk : {16, 17}) {
        wtest::Input::HeldVK = {vk};
        DockDest dest;
        dest.Moving = moving;
        EXPECT_FALSE(moving->GetBestDock(dest, 150, 110)) << vk;
        Drop(moving, 150, 110);
        EXPECT_FALSE(moving->Dead);
        EXPECT_EQ(PageNames(target), std::vector<std::string>{"Layers"});
    }
    wtest::Input::HeldVK.clear();
    DockDest dest;
    dest.Moving = moving;
    // The same point with no key held finds the target, which shows that the key, not the place,
    // was the reason for the refusals above.
    EXPECT_TRUE(moving->GetBestDock(dest, 150, 110));
    EXPECT_EQ(dest.TargetHeader, target);
}

TEST_F(DockTest, EdgeBandsOfAPanel) {
    DockableHeader* panel = Panel({"Layers"}, 100, 100, 80, 160);  // bands: 10 wide, 20 high
    struct Case {
        int X, Y;
        bool Hit;
        int Side;
    };
    // Sides are 0 top, 1 left, 2 bottom and 3 right. The panel spans 100 to 180 across and 100 to
    // 260 down, and its outer edges still count: x = 180 hits and 181 misses, y = 260 would hit
    // and 261 misses.
    const Case cases[] = {{175, 150, true, 3}, {180, 260, true, 3}, {100, 150, true, 1}, {110, 150, true, 1},
                          {140, 105, true, 0}, {140, 250, true, 2}, {140, 150, false, 0}, {181, 150, false, 0},
                          {140, 261, false, 0}};
    for (const Case& c : cases) {
        DockDest dest;
        EXPECT_EQ(FindSubDock(panel, c.X, c.Y, dest), c.Hit) << c.X << "," << c.Y;
        if (c.Hit) {
            EXPECT_EQ(dest.DockSide, c.Side) << c.X << "," << c.Y;
            EXPECT_TRUE(dest.SubDock);
        }
    }
}

TEST_F(DockTest, TitleDropMergesTheTabsAndRightBandMakesADockWindow) {
    DockableHeader* target = Panel({"Layers"}, 100, 100, 200, 300);
    DockableHeader* moving = Panel({"Brushes", "Pens"}, 500, 100, 200, 300);
    // The point lies in the target's title, so the pages move over behind its own, in their order,
    // and the emptied panel dies.
    Drop(moving, 150, 115);
    EXPECT_TRUE(moving->Dead);
    EXPECT_EQ(PageNames(target), (std::vector<std::string>{"Layers", "Brushes", "Pens"}));

    DockableHeader* other = Panel({"Colors"}, 500, 100, 200, 300);
    // The target ends at x = 300, so 295 lies in its right band. The drop makes a new window
    // around both panels instead of merging the tabs.
    Drop(other, 295, 250);
    BaseWidget* base = root->Find("DOCKBASE", false);
    ASSERT_NE(base, nullptr);
    // The new window reaches 6 pixels past the target on each side: 100 - 6 = 94 and 200 + 2 * 6 =
    // 212.
    EXPECT_EQ(base->X, 94);
    EXPECT_EQ(base->Width, 212);
    DockSpace* dock = nullptr;
    for (int i = 0; i < base->SubWidgets.NValues && dock == nullptr; i++)
        dock = dynamic_cast<DockSpace*>(base->SubWidgets[i]);
    ASSERT_NE(dock, nullptr);
    std::vector<DockableHeader*> docked;
    for (int i = 0; i < dock->SubWidgets.NValues; i++)
        if (auto* p = dynamic_cast<DockableHeader*>(dock->SubWidgets[i]); p && !p->Dead) docked.push_back(p);
    ASSERT_EQ(docked.size(), 2u);
    // The dropped panel comes second because it was dropped on the right; the target keeps its
    // three tabs.
    EXPECT_EQ(PageNames(docked[0]), (std::vector<std::string>{"Layers", "Brushes", "Pens"}));
    EXPECT_EQ(PageNames(docked[1]), std::vector<std::string>{"Colors"});
    EXPECT_EQ(dock->Side, 3);
}

TEST_F(DockTest, WrongDirectionBandIsRefusedByTheDock) {
    rootDock->ScreenX = rootDock->ScreenY = 0;
    rootDock->Side = 1;  // side by side
    DockDest dest;
    // The point is in the top band, but a dock that lays its items side by side can take a new one
    // only at its left or right.
    EXPECT_FALSE(rootDock->FindPlaceInDock(dest, 500, 5));
    EXPECT_TRUE(rootDock->FindPlaceInDock(dest, 995, 400));
    EXPECT_EQ(dest.DockSide, 3);
    EXPECT_EQ(dest.MarkX, 968);  // the band ends at the right edge, 32 wide at most
    EXPECT_EQ(dest.MarkWidth, 32);
    // With -1 no direction is chosen yet, so the same top point is now accepted.
    rootDock->Side = -1;
    DockDest open;
    EXPECT_TRUE(rootDock->FindPlaceInDock(open, 500, 5));
    EXPECT_EQ(open.DockSide, 0);
}

TEST_F(DockTest, ItemsShareTheLengthAndTheLastTakesTheRest) {
    rootDock->Side = 1;
    std::vector<BaseWidget*> items;
    for (float w : {300.0f, 500.0f, 400.0f}) items.push_back(Box(0, 0, w, 10, rootDock));
    rootDock->draw();
    // Two gaps of 5 leave 990 for items that ask for 1200, a factor of 0.825. The first gets 300 *
    // 0.825 = 247.5, cut to 247, the second starts at 252 and gets 412. The third starts at 669
    // and takes the remaining 331, where its own share would be 330, so no pixel is left at the
    // end.
    const float factor = (1000.0f - 10) / 1200;
    EXPECT_EQ(items[0]->X, 0);
    EXPECT_EQ(items[0]->Width, std::trunc(300 * factor));
    EXPECT_EQ(items[1]->X, items[0]->Width + 5);
    EXPECT_EQ(items[2]->X + items[2]->Width, 1000);
    // Across the row each item is stretched to the dock's full height, whatever its own was.
    EXPECT_EQ(items[1]->Height, 800);
    EXPECT_EQ(rootDock->SplitterCount, 2);

    rootDock->Width = 8;  // not above 5 per gap: sizes stay
    const float kept = items[0]->Width;
    rootDock->draw();
    EXPECT_EQ(items[0]->Width, kept);
}

TEST_F(DockTest, SplittersStopAtThirtyTwo) {
    rootDock->Side = 1;
    rootDock->Width = 4000;
    // Forty items have 39 gaps, more than the 32 splitters a dock keeps. The dock is 4000 wide so
    // that the layout is not refused for lack of room.
    for (int i = 0; i < 40; i++) Box(0, 0, 50, 10, rootDock);
    rootDock->draw();
    EXPECT_EQ(rootDock->SplitterCount, 32);
}

TEST_F(DockTest, HiddenDockedPanelFloatsOutHidden) {
    rootDock->Side = -1;
    DockableHeader* panel = Panel({"Layers"}, 100, 100, 200, 300);
    rootDock->InsertPanel(panel, 1);
    EXPECT_EQ(rootDock->Side, 1);
    // Looked up by page name, as the panel in the dock need not be the object that was handed to
    // InsertPanel.
    DockableHeader* docked = rootDock->FindInDockByID("Layers");
    ASSERT_NE(docked, nullptr);
    docked->Visible = false;
    // Drawing is what notices the hidden panel. It marks the docked one dead and makes a new
    // floating one with the same page, which must stay hidden.
    rootDock->draw();
    EXPECT_TRUE(docked->Dead);
    EXPECT_EQ(rootDock->FindInDockByID("Layers"), nullptr);
    DockableHeader* floating = nullptr;
    for (int i = 0; i < root->SubWidgets.NValues; i++)
        if (auto* p = dynamic_cast<DockableHeader*>(root->SubWidgets[i]); p && !p->Dead && p->Find("Layers", false))
            floating = p;
    ASSERT_NE(floating, nullptr);
    EXPECT_FALSE(floating->Visible);
}

TEST_F(DockTest, TabsShrinkToTwentyPixelsThenTheRestIsHidden) {
    // Every character 10 pixels wide: a four-letter tab is 50 wide.
    UseTenPixelFont();
    struct Case {
        std::vector<const char*> Pages;
        int Shown;
        float Inactive;
    };
    // The panel has 119 pixels for tabs, and a tab's rectangle is one pixel narrower than its
    // share. With four pages the active tab keeps 50 and the others share 69, 23 each, so 22. With
    // six the share would be 13, below the least of 20: three tabs of 20 fit beside the active
    // one, 50 + 60 = 110, and a fourth would need 130.
    const Case cases[] = {{{"#AAAA", "#BBBB"}, 2, 49},  // 99 fits in 119 unchanged
                          {{"#AAAA", "#BBBB", "#CCCC", "#DDDD"}, 4, 22},
                          {{"#AAAA", "#BBBB", "#CCCC", "#DDDD", "#EEEE", "#FFFF"}, 4, 19}};
    for (const Case& c : cases) {
        DockableHeader* panel = Panel(c.Pages, 100, 100, 120, 300);
        panel->ActiveTab.Assign("#AAAA");
        panel->draw();
        ASSERT_EQ(panel->TabCount, c.Shown) << c.Pages.size();
        EXPECT_EQ(panel->TabRects[0].width, 49) << c.Pages.size();
        EXPECT_EQ(panel->TabRects[1].width, c.Inactive) << c.Pages.size();
        panel->Destroy();
    }
    // The glyph tables are global, so the wide test font must not stay for later tests.
    FreeUniTbl();
}

TEST_F(DockTest, TearingOffTheOnlyTabLeavesNoEmptyPanel) {
    DockableHeader* panel = Panel({"Layers"}, 100, 100, 200, 300);
    // The panel was never drawn, so its tab rectangle is set by hand; the start point 120, 115
    // lies inside it.
    panel->TabRects[0] = {103, 110, 50, 18};
    panel->TabCount = 1;
    BaseWidget* torn = panel->OnStartMove(120, 115);
    // A new panel is handed back to be moved. The old one has lost its only page and must die
    // rather than stay as an empty frame.
    ASSERT_NE(torn, panel);
    EXPECT_TRUE(panel->Dead);
    auto* fresh = dynamic_cast<DockableHeader*>(torn);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(PageNames(fresh), std::vector<std::string>{"Layers"});
    EXPECT_EQ(fresh->Width, 200);
    EXPECT_EQ(fresh->Height, 360);
}

TEST_F(DockTest, FileDroppedOnATabIsConsumedEvenWhenThePageRefusesIt) {
    DockableHeader* panel = Panel({"Layers", "Pens"}, 100, 100, 200, 300);
    panel->TabRects[0] = {103, 110, 50, 18};
    panel->TabRects[1] = {153, 110, 50, 18};
    panel->TabCount = 2;
    panel->ActiveTab.Assign("Layers");
    // The point lies in the second tab, which spans 153 to 203, while the first one is active.
    Widgets::MouseX = 160;
    Widgets::MouseY = 115;
    Widgets::lPressed = true;
    EXPECT_TRUE(panel->dropfile());
    EXPECT_FALSE(Widgets::lPressed);
    // The active tab is as it was before, so a refused file does not leave the user on another
    // page.
    EXPECT_STREQ(panel->ActiveTab.GetText(), "Layers");
    // Below the tab row and so on no tab: the file is not consumed here.
    Widgets::MouseY = 300;
    EXPECT_FALSE(panel->dropfile());
}

} // namespace
