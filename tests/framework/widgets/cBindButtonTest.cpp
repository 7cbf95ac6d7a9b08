// Binding button: listening after a click or a key, the next input bound with one message,
// "Esc" and codes already bound, wheel steps without a release, a right click elsewhere that
// nothing else sees, cells and the outside label, and the request handed to the skin.
#include "framework/widgets/cBindButton.h"
#include "framework/widgets/cButton.h"
#include "tests/framework/widgets/ControlFixture.h"
#include "tests/framework/widgets/ExpectRect.h"

using namespace comms;
using P = cTheme::Parts;

namespace {

constexpr int Esc = 0, Enter = 39, Space = 50;

class Bind : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        skin.m_BindButtonHeight = 18;
        skin.m_BindButtonMargin = 3;
        skin.m_BindCaptionMinWidth = 30;
        skin.m_BindKeyMinWidth = 40;
        value = Space;
        // "Jump" in a 36 px cell, "Space" in a 46 px cell: 114..196 x 452..470.
        button = Add(new cBindButton(form, &value, "Jump", 10, -10, cRect::TopLeft, true, true));
    }
    void StartListening() {
        Click(150, 460);
        Frame();
        ASSERT_EQ(button->m_State, cBindButton::Listening);
    }
    int value = 0;
    cBindButton* button = nullptr;
};

TEST_F(Bind, TheNextKeyIsBoundOnceAndTheCaptureEndsAtItsRelease) {
    const int f5 = cInput::ToCode("F5");
    ASSERT_GE(f5, 0);
    ExpectRect(button->m_DrawArgs.Rect, 114, 452, 196, 470);
    ExpectRect(button->m_DrawArgs.Rects2[0], 114, 452, 150, 470);
    ExpectRect(button->m_DrawArgs.Rects2[1], 150, 452, 196, 470);
    EXPECT_STREQ(LastRequest(P::BindButton)->Text2.ToCharPtr(), "Space");
    StartListening();
    EXPECT_STREQ(LastRequest(P::BindButton)->Text2.ToCharPtr(), "...");
    EXPECT_TRUE(LastRequest(P::BindButton)->Pressed);
    ExpectRect(button->m_DrawArgs.Rect, 114, 452, 196, 470);  // listening keeps the size
    Key(f5, true);
    Frame();
    EXPECT_EQ(value, f5);
    EXPECT_EQ(button->m_State, cBindButton::Waiting);
    EXPECT_TRUE(cWidgets::IsCaptured(button));
    Key(f5, false);
    Frame();
    EXPECT_EQ(button->m_State, cBindButton::Idle);
    EXPECT_FALSE(cWidgets::IsCaptured(button));
    ASSERT_EQ(form->log.size(), 1u);
    EXPECT_EQ(form->log[0].msg, cWnd::Msg::BindChanged);
    EXPECT_EQ(form->log[0].old, Space);
    EXPECT_EQ(form->log[0].now, f5);
    EXPECT_STREQ(LastRequest(P::BindButton)->Text2.ToCharPtr(), "F5");
}

TEST_F(Bind, ListeningEndsEachWay) {
    struct Case {
        int code;
        int expected;
        bool sends;
        int stateAfterPress;
    } cases[] = {
        {Esc, Space, false, cBindButton::Idle},
        {cInput::WheelUp, cInput::WheelUp, true, cBindButton::Idle},
        {cInput::WheelDown, cInput::WheelDown, true, cBindButton::Idle},
        {Space, Space, false, cBindButton::Waiting},  // already bound: no message, still waits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        value = Space;
        form->log.clear();
        StartListening();
        Key(c.code, true);
        Frame();
        EXPECT_EQ(value, c.expected);
        EXPECT_EQ(form->log.size(), c.sends ? 1u : 0u);
        EXPECT_EQ(button->m_State, c.stateAfterPress);
        EXPECT_EQ(cWidgets::IsCaptured(button), c.stateAfterPress != cBindButton::Idle);
        Key(c.code, false);
        Frame();
        EXPECT_EQ(button->m_State, cBindButton::Idle);
    }
}

TEST_F(Bind, ARightClickElsewhereIsBoundAndReachesNothingElse) {
    cButton* other = Add(new cButton(form, "Other", 10, -100, cRect::TopLeft, true, true));
    StartListening();
    Click(130, 370, 94);
    Frame();
    EXPECT_EQ(value, 94);
    EXPECT_FALSE(form->HasFocus(other));
    EXPECT_FALSE(cWidgets::IsCaptured());
    // A left press that leaves the button before its release does not listen.
    Mouse(150, 460);
    Key(93, true);
    Move(400, 200);
    Key(93, false);
    Frame();
    EXPECT_EQ(button->m_State, cBindButton::Idle);
    EXPECT_FALSE(cWidgets::IsCaptured());
}

TEST_F(Bind, EnterStartsListeningAtItsReleaseWithoutBeingBound) {
    form->SetFocus(button);
    Key(Enter, true);
    Frame();
    EXPECT_EQ(button->m_State, cBindButton::Pressed);
    EXPECT_TRUE(LastRequest(P::BindButton)->Pressed);
    Key(Enter, false);
    Frame();
    EXPECT_EQ(button->m_State, cBindButton::Listening);
    EXPECT_EQ(value, Space);
    Press(Esc);
    Frame();
    EXPECT_EQ(button->m_State, cBindButton::Idle);
}

TEST_F(Bind, AnOutsideLabelOnlyFocusesAndACodeOutsideTheTableShowsNoName) {
    skin.m_BindLabelOutside = true;
    Frame();
    // The label cell is gone; the label hangs left of the key cell.
    ExpectRect(button->m_DrawArgs.Rect, 114, 452, 160, 470);
    ExpectRect(button->m_LabelRect, 114 - 30, 452, 114, 470);
    Click(108, 460);
    Frame();
    EXPECT_TRUE(form->HasFocus(button));
    EXPECT_EQ(button->m_State, cBindButton::Idle);
    value = 500;
    Frame();
    EXPECT_STREQ(LastRequest(P::BindButton)->Text2.ToCharPtr(), "");
    StartListening();
    Press(Space);
    Frame();
    EXPECT_EQ(value, Space);
}

} // namespace
