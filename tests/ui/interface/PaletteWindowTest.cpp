// The palette window and the colour circle's file: the grid's columns and add button, picks,
// the editing commands that keep "default.aco", and swatch or circle files that cannot be read.
#include "InterfaceFixture.h"

#include "tests/framework/images/LogCapture.h"

#include "paint/brush/GeneralPen.h"
#include "ui/interface/InterfaceCall.h"
#include "ui/interface/Palette.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/PanelWidget.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace {

using UI = PenInterface;
using Bytes = std::vector<unsigned char>;

// The palette, the circle's colours and the mouse button flags are program-wide, so the fixture
// copies the colours before a test and writes them back after it. Files go to the user and app
// folders under the test's root.
class PaletteWindow : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        saved.assign(GeneralPen::Palette.Values, GeneralPen::Palette.Values + GeneralPen::Palette.NValues);
        std::copy(std::begin(GlobalPal), std::end(GlobalPal), savedCircle);
        // With this flag down the next InitGPal reads its file again; once it is up, further calls
        // leave the circle alone.
        initpal = false;
        PALH = -1;
        Widgets::lPressed = Widgets::rPressed = false;
    }
    // Colours are restored before the base fixture is torn down, and the flags are reset as in
    // SetUp, so that nothing read from this test's folders counts as loaded later.
    void TearDown() override {
        SetColours(saved);
        std::copy(std::begin(savedCircle), std::end(savedCircle), GlobalPal);
        initpal = false;
        PALH = -1;
        Widgets::lPressed = Widgets::rPressed = false;
        InterfaceFixture::TearDown();
    }
    static void SetColours(const std::vector<unsigned>& colours) {
        GeneralPen::Palette.Clear();
        for (unsigned c : colours) GeneralPen::Palette.Add(c);
    }
    // Returns a copy, so a list taken earlier does not change when the palette is edited.
    static std::vector<unsigned> Colours() {
        return {GeneralPen::Palette.Values, GeneralPen::Palette.Values + GeneralPen::Palette.NValues};
    }
    std::string User(const std::string& name) const { return (root / "user") + "/" + name; }
    // A file that cannot be opened gives an empty result, so a missing file fails a size check
    // instead of stopping the test.
    static Bytes Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    // The folders are made first because opening a stream does not create them. The stream is a
    // temporary and closes at the end of its statement, so the file is complete on return.
    static void Write(const std::string& path, const Bytes& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    }
    // A palette window `width` wide, built by its drawing callback.
    BaseWidget* Grid(float width) {
        auto* window = new BaseWidget;
        window->Width = width;
        window->Height = 100;
        Widgets::AddActiveWidget(window);
        window->AddCallback(EV_DRAW, UiCall(&UI::SetupPalette), false);
        // No frame loop runs here, so the callback is run once by hand; the cells exist when the
        // window is returned.
        Draw(window);
        return window;
    }
    static void Draw(BaseWidget* w) {
        w->PushCurrentWidget();
        w->CallCallbacks(EV_DRAW);
        BaseWidget::PopCurrentWidget();
    }
    // Cells come in child order, which the tests match to the palette's order. A rebuild leaves
    // the old cells marked dead, and these must be skipped or they would be counted along with the
    // new ones.
    static std::vector<PanelWidget*> Cells(BaseWidget* window) {
        std::vector<PanelWidget*> cells;
        for (int i = 0; i < window->SubWidgets.NValues; ++i)
            if (auto* c = dynamic_cast<PanelWidget*>(window->SubWidgets[i]); c != nullptr && !c->Dead) cells.push_back(c);
        return cells;
    }
    // The button is told from other textured children by its width of 12, so a change of that
    // width has to be made here too. Null when there is no live one.
    static DrawTexRect* AddButton(BaseWidget* window) {
        for (int i = 0; i < window->SubWidgets.NValues; ++i)
            if (auto* b = dynamic_cast<DrawTexRect*>(window->SubWidgets[i]); b != nullptr && !b->Dead && b->Width == 12)
                return b;
        return nullptr;
    }
    // Puts the recorded right click one pixel inside the cell's top left corner. The cell's screen
    // position must already be set up.
    static void RightClickAt(const BaseWidget* cell) {
        Widgets::LastRmbX = static_cast<int>(cell->ScreenX + 1);
        Widgets::LastRmbY = static_cast<int>(cell->ScreenY + 1);
    }

    std::vector<unsigned> saved;
    unsigned savedCircle[66] = {};
};

