/*
 * Checks how the tool registry orders, finds, activates and dispatches tools, then the icon atlas
 * choice, the box of the active scene and the nested frame counter. The registry tests install
 * tools that live on the stack, call a static function of the registry and compare addresses, logs
 * or PenSelectionState::PenOpType. The registry, the current page and the hooks are static state
 * shared by the tests, so the fixture resets them before and after each one. The preset hooks
 * write into one log, which shows both which presets were touched and in what order.
 */
#include "ToolTestSupport.h"

#include "ui/widgets/WidgetHooks.h"

#include <algorithm>

#include <cstring>

using ttest::LogTool;
using ttest::ToolTest;

namespace {

// Reads the registry by index without sorting, so a comparison checks both the stored order and
// the names.
std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int i = 0; i < BasicTool::Tools.NValues; i++) names.push_back(BasicTool::Tools[i]->ToolName.GetText());
    return names;
}

// Stands at file scope because the preset hooks are lambdas without captures and can reach only
// static storage. It outlives a test, so SetUp has to empty it.
std::vector<std::string> PresetLog;

} // namespace

class RegistryTest : public ToolTest {
protected:
    void SetUp() override {
        // Must run first: the base SetUp sets both preset hooks to null and would wipe the ones
        // installed below.
        ToolTest::SetUp();
        PresetLog.clear();
        ToolRegistryHooks::StoreToolPreset = [](const char* n) { PresetLog.push_back(std::string("store ") + n); };
        ToolRegistryHooks::ActivateToolPreset = [](const char* n) {
            PresetLog.push_back(std::string("apply ") + n);
        };
    }
};

TEST_F(RegistryTest, SortsByPriorityAndKeepsInstallationOrderForTies) {
    // The three tools of priority 10 are installed between and after the others, so both the
    // sorting and the order among equals show in the result.
    LogTool late(50), a(10), b(10), first(0), c(10);
    BasicTool::InstallTool(&late, "late");
    BasicTool::InstallTool(&a, "a");
    BasicTool::InstallTool(&b, "b");
    BasicTool::InstallTool(&first, "first");
    BasicTool::InstallTool(&c, "c");
    EXPECT_EQ(Names(), (std::vector<std::string>{"first", "a", "b", "c", "late"}));
}

