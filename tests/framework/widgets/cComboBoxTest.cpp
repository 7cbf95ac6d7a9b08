// Combo box and drop-down list: choosing by dragging, by clicks and by keys, closing clicks
// that do not reopen, scrolling of a long list by whole rows, placement above the box and
// inside the viewport, Left and Right steps, and the requests handed to the skin.
#include "framework/widgets/cComboBox.h"
#include "framework/widgets/cComboBoxDropDown.h"
#include "tests/framework/widgets/ControlFixture.h"
#include "tests/framework/widgets/ExpectRect.h"

using namespace comms;
using P = cTheme::Parts;

namespace {

constexpr int Esc = 0, Tab = 26, Down = 35, Left = 36, Right = 37, Enter = 39;

class Combo : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        skin.m_ComboHeight = 18;
        skin.m_ComboPadLeft = 4;
        skin.m_ComboPadRight = 16;
        skin.m_ComboMinTextWidth = 40;
        skin.m_ListBorder = 1;
        skin.m_ListRowHeight = 16;
        skin.m_ListMaxRows = 8;
        skin.m_ListMinRows = 3;
        for (int i = 0; i < 40; i++) items.Add(cStr::Format("Item %02d", i));
    }
    // A combo box at (10, y): "Item 00" is 42 px wide, so the box is 62 px wide, 114..176.
    cComboBox* NewCombo(float y = -10, const char* label = "") {
        return Add(new cComboBox(form, &index, label, items, 10, y, cRect::TopLeft, true, true));
    }
    static cComboBoxDropDown* List() {
        cList<cWidget*>* layer = cWidgets::GetLayer(4);
        for (int i = 0; i < layer->Count(); i++)
            if (auto* l = dynamic_cast<cComboBoxDropDown*>((*layer)[i])) return l;
        return nullptr;
    }
    // Row i of a list hanging from the box at the top of the form: rows 16 px high from y 451.
    static float RowY(int i) { return 451 - i * 16 - 8; }
    cList<cStr> items;
    int index = 0;
};

TEST_F(Combo, ADragOntoARowChoosesIt) {
    cComboBox* c = NewCombo();
    ExpectRect(c->m_BoxRect, 114, 452, 176, 470);
    Mouse(140, 460);
    Key(93, true);
    Frame();
    cComboBoxDropDown* list = List();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(c->m_Dropped);
    EXPECT_TRUE(cWidgets::IsCaptured(list));
    ExpectRect(list->m_Bounds, 114, 452 - 130, 176, 452);
    Move(130, RowY(2));
    Frame();
    EXPECT_EQ(list->m_Current, 2);
    Key(93, false);
    Frame();
    EXPECT_EQ(index, 2);
    ASSERT_EQ(form->log.size(), 1u);
    EXPECT_EQ(form->log[0].msg, cWnd::Msg::ComboChanged);
    EXPECT_EQ(form->log[0].old, 0);
    EXPECT_EQ(form->log[0].now, 2);
    EXPECT_FALSE(c->m_Dropped);
    Frame();
    EXPECT_EQ(List(), nullptr);  // faded out and freed
    EXPECT_STREQ(LastRequest(P::ComboBox)->Text.ToCharPtr(), "Item 02");
}

TEST_F(Combo, AClickLeavesTheListOpenAndAClickOnTheBoxClosesItForGood) {
    cComboBox* c = NewCombo();
    Click(140, 460);
    Frame();
    ASSERT_NE(List(), nullptr);
    EXPECT_TRUE(List()->m_ReleasedOutside);
    EXPECT_FALSE(cWidgets::IsCaptured());
    // A click on the box closes the list and does not open it again.
    Click(140, 460);
    Frame();
    Frame();
    EXPECT_EQ(List(), nullptr);
    EXPECT_FALSE(c->m_Dropped);
    EXPECT_TRUE(form->log.empty());
    // Open again, click a row: chosen. Open again, click outside: cancelled.
    Click(140, 460);
    Frame();
    Click(130, RowY(4));
    Frame();
    EXPECT_EQ(index, 4);
    Frame();
    Click(140, 460);
    Frame();
    Click(400, 200);
    Frame();
    Frame();
    EXPECT_EQ(List(), nullptr);
    EXPECT_EQ(index, 4);
    EXPECT_EQ(form->log.size(), 1u);
}