TEST_F(PaletteWindow, AHundredPixelWindowShowsEightColumnsAndTheAddButtonFollowsTheLastCell) {
    SetColours(std::vector<unsigned>(10, 0x00336699u));
    BaseWidget* window = Grid(100);
    const std::vector<PanelWidget*> cells = Cells(window);
    ASSERT_EQ(cells.size(), 10u);
    // Eight columns in 100 pixels are 12.5 each, and the lefts are the multiples cut to whole
    // pixels: 12.5 gives 12 and 37.5 gives 37. The widths thus alternate between 12 and 13.
    const float lefts[8] = {0, 12, 25, 37, 50, 62, 75, 87};
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(cells[size_t(k)]->X, lefts[k % 8]) << k;
        EXPECT_EQ(cells[size_t(k)]->Y, 2 + 12 * (k / 8)) << k;
        EXPECT_TRUE(cells[size_t(k)]->Width == 12 || cells[size_t(k)]->Width == 13) << k;
        EXPECT_EQ(cells[size_t(k)]->Color, 0xFF336699u) << "the alpha is forced opaque";
    }
    DrawTexRect* add = AddButton(window);
    ASSERT_NE(add, nullptr);
    // With ten cells the button takes index 10: column 10 % 8 = 2, whose left is 25, in the second
    // row at 2 + 12 = 14.
    EXPECT_EQ(add->X, 25);
    EXPECT_EQ(add->Y, 14);
    // An unchanged palette and window keep the cells; a new colour rebuilds them.
    Draw(window);
    EXPECT_EQ(Cells(window)[0], cells[0]);
    GeneralPen::Palette.Add(0xFF000000u);
    Draw(window);
    EXPECT_EQ(Cells(window).size(), 11u);
    // The old pointer may still be read because the rebuild marks the cell dead without freeing it
    // at once.
    EXPECT_TRUE(cells[0]->Dead);
}

TEST_F(PaletteWindow, ACellClickSetsThePrimaryOrWithTheRightButtonTheSecondaryColour) {
    SetColours({0x80FF8000u, 0xFF0000FFu});
    BaseWidget* window = Grid(100);
    struct Case {
        bool left, right;
        // The third case holds both buttons down: the right one decides, and the pick goes to the
        // secondary colour.
        int slot;
    } cases[] = {{true, false, 0}, {false, true, 1}, {true, true, 1}};
    for (const Case& c : cases) {
        // Both colours are cleared in each round, so a pick left from the round before cannot
        // satisfy the checks.
        GeneralPen::Color = GeneralPen::Color2 = comms::cVec4(0, 0, 0, 0);
        Widgets::lPressed = c.left;
        Widgets::rPressed = c.right;
        PanelWidget* cell = Cells(window)[0];
        cell->PushCurrentWidget();
        EXPECT_TRUE(UI::instance()->OnPalClick(0));
        BaseWidget::PopCurrentWidget();
        const comms::cVec4 got = *GeneralPen::Colors[c.slot];
        // The vector holds blue, green, red, alpha in x to w. 0x80FF8000 therefore reads as 0, 128
        // / 255, 1 and 128 / 255.
        EXPECT_FLOAT_EQ(got.x, 0) << "blue";
        EXPECT_NEAR(got.y, 128 / 255.0f, 1e-6) << "green";
        EXPECT_FLOAT_EQ(got.z, 1) << "red";
        EXPECT_NEAR(got.w, 128 / 255.0f, 1e-6) << "alpha";
        EXPECT_FALSE(Widgets::lPressed || Widgets::rPressed) << "the press is consumed";
    }
    // The last case consumed its press, so both flags are down here. Entry 1 is blue, so a pick
    // would change the cleared colour.
    GeneralPen::Color = comms::cVec4(0, 0, 0, 0);
    UI::instance()->OnPalClick(1);
    EXPECT_EQ(GeneralPen::Color, comms::cVec4(0, 0, 0, 0)) << "no button, no pick";
}