TEST_F(RegistryTest, InstallingTheSameObjectAgainChangesNothing) {
    LogTool a(1), b(2);
    BasicTool::InstallTool(&a, "a");
    BasicTool::InstallTool(&b, "b");
    // The second call is ignored as a whole: the tool is not listed twice, keeps its place and
    // keeps its first name.
    BasicTool::InstallTool(&a, "renamed");
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(RegistryTest, IdleToolIsActiveUntilAToolActivatesAndEmptyNameChangesNothing) {
    LogTool a(1);
    BasicTool::InstallTool(&a, "a");
    // With nothing activated ActiveTool still gives an object, one with an empty name, so a caller
    // can use the result without a null test. SomeToolIsActive is what tells the two situations
    // apart.
    BasicTool* idle = BasicTool::ActiveTool();
    ASSERT_NE(idle, nullptr);
    EXPECT_STREQ(idle->ToolName.GetText(), "");
    EXPECT_FALSE(BasicTool::SomeToolIsActive());
    // An empty name is a request to do nothing, unlike a null name, which switches the tools off.
    BasicTool::ActivateTool("");
    EXPECT_EQ(BasicTool::ActiveTool(), idle);
    EXPECT_TRUE(PresetLog.empty());
    BasicTool::ActivateTool("a");
    EXPECT_EQ(BasicTool::ActiveTool(), &a);
    EXPECT_TRUE(BasicTool::SomeToolIsActive());
}

TEST_F(RegistryTest, ActivatingTheActiveToolKeepsItAndStoresNoPreset) {
    LogTool a(1), b(2);
    BasicTool::InstallTool(&a, "a");
    BasicTool::InstallTool(&b, "b");
    BasicTool::ActivateTool("a");
    // Both logs are emptied after the first activation, so whatever they hold later comes from the
    // repeated call or from the switch to b.
    PresetLog.clear();
    a.Log.clear();
    BasicTool::ActivateTool("a");
    EXPECT_TRUE(a.Log.empty());
    EXPECT_TRUE(PresetLog.empty());
    BasicTool::ActivateTool("b");
    EXPECT_EQ(a.Log, (std::vector<std::string>{"DeActivate"}));
    // The old tool's preset is stored before the new one's is applied; the other order could save
    // b's settings under a's name.
    EXPECT_EQ(PresetLog, (std::vector<std::string>{"store a", "apply b"}));
    EXPECT_EQ(BasicTool::ActiveTool(), &b);
}

TEST_F(RegistryTest, NullOrUnknownNameDeactivatesEveryToolAndRemovesToolWindows) {
    static int destroyed;
    // A static keeps its value when the test is repeated in one process, so it is set here and not
    // only at its declaration.
    destroyed = 0;
    static BaseWidget root;
    ToolRegistryHooks::Root = [] { return &root; };
    ToolRegistryHooks::DestroyToolParam = [] { destroyed++; };
    LogTool a(1), b(2);
    BasicTool::InstallTool(&a, "a");
    BasicTool::InstallTool(&b, "b");
    // Setting the flags directly goes past ActivateTool, so the preset log is still empty when the
    // null name arrives.
    a.Active = b.Active = true;  // two active tools, as after a faulty switch
    BasicTool::ActivateTool(nullptr);
    EXPECT_FALSE(a.Active);
    EXPECT_FALSE(b.Active);
    // Each active tool has its preset stored, in registry order, and none is applied because no
    // tool follows. The tool window is destroyed once for the call, not once per tool.
    EXPECT_EQ(PresetLog, (std::vector<std::string>{"store a", "store b"}));
    EXPECT_EQ(destroyed, 1);
    BasicTool::ActivateTool("a");
    BasicTool::ActivateTool("nothing");
    EXPECT_FALSE(BasicTool::SomeToolIsActive());
}

TEST_F(RegistryTest, PenOpTypeCountsOnlyToolPanelToolsBeforeTheTool) {
    LogTool p0(0), hidden(1, false), p1(2), target(3), after(4);
    ActiveBasicTool always;  // priority 100000 but placed first below to test the skip
    BasicTool::InstallTool(&p0, "p0");
    BasicTool::InstallTool(&hidden, "hidden");
    BasicTool::InstallTool(&p1, "p1");
    BasicTool::InstallTool(&target, "target");
    BasicTool::InstallTool(&after, "after");
    // Inserted straight into the list, since InstallTool would sort it by priority behind the
    // others, where it could not affect the count. For "after", five tools stand before it; always
    // and hidden do not count, which leaves 3.
    BasicTool::Tools.Insert(0, &always);
    struct Case {
        const char* name;
        int opType;
    } cases[] = {{"p0", 0}, {"p1", 1}, {"target", 2}, {"after", 3}};
    for (const Case& c : cases) {
        // A value that no case expects, so an activation that leaves the field alone fails instead
        // of passing on the previous result.
        PenSelectionState::PenOpType = -1;
        BasicTool::ActivateTool(c.name);
        EXPECT_EQ(PenSelectionState::PenOpType, c.opType) << c.name;
    }
}

TEST_F(RegistryTest, PenOpTypeIsThePlaceThatTheIconicLookupOfTheToolsPageGivesBack) {
    // A tool of another page (or category) before the target must not shift its place, or the
    // next frame's tool-panel switch would hand over to the wrong tool.
    LogTool p0(0), otherPage(1), otherCategory(2, true, 3), target(3), after(4);
    otherPage.PageIndex = 1;
    for (auto [tool, name] : {std::pair<BasicTool*, const char*>{&p0, "p0"}, {&otherPage, "otherPage"},
                              {&otherCategory, "otherCategory"}, {&target, "target"}, {&after, "after"}})
        BasicTool::InstallTool(tool, name);
    struct Case {
        const char* name;
        BasicTool* tool;
        // Before target stand p0, otherPage and otherCategory, and only p0 shares its page and
        // category, giving 1. otherPage is activated while CurrentPage is still 0 and yet gets 0,
        // so the count goes by the tool's own page.
        int opType;
    } cases[] = {{"target", &target, 1}, {"after", &after, 2}, {"p0", &p0, 0}, {"otherPage", &otherPage, 0}};
    for (const Case& c : cases) {
        BasicTool::ActivateTool(c.name);
        EXPECT_EQ(PenSelectionState::PenOpType, c.opType) << c.name;
        // GetIconicTool looks only at the current page, so the page has to follow the tool before
        // the place is looked up.
        BasicTool::CurrentPage = c.tool->PageIndex;
        EXPECT_EQ(BasicTool::GetIconicTool(0, PenSelectionState::PenOpType), c.tool) << c.name;
    }
    BasicTool::CurrentPage = 0;
}

TEST_F(RegistryTest, IconicLookupSkipsOtherPagesAndHiddenToolsWhileCategoryLookupDoesNot) {
    LogTool a(1, true, 2), hidden(2, false, 2), otherPage(3, true, 2), b(4, true, 2), other(5, true, 7);
    otherPage.PageIndex = 1;
    for (auto [tool, name] : {std::pair<BasicTool*, const char*>{&a, "a"}, {&hidden, "hidden"},
                              {&otherPage, "otherPage"}, {&b, "b"}, {&other, "other"}})
        BasicTool::InstallTool(tool, name);
    // Category 2 holds a, hidden, otherPage and b in that order. The iconic lookup on page 0 sees
    // a and b as places 0 and 1, while GetTool numbers all four, so an index from one lookup must
    // not be passed to the other.
    EXPECT_EQ(BasicTool::GetIconicTool(2, 0), &a);
    EXPECT_EQ(BasicTool::GetIconicTool(2, 1), &b);
    EXPECT_EQ(BasicTool::GetIconicTool(2, 2), nullptr);
    EXPECT_EQ(BasicTool::GetTool(2, 1), &hidden);
    EXPECT_EQ(BasicTool::GetTool(2, 2), &otherPage);
    EXPECT_EQ(BasicTool::GetTool(2, 4), nullptr);
    EXPECT_EQ(BasicTool::GetToolsAmount(2), 4);
    BasicTool::CurrentPage = 1;
    EXPECT_EQ(BasicTool::GetIconicTool(2, 0), &otherPage);
    // The lookup by name is case sensitive and accepts null, answering both misses with null.
    EXPECT_EQ(BasicTool::GetTool("b"), &b);
    EXPECT_EQ(BasicTool::GetTool("B"), nullptr);
    EXPECT_EQ(BasicTool::GetTool(nullptr), nullptr);
}

TEST_F(RegistryTest, AlwaysActiveToolsAreDispatchedInRegistryOrderUntilOneHandles) {
    struct Always : ActiveBasicTool {
        explicit Always(bool handles) : Handles(handles) {}
        bool OnLMB_Down() override {
            Calls++;
            return Handles;
        }
        bool Handles;
        int Calls = 0;
    } first(false), second(true), third(true);
    // A plain tool at the front of the registry must not stop the dispatch to the always active
    // ones behind it.
    LogTool plain(0);
    BasicTool::InstallTool(&plain, "plain");
    BasicTool::InstallTool(&first, "first");
    BasicTool::InstallTool(&second, "second");
    BasicTool::InstallTool(&third, "third");
    EXPECT_TRUE(ActiveBasicTool::StOnLMB_Down());
    EXPECT_EQ(first.Calls, 1);
    EXPECT_EQ(second.Calls, 1);
    EXPECT_EQ(third.Calls, 0);
    // Receiving events does not make such a tool active, so it neither counts as the chosen tool
    // nor takes a place in the panel.
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(first.CheckIfInToolPanel());
}

TEST_F(RegistryTest, WaitingPickAcceptorTakesTheClickBeforeAnyTool) {
    struct Always : ActiveBasicTool {
        // Counts the call and reports it as handled in one expression, as the count is above zero
        // after the first increment.
        bool OnLMB_Down() override { return ++Calls > 0; }
        int Calls = 0;
    } tool;
    BasicTool::InstallTool(&tool, "tool");
    ToolRegistryHooks::ServePickAcceptor = [] { return true; };
    Widgets::lPressed = true;
    EXPECT_TRUE(ActiveBasicTool::StOnLMB_Down());
    // The press is consumed along with the click, so code that polls the button later in the frame
    // does not act on it again.
    EXPECT_FALSE(Widgets::lPressed);
    EXPECT_EQ(tool.Calls, 0);
}

TEST_F(RegistryTest, BaseIconAtlasFollowsTheFontColourTheme) {
    // ResetTools does not touch the font colour, so the test has to put it back itself.
    const unsigned saved = WidgetOptionsHooks::FontColor;
    struct Case {
        unsigned colour;
        const char* atlas;
    } cases[] = {{0xFFFFFF00, "textures\\dark\\baseicons.tga"},
                 {0xFFFFFF80, "textures\\dark\\baseicons.tga"},
                 {0x00000081, "textures\\light\\baseicons.tga"},
                 {0x000000FF, "textures\\light\\baseicons.tga"}};
    for (const Case& c : cases) {
        WidgetOptionsHooks::FontColor = c.colour;
        EXPECT_STREQ(GetBaseIconsName(), c.atlas) << std::hex << c.colour;
        EXPECT_STREQ(IconInfo().FileName, c.atlas);
        EXPECT_EQ(IconInfo().Index, 0);
    }
    WidgetOptionsHooks::FontColor = saved;
}

TEST_F(RegistryTest, ActiveBoxIsPlusMinusHundredForAnEmptySceneElseTheMeshBox) {
    LogTool tool;
    ToolBox box = tool.GetActiveAABB();
    EXPECT_EQ(box.Min.x, -100);
    EXPECT_EQ(box.Max.z, 100);
    // Without this hook the box falls back to -100 to 100; once it returns true, its corners are
    // taken as they are.
    ToolRegistryHooks::SceneMeshBox = [](comms::cVec3& min, comms::cVec3& max) {
        min = comms::cVec3(1, 2, 3);
        max = comms::cVec3(4, 5, 6);
        return true;
    };
    box = tool.GetActiveAABB();
    EXPECT_EQ(box.Min.y, 2);
    EXPECT_EQ(box.Max.x, 4);
}

TEST_F(RegistryTest, OnetimeCountsTheNestedFramesDown) {
    // Each call with a count above zero uses up one and answers false: 2 becomes 1, then 0, and
    // the third call answers true and leaves 0.
    nccl = 2;
    EXPECT_FALSE(onetime());
    EXPECT_FALSE(onetime());
    EXPECT_TRUE(onetime());
    EXPECT_EQ(nccl, 0);
}
