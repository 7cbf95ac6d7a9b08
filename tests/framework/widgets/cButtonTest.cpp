// Button and check box: presses that complete or not, messages and their receivers, key
// presses, sizes from the skin, icon buttons, tool tips, presses on a minimised form and the
// request handed to the skin.
#include "framework/widgets/cButton.h"
#include "framework/widgets/cCheckBox.h"
#include "tests/framework/widgets/ExpectRect.h"
#include "tests/framework/widgets/FormFixture.h"

#include <string>

using namespace comms;
using P = cTheme::Parts;

namespace {

// Forms and targets append to this one list, so a test can check the order in which they heard of
// a press. It outlives a test, so SetUp empties it.
std::vector<std::string> g_Messages;

// A form that logs the messages reaching it.
class LoggingForm : public cForm {
public:
    using cForm::cForm;
    // Does not pass the message on to cForm. An entry reads "form 2 with value" when the first
    // pointer is set. A negative id would add " no id", so the expected texts without it also show
    // that the sender had a widget id.
    void MsgProc(int id, int msg, const void* a, const void*) override {
        g_Messages.push_back("form " + std::to_string(msg) + (id >= 0 ? "" : " no id") +
                             (a ? " with value" : ""));
    }
};

class Target : public cWnd {
public:
    void MsgProc(int, int msg, const void*, const void*) override {
        g_Messages.push_back("target " + std::to_string(msg));
    }
};

class Controls : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        g_Messages.clear();
        skin.m_GrowHot = 2;
        form = new LoggingForm(nullptr, "Form", cRect(100, 300, 400, 500), &skin);
        cWidgets::AddWidget(form, 3);
        form->Activate();
        button = new cButton(form, "", 10, -10, cRect::TopLeft, true, true);
        form->AddChild(button);
        box = new cCheckBox(form, &value, "", 10, -40, cRect::TopLeft, true, true);
        form->AddChild(box);
        Frame();
        Frame();
    }
    LoggingForm* form = nullptr;
    cButton* button = nullptr;
    cCheckBox* box = nullptr;
    bool value = false;
};

} // namespace

TEST_F(Controls, SizesComeFromTheSkin) {
    // An empty text: the least caption width and a margin on each side.
    ExpectRect(button->m_RelBounds, 10, -30, 62, -10);
    // The form spans 100..400 x 300..500 and relative coordinates start at (104, 480) with y
    // growing upwards, so 10..62 x -30..-10 lands on 114..166 x 450..470.
    ExpectRect(button->m_BoxRect, 114, 450, 166, 470);
    ExpectRect(box->m_RelBounds, 10, -54, 10 + 30 + 8 + 14, -40);
    button->m_Image = 3;
    Frame();
    ExpectRect(button->m_RelBounds, 10, -34, 34, -10);
    button->m_Compact = true;
    skin.m_CompactButtonSize = cVec2(12, 8);
    Frame();
    ExpectRect(button->m_RelBounds, 10, -18, 22, -10);
    // The tool bar width stays at the 24 px of a full icon although the button itself is now 12 px
    // wide.
    EXPECT_FLOAT_EQ(button->GetWithinToolBarWidth(), 24);
    // The hit rectangle reaches out by the hot growth along the longer side.
    button->m_Compact = false;
    button->m_Image = -1;
    Frame();
    EXPECT_FLOAT_EQ(button->m_HitRect.left, 112);
    EXPECT_FLOAT_EQ(button->m_HitRect.right, 168);
}

TEST_F(Controls, ButtonPressCompletesOnlyInsideTheHitRectangle) {
    button->m_MsgTarget = new Target;
    Mouse(120, 460);
    Key(93, true);
    Move(300, 350);
    Key(93, false);
    Frame();
    EXPECT_TRUE(g_Messages.empty());
    EXPECT_FALSE(cWidgets::IsCaptured());
    // -1 stands for no press in progress: a release outside drops the press instead of leaving it
    // pending.
    EXPECT_EQ(button->m_PressCode, -1);

    Mouse(120, 460);
    Key(93, true);
    Move(300, 350);
    Move(167, 460);  // just outside the box, inside the hot-grown hit rectangle
    Key(93, false);
    Frame();
    // The button's own target hears of the press before the form does, and both get message 0.
    EXPECT_EQ(g_Messages, (std::vector<std::string>{"target 0", "form 0"}));
    // The test owns the target and the button outlives this body, so the pointer is cleared once
    // the target is gone.
    delete button->m_MsgTarget;
    button->m_MsgTarget = nullptr;
}

