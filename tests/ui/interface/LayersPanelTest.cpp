// The layers panel: its two windows in one dock, the rows of the layer stack top first, what a
// base layer lacks, the size limits of the list and the sliders, and the rebuilds its per-frame
// update makes only when what a window shows changed.
#include "InterfaceFixture.h"

#include "ClassEngine/reflection/Enumerator.h"
#include "ClassEngine/reflection/Enumerators.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/interface/LayersPanel.h"
#include "ui/widgets/ComboBox.h"
#include "ui/widgets/DockableHeader.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/SimpleSlider.h"
#include "ui/widgets/TextWidget.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using UI = PenInterface;

// Builds both windows over a stack with ids 0, 4 and 7. The ids differ from the indices 0, 1 and 2
// on purpose of the checks, so code that confuses the two fails here. Creating the windows leaves
// them empty; their content appears when Frame runs the per-frame update.
class LayersPanel : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        UI::Root = new BaseWidget;
        Widgets::AddActiveWidget(UI::Root);
        // CreateLayersInterface keeps a window whose pointer is set, so stale pointers would stop
        // it from making new ones.
        UI::LayersMenu = UI::LayersOptionsMenu = nullptr;
        // Both hashes remember what was last built. Zeroed, they differ from the hash of this
        // stack, so the first Frame of a test builds the content.
        prevHASH = 0;
        prevLOHASH = 0;
        PMS.Layers.reset_class(&PMS.Layers);
        PMS.AddLayer(false, -1, 0);
        PMS.AddLayer(false, -1, 4);
        PMS.AddLayer(true, -1, 7);
        PMS.CurrLayer = 7;
        UI::instance()->CreateLayersInterface();
        ASSERT_NE(UI::LayersMenu, nullptr);
        ASSERT_NE(UI::LayersOptionsMenu, nullptr);
        // Both sizes lie above the limits below which the list or the sliders are left out, so
        // tests see the full content unless they resize.
        Size(UI::LayersMenu, 240, 300);
        Size(UI::LayersOptionsMenu, 200, 200);
    }
    void TearDown() override {
        PMS.Layers.reset_class(&PMS.Layers);
        PMS.CurrLayer = 0;
        UI::LayersMenu = UI::LayersOptionsMenu = nullptr;
        InterfaceFixture::TearDown();
    }
    static void Size(BaseWidget* w, float width, float height) {
        w->Width = width;
        w->Height = height;
    }
    // One per-frame update: it compares the hashes and rebuilds a window only on a difference.
    // Changes to layers or sizes show up in the widgets after the next call.
    static void Frame() { UI::instance()->DrawLayersInterface(); }
    // The live children, in order; a rebuild replaces them all.
    static std::vector<BaseWidget*> Children(BaseWidget* w) {
        std::vector<BaseWidget*> out;
        for (int i = 0; i < w->SubWidgets.NValues; ++i) {
            // Destroyed widgets can still sit in the array marked Dead, so they are left out along
            // with empty entries.
            if (w->SubWidgets[i] != nullptr && !w->SubWidgets[i]->Dead) out.push_back(w->SubWidgets[i]);
        }
        return out;
    }
    // Rows are named after the layer id, not the stack index. Returns null when the list was not
    // built or has no such layer.
    static BaseWidget* Row(long long id) { return UI::LayersMenu->Find(("layer" + std::to_string(id)).c_str(), true); }
    // Counts live direct children only; the dynamic_cast also accepts classes derived from W.
    template <class W>
    static int CountOf(BaseWidget* w) {
        int n = 0;
        for (BaseWidget* c : Children(w)) n += dynamic_cast<W*>(c) != nullptr;
        return n;
    }
    static BaseWidget* Menu(BaseWidget* row) { return row->Find("PROPPANEL", false); }
    // Children that are not text widgets are skipped, so the sizes tests compare are numbers of
    // text lines.
    static std::vector<std::string> MenuTexts(BaseWidget* menu) {
        std::vector<std::string> out;
        for (BaseWidget* c : Children(menu)) {
            if (auto* t = dynamic_cast<TextWidget*>(c)) out.push_back(t->Text.GetText());
        }
        return out;
    }
};

