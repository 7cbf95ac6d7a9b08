// The Windows menu: its sections and lines in order, the tools' lines around each section, the
// default hotkeys (the first proposal of a key wins, an assigned name keeps its own), the seven
// pen-parameter slider windows made anew at each build, and clicks that reach their handlers.
#include "MenuFixture.h"
#include "TestToolRegistry.h"

#include "paint/brush/GeneralPen.h"
#include "ui/widgets/SimpleSlider.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using UI = PenInterface;
using F = FileCommands;
using Lines_t = std::vector<std::string>;

// A tool that adds one line per section in each hook, named after the hook, the section and
// whether it is the active tool.
class SectionTool : public BasicTool {
public:
    SectionTool(bool active, const char* tag) : m_Active(active), m_Tag(tag) {}
    bool IsActive() override { return m_Active; }
    // Puts the hook, the section and the tool into the line's id, such as "OWN_Popups_second", so
    // a list of ids shows which tool was asked, through which hook and where.
    void CreateToolSpecificWindows(TextMenu* menu, const char* section) override {
        menu->AddLine(("OWN_" + std::string(section) + "_" + m_Tag).c_str(), "");
    }
    void CreateToolSpecificPermanentWindow(TextMenu* menu, const char* section) override {
        menu->AddLine(("ALL_" + std::string(section) + "_" + m_Tag).c_str(), "");
    }

private:
    bool m_Active;
    std::string m_Tag;
};

// Kept at namespace scope so that the handler, a lambda without captures, can write to it. SetUp
// empties it for each test.
std::vector<long long> g_WindowCmds;

// Compared as a whole, so the order matters as much as the names. The last seven, from PEN_DEPTH
// on, are the lines that show the pen's slider windows.
const Lines_t kPopups = {"PICKER", "SHOW_PALETTE", "SHOW_NAVY", "SHOW_PRESETS", "SHOW_LAYERS_LIST",
                         "SHOW_LAYER_BLENDING_LIST", "SHOW_TOOLS_PALETTE", "SHOW_SUBOBJ", "SHOW_MATERIALS",
                         "ID_BUMP_HDR", "ID_COLOR_HDR", "ID_SPECULAR_HDR", "ID_PENSLIST", "ID_PENOPTLIST",
                         "ID_STRIPSLIST", "ID_MASKSLIST", "ID_MTLSLIST", "ID_PENOPS", "QuickPanel", "SYMMETRY",
                         "PEN_DEPTH", "PEN_RADIUS", "PEN_ROTSN", "SMOOTH_DEG", "PEN_MASK", "PEN_SPEC",
                         "PEN_SPEC_OPC"};
const Lines_t kSliders = {"DEC_OPACITY",      "INC_OPACITY",      "DEC_ANGLE",       "INC_ANGLE",
                          "DEC_RADIUS",       "INC_RADIUS",       "DEC_DEGREE",      "INC_DEGREE",
                          "DEC_SM_DEGREE",    "INC_SM_DEGREE",    "DEC_SPEC_OPACITY", "INC_SPEC_OPACITY",
                          "DEC_SPEC_DEGREE",  "INC_SPEC_DEGREE",  "SWAP_COLORS"};
// A line's position here is also the number its click passes to the window command, from 0 for the
// first to 5 for the last.
const Lines_t kLayouts = {"ResetThisPageToDefault", "ResetAllPagesToDefault", "StoreThisPageLayout",
                          "RestoreThisPageLayout",  "StoreAllPagesLayout",    "RestoreAllPagesLayout"};

class WindowMenu : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        UI::Root = new BaseWidget;
        g_WindowCmds.clear();
    }
    void TearDown() override {
        // The registry is restored first, while the tools it was given still exist, and only when
        // a test replaced them.
        if (used) registry.Restore();
        F::WindowCmd = nullptr;
        delete UI::Root;
        UI::Root = nullptr;
        MenuFixture::TearDown();
    }
    // The active tool is deliberately the second one, so a menu that took the first tool instead
    // of the active one would fail.
    void UseTools() {
        tools[0] = std::make_unique<SectionTool>(false, "first");
        tools[1] = std::make_unique<SectionTool>(true, "second");
        registry.Use(tools);
        used = true;
    }
    // Takes the last title, so a second build within one test yields the newest menu. Returns null
    // when no title was made.
    TextMenu* Build() {
        UI::instance()->CreateWindowMenu();
        const std::vector<TextWidget*> titles = TitleWidgets();
        return titles.empty() ? nullptr : SubmenuOf(titles.back());
    }
    // The line has to exist in the given menu; its submenu is looked up from the widget LineOf
    // finds.
    TextMenu* Sub(TextMenu* menu, const char* id) { return SubmenuOf(LineOf(menu, id)); }

    std::unique_ptr<SectionTool> tools[2];
    TestToolRegistry registry;
    bool used = false;
};

