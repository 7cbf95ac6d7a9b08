// Forms: fading in, the form stack, the least size while an edge is dragged, docking when the
// viewer changes, states through the caption and buttons, tab order and closing.
#include "tests/framework/widgets/ExpectRect.h"
#include "tests/framework/widgets/FormFixture.h"

using namespace comms;
using P = cTheme::Parts;

namespace {

// A control that is a tab stop.
class Stop : public cWnd {
public:
    Stop(cWnd* parent, float y) {
        InitControl(parent, 0, y, cRect::TopLeft, true, true);
        m_Bounds = cRect(10, 300 + y, 50, 320 + y);
    }
    bool GetTabStop() const override { return true; }
};

class Forms : public FormFixture {};

} // namespace

TEST_F(Forms, NewFormFadesInAndJoinsTheStack) {
    cForm* a = new cForm(nullptr, "A", cRect(100, 300, 400, 500), &skin);
    EXPECT_FLOAT_EQ(a->m_VisibleTend, 0);
    cWidgets::AddWidget(a, 3);
    cForm* b = NewForm(cRect(0, 0, 200, 200));
    EXPECT_FLOAT_EQ(a->m_VisibleTend, 1);  // instant rate: visible on the first frame
    ASSERT_EQ(cForm::s_Forms.Count(), 2);
    EXPECT_TRUE(b->IsActive());
    EXPECT_FALSE(a->IsActive());
    a->Activate();
    EXPECT_TRUE(a->IsActive());
    EXPECT_EQ(cForm::s_Forms[1], a);
    EXPECT_EQ(a->GetType(), 7);
    cWidgets::FreeWidget(b, true);
    EXPECT_EQ(cForm::s_Forms.Count(), 1);
}

TEST_F(Forms, LeftEdgeDraggedPastTheLeastWidthStops) {
    cForm* f = NewForm(cRect(100, 300, 400, 500));
    Mouse(101, 400);  // hovering gives a normal form its sizing border
    Frame();
    EXPECT_EQ(f->GetMouseOver(), P::BorderLeft);
    Key(93, true);
    Move(390, 400);
    Frame();
    ExpectRect(f->m_Bounds, 300, 300, 400, 500);
    Key(93, false);
    Frame();
    // The right edge dragged to the left stops too, and the left edge stays.
    Mouse(399, 400);
    Key(93, true);
    Move(250, 400);
    Frame();
    ExpectRect(f->m_Bounds, 300, 300, 400, 500);
    Key(93, false);
    Frame();
}

TEST_F(Forms, DockedToTheRightKeepsItsDistanceWhenTheViewShrinks) {
    cForm* f = NewForm(cRect(600, 300, 790, 500));
    EXPECT_EQ(f->m_TopLeftDockAlign, cRect::TopRight);
    EXPECT_EQ(f->m_BottomRightDockAlign, cRect::MiddleRight);
    viewer.Viewport = cRect(0, 0, 600, 600);
    Frame();
    ExpectRect(f->m_Bounds, 400, 300, 590, 500);
    // An offset that no longer fits its region is pulled back inside it.
    viewer.Viewport = cRect(0, 0, 300, 600);
    Frame();
    EXPECT_LE(300 - f->m_Bounds.right, 300 / 4.0f);
}

TEST_F(Forms, CaptionDoubleClickTogglesMaximise) {
    cForm* f = NewForm(cRect(100, 300, 400, 500));
    cInput_DoubleClick = true;
    Click(250, 490);
    Frame();
    EXPECT_EQ(f->GetFormState(), cForm::StateMaximized);
    ExpectRect(f->m_Bounds, -4, -4, 804, 604);
    Click(400, 595);
    Frame();
    EXPECT_EQ(f->GetFormState(), cForm::StateNormal);
    ExpectRect(f->m_Bounds, 100, 300, 400, 500);
    cInput_DoubleClick = false;
    // A single press on the caption moves a normal form.
    Mouse(250, 490);
    Key(93, true);
    Move(260, 480);
    Key(93, false);
    Frame();
    ExpectRect(f->m_Bounds, 110, 290, 410, 490);
}