TEST_F(LayersPanel, BothWindowsShareTheLayinfoDockAndAreMadeOnce) {
    BaseWidget* layers = UI::LayersMenu;
    BaseWidget* blending = UI::LayersOptionsMenu;
    auto* header = dynamic_cast<DockableHeader*>(layers->GetParentWidget());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(blending->GetParentWidget(), header);
    EXPECT_NE(std::string(header->Name.GetText()).find("LAYINFO"), std::string::npos) << header->Name.GetText();
    EXPECT_EQ(CountCallbacks(layers, EV_DROP_FILE), 1);
    EXPECT_EQ(CountCallbacks(blending, EV_DROP_FILE), 1);
    // A second call must keep the existing windows; a rebuild would show as different pointers or
    // a Dead window.
    UI::instance()->CreateLayersInterface();
    EXPECT_EQ(UI::LayersMenu, layers);
    EXPECT_EQ(UI::LayersOptionsMenu, blending);
    EXPECT_FALSE(layers->Dead);
    // A closed window clears its pointer.
    layers->Destroy();
    EXPECT_EQ(UI::LayersMenu, nullptr);
}

TEST_F(LayersPanel, RowsListTheStackTopFirstNamedByLayerId) {
    // Index 1 holds the layer with id 4, the middle row.
    PMS.Layers[1]->Name.Assign("Middle");
    Frame();
    // Ids from the top down: layer 7 at Y 0, layer 4 at 19 and the base at 38, each row 19 high
    // and 19 narrower than the window.
    const long long ids[] = {7, 4, 0};
    for (int j = 0; j < 3; ++j) {
        BaseWidget* row = Row(ids[j]);
        ASSERT_NE(row, nullptr) << ids[j];
        EXPECT_EQ(row->Y, 19 * j);
        EXPECT_EQ(row->Width, 240 - 19);
        EXPECT_EQ(row->Height, 19);
    }
    // The label is the row's last child, so a widget appended after it would break this lookup.
    auto* label = dynamic_cast<TextWidget*>(Row(4)->SubWidgets[Row(4)->SubWidgets.NValues - 1]);
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->Text.GetText(), "Middle");
    EXPECT_EQ(label->X, 33);
}

TEST_F(LayersPanel, PressOnARowMakesItsLayerCurrent) {
    Frame();
    BaseWidget* row = Row(4);
    ASSERT_NE(row, nullptr);
    // The row is made the current widget around the callbacks, and popped afterwards to leave the
    // widget stack as it was.
    row->PushCurrentWidget();
    row->CallCallbacks(EV_LBUTTONDOWN);
    BaseWidget::PopCurrentWidget();
    // CurrLayer holds the layer id 4, not the stack index 1.
    EXPECT_EQ(PMS.CurrLayer, 4);
}

TEST_F(LayersPanel, OnlyLayersAboveTheBaseHaveMenuEyeAndDrag) {
    PMS.AddLayer(false, -1, 9);  // a fourth layer: stack indices 0..3
    Frame();
    struct Case {
        long long id;
        bool menu, mergeDown;
    };
    // The ids sit at indices 0 to 3. A menu starts at index 1, merging down at index 2, because
    // layer 4 at index 1 has only the base below it.
    const Case cases[] = {{0, false, false}, {4, true, false}, {7, true, true}, {9, true, true}};
    for (const Case& c : cases) {
        BaseWidget* row = Row(c.id);
        ASSERT_NE(row, nullptr) << c.id;
        BaseWidget* menu = Menu(row);
        EXPECT_EQ(menu != nullptr, c.menu) << c.id;
        EXPECT_EQ(CountCallbacks(row, EV_MOVE_START), c.menu ? 1 : 0) << c.id;
        EXPECT_EQ(CountCallbacks(row, EV_DROP_WIDGET), c.menu ? 1 : 0) << c.id;
        // The base row has no menu to read.
        if (menu == nullptr) continue;
        const std::vector<std::string> texts = MenuTexts(menu);
        const bool hasMergeDown = std::find(texts.begin(), texts.end(), "MERGE_DOWN") != texts.end();
        EXPECT_EQ(hasMergeDown, c.mergeDown) << c.id;
        // The one line of difference between 27 and 26 is MERGE_DOWN.
        EXPECT_EQ(texts.size(), c.mergeDown ? 27u : 26u) << c.id;
        EXPECT_EQ(texts.front(), "SHOW_LAYER_BLENDING_LIST");
        EXPECT_EQ(texts.back(), "SETZEROSPECULAR");
    }
    // One eye per layer above the base: 3 for the four rows.
    BaseWidget* list = Row(0)->GetParentWidget();
    EXPECT_EQ(CountOf<DrawTexRect>(list), 3);
}

