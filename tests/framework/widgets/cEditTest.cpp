// Text edit field: the text of each bound type, commits with their parse, clamp and message,
// cancel, the linked range ends, undo, caret and selection keys, the mouse, read-only edits,
// pastes of hostile clipboard text, and the request handed to the skin.
#include "framework/widgets/cEdit.h"
#include "tests/framework/widgets/ControlFixture.h"
#include "tests/framework/widgets/ExpectRect.h"
#include "tests/support/ToolkitDisplay.h"

#include <gtk/gtk.h>

#include <cmath>

using namespace comms;
using P = cTheme::Parts;

namespace {

constexpr int Esc = 0, BackSpace = 25, Tab = 26, Del = 29, Home = 30, End = 31, Left = 36, Right = 37,
              Enter = 39, KeyA = 52, KeyC = 54, KeyV = 73, KeyX = 75, KeyZ = 77;

class Edit : public ControlFixture {
protected:
    // An edit at (10, -10) in the form's content: its box is 114..158 x 454..470.
    template <class T> cEdit* NewEdit(T* value, const char* label = "") {
        return Add(new cEdit(form, value, label, 10, -10, cRect::TopLeft, true, true));
    }
    void ClickBox(cEdit* e) {
        Click(120, 462);
        Frame();
        ASSERT_TRUE(cWidgets::IsCaptured(e));
    }
    /// Click, select everything, type the text and press Enter.
    void Commit(cEdit* e, const std::string& text) {
        ClickBox(e);
        Type(text);
        Press(Enter);
        Frame();
    }
};

TEST_F(Edit, FloatTextTypedOverTheSelectionCommitsWithItsMessage) {
    float value = 0.5f;
    cEdit* e = NewEdit(&value);
    EXPECT_STREQ(LastRequest(P::Edit)->Text.ToCharPtr(), "0.500");
    ExpectRect(e->m_BoxRect, 114, 454, 158, 470);
    ClickBox(e);
    EXPECT_EQ(e->m_SelLength, 5);  // everything selected
    Type("2");
    Frame();
    EXPECT_STREQ(e->m_Buffer.ToCharPtr(), "2");
    EXPECT_FLOAT_EQ(value, 0.5f);  // nothing stored before the commit
    Press(Enter);
    Frame();
    EXPECT_FLOAT_EQ(value, 2.0f);
    EXPECT_FALSE(cWidgets::IsCaptured(e));
    ASSERT_EQ(form->log.size(), 1u);
    EXPECT_EQ(form->log[0].msg, cWnd::Msg::EditFloatChanged);
    EXPECT_EQ(form->log[0].id, cWidgets::GetWidgetID(e));
    EXPECT_DOUBLE_EQ(form->log[0].old, 0.5);
    EXPECT_DOUBLE_EQ(form->log[0].now, 2.0);
    EXPECT_STREQ(LastRequest(P::Edit)->Text.ToCharPtr(), "2.000");
}

TEST_F(Edit, CommittedTextIsParsedAndClampedOrRefused) {
    struct Case {
        const char* text;
        bool bounded;  // 0 .. 10
        int expected;
        bool sends;
    } cases[] = {
        {"25", true, 10, true}, {"-4", true, 0, true}, {"abc", true, 3, false}, {"", true, 3, false},
        {"12abc", false, 12, true}, {"  7", false, 7, true}, {"3", false, 3, false},
        {"9999999999999", true, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        form->log.clear();
        int value = 3, lo = 0, hi = 10;
        cEdit* e = NewEdit(&value);
        if (c.bounded) {
            e->m_IntMin = &lo;
            e->m_IntMax = &hi;
        }
        Commit(e, c.text);
        EXPECT_EQ(value, c.expected);
        ASSERT_EQ(form->log.size(), c.sends ? 1u : 0u);
        if (c.sends) {
            EXPECT_EQ(form->log[0].msg, cWnd::Msg::EditIntChanged);
            EXPECT_EQ(form->log[0].old, 3);
            EXPECT_EQ(form->log[0].now, c.expected);  // the clamped value
        }
        EXPECT_STREQ(e->m_Buffer.ToCharPtr(), std::to_string(c.expected).c_str());
        cWidgets::FreeWidget(e, true);
        form->m_Children.Free();
    }
}

TEST_F(Edit, FloatAndStringCommits) {
    float f = 0;
    cEdit* fe = NewEdit(&f);
    Commit(fe, "1,5");
    EXPECT_FLOAT_EQ(f, 1.5f);
    Commit(fe, "2e1x");
    EXPECT_FLOAT_EQ(f, 20.0f);
    f = std::nanf("");  // not a number always counts as changed
    Commit(fe, "20");
    EXPECT_FLOAT_EQ(f, 20.0f);
    ASSERT_EQ(form->log.size(), 3u);
    cWidgets::FreeWidget(fe, true);
    form->m_Children.Free();

    form->log.clear();
    cStr s = "old";
    cEdit* se = NewEdit(&s);
    Commit(se, "new text");
    EXPECT_STREQ(s.ToCharPtr(), "new text");
    ASSERT_EQ(form->log.size(), 1u);
    EXPECT_EQ(form->log[0].msg, cWnd::Msg::EditStrChanged);
    EXPECT_EQ(form->log[0].oldText, "old");
    EXPECT_EQ(form->log[0].nowText, "new text");
    Commit(se, "new text");
    EXPECT_EQ(form->log.size(), 1u);  // the same text sends nothing
}

TEST_F(Edit, EscDropsTheTypedTextAndCrossedBoundsEndAtTheUpper) {
    int value = 4, lo = 5, hi = 3;
    cEdit* e = NewEdit(&value);
    ClickBox(e);
    Type("9");
    Press(Esc);
    Frame();
    EXPECT_FALSE(cWidgets::IsCaptured(e));
    EXPECT_EQ(value, 4);
    EXPECT_STREQ(e->m_Buffer.ToCharPtr(), "4");
    EXPECT_TRUE(form->log.empty());
    // A bound set by an owner corrects the value on the next frame, without a message.
    e->m_IntMin = &lo;
    e->m_IntMax = &hi;
    Frame();
    EXPECT_EQ(value, 3);
    EXPECT_STREQ(LastRequest(P::Edit)->Text.ToCharPtr(), "3");
    EXPECT_TRUE(form->log.empty());
}

TEST_F(Edit, LinkedRangeEndsKeepTheirGap) {
    struct Case {
        bool intEdits;
        bool intoMinimum;
        double typed, other, expectedOther;
    } cases[] = {
        {true, true, 7, 5, 8}, {false, true, 7, 5, 7.001}, {true, false, 3, 5, 2}, {false, false, 3, 5, 2.999},
        {true, true, 2, 5, 5},  // already below by more than the gap: untouched
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.intEdits << c.intoMinimum << c.typed);
        int ilo = c.intoMinimum ? 0 : int(c.other), ihi = c.intoMinimum ? int(c.other) : 10;
        float flo = float(ilo), fhi = float(ihi);
        cEdit *lo, *hi;
        if (c.intEdits) {
            lo = new cEdit(form, &ilo, "", 10, -10, cRect::TopLeft, true, true);
            hi = new cEdit(form, &ihi, "", 10, -40, cRect::TopLeft, true, true);
        } else {
            lo = new cEdit(form, &flo, "", 10, -10, cRect::TopLeft, true, true);
            hi = new cEdit(form, &fhi, "", 10, -40, cRect::TopLeft, true, true);
        }
        lo->m_UpperEdit = hi;
        hi->m_LowerEdit = lo;
        form->AddChild(lo);
        form->AddChild(hi);
        Frame();
        Frame();
        form->log.clear();
        Click(120, c.intoMinimum ? 462 : 432);
        Frame();
        Type(std::to_string(int(c.typed)));
        Press(Enter);
        Frame();
        const double other = c.intEdits ? (c.intoMinimum ? ihi : ilo) : (c.intoMinimum ? fhi : flo);
        EXPECT_NEAR(other, c.expectedOther, 1e-5);
        EXPECT_EQ(form->log.size(), 1u);  // the partner sends nothing
        cWidgets::FreeWidget(lo, true);
        cWidgets::FreeWidget(hi, true);
        form->m_Children.Free();
    }
}

TEST_F(Edit, EachTypedCharacterIsOneUndoStepAndTheStackEndsWithEditMode) {
    cStr s = "";
    cEdit* e = NewEdit(&s);
    ClickBox(e);
    Type("abc");
    Frame();
    Modifiers(cInput::ControlHeld);
    Press(KeyZ);
    Frame();
    EXPECT_STREQ(e->m_Buffer.ToCharPtr(), "ab");
    Press(KeyZ);
    Press(KeyZ);
    Frame();
    EXPECT_STREQ(e->m_Buffer.ToCharPtr(), "");
    Press(KeyZ);  // an empty stack does nothing
    Frame();
    EXPECT_STREQ(e->m_Buffer.ToCharPtr(), "");
    Modifiers(0);
    Type("xy");
    Press(Enter);
    Frame();
    EXPECT_STREQ(s.ToCharPtr(), "xy");
    ClickBox(e);
    Modifiers(cInput::ControlHeld);
    Press(KeyZ);
    Frame();
    EXPECT_STREQ(e->m_Buffer.ToCharPtr(), "xy");
    EXPECT_EQ(e->m_SelLength, 2);
}

TEST_F(Edit, CaretAndSelectionKeys) {
    cStr s = "abcdef";
    cEdit* e = NewEdit(&s);
    ClickBox(e);
    struct Step {
        int key;
        int modifiers;
        int caret, selStart, selLength;
    } steps[] = {
        {Home, 0, 0, 0, 0},
        {Right, cInput::ShiftHeld, 1, 0, 1},
        {Right, cInput::ShiftHeld, 2, 0, 2},
        {Left, cInput::ShiftHeld, 1, 0, 1},  // shrinks at its right
        {Left, cInput::ShiftHeld, 0, 0, 0},  // empty: start 0
        {End, cInput::ShiftHeld, 6, 0, 6},
        {Left, 0, 5, 0, 0},
        {Home, cInput::ShiftHeld, 0, 0, 5},
        {End, cInput::ShiftHeld, 6, 5, 1},  // caret at the start: from the end to the end of text
        {Left, 0, 5, 0, 0},
    };
    for (const Step& st : steps) {
        Modifiers(st.modifiers);
        Key(st.key, true);
        Char(st.key, true);
        Key(st.key, false);
        Frame();
        EXPECT_EQ(e->m_Caret, st.caret);
        EXPECT_EQ(e->m_SelStart, st.selStart);
        EXPECT_EQ(e->m_SelLength, st.selLength);
    }
    Modifiers(0);
    Press(BackSpace);
    Press(Del);
    Frame();
    EXPECT_STREQ(e->m_Buffer.ToCharPtr(), "abcd");
    Modifiers(cInput::ControlHeld);
    Press(KeyA);
    Frame();
    EXPECT_EQ(e->m_SelLength, 4);
    EXPECT_EQ(e->m_Caret, 4);
}

TEST_F(Edit, TheMousePlacesTheCaretAndDragsASelection) {
    cStr s = "abcdef";
    cEdit* e = NewEdit(&s);
    ClickBox(e);
    // Characters are 6 px from x = 116 on; 119 lies halfway between 0 and 1: the left one wins.
    Click(119, 462);
    Frame();
    EXPECT_EQ(e->m_Caret, 0);
    EXPECT_EQ(e->m_SelLength, 0);
    Click(156, 462);  // right of the text: the end
    Frame();
    EXPECT_EQ(e->m_Caret, 6);
    Mouse(122, 462);
    Key(93, true);
    Move(140, 462);
    Key(93, false);
    Frame();
    EXPECT_EQ(e->m_Caret, 4);
    EXPECT_EQ(e->m_SelStart, 1);
    EXPECT_EQ(e->m_SelLength, 3);
    EXPECT_FALSE(e->m_MouseSelecting);
    // A double click selects everything only when nothing is selected.
    cInput_DoubleClick = true;
    Click(122, 462);
    Frame();
    EXPECT_EQ(e->m_SelLength, 0);
    Click(122, 462);
    Frame();
    EXPECT_EQ(e->m_SelLength, 6);
    cInput_DoubleClick = false;
    int cursor = -1;
    EXPECT_TRUE(e->OnSetCursor(&cursor));
    EXPECT_EQ(cursor, cInput::Cursor::IBeam);
}

TEST_F(Edit, AClickIntoASecondEditCommitsTheFirstAndStartsTheSecond) {
    int a = 1, b = 2;
    cEdit* first = NewEdit(&a);
    cEdit* second = Add(new cEdit(form, &b, "", 10, -40, cRect::TopLeft, true, true));
    ClickBox(first);
    Type("5");
    Click(120, 432);
    Frame();
    EXPECT_EQ(a, 5);
    EXPECT_TRUE(cWidgets::IsCaptured(second));
    EXPECT_EQ(second->m_SelLength, 1);
    // Tab commits and moves on to the next tab stop, Shift or not.
    Type("7");
    Modifiers(cInput::ShiftHeld);
    Press(Tab);
    Frame();
    EXPECT_EQ(b, 7);
    EXPECT_TRUE(form->HasFocus(first));
    EXPECT_TRUE(cWidgets::IsCaptured(first));
}

TEST_F(Edit, ReadOnlyEditsMoveAndCopyButChangeNothing) {
    cStr s = "abc";
    cEdit* e = NewEdit(&s);
    e->m_FixedReadOnly = true;
    ClickBox(e);
    e->m_ReadOnly = false;  // an owner cannot make it writable
    Type("x");
    Press(BackSpace);
    Press(Del);
    Modifiers(cInput::ControlHeld);
    Press(KeyX);
    Press(KeyV);
    Press(KeyZ);
    Modifiers(0);
    Press(Left);
    Frame();
    EXPECT_STREQ(e->m_Buffer.ToCharPtr(), "abc");
    EXPECT_EQ(e->m_Caret, 2);
    EXPECT_TRUE(LastRequest(P::Edit)->ReadOnly);
    Press(Enter);
    Frame();
    EXPECT_FALSE(cWidgets::IsCaptured(e));
    EXPECT_TRUE(form->log.empty());
}

TEST_F(Edit, RequestAndLayoutWithALabel) {
    int value = 3;
    cEdit* e = Add(new cEdit(form, &value, "Count", 50, -10, cRect::TopLeft, true, true));
    // "Count": 5 cells of 6 px plus 3 px margins on each side, left of the box.
    ExpectRect(e->m_LabelRel, 50 - 36, -26, 50, -10);
    ExpectRect(e->m_RelBounds, 14, -26, 94, -10);
    const cTheme::DrawArgs& a = *LastRequest(P::Edit);
    EXPECT_STREQ(a.Text2.ToCharPtr(), "Count");
    ExpectRect(a.Rect2, 118, 454, 154, 470);
    EXPECT_FALSE(a.Pressed);
    // A press on the label only gives the focus.
    Click(130, 462);
    Frame();
    EXPECT_TRUE(form->HasFocus(e));
    EXPECT_FALSE(cWidgets::IsCaptured(e));
    Click(160, 462);
    Frame();
    EXPECT_TRUE(LastRequest(P::Edit)->Pressed);
    EXPECT_EQ(LastRequest(P::Edit)->SelLength, 1);
}

class EditClipboard : public Edit {
protected:
    static void PasteAndCommit() {
        Modifiers(cInput::ControlHeld);
        Press(KeyV);
        Frame();
        Modifiers(0);
        Press(Enter);
        Frame();
    }
    void SetUp() override {
        if (!testsupport::OpenToolkit()) GTEST_SKIP() << "no display";
        Edit::SetUp();
    }
};

TEST_F(EditClipboard, HostilePastesKeepPrintableTextWithinTheLimit) {
    cStr s = "";
    cEdit* e = NewEdit(&s);
    std::string hostile;
    for (int i = 0; i < 100000; i++) hostile += (i % 10 == 9) ? '\x07' : char('a' + i % 26);
    ASSERT_TRUE(cIO::CopyToClipboard(hostile.c_str()));
    ClickBox(e);
    PasteAndCommit();
    EXPECT_EQ(s.Length(), cEdit::MaxPasteLength);
    for (int i = 0; i < s.Length(); i++) ASSERT_GE(static_cast<unsigned char>(s[i]), 32) << i;

    // Into a bounded int edit the pasted number is parsed and clamped like typed text.
    int value = 1, hi = 50;
    cEdit* ie = Add(new cEdit(form, &value, "", 10, -40, cRect::TopLeft, true, true));
    ie->m_IntMax = &hi;
    ASSERT_TRUE(cIO::CopyToClipboard("9999999999999"));
    Click(120, 432);
    Frame();
    PasteAndCommit();
    EXPECT_EQ(value, 50);

    // Copy and cut fill the clipboard with the selection; an empty paste deletes the selection.
    cStr t = "hello";
    cEdit* te = Add(new cEdit(form, &t, "", 10, -70, cRect::TopLeft, true, true));
    Click(120, 402);
    Frame();
    Modifiers(cInput::ControlHeld);
    Press(KeyC);
    Frame();
    cStr got;
    ASSERT_TRUE(cIO::CopyFromClipboard(&got));
    EXPECT_STREQ(got.ToCharPtr(), "hello");
    ASSERT_TRUE(cIO::CopyToClipboard(""));
    Press(KeyV);
    Frame();
    EXPECT_STREQ(te->m_Buffer.ToCharPtr(), "");
}

} // namespace
