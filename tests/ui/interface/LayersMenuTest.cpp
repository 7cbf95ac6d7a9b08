// The Layers menu: its lines, submenus and default hotkeys, the clicks that reach the layer
// commands and the file commands' slots, and the lines that dim where a command would do nothing.
#include "MenuFixture.h"

#include "ui/widgets/TextManager.h"

namespace {

using UI = PenInterface;
using Lines_t = std::vector<std::string>;

// Each test starts from three layers with ids 0, 1 and 2, the top one current, and a freshly built
// menu. Tests look lines up by id, then click them or run their draw callbacks. The layer stack
// and the file slots are globals, so TearDown has to put both back or the next test would inherit
// them.
class LayersMenu : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // The stack is emptied first, because layers left in the global would shift the indices
        // and ids the tests count on.
        PMS.Layers.reset_class(&PMS.Layers);
        for (int id : {0, 1, 2}) PMS.AddLayer(false, -1, id);
        PMS.CurrLayer = 2;
        UI::instance()->CreateLayerMenu();
        menu = MenuAt(0);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to use
        // a null menu.
        ASSERT_NE(menu, nullptr);
    }
    void TearDown() override {
        // A handler installed by one test would otherwise still answer clicks in the next.
        for (bool (**slot)() : LayerFileSlots()) *slot = nullptr;
        PMS.Layers.reset_class(&PMS.Layers);
        PMS.CurrLayer = 0;
        MenuFixture::TearDown();
    }
    // Returns the addresses of the static function pointers, not their values, so that TearDown
    // can write through them. A slot that a test installs has to be listed here to be cleared.
    static std::vector<bool (**)()> LayerFileSlots() {
        using F = FileCommands;
        return {&F::LoadLoPolyTang, &F::LoadLayers,    &F::LoadSpecular, &F::LoadLayerDispMap,
                &F::SaveLayer,      &F::SaveAllLayers, &F::SaveSpecl,    &F::SaveCurLayerDispMap};
    }
    TextMenu* Sub(const char* id) const { return SubmenuOf(LineOf(menu, id)); }
    // Runs a line's draw callbacks as a frame would, with the line as the current widget. The
    // result is the Flag1 they leave behind: true for a usable line, false for a dimmed one. Each
    // push needs its pop, or later callbacks would run against the wrong widget.
    static bool Draw(TextWidget* line) {
        line->PushCurrentWidget();
        line->CallCallbacks(EV_DRAW);
        BaseWidget::PopCurrentWidget();
        return line->Flag1;
    }
    // Layer ids from the base upwards, index 0 being the base.
    static std::vector<int> Stack() {
        std::vector<int> ids;
        for (int i = 0; i < PMS.Layers.NValues; ++i) ids.push_back(PMS.Layers[i]->LayerID);
        return ids;
    }
    TextMenu* menu = nullptr;
};

TEST_F(LayersMenu, HoldsItsLinesInOrderWithTheirSubmenus) {
    // This line goes by its translated text instead of an id, so both the expected list and the
    // lookups need the text.
    const std::string blending = TextManager::GetText("ApplyBlending");
    EXPECT_EQ(Titles(), (Lines_t{TextManager::GetText("LAYERS")}));
    EXPECT_STREQ(menu->Holder->Name.GetText(), "LAYERSMENU");
    EXPECT_EQ(Lines(menu),
              (Lines_t{"SHOW_LAYERS_LIST", "SHOW_LAYER_BLENDING_LIST", "-", "ADD_NEW_LAYER", "ADD_LAYER_WITH_NM",
                       "DUPLICATE_LAYER", "DELETE_LAYER", "-", "MERGE_VISIBLE", "MERGE_DOWN", "MERGE_UP", "-",
                       "Copy_channels", blending, "APPLY_LMASK", "DEL_UNFROZEN_PARTS", "FILLLAYER", "FILLLAYERTR",
                       "Clamp_layer_depth", "-", "SYMM_OP", "-", "Import", "Export"}));
    EXPECT_EQ(Lines(Sub("SYMM_OP")), (Lines_t{"DUPLICATE_WITH_FLIP", "FLIP_LAYER", "COPY_BLUE_TO_RED", "COPY_RED_TO_BLUE"}));
    EXPECT_EQ(Lines(Sub("Import")),
              (Lines_t{"IMPORT_LAYERS_FROM_FILE", "IMPORT_SPECULAR_FROM_FILE", "IMPORT_DEPTH_FROM_FILE"}));
    EXPECT_EQ(Lines(Sub("Export")), (Lines_t{"EXPORT_IMAGE_TO_FILE", "EXPORT_LAYERS_TO_FILE", "EXPORT_SPECULAR_TO_FILE",
                                             "EXPORT_DEPTH_TO_FILE"}));
    for (const char* sub : {"SYMM_OP", "Import", "Export"}) EXPECT_STREQ(LineOf(menu, sub)->Hint.GetText(), "") << sub;
    // The usual hint is the id + "_HINT"; these lines say otherwise.
    EXPECT_STREQ(LineOf(menu, "MERGE_UP")->Hint.GetText(), TextManager::GetText("MERGE_UP_HINT"));
    EXPECT_STREQ(LineOf(menu, "DUPLICATE_LAYER")->Hint.GetText(), TextManager::GetText("DUPLICATE_LAYER"));
    EXPECT_STREQ(LineOf(menu, "FILLLAYERTR")->Hint.GetText(), TextManager::GetText("FILLLAYERTRR_HINT"));
    EXPECT_STREQ(LineOf(menu, blending)->Hint.GetText(), TextManager::GetText("ApplyBlending_HINT"));
}

