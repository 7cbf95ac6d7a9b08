// Panel and tool bar: rows and heights of the column layout, the value column in nested
// panels, the collapsed panel's hidden children, header presses and keys, frameless panels,
// and the tool bar's layout and middle-button scrolling within its bounds.
#include "framework/widgets/cButton.h"
#include "framework/widgets/cEdit.h"
#include "framework/widgets/cPanel.h"
#include "framework/widgets/cToolBar.h"
#include "tests/framework/widgets/ControlFixture.h"
#include "tests/framework/widgets/ExpectRect.h"

using namespace comms;
using P = cTheme::Parts;

namespace {

constexpr int Enter = 39;

class Panel : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        skin.m_PanelHeaderHeight = 20;
        skin.m_PanelPadding = 4;
        skin.m_PanelIndent = 10;
        skin.m_LabelColumnWidth = 100;
        skin.m_ValueColumnWidth = 200;
        form->m_FitContentWidth = true;  // the content spans the client width, as the explorer's does
        root = Add(new cPanel(form, "", true, true));
    }
    cPanel* NewPanel(cWnd* parent, const char* title) {
        cPanel* p = new cPanel(parent, title, true, true);
        parent->AddChild(p);
        return p;
    }
    cEdit* NewEdit(cWnd* parent, int* value) {
        cEdit* e = new cEdit(parent, value, "", 0, 0, cRect::TopLeft, true, true);
        parent->AddChild(e);
        return e;
    }
    static void Settle() {
        for (int i = 0; i < 4; i++) Frame();
    }
    cPanel* root = nullptr;
    int a = 1, b = 2, c = 3;
};

TEST_F(Panel, APanelInTheFormIsFramelessAndNestedOnesStartCollapsed) {
    EXPECT_TRUE(root->m_Frameless);
    EXPECT_TRUE(root->m_Expanded);
    EXPECT_FALSE(root->GetTabStop());
    cPanel* inner = NewPanel(root, "Inner");
    EXPECT_FALSE(inner->m_Frameless);
    EXPECT_FALSE(inner->m_Expanded);
    EXPECT_EQ(inner->m_Level, 2);
    EXPECT_EQ(inner->m_TopLevel, form);
    EXPECT_TRUE(inner->GetTabStop());
    Settle();
    // Collapsed: one header high, spanning the root's content.
    ExpectRect(inner->GetRelBounds(), 0, -20, 392, 0);
    // Expanded without children: the header and a padding above and below.
    inner->m_Expanded = true;
    Settle();
    ExpectRect(inner->GetRelBounds(), 0, -28, 392, 0);
    // A frameless panel takes no input and draws nothing.
    Mouse(200, 470);
    EXPECT_FALSE(root->IsHot(false));
    EXPECT_FALSE(root->OnButtonDown(93));
    for (const auto& r : skin.requests) EXPECT_FALSE(r.Part == P::Panel && r.Text.IsEmpty());
}

TEST_F(Panel, ACollapsedPanelsChildrenAreNeitherDrawnNorHit) {
    cPanel* inner = NewPanel(root, "Inner");
    inner->m_Expanded = true;
    cEdit* e = NewEdit(inner, &a);
    Settle();
    ASSERT_FALSE(e->m_VisibleBounds.IsEmpty());
    const cRect box = e->m_BoxRect;
    inner->m_Expanded = false;
    Settle();
    EXPECT_FLOAT_EQ(inner->GetRelBounds().GetHeight(), 20);
    EXPECT_TRUE(inner->m_ClientRect.IsEmpty());
    EXPECT_TRUE(e->m_VisibleBounds.IsEmpty());
    skin.requests.clear();
    Frame();
    for (const auto& r : skin.requests)
        if (r.Part == P::Edit) {
            EXPECT_TRUE(r.ClipRect.IsEmpty());  // the skin draws nothing
        }
    Click(box.left + 4, (box.top + box.bottom) / 2);
    Frame();
    EXPECT_FALSE(cWidgets::IsCaptured(e));
}

TEST_F(Panel, RowsStackWithGapsAndTheValueColumnStaysPutWhenNested) {
    cEdit* e1 = NewEdit(root, &a);
    cPanel* p1 = NewPanel(root, "One");
    cPanel* p2 = NewPanel(root, "Two");
    p1->m_Expanded = p2->m_Expanded = true;
    cEdit* e2 = NewEdit(p1, &b);
    cPanel* p3 = NewPanel(p2, "Three");
    p3->m_Expanded = true;
    cEdit* e3 = NewEdit(p3, &c);
    Settle();
    // The value column: 392 x 100 / 300 rounded, less the indent of each nesting level.
    EXPECT_FLOAT_EQ(e1->m_X, 131);
    EXPECT_FLOAT_EQ(e2->m_X, 121);
    EXPECT_FLOAT_EQ(e3->m_X, 111);
    EXPECT_FLOAT_EQ(e1->m_BoxRect.left, e2->m_BoxRect.left);
    EXPECT_FLOAT_EQ(e1->m_BoxRect.left, e3->m_BoxRect.left);
    // Rows: the edit below the padding, the first panel a row gap below it, the second
    // panel touching the first.
    EXPECT_FLOAT_EQ(e1->m_Y, -4);
    EXPECT_FLOAT_EQ(p1->m_Y, -4 - 16 - 2);
    const float p1Height = 20 + 4 + 16 + 4;  // header, padding, the edit, bottom padding
    EXPECT_FLOAT_EQ(p1->GetRelBounds().GetHeight(), p1Height);
    EXPECT_FLOAT_EQ(p2->m_Y, p1->m_Y - p1Height);
    // A panel at the top of a panel starts at 0; after a last row that is a panel no padding.
    EXPECT_FLOAT_EQ(p3->m_Y, 0);
    EXPECT_FLOAT_EQ(p2->GetRelBounds().GetHeight(), 20 + p3->GetRelBounds().GetHeight());
}