TEST_F(Forms, ButtonsActOnReleaseOverThemselves) {
    cForm* f = NewForm(cRect(100, 300, 400, 500));
    Mouse(350, 490);  // the minimise button: 346..362
    EXPECT_EQ(f->GetMouseOver(), P::MinimizeButton);
    Key(93, true);
    Move(200, 400);
    Key(93, false);
    Frame();
    EXPECT_EQ(f->GetFormState(), cForm::StateNormal);
    Click(350, 490);
    Frame();
    EXPECT_EQ(f->GetFormState(), cForm::StateMinimized);
    ExpectRect(f->m_Bounds, 320, 480, 400, 500);  // the first minimisation keeps the top-right corner
    EXPECT_TRUE(f->m_ClientRect.IsEmpty());
    Click(350, 490);  // now the restore button
    Frame();
    EXPECT_EQ(f->GetFormState(), cForm::StateNormal);
    ExpectRect(f->m_Bounds, 100, 300, 400, 500);
    Click(390, 490);  // close
    Frame();
    EXPECT_TRUE(f->IsDead());
    Frame();
    EXPECT_EQ(cForm::s_Forms.Count(), 0);
    EXPECT_EQ(cWidgets::GetLayerOrder(3)->Count(), 0);
}

TEST_F(Forms, TabWrapsOnlyWhenTheSkinSaysSo) {
    cForm* f = NewForm(cRect(100, 300, 400, 500));
    Stop* first = new Stop(f, 0);
    f->AddChild(first);
    Stop* off = new Stop(f, -30);
    off->m_Enabled = false;
    f->AddChild(off);
    Stop* last = new Stop(f, -60);
    f->AddChild(last);
    f->SetFocus(first);
    EXPECT_TRUE(f->OnChar(26, true));
    EXPECT_EQ(f->m_Focused, last);  // the disabled one is skipped
    EXPECT_TRUE(last->HasFocus(last));
    EXPECT_TRUE(f->OnChar(26, true));
    EXPECT_EQ(f->m_Focused, first);
    EXPECT_TRUE(f->OnChar(34, true));  // Up from the first wraps to the last
    EXPECT_EQ(f->m_Focused, last);
    EXPECT_FALSE(f->OnChar(26, false));  // a typed character, not a key

    skin.m_TabWraps = false;
    f->OnChar(26, true);
    EXPECT_EQ(f->m_Focused, last);
    f->SetFocus(first);
    f->OnChar(34, true);
    EXPECT_EQ(f->m_Focused, first);
    // A control that goes is forgotten by the form.
    f->m_Children.Remove(first);
    cWidgets::FreeWidget(first, true);
    EXPECT_EQ(f->m_Focused, nullptr);
}

TEST_F(Forms, ClosingAChildFormLeavesTheParentAtOnce) {
    cForm* top = NewForm(cRect(100, 100, 500, 500));
    cForm* child = new cForm(top, "Child", cRect(0, 0, 150, 100), &skin);
    top->AddChild(child);
    EXPECT_EQ(cForm::s_Forms.Count(), 1);
    Frame();
    child->Close();
    EXPECT_EQ(top->m_Children.Count(), 0);
    EXPECT_FALSE(child->IsActive());
    EXPECT_EQ(cWidgets::GetLayerOrder(3)->Count(), 2);
    Frame();
    EXPECT_EQ(cWidgets::GetLayerOrder(3)->Count(), 1);
}

TEST_F(Forms, DrawsItsPartsInOrder) {
    cForm* f = NewForm(cRect(100, 300, 400, 500));
    skin.requests.clear();
    Frame();
    EXPECT_EQ(skin.Parts(), (std::vector<int>{P::FormFrame, P::CaptionBar, P::CaptionText, P::CloseButton,
                                              P::MinimizeButton, P::MaximizeButton, P::ClientArea, P::SizeGrip,
                                              P::VScrollBar, P::VPageUp, P::VPageDown, P::VScrollThumb,
                                              P::ScrollUp, P::ScrollDown, P::HScrollBar, P::HPageLeft,
                                              P::HPageRight, P::HScrollThumb, P::ScrollLeft, P::ScrollRight}));
    EXPECT_EQ(skin.requests[0].ClipRect, viewer.Viewport);
    EXPECT_STREQ(skin.requests[2].Text.ToCharPtr(), "Form");
    ExpectRect(f->m_ClientRect, 104, 304, 396, 480);
    ExpectRect(f->m_CaptionRect, 100, 480, 400, 500);
}
