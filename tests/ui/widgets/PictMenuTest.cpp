// Picture menus: the button's picture, the panel's header and grid in every layout, opening after
// the pointer rested on the button, choosing an entry by a click, and the timed closing.
#include "DeviceTestSupport.h"

#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/PictMenu.h"

#include <vector>

using namespace wtest;

namespace {

constexpr int kAtlas = 7;  // any texture id: the atlas is cut into 4 x 4 cells

// Works on one menu whose target is the member chosen: the menu reads its start value from there
// and writes each choice back.
class PictMenuTest : public DeviceTest {
protected:
    // A 40 x 40 button at (x, y) with `entries` pictures 10, 11, ...
    PictMenu* Menu(int entries, int layout, float x = 400, float y = 300) {
        auto* menu = new PictMenu;
        menu->Name.Assign("#Shapes");
        menu->Create(Rct{x, y, 40, 40}, kAtlas, 4, 4, &chosen, layout);
        // Entry i shows picture 10 + i, so a mix-up of entry and picture numbers shows in the
        // tests.
        for (int i = 0; i < entries; i++) menu->AddPict(10 + i, "#hint");
        Widgets::AddActiveWidget(menu);
        // Must follow the AddPict calls, since the panel gets its pictures while the button is
        // drawn. Layout() then gives them the screen positions the clicks are aimed at.
        menu->OnDraw();
        Layout();
        return menu;
    }
    // The panel's live children: the header first, then one picture per entry.
    static std::vector<BaseWidget*> Children(BaseWidget* panel) {
        // After a rebuild the old pictures can still be in the list, marked dead, and would shift
        // the indices.
        std::vector<BaseWidget*> live;
        for (int i = 0; i < panel->SubWidgets.NValues; i++)
            if (!panel->SubWidgets[i]->Dead) live.push_back(panel->SubWidgets[i]);
        return live;
    }
    // The atlas is numbered row by row: picture 11 is in column 3 and row 2, which gives u = 0.75
    // and v = 0.5.
    static float CellU(int index) { return static_cast<float>(index % 4) / 4; }
    static float CellV(int index) { return static_cast<float>(index / 4) / 4; }
    int chosen = 2;
};

// The current entry is taken from the target even though there are no entries yet. The button's
// picture therefore has to stay hidden, as entry 2 does not exist.
TEST_F(PictMenuTest, CreateBuildsAHiddenPanelAndAnInsetPicture) {
    PictMenu* menu = Menu(0, 1);
    EXPECT_EQ(menu->Border, 2);
    EXPECT_EQ(menu->Current, 2) << "taken from the target";
    ASSERT_NE(menu->Panel, nullptr);
    EXPECT_STREQ(menu->Panel->Name.GetText(), "#Shapes");
    EXPECT_EQ(menu->Panel->FrameStyle, -3);
    EXPECT_FALSE(menu->Panel->Visible);
    ASSERT_NE(menu->Picture, nullptr);
    EXPECT_FALSE(menu->Picture->Visible) << "no entry, no picture";
    ASSERT_EQ(Children(menu->Panel).size(), 1u);  // the header alone
}

// The border of 2 on both sides leaves 40 - 2 * 2 = 36 for the picture. Once ButtonPicture is set
// to 3 it wins over the current entry, though only from the next OnDraw() on.
TEST_F(PictMenuTest, ButtonShowsTheCurrentEntryOrTheFixedPicture) {
    PictMenu* menu = Menu(5, 1);
    DrawTexRect* picture = menu->Picture;
    EXPECT_TRUE(picture->Visible);
    EXPECT_EQ(picture->Textures[0], kAtlas);
    EXPECT_EQ(picture->uv.x, CellU(12));  // entry 2 shows picture 12
    EXPECT_EQ(picture->uv.y, CellV(12));
    EXPECT_EQ(picture->Width, 36);
    EXPECT_EQ(picture->Height, 36);
    EXPECT_EQ(picture->X, 2);
    EXPECT_EQ(picture->Y, 2);
    menu->ButtonPicture = 3;
    menu->OnDraw();
    EXPECT_EQ(picture->uv.x, CellU(3));
    EXPECT_EQ(picture->uv.y, CellV(3));
}

// Up to four entries share one row in layout 1; beyond that the rows are the whole square root and
// the columns follow by rounding up. Ten entries give 3 rows and 10 / 3, so 4 columns; the last
// one, index 9, falls in column 9 % 4 = 1. Layout 2 stacks the entries in one column above the
// button, 16 + 3 * 36 = 124 up.
TEST_F(PictMenuTest, PanelGridFollowsTheCountAndTheLayout) {
    struct Case {
        int entries, layout;
        int rows, columns;
        float panelX, panelY;  // relative to the button, cells of 36
        int lastColumn;        // column of the last entry
    } cases[] = {
        {3, 1, 1, 3, 40, 0, 2},
        {4, 1, 1, 4, 40, 0, 3},
        {5, 1, 2, 3, 40, 0, 1},  // isqrt(5) = 2 rows
        {10, 1, 3, 4, 40, 0, 1},
        {5, 0, 2, 3, -3 * 36, 0, 1},  // to the left, columns from the right: entry 4 is in column 3 - 1 - 1
        {3, 2, 3, 1, 0, -(16 + 3 * 36), 0},
        {5, 3, 2, 3, 0, 40 + 15, 1},
    };
    for (const Case& c : cases) {
        ResetWidgets();
        PictMenu* menu = Menu(c.entries, c.layout);
        const std::vector<BaseWidget*> children = Children(menu->Panel);
        ASSERT_EQ(children.size(), static_cast<size_t>(c.entries) + 1);
        const std::string what = std::to_string(c.entries) + " in layout " + std::to_string(c.layout);
        EXPECT_EQ(menu->Panel->Width, c.columns * 36) << what;
        EXPECT_EQ(menu->Panel->Height, 16 + c.rows * 36) << what;
        EXPECT_EQ(menu->Panel->X, c.panelX) << what;
        EXPECT_EQ(menu->Panel->Y, c.panelY) << what;
        const BaseWidget* first = children[1];
        const BaseWidget* last = children.back();
        // Layout 0 fills from the right, so with 3 columns the first entry starts at 2 * 36 = 72.
        EXPECT_EQ(first->X, c.layout == 0 ? (c.columns - 1) * 36 : 0) << what;
        EXPECT_EQ(first->Y, 16) << what;
        EXPECT_EQ(last->X, c.lastColumn * 36) << what;
        // The 16 are the header's height. With 3 rows the last one starts at 16 + 2 * 36 = 88.
        EXPECT_EQ(last->Y, 16 + (c.rows - 1) * 36) << what;
        EXPECT_EQ(last->Width, 36) << what;
    }
}

TEST_F(PictMenuTest, CellSizeAndPicturesOfTheEntries) {
    PictMenu* menu = Menu(2, 1);
    // Changed after the panel was built; the next OnDraw() has to resize the existing pictures.
    // Two cells of 20 make the panel 40 wide.
    menu->CellSize = 20;
    menu->OnDraw();
    const std::vector<BaseWidget*> children = Children(menu->Panel);
    EXPECT_EQ(menu->Panel->Width, 40);
    // Index 0 is the header, so the second entry is child 2.
    auto* second = dynamic_cast<DrawTexRect*>(children[2]);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->X, 20);
    EXPECT_EQ(second->Width, 20);
    EXPECT_EQ(second->uv.x, CellU(11));
    EXPECT_EQ(second->uv.y, CellV(11));
    EXPECT_STREQ(second->Hint.GetText(), "hint");
}