TEST_F(LayersPanel, ListNeedsMoreThan85PixelsAndSlidersMoreThan200) {
    struct Case {
        float width, height;
        bool list;
        int sliders;
        float chooserX;
    };
    // Both limits are strict and tested on either side: height 85 against 86, width 200 against
    // 201. A chooserX of -1 means no exact position is expected, only one right of 2, since the
    // sliders take the space before the boxes. At width 200 there are no sliders and the boxes
    // start at 2.
    const Case cases[] = {{240, 85, false, 2, -1}, {240, 86, true, 2, -1}, {200, 300, true, 0, 2}, {201, 300, true, 2, -1}};
    for (const Case& c : cases) {
        Size(UI::LayersMenu, c.width, c.height);
        // Each case changes the window's size hash, 240 + 85 = 325 against 240 + 86 = 326 for
        // instance, so this frame really rebuilds. Two neighbouring cases with the same sum of
        // width and height could leave the old content in place.
        Frame();
        EXPECT_EQ(Row(7) != nullptr, c.list) << c.width << "x" << c.height;
        EXPECT_EQ(CountOf<SimpleSlider>(UI::LayersMenu), c.sliders) << c.width;
        EXPECT_EQ(CountOf<ComboBox>(UI::LayersMenu), 2);
        // The toolbar is there whether or not the list is: six icons and six buttons at its foot.
        int foot = 0;
        // The foot widgets stand 21 or 22 pixels above the bottom edge; a widget adds one
        // whichever of the two it matches.
        for (BaseWidget* w : Children(UI::LayersMenu)) foot += w->Y == c.height - 21 || w->Y == c.height - 22;
        EXPECT_EQ(foot, 13) << c.height;  // 6 icons, 6 buttons and the plain strip
        for (BaseWidget* w : Children(UI::LayersMenu)) {
            auto* box = dynamic_cast<ComboBox*>(w);
            if (box == nullptr) continue;
            if (c.chooserX >= 0) {
                EXPECT_EQ(box->X, c.chooserX);
            } else {
                EXPECT_GT(box->X, 2);
            }
            // The right edge stays one pixel inside the window, with or without sliders.
            EXPECT_EQ(box->X + box->Width, c.width - 1);
        }
    }
}

TEST_F(LayersPanel, SlidersShareTheWiderLabelWidth) {
    Frame();
    std::vector<SimpleSlider*> sliders;
    for (BaseWidget* w : Children(UI::LayersMenu)) {
        if (auto* s = dynamic_cast<SimpleSlider*>(w)) sliders.push_back(s);
    }
    // Fatal, because the lines below index both entries.
    ASSERT_EQ(sliders.size(), 2u);
    EXPECT_EQ(sliders[0]->Width, sliders[1]->Width);
    EXPECT_EQ(sliders[0]->FloatTarget, &UI::ColorOpacity);
    EXPECT_EQ(sliders[1]->FloatTarget, &UI::GeometryModulator);
    EXPECT_EQ(sliders[1]->Max, 2);
    for (BaseWidget* w : Children(UI::LayersMenu)) {
        if (auto* box = dynamic_cast<ComboBox*>(w)) {
            // The boxes start 3 pixels before the slider's full width ends, so they move with the
            // shared width.
            EXPECT_EQ(box->X, sliders[0]->Width - 5 + 2);
        }
    }
}

TEST_F(LayersPanel, FramesRebuildOnlyTheWindowWhoseContentChanged) {
    Frame();
    // The child pointers stand for a build: the same vector means nothing was rebuilt, a different
    // one means it was. After each rebuild the vector is taken again, so that every step is
    // compared with the latest state.
    auto layers = Children(UI::LayersMenu);
    auto blending = Children(UI::LayersOptionsMenu);
    ASSERT_FALSE(layers.empty());
    ASSERT_FALSE(blending.empty());
    const int hash = prevHASH;
    const long long optionsHash = prevLOHASH;
    Frame();
    EXPECT_EQ(Children(UI::LayersMenu), layers);
    EXPECT_EQ(Children(UI::LayersOptionsMenu), blending);
    EXPECT_EQ(prevHASH, hash);
    EXPECT_EQ(prevLOHASH, optionsHash);

    // Only "Blending" resized: only it is rebuilt.
    Size(UI::LayersOptionsMenu, 210, 200);
    Frame();
    EXPECT_EQ(Children(UI::LayersMenu), layers);
    EXPECT_NE(Children(UI::LayersOptionsMenu), blending);
    blending = Children(UI::LayersOptionsMenu);

    // A new current layer changes what "Blending" shows, not the list.
    PMS.CurrLayer = 4;
    Frame();
    EXPECT_EQ(Children(UI::LayersMenu), layers);
    EXPECT_NE(Children(UI::LayersOptionsMenu), blending);
    blending = Children(UI::LayersOptionsMenu);

    // A rename to a name of another length: the label follows by itself, "Blending" is rebuilt.
    PMS.Layers[2]->Name.Assign("A much longer name");
    Frame();
    EXPECT_EQ(Children(UI::LayersMenu), layers);
    EXPECT_NE(Children(UI::LayersOptionsMenu), blending);
    blending = Children(UI::LayersOptionsMenu);

    // "Layers" resized: both are rebuilt.
    Size(UI::LayersMenu, 250, 300);
    Frame();
    EXPECT_NE(Children(UI::LayersMenu), layers);
    EXPECT_NE(Children(UI::LayersOptionsMenu), blending);
}

