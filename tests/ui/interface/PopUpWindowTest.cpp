// The window factory: replacement by name, the dock groups, floating and docked windows, the
// class editor window and the page strip over the empty dock.
#include "InterfaceFixture.h"
#include "TestToolRegistry.h"

#include "ui/interface/DockGroups.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/DockableHeader.h"

#include <memory>
#include <vector>

namespace {

using UI = PenInterface;

// Fixture for the window factory. The tests create windows through one helper with a fixed
// rectangle, so the positions and sizes they expect can be worked out from those numbers.
class PopUpWindows : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        RightEdgeRoot();
    }
    // The rectangle is x, y, width and height. A negative x counts from the right edge of the
    // root. Only the name and the two flags vary between tests, since those decide whether a
    // window floats or docks.
    static BaseWidget* Window(const char* name, bool collapsible, bool dockable) {
        return UI::instance()->CreatePopUpWindow(name, name, Rct{-200, 48, 200, 120}, true, 40, 3000, 50, 3000, false,
                                                 collapsible, dockable);
    }
};

TEST(DockGroups, NamesChooseTheirDock) {
    struct Case {
        const char* name;
        const char* dock;
    };
    // Names are matched whole and by case: "layers" and "Pens" fall back to the given dock. A name
    // that contains TOOL_PARAM anywhere is its own dock, as "MyTOOL_PARAMx" shows.
    const Case cases[] = {
        {"Layers", "LAYINFO"},   {"Blending", "LAYINFO"}, {"Pen", "PENINFO"},           {"STRIPS", "PENINFO"},
        {"Models", "PENINFO"},   {"Mask", "MTLINFO"},     {"Materials", "MTLINFO"},     {"TOOL_PARAM2", "TOOL_PARAM2"},
        {"layers", "given"},     {"Pens", "given"},       {"MyTOOL_PARAMx", "MyTOOL_PARAMx"},
    };
    // The name is streamed into the failure message, because a loop over cases would not otherwise
    // say which one failed.
    for (const Case& c : cases) EXPECT_STREQ(DockGroupOf(c.name, "given"), c.dock) << c.name;
    EXPECT_STREQ(DockGroupOf(nullptr, "given"), "given");
}

TEST_F(PopUpWindows, SameNameTwiceLeavesOneFloatingWindow) {
    BaseWidget* first = Window("Palette", false, false);
    BaseWidget* second = Window("Palette", false, false);
    // A replaced window is marked dead and not freed at once, which is why `first` can still be
    // read here.
    EXPECT_TRUE(first->Dead);
    EXPECT_FALSE(second->Dead);
    EXPECT_EQ(CountNamed(UI::Root, "Palette"), 1);
    // The newest window is drawn first among the root's children and carries its header.
    EXPECT_EQ(UI::Root->SubWidgets[0], second);
    EXPECT_TRUE(second->Pinned);
    // The root's right edge is at 1208, so an x of -200 puts the window at 1008, and with its
    // width of 200 it ends exactly at the edge.
    EXPECT_EQ(second->ScreenX, 1208 - 200);
}

TEST_F(PopUpWindows, LayersAndBlendingShareOneDockableHeader) {
    BaseWidget* layers = Window("Layers", false, true);
    // Both names belong to the dock LAYINFO, so the second window joins the header made for the
    // first and gets no header of its own.
    BaseWidget* blending = Window("Blending", false, true);
    ASSERT_NE(layers->GetParentWidget(), nullptr);
    EXPECT_EQ(layers->GetParentWidget(), blending->GetParentWidget());
    EXPECT_NE(dynamic_cast<DockableHeader*>(layers->GetParentWidget()), nullptr);
    EXPECT_EQ(layers->X, 3);
    EXPECT_EQ(layers->Y, 31);
    // The page sits 3 pixels in and 31 down from the header's corner, and takes its height from
    // the header, less 32 pixels.
    EXPECT_EQ(layers->Height, layers->GetParentWidget()->Height - 32);
}

TEST_F(PopUpWindows, SameNameTwiceLeavesOneDockedPage) {
    BaseWidget* first = Window("Presets", false, true);
    BaseWidget* second = Window("Presets", false, true);
    BaseWidget* header = second->GetParentWidget();
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(first->Dead);
    // The count is taken inside the header and not in the root, because a docked window is a child
    // of its header.
    EXPECT_EQ(CountNamed(header, "Presets"), 1);
}

