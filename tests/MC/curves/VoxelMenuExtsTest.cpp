// Voxel menu extensions in the voxel tool's main menu and in a layer's context panel: which
// extensions take part, where their items go, and the click that runs an item.
#include "MC/curves/MainMenuExtension.h"
#include "MC/curves/NewMenuItemTest.h"
#include "MC/volume/VoxelMenuCommands.h"
#include "MC/volume/VoxelMenuExtHooks.h"
#include "tests/MC/volume/LayerTreeFixture.h"

#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/TextMenu.h"
#include "ui/widgets/TextWidget.h"

#include <string>
#include <vector>

namespace {

// Menu extensions made for the test write each run to one shared log, which shows which items a
// click has run. The fixture fills the registry with four of them, AddCustomMenu builds a main
// menu or a layer's panel from it, and Collect lists the resulting lines with their widgets. Tests
// compare the labels, click the widgets through their callbacks and then read the log. The log is
// static, so SetUp has to clear it before each test.
std::vector<std::string>& Performed() {
    static std::vector<std::string> log;
    return log;
}

// An extension whose answers all come from its constructor arguments. Sub and Host are kept as
// plain pointers, so the texts passed in must outlive it; the tests pass literals.
class TestExtension : public MainMenuExtension {
public:
    TestExtension(std::string name, std::vector<std::string> lines, const char* sub, const char* host, bool rmb,
                  bool main)
        : Name(std::move(name)), Lines(std::move(lines)), Sub(sub), Host(host), Rmb(rmb), Main(main) {}
    int GetNumLines() override { return static_cast<int>(Lines.size()); }
    // Points into Lines, so the text stays valid while the extension lives and Lines is unchanged.
    const char* GetID(int l) override { return Lines[l].c_str(); }
    const char* GetHint(int) override { return "HINT"; }
    const char* GetSubmenuID() override { return Sub; }
    // A null Host falls back to the base class, whose host menu is "Voxels".
    const char* GetHostMenu() override { return Host != nullptr ? Host : MainMenuExtension::GetHostMenu(); }
    bool IsInRMBMenu() override { return Rmb; }
    bool IsInMainMenu() override { return Main; }
    void Perform(int l) override {
        Performed().push_back(Name + ":" + std::to_string(l) + (CurVObj != nullptr ? std::string(" ") + CurVObj->Name.GetText() : ""));
    }
    std::string Name;
    std::vector<std::string> Lines;
    const char* Sub;
    const char* Host;
    bool Rmb, Main;
};

// The item lines below a widget, in order, as "label" or "sub/label" for lines of a sub-menu.
void Collect(BaseWidget* w, const std::string& prefix, std::vector<std::string>& out, std::vector<BaseWidget*>& lines) {
    for (int i = 0; i < w->SubWidgets.NValues; i++) {
        BaseWidget* c = w->SubWidgets[i];
        auto* sub = dynamic_cast<TextMenu*>(c);
        if (sub != nullptr) {
            // The sub-menu hangs below the line that opens it, so w supplies the prefix:
            // "CurvTools" turns "Bend" into "CurvTools/Bend".
            auto* opener = dynamic_cast<TextWidget*>(w);
            // The lines sit in the menu's Holder when it has one, otherwise directly in the menu.
            BaseWidget* body = sub->Holder != nullptr ? static_cast<BaseWidget*>(sub->Holder) : sub;
            Collect(body, prefix + (opener != nullptr ? opener->Text.GetText() : "?") + "/", out, lines);
            // The sub-menu has been walked already; going on would collect its lines a second time
            // without the prefix.
            continue;
        }
        // A leading '$' in the widget name marks an item line; other text widgets are passed over,
        // but their children are still searched.
        if (auto* t = dynamic_cast<TextWidget*>(c); t != nullptr && t->Name.GetText()[0] == '$') {
            out.push_back(prefix + t->Text.GetText());
            // Pushed together with the label, so lines[i] is the widget behind out[i].
            lines.push_back(t);
        }
        Collect(c, prefix, out, lines);
    }
}

class VoxelMenuExts_ : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        // A static initializer runs once per program, so the device is created and started for the
        // first test and reused by the later ones.
        static const bool device = [] {
            comms::cRender::SetInstance(new comms::cRecordingDevice);
            return comms::cRender::Init(nullptr, 0);
        }();
        ASSERT_TRUE(device);
        TextManager::Init();
        InstallVoxelMenuExts();
        Performed().clear();
        // Removes what is registered at this point, so the menus show the test's own four
        // extensions and nothing else.
        VoxelMenuExts.Clear();
        // k = 0: two items straight in the menus; 1: a sub-menu "CurvTools" in both; 2: another
        // host; 3: context menus only.
        VoxelMenuExts.Add(new TestExtension("plain", {"#One", "#Two"}, nullptr, nullptr, true, true));
        VoxelMenuExts.Add(new TestExtension("curves", {"#Bend"}, "#CurvTools", nullptr, true, true));
        VoxelMenuExts.Add(new TestExtension("paint", {"#Brush"}, nullptr, "Paint", true, true));
        VoxelMenuExts.Add(new TestExtension("rmb", {"#Only"}, nullptr, nullptr, true, false));
    }
    void TearDown() override {
        VoxelMenuExts.reset_class(&VoxelMenuExts);  // the array owns the extensions
        VoxelScene::TearDown();
    }
    // Returns the labels and, on request, the matching widgets in the same order for clicking.
    std::vector<std::string> Items(BaseWidget* w, std::vector<BaseWidget*>* lines = nullptr) {
        std::vector<std::string> out;
        std::vector<BaseWidget*> found;
        Collect(w, "", out, found);
        if (lines != nullptr) *lines = found;
        return out;
    }
};