TEST_F(WindowMenu, SectionsHoldTheirLinesInOrder) {
    TextMenu* menu = Build();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Titles(), Lines_t{"Windows"});
    EXPECT_STREQ(menu->Holder->Name.GetText(), "Windows");
    // The top level holds the two submenu lines, followed directly by the layout lines.
    Lines_t top = {"Popups", "Sliders"};
    top.insert(top.end(), kLayouts.begin(), kLayouts.end());
    EXPECT_EQ(Lines(menu), top);
    EXPECT_EQ(Lines(Sub(menu, "Popups")), kPopups);
    EXPECT_EQ(Lines(Sub(menu, "Sliders")), kSliders);
}

TEST_F(WindowMenu, HintsFollowTheTables) {
    TextMenu* menu = Build();
    TextMenu* popups = Sub(menu, "Popups");
    // The hints follow no single pattern, so they are spelled out: some ids gain a suffix,
    // SYMMETRY uses a differently named hint, some lines repeat their id and some have none. The
    // comparison is exact, including the small "a" in "RestoreallPagesLayout_HINT".
    struct Case {
        TextMenu* menu;
        const char* id;
        const char* hint;
    };
    for (const Case& c : {Case{menu, "Popups", ""}, Case{popups, "PICKER", "PICKER_HINT"},
                          Case{popups, "ID_PENSLIST", ""}, Case{popups, "SYMMETRY", "PEN_SYMMETRY_HINT"},
                          Case{popups, "PEN_RADIUS", "PEN_RADIUS_HINT"}, Case{popups, "PEN_SPEC_OPC", "PEN_SPEC_OPC"},
                          Case{Sub(menu, "Sliders"), "INC_RADIUS", "INC_RADIUS"},
                          Case{menu, "StoreThisPageLayout", "StoreThisPageLayout_HINT"},
                          Case{menu, "RestoreAllPagesLayout", "RestoreallPagesLayout_HINT"}}) {
        SCOPED_TRACE(c.id);
        TextWidget* line = LineOf(c.menu, c.id);
        ASSERT_NE(line, nullptr);
        EXPECT_STREQ(line->Hint.GetText(), c.hint);
    }
}

TEST_F(WindowMenu, TheActiveToolsLinesComeFirstAndEveryToolsLast) {
    UseTools();
    TextMenu* menu = Build();
    Lines_t popups = {"OWN_Popups_second"};
    popups.insert(popups.end(), kPopups.begin(), kPopups.end());
    // The permanent hook is asked of both tools, active or not, and their lines keep the
    // registry's order.
    popups.insert(popups.end(), {"ALL_Popups_first", "ALL_Popups_second"});
    EXPECT_EQ(Lines(Sub(menu, "Popups")), popups);
    Lines_t sliders = {"OWN_Sliders_second"};
    sliders.insert(sliders.end(), kSliders.begin(), kSliders.end());
    sliders.insert(sliders.end(), {"ALL_Sliders_first", "ALL_Sliders_second"});
    EXPECT_EQ(Lines(Sub(menu, "Sliders")), sliders);
    // At the top level the active tool's line comes after the two submenus and before the layout
    // lines, while inside a submenu it comes first.
    Lines_t top = {"Popups", "Sliders", "OWN_Windows_second"};
    top.insert(top.end(), kLayouts.begin(), kLayouts.end());
    top.insert(top.end(), {"ALL_Windows_first", "ALL_Windows_second"});
    EXPECT_EQ(Lines(menu), top);
}

TEST_F(WindowMenu, DefaultHotkeysGoToTheFirstLineThatProposesThem) {
    Build();
    for (const CommandKey& k : {CommandKey{"PICKER", 'B', false, false, false},
                                CommandKey{"SHOW_LAYERS_LIST", 'L', false, false, false},
                                CommandKey{"SHOW_TOOLS_PALETTE", 32, false, false, false},
                                CommandKey{"ID_BUMP_HDR", 'D', false, false, false},
                                CommandKey{"ID_COLOR_HDR", 'C', false, false, false},
                                CommandKey{"ID_SPECULAR_HDR", 'R', false, false, false},
                                CommandKey{"ID_PENSLIST", 'T', false, false, false},
                                CommandKey{"ID_MTLSLIST", 'M', false, false, false},
                                CommandKey{"ID_PENOPS", 'E', false, false, false},
                                CommandKey{"SYMMETRY", 'S', false, false, false}})
        ExpectKey(k);
    // QuickPanel stands after ID_PENSLIST in the menu, so T is already taken when its turn comes.
    // It then gets no hotkey at all, not a substitute.
    EXPECT_EQ(AppOpt.GetHotKey("QuickPanel"), nullptr) << "T went to the pens list first";
    for (const char* none : {"SHOW_PALETTE", "PEN_RADIUS", "INC_RADIUS", "SWAP_COLORS", "StoreThisPageLayout"})
        EXPECT_EQ(AppOpt.GetHotKey(none), nullptr) << none;
}

