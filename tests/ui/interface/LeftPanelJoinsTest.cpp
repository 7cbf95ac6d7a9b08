// Where the construction meets the left panel and the welcome window: the page header fills the
// left panel of the page and the widget layer follows its width; an empty scene opens the welcome
// window centred, shown by its watcher until the thumbnails close, each thumbnail choosing its
// kind of work; the marker file that turns Ptex off.
#include "InterfaceFixture.h"
#include "TestToolRegistry.h"

#include "framework/render/cFreeViewer.h"
#include "ui/interface/InterfaceCall.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/WidgetHooks.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using UI = PenInterface;

// A stand-alone tool with just a name, a page and a hint, enough for the page header to make an
// icon from it. Its activation only flips a flag, so no real tool state is touched.
class IconTool : public BasicTool {
public:
    IconTool(const char* name, int page) {
        ToolName.Assign(name);
        PageIndex = page;
        Hint = std::string(name) + "_HINT";
    }
    // The pointer refers to the Hint member, so it holds only as long as the tool lives and Hint
    // is unchanged.
    const char* GetHint() override { return Hint.c_str(); }
    const char* GetPageID() override { return PageIndex == 0 ? "Voxels" : "Paint"; }
    bool IsActive() override { return Active; }
    void Activate() override { Active = true; }
    void DeActivate() override { Active = false; }

    std::string Hint;
    bool Active = false;
};

// Callbacks of `widget` for `event` that call `target`.
std::vector<WBaseCallback*> CallbacksTo(BaseWidget* widget, unsigned event, WBaseCallback* target) {
    // Takes ownership of the callback passed in, which serves only as a pattern to compare with
    // and is freed on return. Callers can therefore pass a fresh UiCall result directly.
    std::unique_ptr<WBaseCallback> owned(target);
    std::vector<WBaseCallback*> found;
    for (int i = 0; i < widget->Callbacks.NValues; ++i) {
        WBaseCallback* c = widget->Callbacks[i];
        // SameTarget disregards the arguments: a pattern made with 0 also matches a callback
        // carrying 200, and the caller reads the real argument from the result.
        if (c->EventID == event && c->SameTarget(*owned)) found.push_back(c);
    }
    return found;
}

// The live descendants of `widget` whose name begins with "$".
void HotkeyTargets(BaseWidget* widget, std::vector<std::string>& names) {
    for (int i = 0; i < widget->SubWidgets.NValues; ++i) {
        BaseWidget* w = widget->SubWidgets[i];
        // A dead widget is skipped with everything below it, so leftovers of an earlier build do
        // not count.
        if (w->Dead) continue;
        const std::string name = w->Name.GetText();
        // The name is added without its "$" and before the widget's children are visited, so the
        // result follows the order of the tree. Names are appended, so callers reusing a vector
        // must clear it.
        if (!name.empty() && name[0] == '$') names.push_back(name.substr(1));
        HotkeyTargets(w, names);
    }
}

// Puts four known tools in place of the registered ones, so that the icon count and thus the panel
// width can be foretold.
class LeftPanelJoins : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        registry.Use(tools);
        // The expected width of 38 belongs to the panel that is not narrow.
        AppOptions::NarrowLeftPanel = false;
    }
    void TearDown() override {
        // The registry is restored while the tools still exist, since they are members and die
        // with the fixture.
        registry.Restore();
        InterfaceFixture::TearDown();
    }
    // The empty dock the page header sits on, below the top bar.
    void MakeEmptyDock() {
        auto* dock = new DockSpace;
        dock->ScreenX = 0;
        dock->ScreenY = 48;
        dock->Width = 1208;
        dock->Height = 900;
        Widgets::AddActiveWidget(dock);
        DockSpace::EmptyDock = dock;
    }
    // The frame of the left panel: the child of the page strip at (0, 16).
    BaseWidget* ToolsFrame() {
        BaseWidget* strip = UI::WholeScreen->Find("PAGES", false);
        if (strip == nullptr) return nullptr;
        for (int i = 0; i < strip->SubWidgets.NValues; ++i) {
            BaseWidget* w = strip->SubWidgets[i];
            // The frame is recognised by its position in the strip. Building the header again can
            // replace it, so callers fetch it anew after each build.
            if (w->X == 0 && w->Y == 16) return w;
        }
        return nullptr;
    }

    // Three tools on page 0 and one on page 1 cover both cases: a page with icons and a page whose
    // single tool gets none.
    std::unique_ptr<IconTool> tools[4] = {std::make_unique<IconTool>("Sculpt", 0), std::make_unique<IconTool>("Smooth", 0),
                                          std::make_unique<IconTool>("Carve", 0), std::make_unique<IconTool>("Paint", 1)};
    TestToolRegistry registry;
};

