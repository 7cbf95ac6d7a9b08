// The presets list: one item per preset, rebuilt only when the count changes or a preset moved;
// the item texts; moving, deleting (asked), clearing (asked) and renaming by index.
#include "InterfaceFixture.h"
#include "tests/MC/volume/ModalAnswers.h"

#include "framework/platform/cDialogScript.h"
#include "paint/brush/GeneralPen.h"
#include "ui/interface/PresetsList.h"
#include "ui/options/PenPresets.h"

#include <string>
#include <vector>

namespace {

using UI = PenInterface;

// Fixture for the presets list. The tests fill the global preset manager, let ControlPresetsList
// build its widgets in a panel, and then call the commands by index. The global h_prs remembers
// what the list was last built for and decides whether a draw rebuilds it.
class PresetsList : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        PrManager.Presets.reset_class(&PrManager.Presets);
        // After a build h_prs holds the count plus one, which is at least 1. A value of -1
        // therefore matches no list, not even an empty one, and forces the first draw to build.
        h_prs = -1;
        panel = new BaseWidget;
        panel->Width = 200;
        panel->Height = 300;
        Widgets::AddActiveWidget(panel);
    }
    void TearDown() override {
        PrManager.Presets.reset_class(&PrManager.Presets);
        ModalAnswers::Stop();
        comms::cDialogScript::ClearScript();
        // Draw leaves this pointer on the panel, and the icon test leaves it on a local widget
        // that is gone by now, so it is cleared before the base fixture cleans up.
        BaseWidget::CurrentWidget = nullptr;
        InterfaceFixture::TearDown();
    }
    static void Add(const char* name) {
        auto* p = new OnePreset;
        p->Name.Assign(name);
        PrManager.Presets.Add(p);
    }
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (int i = 0; i < PrManager.Presets.NValues; ++i) names.push_back(PrManager.Presets[i]->Name.GetText());
        return names;
    }
    void Draw() {
        // ControlPresetsList works on the current widget, so the panel has to be made current
        // before each call.
        BaseWidget::CurrentWidget = panel;
        UI::instance()->ControlPresetsList();
    }
    // The container is the panel's first child. Before the first draw there is none and the result
    // is null.
    BaseWidget* Container() { return panel->SubWidgets.NValues > 0 ? panel->SubWidgets[0] : nullptr; }
    // Counts the children not marked dead, because the items of an earlier build may stay in the
    // list until they are removed.
    static int LiveChildren(BaseWidget* w) {
        int n = 0;
        for (int i = 0; i < w->SubWidgets.NValues; ++i) n += w->SubWidgets[i] != nullptr && !w->SubWidgets[i]->Dead;
        return n;
    }
    static BaseWidget* Menu(BaseWidget* w) {
        // Goes through the children from the end, so the menu added last is found first.
        for (int i = w->SubWidgets.NValues - 1; i >= 0; --i) {
            BaseWidget* c = w->SubWidgets[i];
            if (c != nullptr && !c->Dead && std::strcmp(c->Name.GetText(), "PROPPANEL") == 0) return c;
        }
        return nullptr;
    }
    BaseWidget* panel = nullptr;
};

TEST_F(PresetsList, TheListHasOneItemPerPresetAndIsRebuiltOnlyWhenTheCountChanges) {
    for (const char* name : {"a", "b", "c"}) Add(name);
    Draw();
    BaseWidget* container = Container();
    ASSERT_NE(container, nullptr);
    EXPECT_TRUE(panel->ClipChildren);
    EXPECT_EQ(container->Width, 500);
    // Three items of 32 pixels each give 96; with the fourth preset below it becomes 128.
    EXPECT_EQ(container->Height, 96);
    ASSERT_EQ(LiveChildren(container), 3);
    for (int k = 0; k < 3; ++k) {
        BaseWidget* item = container->SubWidgets[k];
        EXPECT_EQ(item->Y, 32 * k);
        EXPECT_EQ(item->Height, 32);
        EXPECT_EQ(CountCallbacks(item, EV_LBUTTONDOWN), 1);
        ASSERT_NE(Menu(item), nullptr);
        EXPECT_EQ(LiveChildren(Menu(item)), 6) << "rename, move to top, delete and the three list lines";
    }
    ASSERT_NE(Menu(panel), nullptr);
    EXPECT_EQ(LiveChildren(Menu(panel)), 3);
    // Three presets plus one: this is the value the next draw compares with to decide whether to
    // rebuild.
    EXPECT_EQ(h_prs, 4);

    BaseWidget* first = container->SubWidgets[0];
    UI::instance()->RenamePreset(5);  // out of range: nothing
    Draw();
    EXPECT_EQ(container->SubWidgets[0], first) << "same count: not rebuilt";
    Add("d");
    Draw();
    EXPECT_EQ(Container(), container) << "the container is reused";
    EXPECT_EQ(LiveChildren(container), 4);
    EXPECT_EQ(container->Height, 128);
    // The menus are counted here because the helper stops at the first live one and would not
    // notice a second.
    int menus = 0;
    for (int i = 0; i < panel->SubWidgets.NValues; ++i)
        menus += !panel->SubWidgets[i]->Dead && std::strcmp(panel->SubWidgets[i]->Name.GetText(), "PROPPANEL") == 0;
    EXPECT_EQ(menus, 1) << "a rebuild replaces the list's context menu";
}