TEST_F(Combo, ALongListScrollsByWholeRowsAndItsLastPageEndsOnTheLastItem) {
    cComboBox* c = NewCombo();
    form->SetFocus(c);
    Press(Enter);
    Frame();
    cComboBoxDropDown* list = List();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->m_VScroll);
    EXPECT_EQ(list->m_Rows, 8);
    for (int i = 0; i < 7; i++) Char(Down, true);
    Frame();
    EXPECT_EQ(list->m_Current, 7);
    EXPECT_EQ(list->m_First, 0);
    Char(Down, true);
    Frame();
    EXPECT_EQ(list->m_First, 1);
    EXPECT_EQ(list->m_Last, 8);
    ExpectRect(list->m_ItemRects[8], 115, 323, 165, 339);
    for (int i = 0; i < 40; i++) Char(Down, true);
    Frame();
    EXPECT_EQ(list->m_Current, 39);
    EXPECT_EQ(list->m_First, 32);
    ExpectRect(list->m_ItemRects[39], 115, 323, 165, 339);  // the bottom row
    const cTheme::DrawArgs* a = LastRequest(P::DropDownList);
    ASSERT_EQ(a->Items.Count(), 8);
    EXPECT_STREQ(a->Items[7].ToCharPtr(), "Item 39");
    EXPECT_EQ(a->CurItem, 7);
    EXPECT_TRUE(a->Scrollable);
    // A wheel step anywhere does not close the list; Tab chooses.
    Mouse(400, 200);
    Key(96, true);
    Frame();
    EXPECT_NE(List(), nullptr);
    Press(Tab);
    Frame();
    EXPECT_EQ(index, 39);
    EXPECT_EQ(form->log.size(), 1u);
}

TEST_F(Combo, EscCancelsAndTheListOpensAboveWhenThereIsNoRoomBelow) {
    cComboBox* c = NewCombo(-350);
    ExpectRect(c->m_BoxRect, 114, 112, 176, 130);
    form->SetFocus(c);
    Press(Enter);
    Frame();
    cComboBoxDropDown* list = List();
    ASSERT_NE(list, nullptr);
    ExpectRect(list->m_Bounds, 114, 130, 176, 260);
    Char(Down, true);
    Press(Esc);
    Frame();
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(form->log.empty());
    EXPECT_FALSE(c->m_Dropped);
}

TEST_F(Combo, AFreeStandingListStaysInsideTheViewportAndCallsBack) {
    static int s_Chosen = -2;
    const cTheme* standard = cTheme::WindowsStandard;
    cTheme::WindowsStandard = &skin;
    items.SetCount(3);
    Mouse(790, 100);
    auto* list = new cComboBoxDropDown([](int i) { s_Chosen = i; }, items, 1);
    cTheme::WindowsStandard = standard;
    cWidgets::AddWidget(list, 4);
    // Below the pointer, moved left to end at the viewport's edge.
    ExpectRect(list->m_Bounds, 800 - 62, 100 - 2 - 3 * 16, 800, 100);
    EXPECT_FALSE(list->m_VScroll);
    Frame();
    Press(Down);
    Press(Enter);
    Frame();
    EXPECT_EQ(s_Chosen, 2);
}

TEST_F(Combo, LeftAndRightStepTheFocusedBoxWithoutOpeningIt) {
    items.SetCount(3);
    cComboBox* c = NewCombo(-10, "Kind");
    // A click on the label only focuses.
    Click(110, 460);
    Frame();
    EXPECT_TRUE(form->HasFocus(c));
    EXPECT_EQ(List(), nullptr);
    Key(Right, true);
    Char(Right, true);
    Char(Right, true);
    Char(Right, true);  // stops at the last item
    Key(Right, false);
    Frame();
    EXPECT_EQ(index, 2);
    EXPECT_EQ(form->log.size(), 2u);
    EXPECT_FALSE(cWidgets::IsCaptured(c));
    Press(Left);
    Frame();
    EXPECT_EQ(index, 1);
    EXPECT_EQ(List(), nullptr);
    // An index outside the items shows an empty box.
    index = 7;
    Frame();
    EXPECT_STREQ(LastRequest(P::ComboBox)->Text.ToCharPtr(), "");
}

TEST_F(Combo, TheListForgetsADestroyedOwner) {
    cComboBox* c = NewCombo();
    Click(140, 460);
    Frame();
    cComboBoxDropDown* list = List();
    ASSERT_NE(list, nullptr);
    cWidgets::FreeWidget(c, true);
    form->m_Children.Free();
    EXPECT_EQ(list->m_Owner, nullptr);
    Press(Tab);  // reports to nobody
    Frame();
    Frame();
    EXPECT_EQ(List(), nullptr);
}

} // namespace