TEST_F(LeftPanelJoins, ThePageHeaderFillsTheLeftPanelOfThePage) {
    MakeEmptyDock();
    Build();
    UI::instance()->CreateEmptyDockHeader();
    BaseWidget* frame = ToolsFrame();
    ASSERT_NE(frame, nullptr);
    // Three icons in one column of 32 with a margin of 3 on each side.
    EXPECT_EQ(UI::LeftToolsetWidth, 38);
    // The widget layer keeps its own copy of the width, and the two have to change together, also
    // when the width drops to 0.
    EXPECT_EQ(WidgetInterfaceHooks::LeftToolsetWidth, 38);
    EXPECT_EQ(frame->Width, 38);
    std::vector<std::string> targets;
    HotkeyTargets(frame, targets);
    EXPECT_EQ(targets, (std::vector<std::string>{"Sculpt_HINT", "Smooth_HINT", "Carve_HINT"}));

    // The page with a single tool shows no icon and leaves the panel without width.
    BasicTool::CurrentPage = 1;
    UI::instance()->CreateEmptyDockHeader();
    EXPECT_EQ(UI::LeftToolsetWidth, 0);
    EXPECT_EQ(WidgetInterfaceHooks::LeftToolsetWidth, 0);
    frame = ToolsFrame();
    ASSERT_NE(frame, nullptr);
    targets.clear();
    HotkeyTargets(frame, targets);
    EXPECT_TRUE(targets.empty());
}

TEST_F(LeftPanelJoins, TheToolPanelStartsRightOfTheLaidOutLeftPanel) {
    MakeEmptyDock();
    Build();
    EXPECT_EQ(UI::LeftToolsetWidth, 38);
    // ToolPanel's X is relative to Root, so the two are added to get a screen position, which must
    // equal the width of the left panel. Build alone has to lay out the left panel before it
    // places the tool panel.
    EXPECT_EQ(UI::Root->X + UI::ToolPanel->X, 38);
}

// Gives the construction a viewer whose viewport the tests can set, and puts the thumbnail globals
// back to a known state around each test.
class WelcomeWindowOpening : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        comms::cRender::s_Viewer = &viewer;
        AppOptions::ShowThumbs = true;
        TmbErased = false;
    }
    void TearDown() override {
        for (DynArray<int, 15>& group : Thumbs) group.Clear();
        // The viewer is a member of the fixture, so the global pointer must be cleared before it
        // is destroyed.
        comms::cRender::s_Viewer = nullptr;
        AppOptions::ShowThumbs = true;
        TmbErased = false;
        InterfaceFixture::TearDown();
    }
    void Viewport(int w, int h) { viewer.Viewport = comms::cRect(0, 0, float(w), float(h)); }
    // Creates count files named t0.dds, t1.dds and so on in one kind's folder. Their content is no
    // image, because only the number of files matters here. Call it before Build, which is when
    // the folders are read.
    void PutThumbs(const char* kind, int count) {
        const std::filesystem::path folder = std::filesystem::path(root.Path()) / "user" / "Textures" / kind;
        std::filesystem::create_directories(folder);
        for (int k = 0; k < count; ++k) std::ofstream(folder / ("t" + std::to_string(k) + ".dds")) << "not an image";
    }
    BaseWidget* Window() { return UI::Root->Find("!SELECT_TOOL", false); }
    // Finds the watcher by what it calls on draw, since there is no name to look for. Returns null
    // when the window was not opened.
    BaseWidget* Watcher() {
        for (int i = 0; i < UI::Root->SubWidgets.NValues; ++i) {
            BaseWidget* w = UI::Root->SubWidgets[i];
            if (!w->Dead && !CallbacksTo(w, EV_DRAW, UiCall(&UI::SetVisibleTmsFont, 0)).empty()) return w;
        }
        return nullptr;
    }

    comms::cFreeViewer viewer;
};