// Drawing again with the same count must keep the very same widgets. A fourth entry makes the
// count differ, and the panel gets new ones: the header and four pictures.
TEST_F(PictMenuTest, PanelChildrenAreRebuiltOnlyWhenTheEntriesChangeInNumber) {
    PictMenu* menu = Menu(3, 1);
    const std::vector<BaseWidget*> before = Children(menu->Panel);
    menu->OnDraw();
    EXPECT_EQ(Children(menu->Panel), before);
    menu->AddPict(20, "");
    menu->OnDraw();
    const std::vector<BaseWidget*> after = Children(menu->Panel);
    ASSERT_EQ(after.size(), 5u);
    EXPECT_NE(after[1], before[1]);
}

TEST_F(PictMenuTest, HeaderShowsTheNameAndSpansThePanel) {
    PictMenu* menu = Menu(6, 1);
    auto* header = dynamic_cast<FrameWidget*>(Children(menu->Panel)[0]);
    ASSERT_NE(header, nullptr);
    EXPECT_STREQ(header->Text.GetText(), "Shapes");
    EXPECT_EQ(header->Height, 16);
    EXPECT_EQ(header->Color, WidgetOptionsHooks::HeadersColor);
    EXPECT_EQ(header->TextColor, WidgetOptionsHooks::HeadersFontColor);
    // The header takes the panel's width when it is drawn, so the draw event has to come before
    // the check.
    header->CallCallbacks(EV_DRAW);
    EXPECT_EQ(header->Width, menu->Panel->Width);
}