TEST_F(PopUpWindows, NewDockTakesTheWindowRectangle) {
    BaseWidget* w = Window("Presets", false, true);
    BaseWidget* header = w->GetParentWidget();
    ASSERT_NE(header, nullptr);
    // The header starts 15 pixels above the requested rectangle and is 28 taller. For y 48 and
    // height 120 it runs from 33 to 181, which is 13 pixels past the window's bottom at 168.
    EXPECT_EQ(header->Y, 48 - 15);
    EXPECT_EQ(header->Width, 200);
    EXPECT_EQ(header->Height, 120 + 28);
}

TEST_F(PopUpWindows, CollapsibleWindowFloatsEvenWhenDockable) {
    BaseWidget* w = Window("Picker", true, true);
    // With both flags set, collapsible wins: the parent is the root itself and no dock header.
    EXPECT_EQ(w->GetParentWidget(), UI::Root);
}

TEST_F(PopUpWindows, ToolParameterWindowDocksUnderItsOwnName) {
    // The second argument differs from the window's name on purpose. The header must be named
    // after TOOL_PARAM3, with _SINGLE added, and "other" must not appear in it.
    BaseWidget* w = UI::instance()->CreatePopUpWindow2("TOOL_PARAM3", "other", "caption", Rct{0, 34, 210, 400}, true,
                                                       64, 2000, 64, 2000, true, false, true);
    auto* header = dynamic_cast<DockableHeader*>(w->GetParentWidget());
    ASSERT_NE(header, nullptr);
    EXPECT_STREQ(header->Name.GetText(), "TOOL_PARAM3_SINGLE");
}

TEST_F(PopUpWindows, ClassEditorWindowHoldsThePropertyEditor) {
    BaseWidget* w = UI::instance()->CreateClassEditorWindow(&AppOpt, "OPTS", "OPTS", Rct{-134, 249, 134, 164}, true,
                                                            80, 640, 80, 2500, false, false, 0, 25);
    ASSERT_GT(w->SubWidgets.NValues, 0);
    // The property editor's holder is the last child added. The assertion above makes sure there
    // is one before the index is formed.
    BaseWidget* holder = w->SubWidgets[w->SubWidgets.NValues - 1];
    EXPECT_EQ(holder->Width, w->Width);
    // The 25 passed as the last argument is left free, together with 2 more pixels, so the holder
    // is 27 pixels shorter than the window.
    EXPECT_EQ(holder->Height, w->Height - 2 - 25);
    EXPECT_EQ(CountCallbacks(w, EV_RESIZED), 1);
}

// A tool on a named page, for the page strip.
class PageTool : public BasicTool {
public:
    // Keeps the pointer and does not copy the text, so the page name must outlive the tool. The
    // tests pass string literals, which do.
    explicit PageTool(const char* page) : m_Page(page) {}
    const char* GetPageID() override { return m_Page; }

private:
    const char* m_Page;
};

