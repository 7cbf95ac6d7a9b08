// The channel texture menus beside the pen's channel switches: the hover menu, the resizable
// window with its palette, and the commands of their icons.
#include "InterfaceFixture.h"

#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenStyles.h"
#include "ui/interface/PenChannelTextures.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/SimpleSlider.h"

#include <cstring>

namespace {

using UI = PenInterface;

long long Word(const void* p) { return reinterpret_cast<long long>(p); }

// Collects the direct children that are a W or derive from it, in child order. Children marked
// Dead are left out because they may still sit in SubWidgets after a rebuild, so Live<BaseWidget>
// means every child still in use.
template <class W>
std::vector<W*> Live(BaseWidget* parent) {
    std::vector<W*> out;
    for (int i = 0; i < parent->SubWidgets.NValues; ++i)
        if (auto* w = dynamic_cast<W*>(parent->SubWidgets[i]); w != nullptr && !w->Dead) out.push_back(w);
    return out;
}

class ChannelMenus : public InterfaceFixture {
protected:
    // The preset is added after InitItems and the tests reach it as index 1. Setting each dchash
    // entry to -1 makes the first call for a kind build its window. The palette is copied because
    // tests clear and extend it.
    void SetUp() override {
        InterfaceFixture::SetUp();
        GeneralPen::MFolder.InitItems();
        preset = new OnePenStyle;
        GeneralPen::Pens.Add(preset);
        host = new BaseWidget;
        host->Width = host->Height = 24;
        Widgets::AddActiveWidget(host);
        for (int& h : dchash) h = -1;
        for (int i = 0; i < GeneralPen::Palette.NValues; ++i) saved.push_back(GeneralPen::Palette[i]);
    }
    void TearDown() override {
        GeneralPen::Palette.Clear();
        for (unsigned c : saved) GeneralPen::Palette.Add(c);
        GeneralPen::MFolder.InitItems();
        InterfaceFixture::TearDown();
    }
    // Returns the menu only when the host has exactly one live child, so a duplicate menu shows up
    // as nullptr just as a missing one does.
    BaseWidget* Menu(int kind) {
        UI::instance()->CreatePatternMenu(kind, Word(host), 0);
        std::vector<BaseWidget*> menus = Live<BaseWidget>(host);
        return menus.size() == 1 ? menus[0] : nullptr;
    }
    // The four icons of the row at y = texborder, left to right.
    static std::vector<DrawTexRect*> Icons(BaseWidget* parent) {
        // The order is that of SubWidgets, with no sort by X, so tests that index the icons rely
        // on the menu adding them left to right.
        std::vector<DrawTexRect*> icons;
        for (DrawTexRect* w : Live<DrawTexRect>(parent))
            if (w->Y == UI::texborder) icons.push_back(w);
        return icons;
    }
    BaseWidget* Window(float width, float height) {
        auto* w = new BaseWidget;
        w->Width = width;
        w->Height = height;
        Widgets::AddActiveWidget(w);
        return w;
    }
    OnePenStyle* preset = nullptr;
    BaseWidget* host = nullptr;
    std::vector<unsigned> saved;
};

TEST_F(ChannelMenus, TheHoverMenuIsBuiltOnceWithTheKindsControls) {
    // The heights are sums of the parts: 24 for each slider, so 48 for two, on top of the shared 4
    // + 40. That makes 116 for kind 0, 88 for kind 1 and 92 for kind 3.
    const struct {
        int Kind;
        int Sliders;
        float Height;
        const char* Name;
    } cases[] = {{0, 2, 4 + 40 + 48 + 24, "Pattern0"}, {1, 1, 4 + 40 + 24 + 20, "Pattern1"}, {3, 2, 4 + 40 + 48, "Pattern3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Clears the previous kind's menu first; with two live children Menu would return nullptr.
        host->DestroySubWidgets();
        GlobalProcessWidgets();
        BaseWidget* menu = Menu(c.Kind);
        ASSERT_NE(menu, nullptr);
        EXPECT_STREQ(menu->Name.GetText(), c.Name);
        EXPECT_FALSE(menu->Visible);
        EXPECT_EQ(menu->Y, host->Width) << "just below the square switch";
        EXPECT_EQ(menu->Width, 240);
        EXPECT_EQ(menu->Height, c.Height);
        EXPECT_EQ(static_cast<int>(Live<SimpleSlider>(menu).size()), c.Sliders);
        EXPECT_EQ(Icons(menu).size(), 4u);
        EXPECT_EQ(Menu(c.Kind), menu) << "a second drawing builds no second menu";
    }
}

TEST_F(ChannelMenus, OpenAndPreviewIconsShowOnlyForAPresetOtherThanTheFirst) {
    BaseWidget* menu = Menu(1);
    ASSERT_NE(menu, nullptr);
    const std::vector<DrawTexRect*> icons = Icons(menu);
    ASSERT_EQ(icons.size(), 4u);
    GeneralPen::CurrentPen = 0;
    menu->PushCurrentWidget();
    // Visibility is decided by the draw callbacks and not when the menu is built, so the same
    // icons are checked again after CurrentPen changes.
    menu->CallCallbacks(EV_DRAW);
    EXPECT_TRUE(icons[0]->Visible && icons[1]->Visible);
    EXPECT_FALSE(icons[2]->Visible || icons[3]->Visible);
    GeneralPen::CurrentPen = 1;
    menu->CallCallbacks(EV_DRAW);
    BaseWidget::PopCurrentWidget();
    EXPECT_TRUE(icons[2]->Visible && icons[3]->Visible);
    GeneralPen::CurrentPen = 0;
}

TEST_F(ChannelMenus, IconCommandsSwitchTheChannelAndSaveThePresets) {
    GeneralPen::CurrentPen = 1;
    GeneralPen::CurrentPenPtr = preset;
    UI* ui = UI::instance();
    for (int kind : {0, 1, 3}) {
        SCOPED_TRACE(kind);
        ui->DisablePattern(kind);
        EXPECT_FALSE(GeneralPen::EnableChannel[kind]);
        ui->SelectBlank(kind, 0);
        EXPECT_TRUE(GeneralPen::EnableChannel[kind]);
        EXPECT_FALSE(preset->ChannelEnabled[kind]) << "painted plainly";
        ui->SelectBlank(kind, 1);
        EXPECT_TRUE(preset->ChannelEnabled[kind]) << "painted through the texture";
    }
    // Each change was saved at once into the current materials folder.
    EXPECT_TRUE(std::filesystem::exists(root / "user/patterns/0001.xml"));
    // Index and pointer go back together, so neither refers to the added preset when TearDown
    // resets the list.
    GeneralPen::CurrentPen = 0;
    GeneralPen::CurrentPenPtr = GeneralPen::Pens[0];
}

TEST_F(ChannelMenus, TheColourWindowFitsItsPaletteBelowTheControls) {
    GeneralPen::Palette.Clear();
    for (unsigned c = 0; c < 30; ++c) GeneralPen::Palette.Add(0xFF000000u | c);
    // W = 150 gives 150 div 12 columns.
    const ChannelPaletteGrid wide(154, 300, 1);
    EXPECT_EQ(wide.W, 150);
    EXPECT_EQ(wide.Columns, 12);
    EXPECT_EQ(wide.Top, 40 + 24 + 4 + 18);
    EXPECT_TRUE(wide.Fits());
    // With Top at 86 this is 210 / 8, rounded down to 26 rows.
    EXPECT_EQ(wide.Rows, (300 - wide.Top - 4) / 8);
    EXPECT_EQ(ChannelPaletteGrid(1000, 300, 1).W, 300) << "at most 300 wide";
    // 86 + 4 + 7 leaves 7 pixels, one short of a row.
    const ChannelPaletteGrid low(154, 86 + 4 + 7, 1);
    EXPECT_FALSE(low.Fits()) << "less than 8 pixels below the controls";

    BaseWidget* w = Window(154, 150);
    w->PushCurrentWidget();
    UI::instance()->CreateResizablePatternMenu(1, Word(w));
    BaseWidget::PopCurrentWidget();
    EXPECT_STREQ(w->Name.GetText(), "ColorChannel");
    EXPECT_TRUE(w->ClipChildren);
    // The palette grid: the plain child below the controls with one cell per colour that fits.
    BaseWidget* grid = nullptr;
    for (BaseWidget* child : Live<BaseWidget>(w))
        if (child->Y == wide.Top && child->X == UI::texborder) grid = child;
    ASSERT_NE(grid, nullptr);
    const ChannelPaletteGrid g(154, 150, 1);
    int cells = 0;
    for (BaseWidget* child : Live<BaseWidget>(grid)) cells += child->Height == g.RowHeight;
    // A height of 150 leaves 150 - 86 - 4 = 60 pixels, so 7 rows of 12; all 30 colours fit and 30
    // cells are expected.
    EXPECT_EQ(cells, std::min(30, g.Rows * g.Columns));

    // 97 is the height that Fits() rejected above, and 86 is the Top where the grid would have
    // been.
    BaseWidget* short_ = Window(154, 97);
    UI::instance()->CreateResizablePatternMenu(1, Word(short_));
    for (BaseWidget* child : Live<BaseWidget>(short_)) EXPECT_NE(child->Y, 86) << "no palette grid";
}

TEST_F(ChannelMenus, TheWindowRebuildsOnlyWhenItsHashChanges) {
    BaseWidget* w = Window(200, 150);
    UI* ui = UI::instance();
    ui->CreateResizablePatternMenu(0, Word(w));
    EXPECT_STREQ(w->Name.GetText(), "DepthChannel");
    const std::vector<BaseWidget*> first = Live<BaseWidget>(w);
    ASSERT_FALSE(first.empty());
    // Same size, palette and page: the hash matches and the widgets stay.
    ui->CreateResizablePatternMenu(0, Word(w));
    EXPECT_FALSE(first[0]->Dead);
    w->Height = 180;
    ui->CreateResizablePatternMenu(0, Word(w));
    // The old pointer is read after the rebuild, so the test relies on replaced widgets being
    // marked Dead and not freed at once.
    EXPECT_TRUE(first[0]->Dead);
    const std::vector<BaseWidget*> second = Live<BaseWidget>(w);
    GeneralPen::Palette.Add(0xFF123456u);
    ui->CreateResizablePatternMenu(0, Word(w));
    EXPECT_TRUE(second[0]->Dead) << "the palette's size counts";
    const std::vector<BaseWidget*> third = Live<BaseWidget>(w);
    ++BasicTool::CurrentPage;
    ui->CreateResizablePatternMenu(0, Word(w));
    EXPECT_TRUE(third[0]->Dead) << "the page counts";
    // CurrentPage is global, so it is put back by hand.
    --BasicTool::CurrentPage;
    // SetUp left the entry of kind 3 at -1 and the calls above were for kind 0, so a new value can
    // come from this call alone.
    ui->CreateResizablePatternMenu(3, Word(Window(200, 150)));
    EXPECT_NE(dchash[3], -1) << "each kind keeps its own hash";
}

} // namespace