TEST_F(PaletteWindow, InsertAndDeleteOnTheRightClickedCellKeepDefaultAcoDeleteAllDoesNot) {
    SetColours({1, 2, 3});
    GeneralPen::Color = comms::cVec4(1, 0, 0, 1);  // blue
    BaseWidget* window = Grid(100);
    // Lays the cells out, as the right click is placed from their screen positions.
    window->_setup_positions();
    RightClickAt(Cells(window)[1]);
    // The window's address is the argument, and the cell under the recorded click gives the place.
    // The colour goes in before that cell, at index 1.
    UI::instance()->InsPalColor(reinterpret_cast<long long>(window));
    EXPECT_EQ(Colours(), (std::vector<unsigned>{1, 0xFF0000FFu, 2, 3}));
    // The file takes 4 bytes and 10 more per colour: 44 for four colours, 34 for three.
    EXPECT_EQ(Read(User("default.aco")).size(), 4u + 4 * 10) << "saved with the new colour";
    // The recorded click still lies on the second cell, so this removes the colour just inserted.
    UI::instance()->DelPalColor(reinterpret_cast<long long>(window));
    EXPECT_EQ(Colours(), (std::vector<unsigned>{1, 2, 3}));
    EXPECT_EQ(Read(User("default.aco")).size(), 4u + 3 * 10);
    // Outside every cell nothing happens.
    Widgets::LastRmbX = Widgets::LastRmbY = 5000;
    UI::instance()->DelPalColor(reinterpret_cast<long long>(window));
    EXPECT_EQ(Colours().size(), 3u);
    // -1 in place of a window empties the palette. The file keeps the 34 bytes of the last single
    // delete.
    UI::instance()->DelPalColor(-1);
    EXPECT_TRUE(Colours().empty());
    EXPECT_EQ(Read(User("default.aco")).size(), 4u + 3 * 10) << "emptying is not saved";
    UI::instance()->AddPaletteItem();
    EXPECT_EQ(Colours(), (std::vector<unsigned>{0xFF0000FFu}));
}

TEST_F(PaletteWindow, ASwatchFileCutAfterItsHeaderLeavesThePaletteAndDefaultAcoAsTheyWere) {
    SetColours({7, 8});
    GeneralPen::SavePalette("default.aco");
    const Bytes before = Read(User("default.aco"));
    Write((root / "app") + "/Palette/Cut.aco", {0, 1, 0, 5});
    // 14 bytes are the size of a file with one colour, 4 + 10; the cut file above stops after the
    // first 4.
    Write((root / "app") + "/Palette/Good.aco", {0, 1, 0, 1, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0});
    // Both files must exist before the window is built, because the list of swatch files is filled
    // on the way.
    BaseWidget* window = Grid(100);
    ASSERT_EQ(UI::AcoList.size(), 2u) << "listed with the dock menu";
    // Set again after the window is built, so that the checks start from known colours whatever
    // the building did to them.
    SetColours({7, 8});
    imagetest::LogCapture log;
    // The test counts on the cut file being entry 0 and the good one entry 1. The call returns
    // true although the file is refused.
    EXPECT_TRUE(UI::instance()->OnSelectPal2(0));
    EXPECT_EQ(Colours(), (std::vector<unsigned>{7, 8}));
    EXPECT_EQ(Read(User("default.aco")), before);
    EXPECT_EQ(log.Count("Cut.aco"), 1);
    UI::instance()->OnSelectPal2(1);
    EXPECT_EQ(Colours(), (std::vector<unsigned>{0xFFFF0000u}));
    EXPECT_NE(Read(User("default.aco")), before) << "a good file is kept as the default";
    // Index 2 equals the size of the list, the first value out of range.
    UI::instance()->OnSelectPal2(2);
    EXPECT_EQ(Colours().size(), 1u) << "an index past the list does nothing";
    (void)window;
}