TEST_F(PresetsList, MovingTheLastPresetToTheTopKeepsTheOthersInOrderAndRebuilds) {
    for (const char* name : {"a", "b", "c", "d"}) Add(name);
    Draw();
    BaseWidget* item = Container()->SubWidgets[0];
    // "d" leaves index 3 for index 0, and the three presets before it each move down by one.
    UI::instance()->MovePresetItemToTop(3);
    EXPECT_EQ(Names(), (std::vector<std::string>{"d", "a", "b", "c"}));
    // A move keeps the count at four, so the stored 5 would still match and the old items would
    // stay. The value -2 matches no count and makes the next draw rebuild.
    EXPECT_EQ(h_prs, -2);
    Draw();
    EXPECT_TRUE(item->Dead) << "rebuilt after the move";
    // Index 4 is one past the last preset and -1 lies before the first. Both leave the order as it
    // was.
    UI::instance()->MovePresetItemToTop(4);
    UI::instance()->MovePresetItemToTop(-1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"d", "a", "b", "c"}));
    EXPECT_FALSE(std::filesystem::exists(root / "user/Presets.xml")) << "a move does not save";
}

TEST_F(PresetsList, DeletingAndClearingAskFirstAndSaveOnlyWhenConfirmed) {
    const auto file = root / "user/Presets.xml";
    for (const char* name : {"a", "b", "c"}) Add(name);
    if (!ModalAnswers::Start()) GTEST_SKIP() << "the question needs a display";
    ModalAnswers::Script({{ModalAnswers::kEscape}});
    UI::instance()->DeletePresetItem(1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(std::filesystem::exists(file)) << "declined: the file is untouched";
    ASSERT_EQ(ModalAnswers::Texts().size(), 1u);

    ModalAnswers::Script({{ModalAnswers::kEnter}});
    UI::instance()->DeletePresetItem(1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "c"}));
    // A separate manager reads the file, so this checks what was written to disk and not the list
    // in memory.
    PresetsManager reread;
    reread.LoadPresets("Presets.xml", true);
    EXPECT_EQ(reread.Presets.NValues, 2);

    ModalAnswers::Script({{ModalAnswers::kEnter}});
    // The question comes before the index is checked, so this call also counts among the questions
    // totalled at the end.
    UI::instance()->DeletePresetItem(7);
    EXPECT_EQ(Names().size(), 2u) << "out of range deletes nothing";

    ModalAnswers::Script({{ModalAnswers::kEscape}});
    UI::instance()->ClearAllPresets();
    EXPECT_EQ(Names().size(), 2u);
    ModalAnswers::Script({{ModalAnswers::kEnter}});
    UI::instance()->ClearAllPresets();
    EXPECT_TRUE(Names().empty());
    // The texts add up over all the scripts of the test: three deletes, one declined, one
    // confirmed and one out of range, and two clears make five.
    EXPECT_EQ(ModalAnswers::Texts().size(), 5u) << "every delete and clear asked";
    PresetsManager empty;
    empty.LoadPresets("Presets.xml", true);
    EXPECT_EQ(empty.Presets.NValues, 0) << "the cleared list is saved";
}

TEST_F(PresetsList, ARenameTakesTheEntryCutTo1031CharactersAndDoesNotSave) {
    Add("old");
    // The entry is 69 characters longer than the 1031 a rename keeps, so the cut has to show.
    const std::string longName(1100, 'n');
    comms::cDialogScript::ScriptAnswers({longName.c_str()});
    UI::instance()->RenamePreset(0);
    EXPECT_EQ(Names()[0], std::string(1031, 'n'));
    comms::cDialogScript::ScriptAnswers({""});
    UI::instance()->RenamePreset(0);
    EXPECT_EQ(Names()[0], std::string(1031, 'n')) << "cancelled: the name stays";
    EXPECT_FALSE(std::filesystem::exists(root / "user/Presets.xml"));
}

TEST_F(PresetsList, SelectingAnItemAppliesItsPreset) {
    Add("big");
    OnePreset& p = *PrManager.Presets[0];
    // The preset starts from default settings and has the radius switched on, because a stored
    // value is applied only when its flag is set.
    p.Sets = PresetsSettings();
    p.Sets.StoreRadius = true;
    p.Radius = 42;
    GeneralPen::PenRadius = 5;
    // With one preset, index 3 does not exist, so the call must leave the radius at 5.
    UI::instance()->SelectPresetItem(3);
    EXPECT_EQ(GeneralPen::PenRadius, 5);
    UI::instance()->SelectPresetItem(0);
    EXPECT_EQ(GeneralPen::PenRadius, 42);
}

