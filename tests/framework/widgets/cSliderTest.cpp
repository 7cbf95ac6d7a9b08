// Slider: the drag maps the mouse onto the range and reports at the release only, key steps
// and Home and End change the value silently, a range without width draws a defined fill, and
// the request handed to the skin.
#include "framework/widgets/cSlider.h"
#include "tests/framework/widgets/ControlFixture.h"
#include "tests/framework/widgets/ExpectRect.h"

#include <cmath>

using namespace comms;
using P = cTheme::Parts;

namespace {

constexpr int Home = 30, End = 31, Left = 36, Right = 37;

// A slider at (10, -10): its box is 114..314 x 454..470, the track runs from x 134 to 284.
class Slider : public ControlFixture {
protected:
    template <class T> cSlider* NewSlider(T* value, const T* lo, const T* hi) {
        return Add(new cSlider(form, value, lo, hi, "", 10, -10, cRect::TopLeft, true, true));
    }
    static float TrackX(float fraction) { return 134 + 150 * fraction; }
    void Drag(float fromX, float toX) {
        Mouse(fromX, 462);
        Key(93, true);
        Frame();
        Move(toX, 462);
        Frame();
        Key(93, false);
        Frame();
    }
};

TEST_F(Slider, ADragStoresTheNearestValueAndReportsAtTheRelease) {
    struct Case {
        float fraction;
        int expected;
    } cases[] = {{0.374f, 37}, {0.376f, 38}, {-0.2f, 0}, {1.3f, 100}, {0.5f, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fraction);
        int value = 70, lo = 0, hi = 100;
        cSlider* s = NewSlider(&value, &lo, &hi);
        form->log.clear();
        Mouse(TrackX(0.9f), 462);
        Key(93, true);
        Frame();
        EXPECT_EQ(value, 90);  // the press already moves the value under the mouse
        EXPECT_TRUE(LastRequest(P::Slider)->Pressed);
        Move(TrackX(c.fraction), 462);
        Frame();
        EXPECT_EQ(value, c.expected);
        EXPECT_TRUE(form->log.empty());  // nothing while dragging
        Key(93, false);
        Frame();
        ASSERT_EQ(form->log.size(), 1u);
        EXPECT_EQ(form->log[0].msg, cWnd::Msg::SliderIntChanged);
        EXPECT_EQ(form->log[0].old, 70);
        EXPECT_EQ(form->log[0].now, c.expected);
        EXPECT_EQ(s->m_IntAtPress, 0);
        cWidgets::FreeWidget(s, true);
        form->m_Children.Free();
    }
}

TEST_F(Slider, APressThatLeavesTheValueSendsNothing) {
    float value = 0.5f, lo = 0, hi = 1;
    NewSlider(&value, &lo, &hi);
    Drag(TrackX(0.5f), TrackX(0.5f));
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_TRUE(form->log.empty());
    Drag(TrackX(0.25f), TrackX(0.25f));  // a click elsewhere: one message with the old value
    EXPECT_FLOAT_EQ(value, 0.25f);
    ASSERT_EQ(form->log.size(), 1u);
    EXPECT_EQ(form->log[0].msg, cWnd::Msg::SliderFloatChanged);
    EXPECT_DOUBLE_EQ(form->log[0].old, 0.5);
}

TEST_F(Slider, KeysStepAndJumpWithoutMessages) {
    struct Case {
        bool isInt;
        float lo, hi, start;
        int key;
        float expected;
    } cases[] = {
        {true, 0, 100, 50, Right, 55}, {true, 0, 100, 50, End, 100}, {true, 0, 100, 50, Home, 0},
        {true, 0, 10, 5, Left, 4},     {true, 0, 10, 0, Left, 0},    {false, 0, 1, 0.5f, Right, 0.55f},
        {false, 0, 1, 0.98f, Right, 1}, {false, 0, 1, 0.02f, Left, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.isInt << " " << c.start << " key " << c.key);
        int iv = int(c.start), ilo = int(c.lo), ihi = int(c.hi);
        float fv = c.start, flo = c.lo, fhi = c.hi;
        cSlider* s = c.isInt ? NewSlider(&iv, &ilo, &ihi) : NewSlider(&fv, &flo, &fhi);
        form->SetFocus(s);
        Press(c.key);
        Frame();
        EXPECT_NEAR(c.isInt ? iv : fv, c.expected, 1e-6);
        EXPECT_FALSE(cWidgets::IsCaptured(s));
        EXPECT_TRUE(form->log.empty());
        cWidgets::FreeWidget(s, true);
        form->m_Children.Free();
    }
}

TEST_F(Slider, AHeldArrowStepsOnEveryRepeatUntilItsRelease) {
    int value = 0, lo = 0, hi = 100;
    cSlider* s = NewSlider(&value, &lo, &hi);
    form->SetFocus(s);
    Key(Right, true);
    Char(Right, true);
    Frame();
    EXPECT_TRUE(cWidgets::IsCaptured(s));
    EXPECT_TRUE(s->m_KeySliding);
    Char(Right, true);
    Char(Right, true);
    Char(Left, true);  // another key is swallowed while sliding
    Key(93, true);     // and so is a press
    Frame();
    EXPECT_EQ(value, 15);
    Key(Right, false);
    Frame();
    EXPECT_FALSE(cWidgets::IsCaptured(s));
    EXPECT_EQ(s->m_SlideKey, -1);
    EXPECT_TRUE(form->log.empty());
    // Without the focus the keys are not the slider's.
    form->SetFocus(nullptr);
    Press(Right);
    Frame();
    EXPECT_EQ(value, 15);
}

TEST_F(Slider, ARangeWithoutWidthDrawsADefinedFill) {
    struct Case {
        float value;
        float fillRight;
    } cases[] = {{5, 284}, {7, 284}, {3, 134}, {std::nanf(""), 134}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        float value = c.value, lo = 5, hi = 5;
        cSlider* s = NewSlider(&value, &lo, &hi);
        const cTheme::DrawArgs* a = LastRequest(P::Slider);
        ASSERT_NE(a, nullptr);
        EXPECT_FLOAT_EQ(a->Rect2.right, c.fillRight);
        EXPECT_TRUE(std::isfinite(a->Rect2.left) && std::isfinite(a->Rect2.top) && std::isfinite(a->Rect2.bottom));
        cWidgets::FreeWidget(s, true);
        form->m_Children.Free();
    }
    int value = 4, lo = 4, hi = 4;
    NewSlider(&value, &lo, &hi);
    Drag(TrackX(0.3f), TrackX(0.8f));
    EXPECT_EQ(value, 4);
    EXPECT_FLOAT_EQ(LastRequest(P::Slider)->Rect2.right, 284);
}

TEST_F(Slider, RequestLayoutAndTheMaximumHighlight) {
    float value = 0.5f, lo = 0, hi = 1;
    skin.m_SliderLabelOutside = true;
    cSlider* s = Add(new cSlider(form, &value, &lo, &hi, "Gain", 50, -10, cRect::TopLeft, true, true));
    const cTheme::DrawArgs& a = *LastRequest(P::Slider);
    ExpectRect(a.Rect, 154, 454, 354, 470);
    ExpectRect(a.Rects2[0], 154, 454, 174, 470);
    ExpectRect(a.Rects2[1], 324, 454, 354, 470);
    ExpectRect(a.Rect2, 154, 454, 174 + 75, 470);
    ExpectRect(a.Rect3, 154 - 30, 454, 154, 470);  // "Gain" and two 3 px margins
    EXPECT_STREQ(a.Text.ToCharPtr(), "Gain");
    EXPECT_STREQ(a.RangeTexts[0].ToCharPtr(), "0.00");
    EXPECT_STREQ(a.RangeTexts[1].ToCharPtr(), "1.00");
    EXPECT_STREQ(a.Text2.ToCharPtr(), "0.50");
    EXPECT_FLOAT_EQ(a.ValueTend, 0);
    // The maximum end lights while the mouse is over its text and once the value reaches it.
    Mouse(340, 462);
    Frame();
    EXPECT_FLOAT_EQ(LastRequest(P::Slider)->ValueTend, 1);
    Mouse(200, 300);
    Frame();
    EXPECT_FLOAT_EQ(LastRequest(P::Slider)->ValueTend, 0);
    value = 1;
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(LastRequest(P::Slider)->ValueTend, 1);
    // Beside an edit the slider is one edit box and a gap shorter.
    s->m_BesideEdit = true;
    Frame();
    EXPECT_FLOAT_EQ(LastRequest(P::Slider)->Rect.right, 354 - 48);
    // A click on the label only focuses.
    Click(130, 462);
    Frame();
    EXPECT_TRUE(form->HasFocus(s));
    EXPECT_FALSE(cWidgets::IsCaptured(s));
}

} // namespace