// Of the four extensions, "paint" is absent because of its host and "rmb" because it stays out of
// main menus. The include and exclude texts are matched against the sub-menu id, so "Curv" selects
// or drops "#CurvTools".
TEST_F(VoxelMenuExts_, MainMenuTakesTheHostsMainItemsFilteredBySubmenuId) {
    struct Case {
        const char* include;
        const char* exclude;
        std::vector<std::string> items;
    } cases[] = {
        {nullptr, nullptr, {"One", "Two", "CurvTools", "CurvTools/Bend"}},
        // An include text puts even sub-menu items straight into the menu.
        {"Curv", nullptr, {"Bend"}},
        {nullptr, "Curv", {"One", "Two"}},
        {"Nothing", nullptr, {}},
    };
    for (const Case& c : cases) {
        TextMenu menu;
        menu.Init();
        AddCustomMenu(&menu, "Voxels", nullptr, c.include, c.exclude, true);
        std::vector<BaseWidget*> lines;
        EXPECT_EQ(Items(menu.Holder, &lines), c.items) << (c.include ? c.include : "-") << " " << (c.exclude ? c.exclude : "-");
        // The opener of the sub-menu is clicked too but logs nothing, so the four lines of the
        // first case give three entries.
        for (BaseWidget* line : lines) line->CallCallbacks(EV_LBUTTONDOWN);
    }
    // Clicks of the first menu, then of the included one; no layer is made current.
    EXPECT_EQ(Performed(), (std::vector<std::string>{"plain:0", "plain:1", "curves:0", "curves:0", "plain:0", "plain:1"}));
}

TEST_F(VoxelMenuExts_, ContextPanelTakesTheRmbItemsAndAClickRunsThemOnTheLayer) {
    VolumeObject* a = NewVolume("A");
    VolumeObject* b = NewVolume("B");
    NewLayer(&RootVTree, a);
    VoxTreeBranch* lb = NewLayer(&RootVTree, b);
    // The current volume is A while the panel belongs to B's layer, so the " B" in the log can
    // come only from the click changing CurVObj.
    CurVObj = a;
    FrameWidget panel;
    AddCustomMenu(&panel, "Voxels", lb, nullptr, nullptr, true);
    std::vector<BaseWidget*> lines;
    // A panel's sub-menu belongs to the line that opens it, "CurvTools", as in the main menu.
    EXPECT_EQ(Items(&panel, &lines), (std::vector<std::string>{"One", "Two", "CurvTools", "CurvTools/Bend", "Only"}));
    // The sub-menu's own line runs nothing; the items run their extension with the layer made current.
    for (BaseWidget* line : lines) line->CallCallbacks(EV_LBUTTONDOWN);
    EXPECT_EQ(Performed(), (std::vector<std::string>{"plain:0 B", "plain:1 B", "curves:0 B", "rmb:0 B"}));
}