TEST(PresetItemTexts, RadiusAndDepthShowWhatThePresetStores) {
    struct Case {
        bool radius, depth;
        float r, d;
        const char* line;
    };
    // The radius is cut to a whole number, so 12.7 shows as 12, while the depth is rounded, so
    // 0.99999 shows as 100%. A value that is not stored shows as a question mark, whatever number
    // the preset holds.
    const Case cases[] = {
        {true, true, 12.7f, 0.5f, "r=12 d=50%"},
        {true, true, 3, 0.99999f, "r=3 d=100%"},
        {true, true, 0, 0, "r=0 d=0%"},
        {false, true, 12, 0.25f, "r=? d=25%"},
        {true, false, 12, 0.25f, "r=12 d=?"},
        {false, false, 12, 0.25f, "r=? d=?"},
    };
    for (const Case& c : cases) {
        OnePreset p;
        p.Sets.StoreRadius = c.radius;
        p.Sets.StoreDepth = c.depth;
        p.Radius = c.r;
        p.Depth = c.d;
        EXPECT_EQ(PresetValuesLine(p), c.line);
    }
}

TEST(PresetItemTexts, ANarrowItemShowsTheNameAtTheBottomAndTheValuesAtTheTop) {
    const float text = 12;
    // At a width of 91 the texts ignore the icons' end at 132 and start 3 pixels inside the item,
    // at 103. The name goes to 232 - 12 = 220 and the values to the top at 200.
    const PresetItemTexts narrow = PlacePresetItemTexts(Rct{100, 200, 91, 32}, 132, text);
    EXPECT_EQ(narrow.NameX, 103);
    EXPECT_EQ(narrow.NameY, 232 - text);
    EXPECT_EQ(narrow.ValuesX, 103);
    EXPECT_EQ(narrow.ValuesY, 200);
    // One pixel more, 92, is enough for the wide layout: the texts start right of the icons at 164
    // + 3 = 167, with the name now on top at 201 and the values at 219.
    const PresetItemTexts wide = PlacePresetItemTexts(Rct{100, 200, 92, 32}, 164, text);
    EXPECT_EQ(wide.NameX, 167) << "3 pixels right of the last icon";
    EXPECT_EQ(wide.NameY, 201);
    EXPECT_EQ(wide.ValuesX, 167);
    EXPECT_EQ(wide.ValuesY, 232 - 1 - text) << "baseline 1 pixel above the bottom";
}

TEST_F(PresetsList, AnItemDrawsOneIconPerStoredPenShapeStripAndMaterial) {
    Add("icons");
    OnePreset& p = *PrManager.Presets[0];
    p.Sets = PresetsSettings();
    p.Sets.StorePenShape = p.Sets.StoreStrip = p.Sets.StoreMaterial = true;
    for (int t : {11, 12}) {
        auto* pen = new OneRandomPen;
        pen->Preview = t;
        p.RPens.Add(pen);
    }
    // The shape's own preview is 10, but the random pens come first: while they exist, 11 and 12
    // are drawn and 10 is not.
    p.ShapePreview = 10;
    p.StripPreview = 20;
    p.MtlTexture = 30;
    BaseWidget item;
    item.ScreenX = 10;
    item.ScreenY = 10;
    item.Width = 300;
    item.Height = 32;
    // Draws the item once and returns the textures it set, in order. Earlier calls are cleared
    // first, and ids of 0 or below are left out because they stand for no texture.
    auto textures = [&] {
        auto* device = static_cast<comms::cRecordingDevice*>(comms::cRender::GetInstance());
        device->ClearCalls();
        BaseWidget::CurrentWidget = &item;
        UI::instance()->DrawPresetItem(0);
        std::vector<int> ids;
        for (const auto* call : device->CallsNamed("SetTexture"))
            if (call->Args[1] > 0) ids.push_back(static_cast<int>(call->Args[1]));
        return ids;
    };
    EXPECT_EQ(textures(), (std::vector<int>{11, 12, 20, 30}));
    // Without the random pens the shape's own preview takes their place, and with the material
    // flag off texture 30 is dropped, although it is still set in the preset.
    p.RPens.reset_class(&p.RPens);
    p.Sets.StoreMaterial = false;
    EXPECT_EQ(textures(), (std::vector<int>{10, 20}));
    item.ScreenY = 2000;
    EXPECT_TRUE(textures().empty()) << "outside the viewport nothing is drawn";
    EXPECT_FALSE(UI::instance()->DrawPresetItem(1)) << "no such preset";
}

} // namespace