TEST_F(Controls, EnterCompletesWhereverTheMouseIs) {
    Mouse(700, 50);
    Key(39, true);
    Frame();
    EXPECT_TRUE(g_Messages.empty());  // no focus: not pressed
    EXPECT_FALSE(cWidgets::IsCaptured());
    // The mouse is far outside the hit rectangle, so the focus alone lets Enter, code 39, press
    // the button.
    form->SetFocus(button);
    Key(39, true);
    Frame();
    EXPECT_TRUE(cWidgets::IsCaptured(button));
    // Emptied so that the search below sees the requests of one frame and not those drawn before
    // the press.
    skin.requests.clear();
    Frame();
    bool pressedDrawn = false;
    for (const auto& r : skin.requests)
        if (r.Part == P::Button) pressedDrawn = r.Pressed && r.Focused;
    EXPECT_TRUE(pressedDrawn);
    Key(93, true);  // swallowed while pressed
    Key(93, false);
    Key(39, false);
    Frame();
    EXPECT_EQ(g_Messages, (std::vector<std::string>{"form 0"}));
}

TEST_F(Controls, CheckBoxInvertsItsValueAndTells) {
    Click(120, 432);
    Frame();
    EXPECT_TRUE(value);
    EXPECT_EQ(g_Messages, (std::vector<std::string>{"form 2 with value"}));
    EXPECT_EQ(form->m_Focused, box);
    value = false;  // changed from outside: the mark follows, no message
    Frame();
    EXPECT_FLOAT_EQ(box->m_CheckTarget, 0);
    // The drawn mark reaches its target within the single frame, with no steps in between under
    // this skin.
    EXPECT_FLOAT_EQ(box->m_CheckTend, 0);
    EXPECT_EQ(g_Messages.size(), 1u);
    skin.requests.clear();
    value = true;
    Frame();
    const auto it = std::find_if(skin.requests.begin(), skin.requests.end(),
                                 [](const cTheme::DrawArgs& a) { return a.Part == P::CheckBox; });
    ASSERT_NE(it, skin.requests.end());
    EXPECT_TRUE(it->Checked);
    EXPECT_FLOAT_EQ(it->ValueTend, 1);
    EXPECT_EQ(it->ClipRect, form->m_ChildClip);
    EXPECT_EQ(it->Rect, box->m_BoxRect);
}

TEST_F(Controls, IconButtonIsNoTabStopAndShowsItsTextAsToolTip) {
    button->m_Label = "Load";
    button->m_Image = 2;
    EXPECT_FALSE(button->GetTabStop());
    EXPECT_TRUE(box->GetTabStop());
    cStr text;
    const cTheme* tipSkin = nullptr;
    // No tip is given before the mouse is over the button; after the two hovering frames m_HotTend
    // is 1 and the text is handed out.
    EXPECT_FALSE(button->OnSetToolTip(&text, &tipSkin));
    Mouse(120, 460);
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(button->m_HotTend, 1);
    ASSERT_TRUE(button->OnSetToolTip(&text, &tipSkin));
    EXPECT_STREQ(text.ToCharPtr(), "Load");
    EXPECT_EQ(tipSkin, &skin);
    Click(120, 460);
    Frame();
    EXPECT_EQ(form->m_Focused, nullptr);  // a click does not focus an icon
    EXPECT_EQ(g_Messages, (std::vector<std::string>{"form 0"}));
}

TEST_F(Controls, PressesOnAMinimisedFormDoNothing) {
    form->m_FormState = cForm::StateMinimized;
    Mouse(120, 460);
    // Called directly, so the refusal has to come from the control itself and not from the way
    // input is passed to it.
    EXPECT_FALSE(button->OnButtonDown(93));
    EXPECT_FALSE(box->OnButtonDown(93));
    EXPECT_FALSE(value);
}

TEST_F(Controls, HoverTakesTheFocusOnlyInAnActiveFormWithoutCapture) {
    skin.m_HoverTakesFocus = true;
    Mouse(120, 432);
    Frame();
    EXPECT_EQ(form->m_Focused, box);
    NewForm(cRect(500, 0, 700, 200));  // now the active one
    // The mouse still rests over the box, so hovering would take the focus back at the next frame
    // if its form were still active.
    form->SetFocus(nullptr);
    Frame();
    EXPECT_EQ(form->m_Focused, nullptr);
}

TEST_F(Controls, ControlsKeepTheSkinTheyTook) {
    const RecordingSkin other;
    form->m_Theme = &other;
    EXPECT_EQ(button->m_Theme, &skin);
    EXPECT_EQ(box->m_Theme, &skin);
    EXPECT_EQ(button->GetTheme(), &other);  // the form's current one
    // Put back because the other skin dies with this body while the form still lives.
    form->m_Theme = &skin;
}