TEST_F(VoxelMenuExts_, AnItemOfARemovedLayerDoesNothing) {
    VolumeObject* a = NewVolume("A");
    VoxTreeBranch* la = NewLayer(&RootVTree, a);
    FrameWidget panel;
    AddCustomMenu(&panel, "Voxels", la, nullptr, "Curv", true);
    std::vector<BaseWidget*> lines;
    Items(&panel, &lines);
    // With no lines to click, the empty log at the end would prove nothing.
    ASSERT_FALSE(lines.empty());
    // The panel's lines are built before the layers are removed, so the clicks below come from
    // items whose layer is gone.
    RootVTree.ChildObjects.reset_class(&RootVTree.ChildObjects);
    for (BaseWidget* line : lines) line->CallCallbacks(EV_LBUTTONDOWN);
    EXPECT_TRUE(Performed().empty());
}

TEST_F(VoxelMenuExts_, NothingIsAddedWithoutExtensionsAndStaleIndicesRunNothing) {
    VoxelMenuExts.reset_class(&VoxelMenuExts);
    TextMenu menu;
    menu.Init();
    // The holder may have widgets of its own after Init, so the count is compared with this one
    // and not with zero.
    const int before = menu.Holder->SubWidgets.NValues;
    AddCustomMenu(&menu, "Voxels", nullptr, nullptr, nullptr, true);
    EXPECT_EQ(menu.Holder->SubWidgets.NValues, before) << "not even a separator";
    // With an empty registry index 0 is already past the end, and -1 lies before the start; both
    // must return without running anything.
    CallCustomVoxMenu(0, 0, nullptr);
    CallCustomVoxMenu(-1, 0, nullptr);
    EXPECT_TRUE(Performed().empty());
}

// An extension that overrides nothing appears in neither menu and has no lines, so a real one must
// opt in to a menu and supply its own count and ids.
TEST(MainMenuExtension, DefaultsOfAnExtension) {
    MainMenuExtension e;
    EXPECT_STREQ(e.GetHostMenu(), "Voxels");
    EXPECT_FALSE(e.IsInMainMenu());
    EXPECT_FALSE(e.IsInRMBMenu());
    EXPECT_EQ(e.GetNumLines(), 0);
    EXPECT_EQ(e.GetSubmenuID(), nullptr);
    EXPECT_STREQ(e.GetID(0), "???");
    EXPECT_STREQ(e.GetHint(0), "???");
}

TEST_F(VoxelMenuExts_, TheSampleItemShowsUnderItsSubmenuInBothMenusAndRunsOnTheLayer) {
    // Register returns the new number of entries, so the registry must be empty for the results 1
    // and 2 below.
    VoxelMenuExts.reset_class(&VoxelMenuExts);
    EXPECT_EQ(MainMenuExtension::Register(new NewMenuItemTest), 1);
    EXPECT_EQ(MainMenuExtension::Register(nullptr), 2) << "an empty entry counts, and shows nothing";
    EXPECT_STREQ(VoxelMenuExts[0]->GetClassName(), "NewMenuItemTest");
    EXPECT_EQ(VoxelMenuExts[0]->GetParent(), &VoxelMenuExts);
    TextMenu menu;
    menu.Init();
    AddCustomMenu(&menu, "Voxels", nullptr, nullptr, nullptr, true);
    // The shown texts, whether or not an earlier test of the program loaded the English ones.
    const std::string sub = TextManager::GetText("TestSubmenu"), item = TextManager::GetText("SubdivideSurface");
    const std::vector<std::string> shown{sub, sub + "/" + item};
    EXPECT_EQ(Items(menu.Holder), shown);
    VolumeObject* a = NewVolume("A");
    VoxTreeBranch* layer = NewLayer(&RootVTree, a);
    // Cleared so that finding A here at the end shows that the click made it current.
    CurVObj = nullptr;
    FrameWidget panel;
    AddCustomMenu(&panel, "Voxels", layer, nullptr, nullptr, true);
    std::vector<BaseWidget*> lines;
    // Under its own line in the panel too.
    EXPECT_EQ(Items(&panel, &lines), shown);
    ASSERT_EQ(lines.size(), 2u);
    // lines[0] is the line that opens the sub-menu, lines[1] the item inside it.
    lines[1]->CallCallbacks(EV_LBUTTONDOWN);
    EXPECT_EQ(CurVObj, a) << "the item runs on its layer's volume";
}

} // namespace