TEST_F(WindowMenu, ANameWithAHotkeyKeepsIt) {
    // Both keys are assigned before the build, because the build is what hands out the defaults.
    // PICKER would otherwise get B, and QuickPanel would get none.
    AppOpt.AddHotKey("QuickPanel", 'Q', false, false, false, false, true);
    AppOpt.AddHotKey("PICKER", 'P', false, true, false, false, true);
    Build();
    ExpectKey({"QuickPanel", 'Q', false, false, false});
    ExpectKey({"PICKER", 'P', false, true, false});
}

TEST_F(WindowMenu, EachBuildMakesTheSevenSliderWindowsAnew) {
    struct Slider {
        const char* line;
        // Holds the address of the global pointer, not its value, because each build stores a new
        // window there and the table is read after both builds.
        BaseWidget** kept;
        float* value;
        float max, scale;
    };
    // A value other than 1 tells the radius slider's scale apart from the plain ones. It must be
    // set before the build, where the slider takes it over.
    GeneralPen::MeasureScale = 2.5f;
    const Slider sliders[] = {{"PEN_DEPTH", &UI::DepthSlider, &GeneralPen::DeepDegree, 1, 1},
                              {"PEN_RADIUS", &UI::RadiusSlider, &GeneralPen::PenRadius, 50, 2.5f},
                              {"PEN_ROTSN", &UI::AngleSlider, &GeneralPen::PenRotation, 6.2831855f, 57.295776f},
                              {"SMOOTH_DEG", &UI::SmoothSlider, &GeneralPen::SmoothDegree, 1, 1},
                              {"PEN_MASK", &UI::OpacitySlider, &GeneralPen::ColorOpacity, 2, 1},
                              {"PEN_SPEC", &UI::SpecularSlider, &GeneralPen::SpecularDegree, 1, 1},
                              {"PEN_SPEC_OPC", &UI::SpecOpcSlider, &GeneralPen::SpecularOpacity, 1, 1}};
    Build();
    std::vector<BaseWidget*> first;
    // Remembers the first build's windows, so that the second build can be seen to destroy them
    // and not reuse them.
    for (const Slider& s : sliders) first.push_back(*s.kept);
    TextMenu* menu = Build();
    // Reset before the checks, which still expect 2.5 on the radius slider: the slider keeps the
    // scale from its build.
    GeneralPen::MeasureScale = 1;
    for (size_t i = 0; i < std::size(sliders); ++i) {
        const Slider& s = sliders[i];
        SCOPED_TRACE(s.line);
        BaseWidget* window = *s.kept;
        ASSERT_NE(window, nullptr);
        EXPECT_NE(window, first[i]) << "the global points at the newest window";
        // The old window is marked dead but can still be read, as the test runs no deletion pass
        // between the two builds.
        EXPECT_TRUE(first[i]->Dead);
        EXPECT_FALSE(window->Dead);
        ASSERT_EQ(window->SubWidgets.NValues, 1);
        auto* slider = dynamic_cast<SimpleSlider*>(window->SubWidgets[0]);
        ASSERT_NE(slider, nullptr);
        // The slider must point at the pen's own variable, since that is the value it edits.
        EXPECT_EQ(slider->FloatTarget, s.value);
        EXPECT_FLOAT_EQ(slider->Max, s.max);
        EXPECT_FLOAT_EQ(slider->Scale, s.scale);
        EXPECT_FALSE(window->Visible);
        Click(LineOf(Sub(menu, "Popups"), s.line));
        EXPECT_TRUE(window->Visible) << "its line shows the window";
    }
    // A destroyed window's global is cleared.
    UI::DepthSlider->Destroy();
    EXPECT_EQ(UI::DepthSlider, nullptr);
}

TEST_F(WindowMenu, LayoutLinesPassTheirNumbersAndSwapColoursSwaps) {
    F::WindowCmd = [](long long n) {
        g_WindowCmds.push_back(n);
        return true;
    };
    TextMenu* menu = Build();
    // Clicking in list order is what makes the recorded numbers run from 0 to 5.
    for (const std::string& id : kLayouts) EXPECT_TRUE(Click(LineOf(menu, id))) << id;
    EXPECT_EQ(g_WindowCmds, (std::vector<long long>{0, 1, 2, 3, 4, 5}));

    // The pen colours are global, so they are saved here and put back at the end for the tests
    // that follow.
    const comms::cVec4 a = GeneralPen::Color, b = GeneralPen::Color2;
    GeneralPen::Color = comms::cVec4(1, 0, 0, 1);
    GeneralPen::Color2 = comms::cVec4(0, 0, 1, 1);
    Click(LineOf(Sub(menu, "Sliders"), "SWAP_COLORS"));
    // Red and blue share no channel, so one component each is enough: blue in the first colour and
    // red in the second were both 0 before the swap.
    EXPECT_FLOAT_EQ(GeneralPen::Color.z, 1);
    EXPECT_FLOAT_EQ(GeneralPen::Color2.x, 1);
    GeneralPen::Color = a;
    GeneralPen::Color2 = b;
}

} // namespace