// 264 bytes are 66 entries of 4: white, black and 64 colours. Ten colours leave entries 12 to 65
// black, and of seventy the last six are dropped.
TEST_F(PaletteWindow, AssignPalTakesWhiteBlackAndTheFirst64ColoursAndWrites264LittleEndianBytes) {
    struct Case {
        int count;
    } cases[] = {{10}, {70}};
    for (const Case& c : cases) {
        std::vector<unsigned> colours;
        for (int i = 0; i < c.count; ++i) colours.push_back(0xFF000100u + unsigned(i));
        SetColours(colours);
        AssignPal();
        const Bytes file = Read(User("ToolsPresets/palette64.dat"));
        ASSERT_EQ(file.size(), 264u);
        unsigned read[66];
        ASSERT_TRUE(ReadGPal(file.data(), long(file.size()), read));
        EXPECT_EQ(read[0], 0xFFFFFFFFu);
        EXPECT_EQ(read[1], 0xFF000000u);
        for (int i = 2; i < 66; ++i)
            EXPECT_EQ(read[i], i - 2 < c.count ? colours[size_t(i - 2)] : 0xFF000000u) << c.count << " entry " << i;
        // Entry 2 begins at byte 2 * 4 = 8. The first colour is 0xFF000100, so its low byte 0x00
        // comes first and 0x01 next.
        EXPECT_EQ(file[8], 0x00) << "entry 2 starts with its lowest byte";
        EXPECT_EQ(file[9], 0x01);
    }
}

TEST_F(PaletteWindow, ACircleFileOfTheWrongSizeIsReportedAndNeitherReadNorWrittenOver) {
    unsigned before[66];
    std::copy(std::begin(GlobalPal), std::end(GlobalPal), before);
    Write(User("ToolsPresets/palette64.dat"), Bytes(100, 0x11));
    // The defaults have the right size, so a fallback to them would show as a change: a file that
    // exists with the wrong size does not count as missing.
    Write((root / "app") + "/ToolsPresets/palette64_def.dat", Bytes(264, 0x22));
    imagetest::LogCapture log;
    InitGPal();
    EXPECT_TRUE(std::equal(std::begin(GlobalPal), std::end(GlobalPal), before));
    EXPECT_EQ(log.Count("palette64.dat"), 1);
    EXPECT_EQ(Read(User("ToolsPresets/palette64.dat")), Bytes(100, 0x11));
}

TEST_F(PaletteWindow, AMissingCircleFileFallsBackToTheDefaultsThenToThePalette) {
    Write((root / "app") + "/ToolsPresets/palette64_def.dat", Bytes(264, 0x22));
    InitGPal();
    // Four equal bytes give the same number in either byte order, so this checks the source of the
    // colours and not their decoding.
    EXPECT_EQ(GlobalPal[5], 0x22222222u);
    GlobalPal[5] = 0;
    InitGPal();
    EXPECT_EQ(GlobalPal[5], 0u) << "read once per run";
    // With the defaults gone and the flag down, the palette is the source left. This also needs
    // the earlier fallback not to have written the user's file, which would otherwise be read
    // here.
    std::filesystem::remove((root / "app") + "/ToolsPresets/palette64_def.dat");
    initpal = false;
    SetColours({0xFF123456u});
    InitGPal();
    EXPECT_EQ(GlobalPal[2], 0xFF123456u);
    EXPECT_EQ(Read(User("ToolsPresets/palette64.dat")).size(), 264u);
}

TEST_F(PaletteWindow, PushAndPopKeepTheAsideCopy) {
    SetColours({1, 2});
    PushPalette();
    EXPECT_TRUE(Colours().empty());
    // A colour added between push and pop is dropped: the pop replaces the palette and does not
    // merge into it.
    GeneralPen::Palette.Add(9);
    PopPalette();
    EXPECT_EQ(Colours(), (std::vector<unsigned>{1, 2}));
}

} // namespace