// The first three steps each break one condition: a rest of 150 is not yet long enough, the left
// button is held, or Flag1 is off. Only the last step meets all three, with 151.
TEST_F(PictMenuTest, HoverOpensThePanelAfterTheRest) {
    PictMenu* menu = Menu(3, 1);
    struct Step {
        int wait;
        bool leftDown, flag1;
        bool open;
    } steps[] = {{150, false, true, false}, {151, true, true, false}, {151, false, false, false}, {151, false, true, true}};
    for (const Step& s : steps) {
        menu->Panel->Visible = false;
        menu->Flag1 = s.flag1;
        Input::HeldVK.clear();
        if (s.leftDown) Input::HeldVK.insert(1);
        menu->LastOutTime = Input::Clock - s.wait;
        menu->CallCallbacks(EV_DRAW_HOVER);
        EXPECT_EQ(menu->Panel->Visible, s.open) << s.wait << " " << s.leftDown << " " << s.flag1;
    }
}

TEST_F(PictMenuTest, AClickOnAnEntryChoosesItAndClosesThePanel) {
    PictMenu* menu = Menu(3, 1);
    menu->Panel->Visible = true;
    // The panel was hidden during the first layout, so it is laid out again before the screen
    // position of an entry is read.
    Layout();
    BaseWidget* second = Children(menu->Panel)[2];
    Send(EV_LBUTTONDOWN, second->ScreenX + 5, second->ScreenY + 5);
    // Child 2 is entry 1, because the header takes index 0. The choice must reach both the menu
    // and the target.
    EXPECT_EQ(menu->Current, 1);
    EXPECT_EQ(chosen, 1);
    EXPECT_FALSE(menu->Panel->Visible);
    BaseWidget* first = Children(menu->Panel)[1];
    menu->Panel->Visible = true;
    Send(EV_LBUTTONDOWN, first->ScreenX + 5, first->ScreenY + 5);
    EXPECT_EQ(chosen, 0);
    EXPECT_EQ(menu->Current, 0);
    EXPECT_FALSE(menu->Panel->Visible);
    // The click changes only the current entry; the button shows its picture, 10, after the next
    // draw.
    menu->OnDraw();
    EXPECT_EQ(menu->Picture->uv.x, CellU(10));
}

TEST_F(PictMenuTest, PanelClosesAWhileAfterThePointerLeft) {
    PictMenu* menu = Menu(3, 1);
    menu->Panel->Visible = true;
    Input::X = Input::Y = 5;  // far from the button and the panel
    // Both times are set to now, so neither the button nor the panel counts as left long ago. The
    // panel is still open after 200 and closed after 300, so the limit lies between the two.
    menu->LastOverTime = menu->Panel->LastOverTime = Input::Clock;
    Input::Clock += 200;
    menu->Panel->CallCallbacks(EV_DRAW);
    EXPECT_TRUE(menu->Panel->Visible);
    Input::Clock += 100;
    menu->Panel->CallCallbacks(EV_DRAW);
    EXPECT_FALSE(menu->Panel->Visible);
}

} // namespace