TEST_F(WelcomeWindowOpening, OpensOnAnEmptySceneWhenEnabledAndTheViewIsLargeEnough) {
    // 850 by 500 is the smallest view that opens the window; 849 and 499 each miss one limit by a
    // pixel, and the last case is large enough but switched off.
    struct Case {
        int w, h;
        bool enabled, opens;
    } cases[] = {{1280, 1024, true, true}, {850, 500, true, true}, {849, 800, true, false},
                 {1000, 499, true, false}, {1280, 1024, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (c.enabled ? "" : " disabled"));
        Viewport(c.w, c.h);
        StoreOptions([&] { AppOptions::ShowThumbs = c.enabled; });
        Build();
        EXPECT_EQ(Window() != nullptr, c.opens);
        EXPECT_EQ(Watcher() != nullptr, c.opens);
        EXPECT_EQ(CountNamed(UI::Root, "!SELECT_TOOL"), c.opens ? 1 : 0) << "a rebuild replaces the window";
    }
}

TEST_F(WelcomeWindowOpening, TheWatcherShowsTheCentredWindowUntilTheThumbnailsClose) {
    Viewport(1280, 1024);
    Build();
    BaseWidget* window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Width, 777);
    // (1280 - 777) / 2 is 251.5, cut to 251. The window's X is relative to Root, hence the sum.
    EXPECT_EQ(UI::Root->X + window->X, 251);
    EXPECT_FALSE(window->Visible) << "hidden until the watcher's first draw";
    BaseWidget* watcher = Watcher();
    ASSERT_NE(watcher, nullptr);
    watcher->CallCallbacks(EV_DRAW);
    EXPECT_TRUE(window->Visible);
    UI::instance()->CloseThumbnails();
    // The watcher has to draw once more before the window is checked, as its draw is what updates
    // the visibility.
    watcher->CallCallbacks(EV_DRAW);
    EXPECT_FALSE(window->Visible);
}

TEST_F(WelcomeWindowOpening, EachThumbnailChoosesItsKindOfWork) {
    Viewport(1280, 1024);
    // The three counts differ, so groups that were swapped or merged could not yield the expected
    // lists.
    PutThumbs("VoxThumbs", 3);
    PutThumbs("DPThumbs", 2);
    PutThumbs("PThumbs", 1);
    Build();
    BaseWidget* window = Window();
    ASSERT_NE(window, nullptr);
    std::vector<std::vector<unsigned long long>> codes;
    for (int i = 0; i < window->SubWidgets.NValues; ++i) {
        BaseWidget* frame = window->SubWidgets[i];
        // The width of 768 singles out the frames that hold thumbnails from the window's other
        // children.
        if (frame->Width != 768) continue;
        // Each frame gets its own list even if it holds no thumbnail, so an empty group would show
        // up in the comparison.
        codes.emplace_back();
        for (int k = 0; k < frame->SubWidgets.NValues; ++k) {
            auto* thumb = dynamic_cast<DrawTexRect*>(frame->SubWidgets[k]);
            if (thumb == nullptr) continue;
            const std::vector<WBaseCallback*> press =
                CallbacksTo(thumb, EV_LBUTTONDOWN, UiCall(&UI::SelectThumbnail, 0));
            // Also guards press[0] below; a second callback would choose twice on one press.
            ASSERT_EQ(press.size(), 1u);
            codes.back().push_back(press[0]->Arguments[0]);
        }
    }
    // The code is a base for the kind plus the thumbnail's index: 200 for VoxThumbs, 100 for
    // DPThumbs and 0 for PThumbs, so the third VoxThumbs entry is 202.
    const std::vector<std::vector<unsigned long long>> expected = {{200, 201, 202}, {100, 101}, {0}};
    EXPECT_EQ(codes, expected);
}

class PtexMarker : public InterfaceFixture {};

TEST_F(PtexMarker, TurnsPtexOffOnlyWhenItExists) {
    // Building only ever turns the flag off here, never on, so the test sets it first and restores
    // it at the end for the tests that follow.
    UI::AllowPtex = true;
    Build();
    EXPECT_TRUE(UI::AllowPtex) << "no marker";
    // An ofstream does not create missing folders, so without this the marker would silently not
    // be written.
    std::filesystem::create_directories(std::filesystem::path(root.Path()) / "user" / "ToolsPresets");
    // The file is left empty, as its existence alone counts.
    std::ofstream(std::filesystem::path(root.Path()) / "user" / "ToolsPresets" / "noptex.txt") << "";
    Build();
    EXPECT_FALSE(UI::AllowPtex);
    UI::AllowPtex = true;
}

} // namespace