TEST_F(LayersPanel, HiddenLayersWindowWaitsUntilShown) {
    Frame();
    auto layers = Children(UI::LayersMenu);
    UI::LayersMenu->Visible = false;
    PMS.AddLayer(false, -1, 12);
    Frame();
    EXPECT_EQ(Children(UI::LayersMenu), layers);
    EXPECT_EQ(Row(12), nullptr);
    // The change made while hidden must not be lost: the first visible frame has to pick it up and
    // put layer 12 on top.
    UI::LayersMenu->Visible = true;
    Frame();
    EXPECT_NE(Row(12), nullptr);
    EXPECT_EQ(Row(12)->Y, 0);
}

TEST_F(LayersPanel, NoCurrentLayerLeavesBothWindowsAlone) {
    // With no current layer the update stops before building or storing a hash, so both stay 0 and
    // a later frame with a valid layer still builds.
    PMS.CurrLayer = -1;
    Frame();
    EXPECT_TRUE(Children(UI::LayersMenu).empty());
    EXPECT_TRUE(Children(UI::LayersOptionsMenu).empty());
    EXPECT_EQ(prevHASH, 0);
    EXPECT_EQ(prevLOHASH, 0);
}

TEST_F(LayersPanel, BlendingRebuildListsTheLinkTargets) {
    PMS.Layers[1]->Name.Assign("Mask");
    Frame();
    Enumerator* links = ENUM.Get("$LRLINKAGELIST");
    ASSERT_NE(links, nullptr);
    // One entry for no link plus one per layer, from the base up: entry 1 is layer 0, entry 2
    // layer 4 and entry 3 layer 7.
    ASSERT_EQ(links->GetAmount(), 4);
    EXPECT_STREQ(links->GetStr(0), "NO_LINK");
    // The value is -1 as unsigned, which keeps "no link" distinct from a link to layer 0.
    EXPECT_EQ(links->GetVal(0), 0xFFFFFFFFu);
    EXPECT_STREQ(links->GetStr(2), "Mask");
    EXPECT_EQ(links->GetVal(2), 4u);
    EXPECT_EQ(links->GetVal(3), 7u);
}

// Needs no interface, so it runs without the fixture and has to empty the global stack itself,
// before and after.
TEST(LayersPanelHashes, FollowIdsOrderAndWindowSizes) {
    PMS.Layers.reset_class(&PMS.Layers);
    PMS.AddLayer(false, -1, 0);
    PMS.AddLayer(false, -1, 3);
    // n + sum of (id + 1) * k: 2 + 1 * 1 + 4 * 2.
    EXPECT_EQ(LayersListHash(PMS, nullptr), 11);
    BaseWidget window;
    window.Width = 100.5f;
    window.Height = 50.25f;
    // 100.5 + 50.25 is 150.75, cut to 150, and 11 + 150 gives 161.
    EXPECT_EQ(LayersListHash(PMS, &window), 161);
    OneLayerInfo* top = PMS.Layers[1];
    // The options hash contains the layer's address, which differs from run to run, so the
    // expected value is worked out from it here.
    const long long base = static_cast<long long>(reinterpret_cast<std::intptr_t>(top));
    const long long names = PMS.Layers[0]->Name.GetLength() + PMS.Layers[1]->Name.GetLength();
    // The 1 + 8 is the same id sum, 1 * 1 + 4 * 2, but without the layer count that the list hash
    // adds.
    EXPECT_EQ(LayersOptionsHash(PMS, top, nullptr, nullptr), base + names + 1 + 8);
    EXPECT_EQ(LayersOptionsHash(PMS, top, &window, &window), base + names + 9 + 150 + 150);
    // Swapping the two layers changes both hashes.
    PMS.Layers.reset_class(&PMS.Layers);
    PMS.AddLayer(false, -1, 3);
    PMS.AddLayer(false, -1, 0);
    // The weight follows the position, so the swapped stack gives 2 + 4 + 2 = 8 instead of 11.
    EXPECT_EQ(LayersListHash(PMS, nullptr), 2 + 4 * 1 + 1 * 2);
    PMS.Layers.reset_class(&PMS.Layers);
}

} // namespace