TEST_F(LayersMenu, ProposesItsDefaultHotkeys) {
    // Three keys serve two commands each: 'E', 46 and 45. Only the flags tell such a pair apart,
    // so changing one flag can make two commands collide.
    const CommandKey keys[] = {{"SHOW_LAYERS_LIST", 'L', false, false, false},
                               {"ADD_NEW_LAYER", 'N', true, true, false},
                               {"DUPLICATE_LAYER", 'D', true, true, false},
                               {"DELETE_LAYER", 46, true, true, false},
                               {"MERGE_VISIBLE", 'E', true, true, false},
                               {"MERGE_DOWN", 'E', false, true, false},
                               {"DEL_UNFROZEN_PARTS", 46, false, false, false},
                               {"FILLLAYER", 45, false, false, false},
                               {"FILLLAYERTR", 45, false, true, false}};
    for (const CommandKey& k : keys) ExpectKey(k);
}

TEST_F(LayersMenu, ClicksReachTheLayerCommandsOnTheCurrentLayer) {
    Click(LineOf(menu, "ADD_NEW_LAYER"));
    EXPECT_EQ(Stack(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(PMS.CurrLayer, 3);
    // The steps build on each other: adding made layer 3 current, so deletion removes 3 and falls
    // back to 2, which is then the layer duplicated. The copy takes the freed id 3.
    Click(LineOf(menu, "DELETE_LAYER"));
    EXPECT_EQ(Stack(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(PMS.CurrLayer, 2);
    Click(LineOf(menu, "DUPLICATE_LAYER"));
    EXPECT_EQ(Stack(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(LayersMenu, FileLinesRunTheirSlotsAndDoNothingWithoutThem) {
    // Static, because a lambda must capture nothing to convert to the plain function pointer of a
    // slot. It outlives the test, hence the clear.
    static std::vector<std::string> ran;
    ran.clear();
    Click(LineOf(menu, "ADD_LAYER_WITH_NM"));  // no handler installed: only a log line
    // push_back returns void, so the comma expression supplies the bool that the slot must return.
    FileCommands::LoadLoPolyTang = [] { return ran.push_back("nm"), true; };
    FileCommands::SaveSpecl = [] { return ran.push_back("spec"), true; };
    FileCommands::LoadLayerDispMap = [] { return ran.push_back("depth"), true; };
    Click(LineOf(menu, "ADD_LAYER_WITH_NM"));
    Click(LineOf(Sub("Export"), "EXPORT_SPECULAR_TO_FILE"));
    Click(LineOf(Sub("Import"), "IMPORT_DEPTH_FROM_FILE"));
    EXPECT_EQ(ran, (Lines_t{"nm", "spec", "depth"}));
}

TEST_F(LayersMenu, LinesDimWhereTheCommandWouldDoNothing) {
    struct Case {
        const char* what;
        int current;
        bool duplicate, mergeDown, depthExport;
    };
    // Merging down needs a layer below that is not the base: 2 can merge into 1, but 1 has only
    // the base beneath it. The base itself can be neither duplicated, flipped nor exported as
    // depth.
    const Case cases[] = {{"the top layer", 2, true, true, true},
                          {"the layer above the base", 1, true, false, true},
                          {"the base layer", 0, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PMS.CurrLayer = c.current;
        EXPECT_EQ(Draw(LineOf(menu, "DUPLICATE_LAYER")), c.duplicate);
        EXPECT_EQ(Draw(LineOf(menu, "MERGE_DOWN")), c.mergeDown);
        EXPECT_EQ(Draw(LineOf(Sub("Export"), "EXPORT_DEPTH_TO_FILE")), c.depthExport);
        EXPECT_EQ(Draw(LineOf(Sub("SYMM_OP"), "FLIP_LAYER")), c.duplicate);
    }
    TextWidget* blending = LineOf(menu, TextManager::GetText("ApplyBlending"));
    // The loop ended on the base layer, so the top one is made current again.
    PMS.CurrLayer = 2;
    EXPECT_FALSE(Draw(blending)) << "plain blending: nothing to apply";
    PMS.GetLayer(2)->EmbossPower = 1;
    EXPECT_TRUE(Draw(blending));
    TextWidget* mask = LineOf(menu, "APPLY_LMASK");
    // This line shows its state by text colour, so Draw's result is ignored: the colour stays
    // white and only the top byte changes, 0x60 when dimmed and 0xFF once the layer is linked.
    Draw(mask);
    EXPECT_EQ(mask->TextColor, 0x60FFFFFFu);
    PMS.GetLayer(2)->LinkedLayer = 1;
    Draw(mask);
    EXPECT_EQ(mask->TextColor, 0xFFFFFFFFu);
}

} // namespace