TEST_F(Panel, HeaderPressesAndKeysToggle) {
    struct Case {
        bool toggleOnRelease;
        bool simple;
        float releaseY;  // where the left button goes up
        bool toggles;
    } cases[] = {
        {false, false, 470, true}, {true, false, 470, true}, {true, false, 300, false},
        {false, false, 300, true},  // toggled at the press already
        {false, true, 470, false},
    };
    cPanel* inner = NewPanel(root, "Inner");
    Settle();
    ASSERT_FLOAT_EQ(inner->m_HeaderBand.bottom, 480);
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.toggleOnRelease << k.simple << k.releaseY);
        skin.m_ToggleOnRelease = k.toggleOnRelease;
        inner->m_Expanded = false;
        inner->m_Simple = false;
        if (k.simple) inner->SetSimple(true);
        const bool before = inner->m_Expanded;
        form->log.clear();
        Mouse(200, 470);
        Key(93, true);
        Move(200, k.releaseY);
        Key(93, false);
        Frame();
        EXPECT_FALSE(cWidgets::IsCaptured(inner));
        EXPECT_EQ(inner->m_Expanded != before, k.toggles);
        EXPECT_EQ(form->log.size(), k.toggles ? 1u : 0u);
        if (k.toggles) {
            EXPECT_EQ(form->log[0].msg, cWnd::Msg::PanelToggled);
        }
        EXPECT_TRUE(form->HasFocus(inner));
        Settle();
    }
    // Enter toggles the focused panel; the right button on the header only focuses.
    skin.m_ToggleOnRelease = false;
    inner->m_Simple = false;
    inner->m_Expanded = false;
    Press(Enter);
    Frame();
    EXPECT_TRUE(inner->m_Expanded);
    form->SetFocus(nullptr);
    Mouse(200, 470);
    EXPECT_FALSE(inner->OnButtonDown(94));
    EXPECT_TRUE(form->HasFocus(inner));
    EXPECT_TRUE(inner->m_Expanded);
}

TEST_F(Panel, TheRequestOfAFramedPanel) {
    cPanel* inner = NewPanel(root, "Inner");
    Settle();
    const cTheme::DrawArgs* r = LastRequest(P::Panel);
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->Text.ToCharPtr(), "Inner");
    ExpectRect(r->Rect, 104, 460, 496, 480);
    EXPECT_FALSE(r->Expanded);
    EXPECT_FALSE(r->Pressed);
    inner->SetSimple(true);
    Frame();
    EXPECT_TRUE(LastRequest(P::Panel)->Simple);
    EXPECT_TRUE(LastRequest(P::Panel)->Expanded);
}

class ToolBar : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        skin.m_ToolBarHeight = 24;
        bar = new cToolBar(form, true, true);
        form->SetToolBar(bar);
        for (int i = 0; i < 20; i++) {
            cButton* b = new cButton(bar, "", 0, 0, 0, true, true);
            b->m_Image = i % 13;
            bar->AddChild(b);
        }
        Frame();
        Frame();
    }
    cToolBar* bar = nullptr;
};

TEST_F(ToolBar, ButtonsSitSideBySideAndScrollOnlyWithinTheirRange) {
    // The bar spans the form's client width under its top edge: 392 px for 20 x 24 px of icons.
    ExpectRect(bar->m_Bounds, 104, 456, 496, 480);
    EXPECT_FLOAT_EQ(bar->m_MinScroll, 392 - 480);
    auto* first = static_cast<cButton*>(bar->m_Children[0]);
    auto* second = static_cast<cButton*>(bar->m_Children[1]);
    EXPECT_EQ(first->m_Align, cRect::MiddleLeft);
    EXPECT_FLOAT_EQ(second->m_X - first->m_X, 24);
    EXPECT_FLOAT_EQ(first->m_Y, -12);
    // A middle drag to the left stops at the least scroll, one to the right at 0.
    Mouse(300, 468);
    Key(95, true);
    Move(50, 468);
    Frame();
    EXPECT_FLOAT_EQ(bar->m_Scroll, -88);
    int cursor = -1;
    EXPECT_TRUE(bar->OnSetCursor(&cursor));
    EXPECT_EQ(cursor, cInput::Cursor::SizeAll);
    Move(400, 468);
    Key(95, false);
    Frame();
    EXPECT_FLOAT_EQ(bar->m_Scroll, 0);
    EXPECT_FALSE(cWidgets::IsCaptured(bar));
    // Scrolled, then the buttons come to fit: they slide back, leaving no gap at the right.
    bar->m_Scroll = -88;
    Frame();
    for (int i = 0; i < 8; i++) bar->m_Children[i]->m_Visible = false;
    Frame();
    EXPECT_FLOAT_EQ(bar->m_Scroll, 0);
    EXPECT_FLOAT_EQ(bar->m_MinScroll, 0);
    // Buttons that fit start no drag.
    Mouse(300, 468);
    EXPECT_FALSE(bar->OnButtonDown(95));
}

} // namespace
