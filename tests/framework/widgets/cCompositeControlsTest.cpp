// Composite numeric controls: the ranged slider's clamped value and pushed range ends, the
// edit slider's two parts on one value, the vector editor's row of components, and the
// placement of the parts from the composite's own place.
#include "framework/widgets/cEdit.h"
#include "framework/widgets/cEditSlider.h"
#include "framework/widgets/cEditVec.h"
#include "framework/widgets/cSlider.h"
#include "framework/widgets/cSliderRanged.h"
#include "tests/framework/widgets/ControlFixture.h"
#include "tests/framework/widgets/ExpectRect.h"

using namespace comms;
using P = cTheme::Parts;

namespace {

constexpr int Enter = 39;

class Composite : public ControlFixture {
protected:
    // The holder's place for the composite: (10, -10) in the form's content.
    template <class C> C* Place(C* c) {
        c->m_X = 10;
        c->m_Y = -10;
        c->m_Align = cRect::TopLeft;
        return Add(c);
    }
    void CommitAt(float x, float y, const std::string& text) {
        Click(x, y);
        Frame();
        Type(text);
        Press(Enter);
        Frame();
    }
    static cEdit* EditAt(cWnd* c, int i) { return static_cast<cEdit*>(c->m_Children[i]); }
};

TEST_F(Composite, TheRangedSliderClampsItsValueAndPushesItsRangeEnds) {
    int v = 5, lo = 0, hi = 10;
    cSliderRanged* c = Place(new cSliderRanged(form, &v, &lo, &hi, "Size", true, true));
    ASSERT_EQ(c->m_Children.Count(), 4);
    EXPECT_EQ(c->m_Children[3]->GetType(), 10);
    // Value, minimum and maximum edits in the first row, the slider below.
    ExpectRect(EditAt(c, 0)->m_BoxRect, 114, 454, 158, 470);
    ExpectRect(EditAt(c, 1)->m_BoxRect, 222, 454, 266, 470);
    ExpectRect(EditAt(c, 2)->m_BoxRect, 270, 454, 314, 470);
    ExpectRect(static_cast<cSlider*>(c->m_Children[3])->m_DrawArgs.Rect, 114, 436, 314, 452);
    ExpectRect(c->m_RelBounds, 10 - 30, -44, 210, -10);
    EXPECT_EQ(EditAt(c, 1)->m_Parent, form);  // the parts live in the composite's parent

    CommitAt(120, 462, "20");
    EXPECT_EQ(v, 10);
    CommitAt(230, 462, "12");
    EXPECT_EQ(lo, 12);
    EXPECT_EQ(hi, 13);
    form->log.clear();
    Frame();
    EXPECT_EQ(v, 12);  // clamped into the new range without a message
    EXPECT_TRUE(form->log.empty());

    float fv = 0.5f, flo = 0, fhi = 1;
    cSliderRanged* f = new cSliderRanged(form, &fv, &flo, &fhi, "", true, true);
    f->m_X = 10;
    f->m_Y = -100;
    f->m_Align = cRect::TopLeft;
    Add(f);
    CommitAt(230, 372, "1");
    EXPECT_FLOAT_EQ(flo, 1);
    EXPECT_FLOAT_EQ(fhi, 1.001f);
}

TEST_F(Composite, TheEditSliderSharesItsValue) {
    int v = 10, lo = 0, hi = 100;
    cEditSlider* c = Place(new cEditSlider(form, &v, &lo, &hi, "", true, true));
    cSlider* s = static_cast<cSlider*>(c->m_Children[1]);
    EXPECT_TRUE(s->m_BesideEdit);
    // The slider follows the edit box and a gap, shortened by both.
    ExpectRect(s->m_DrawArgs.Rect, 162, 454, 162 + 152, 470);
    ExpectRect(EditAt(c, 0)->m_BoxRect, 114, 454, 158, 470);
    const float track0 = 162 + 20, trackLength = 152 - 50;
    Mouse(track0 + 0.4f * trackLength, 462);
    Key(93, true);
    Frame();
    Key(93, false);
    Frame();
    Frame();
    EXPECT_EQ(v, 40);
    EXPECT_STREQ(EditAt(c, 0)->m_Buffer.ToCharPtr(), "40");
    CommitAt(120, 462, "150");
    EXPECT_EQ(v, 100);
    Frame();
    EXPECT_FLOAT_EQ(s->m_DrawArgs.Rect2.right, s->m_DrawArgs.Rect.right - 30);  // a full fill
}

TEST_F(Composite, TheVectorEditorSendsOneMessagePerComponent) {
    float xyz[3] = {1, 2, 3};
    cEditVec* c = Place(new cEditVec(3, form, xyz, "Pos", true, true));
    EXPECT_EQ(c->GetType(), 14);
    ASSERT_EQ(c->m_Children.Count(), 3);
    for (int k = 0; k < 3; k++) {
        EXPECT_FLOAT_EQ(EditAt(c, k)->m_BoxRect.left, 114 + k * 48.0f);
        EXPECT_EQ(EditAt(c, k)->m_Label.IsEmpty(), k != 0);
    }
    ExpectRect(c->m_RelBounds, 10 - 24, -26, 10 + 96 + 44, -10);
    for (int k = 0; k < 3; k++) CommitAt(120 + k * 48.0f, 462, std::to_string(10 + k));
    ASSERT_EQ(form->log.size(), 3u);
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(form->log[k].msg, cWnd::Msg::EditFloatChanged);
        EXPECT_EQ(form->log[k].bound, &xyz[k]);
        EXPECT_FLOAT_EQ(xyz[k], 10.0f + k);
    }
    int counts[2] = {0, 0}, many[4] = {0, 0, 0, 0};
    EXPECT_EQ(Add(new cEditVec(1, form, counts, "", true, true))->m_Children.Count(), 2);
    EXPECT_EQ(Add(new cEditVec(9, form, many, "", true, true))->m_Count, 4);
}

TEST_F(Composite, TheCompositeItselfIsNeverHitAndDrawsNothing) {
    float xyz[2] = {0, 0};
    cEditVec* c = Place(new cEditVec(2, form, xyz, "", true, true));
    EXPECT_TRUE(c->m_Bounds.IsEmpty());
    EXPECT_TRUE(c->m_VisibleBounds.IsEmpty());
    Mouse(120, 462);
    EXPECT_FALSE(c->IsHot(false));
    Click(120, 462);
    Frame();
    EXPECT_TRUE(cWidgets::IsCaptured(EditAt(c, 0)));
    for (int part : skin.Parts()) EXPECT_TRUE(part == P::Edit || part < P::Button) << part;  // form parts and the edits
}

} // namespace