// Fixture for the page strip. It lays out a screen and an empty dock by hand and swaps in three
// tools of its own, so that the tabs CreateEmptyDockHeader makes depend on known page names and a
// known rectangle.
class PageStrip : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        UI::WholeScreen = new BaseWidget;
        UI::WholeScreen->ScreenX = UI::WholeScreen->ScreenY = 0;
        UI::WholeScreen->Width = 1280;
        UI::WholeScreen->Height = 1024;
        Widgets::AddActiveWidget(UI::WholeScreen);
        dock = new DockSpace;
        dock->ScreenX = 40;
        dock->ScreenY = 48;
        dock->Width = 1000;
        dock->Height = 900;
        Widgets::AddActiveWidget(dock);
        // CreateEmptyDockHeader takes no arguments and finds its dock through this static pointer,
        // so it must be set before the call.
        DockSpace::EmptyDock = dock;
        registry.Use(tools);
    }
    void TearDown() override {
        // The registry gets its former tools back while the fixture's tools still exist, so it is
        // not left with pointers to destroyed ones.
        registry.Restore();
        InterfaceFixture::TearDown();
    }
    // Looks for the live strip among the screen's children. Replaced strips can still be in the
    // list marked dead, so they are skipped; null means no strip was built.
    BaseWidget* Strip() const {
        for (int i = 0; i < UI::WholeScreen->SubWidgets.NValues; ++i) {
            BaseWidget* w = UI::WholeScreen->SubWidgets[i];
            if (!w->Dead && std::strcmp(w->Name.GetText(), "PAGES") == 0) return w;
        }
        return nullptr;
    }
    /// The tabs of the strip: its text frames.
    std::vector<FrameWidget*> Tabs() const {
        std::vector<FrameWidget*> tabs;
        // The strip is used without a null check, so a test must know that it exists before it
        // asks for the tabs.
        BaseWidget* strip = Strip();
        for (int i = 0; i < strip->SubWidgets.NValues; ++i) {
            auto* f = dynamic_cast<FrameWidget*>(strip->SubWidgets[i]);
            // Frames without text are other parts of the strip and are left out. The tabs are
            // returned in child order, which the tests rely on.
            if (f != nullptr && f->Text.GetText()[0] != '\0') tabs.push_back(f);
        }
        return tabs;
    }

    DockSpace* dock = nullptr;
    // Three tools on two pages, with "Paint" both first and last, show that tools of one page
    // share a tab even when they are not neighbours.
    std::unique_ptr<PageTool> tools[3] = {std::make_unique<PageTool>("Paint"), std::make_unique<PageTool>("Voxels"),
                                          std::make_unique<PageTool>("Paint")};
    TestToolRegistry registry;
};

TEST_F(PageStrip, ToolsOfOnePageMakeOneTabAndTheCurrentTabComesLast) {
    UI::instance()->CreateEmptyDockHeader();
    ASSERT_NE(Strip(), nullptr);
    EXPECT_EQ(Strip()->X, 40);
    EXPECT_EQ(Strip()->Y, 48);
    // Pages are numbered in the order they first appear: Paint gets 0, Voxels 1, and the third
    // tool gets 0 again.
    EXPECT_EQ(tools[0]->PageIndex, 0);
    EXPECT_EQ(tools[1]->PageIndex, 1);
    EXPECT_EQ(tools[2]->PageIndex, 0);
    const std::vector<FrameWidget*> tabs = Tabs();
    ASSERT_EQ(tabs.size(), 2u);
    EXPECT_STREQ(tabs[0]->Text.GetText(), "Voxels");
    EXPECT_EQ(tabs[0]->FrameStyle, -4);
    EXPECT_STREQ(tabs[1]->Text.GetText(), "Paint");
    EXPECT_EQ(tabs[1]->FrameStyle, -3);
    // The current tab comes last among the children but still has the leftmost place. It ends one
    // pixel short of the next tab.
    EXPECT_EQ(tabs[1]->X, 0);
    EXPECT_EQ(tabs[1]->Width, tabs[0]->X - 1);
}

TEST_F(PageStrip, RebuildsOnlyWhenDockOrPageChanged) {
    UI::instance()->CreateEmptyDockHeader();
    BaseWidget* first = Strip();
    UI::instance()->CreateEmptyDockHeader();
    // The same pointer means that the second call kept the strip, since neither the dock nor the
    // page had changed.
    EXPECT_EQ(Strip(), first);
    BasicTool::CurrentPage = 1;
    UI::instance()->CreateEmptyDockHeader();
    EXPECT_TRUE(first->Dead);
    ASSERT_NE(Strip(), nullptr);
    EXPECT_STREQ(Tabs().back()->Text.GetText(), "Voxels");
    BaseWidget* second = Strip();
    // Only the dock's width changes here, while the page stays at 1, so this rebuild can come only
    // from the new rectangle.
    dock->Width = 900;
    UI::instance()->CreateEmptyDockHeader();
    EXPECT_TRUE(second->Dead);
    EXPECT_EQ(CountNamed(UI::WholeScreen, "PAGES"), 1);
}

TEST_F(PageStrip, NoEmptyDockBuildsNothing) {
    DockSpace::EmptyDock = nullptr;
    UI::instance()->CreateEmptyDockHeader();
    EXPECT_EQ(Strip(), nullptr);
}

} // namespace
