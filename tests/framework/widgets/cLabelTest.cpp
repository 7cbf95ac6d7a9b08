// Label and separator: the label's fixed box and hanging caption, its bound text read every
// frame, no press taken; the separator across a panel's content or down a tool bar.
#include "framework/widgets/cButton.h"
#include "framework/widgets/cLabel.h"
#include "framework/widgets/cPanel.h"
#include "framework/widgets/cSeparator.h"
#include "framework/widgets/cToolBar.h"
#include "tests/framework/widgets/ControlFixture.h"
#include "tests/framework/widgets/ExpectRect.h"

using namespace comms;
using P = cTheme::Parts;

namespace {

class Label : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        skin.m_LabelPadding = 2;
        skin.m_LabelWidth = 60;
        skin.m_LabelHeight = 14;
        skin.m_SeparatorThickness = 2;
        skin.m_ToolBarSeparatorWidth = 6;
        skin.m_ToolBarHeight = 24;
    }
};

TEST_F(Label, TheBoxKeepsItsSizeAndTheCaptionHangsLeft) {
    cStr text = "short";
    cLabel* bare = Add(new cLabel(form, &text, nullptr, 50, -10, cRect::TopLeft, true, true));
    ExpectRect(bare->GetRelBounds(), 50, -24, 114, -10);
    cLabel* l = Add(new cLabel(form, &text, "Name", 50, -40, cRect::TopLeft, true, true));
    ExpectRect(l->m_BoxRel, 50, -54, 114, -40);
    ExpectRect(l->GetRelBounds(), 50 - 30, -54, 114, -40);
    ExpectRect(l->m_Bounds, 154, 426, 218, 440);
    const cTheme::DrawArgs* a = LastRequest(P::Label);
    EXPECT_STREQ(a->Text.ToCharPtr(), "short");
    EXPECT_STREQ(a->Text2.ToCharPtr(), "Name");
    ExpectRect(a->Rect2, 124, 426, 154, 440);
    // A new text shows in the next frame without changing the size.
    text = "a much longer text than the box";
    Frame();
    EXPECT_STREQ(LastRequest(P::Label)->Text.ToCharPtr(), "a much longer text than the box");
    ExpectRect(l->m_Bounds, 154, 426, 218, 440);
    // No press is taken, and a click does not focus it.
    Click(180, 432);
    Frame();
    EXPECT_FALSE(form->HasFocus(l));
    EXPECT_FALSE(l->OnButtonDown(93));
    EXPECT_FALSE(l->GetTabStop());
}

TEST_F(Label, SeparatorsSpanThePanelOrTheToolBar) {
    form->m_FitContentWidth = true;
    cPanel* root = Add(new cPanel(form, "", true, true));
    cSeparator* s = new cSeparator(root, true);
    root->AddChild(s);
    Frame();
    Frame();
    s->m_X = 200;  // plays no part
    Frame();
    ExpectRect(s->m_Bounds, 104, s->m_Bounds.bottom - 2, 496, s->m_Bounds.bottom);
    EXPECT_TRUE(s->m_Enabled);
    EXPECT_FALSE(LastRequest(P::Separator)->Vertical);

    cToolBar* bar = new cToolBar(form, true, true);
    form->SetToolBar(bar);
    cButton* before = new cButton(bar, "", 0, 0, 0, true, true);
    before->m_Image = 0;
    bar->AddChild(before);
    cSeparator* v = new cSeparator(bar, true);
    bar->AddChild(v);
    cButton* after = new cButton(bar, "", 0, 0, 0, true, true);
    after->m_Image = 1;
    bar->AddChild(after);
    Frame();
    Frame();
    ExpectRect(v->m_Bounds, 128, 456, 134, 480);
    EXPECT_FLOAT_EQ(after->m_X - before->m_X, 24 + 6);
    EXPECT_TRUE(LastRequest(P::Separator)->Vertical);
}

} // namespace
