#include "framework/widgets/cEdit.h"

#include "framework/platform/cIO.h"
#include "framework/platform/cTimer.h"
#include "framework/render/cRender.h"
#include "framework/widgets/ControlPattern.h"
#include "framework/widgets/PlainText.h"

#include <algorithm>

namespace comms {

namespace CP = ControlPattern;

namespace {

constexpr int Esc = 0, BackSpace = 25, Tab = 26, Del = 29, Home = 30, End = 31, Up = 34, Down = 35, Left = 36,
              Right = 37, Enter = 39, Shift = 47, Control = 48, KeyA = 52, KeyC = 54, KeyV = 73, KeyX = 75,
              KeyZ = 77, Start = 102, LeftThumbUp = 105, LeftThumbDown = 106, RightThumbUp = 110,
              RightThumbDown = 111, PadA = 116;


float MapX(const cMat4& m, float x) {
    cVec3 p(x, 0, 0);
    p.TransformCoordinate(m);
    return p.x;
}

/// The text without the `count` characters from `start` on.
void Erase(cStr* text, int start, int count) {
    cStr rest;
    rest.Copy(text->ToCharPtr(), 0, start);
    rest.Append(*text, start + count, text->Length() - start - count);
    *text = rest;
}

} // namespace

cEdit::cEdit(cWnd* parent, float* value, const char* label, float x, float y, int align, bool visible,
             bool enabled) {
    m_FloatValue = value;
    Init(parent, label, x, y, align, visible, enabled);
}

cEdit::cEdit(cWnd* parent, int* value, const char* label, float x, float y, int align, bool visible,
             bool enabled) {
    m_IntValue = value;
    Init(parent, label, x, y, align, visible, enabled);
}

cEdit::cEdit(cWnd* parent, cStr* value, const char* label, float x, float y, int align, bool visible,
             bool enabled) {
    m_StrValue = value;
    Init(parent, label, x, y, align, visible, enabled);
}

void cEdit::Init(cWnd* parent, const char* label, float x, float y, int align, bool visible, bool enabled) {
    const cTheme* kept = m_Theme;
    InitControl(parent, x, y, align, visible, enabled);
    if (!parent) m_Theme = kept;
    m_Label = label ? label : "";
    m_HotTend = m_HotTarget = 0;
    m_GrowTend = m_GrowTarget = m_Theme ? m_Theme->m_GrowNormal : 0.0f;
}

bool cEdit::InEditMode() const { return cWidgets::IsCaptured(this); }

// ---- value and text

void cEdit::SetBufferFromValue() {
    if (m_IntValue) m_Buffer = cStr::Format("%d", *m_IntValue);
    else if (m_FloatValue) m_Buffer = cStr::Format(cStr::Format("%%.%df", Prec).ToCharPtr(), *m_FloatValue);
    else if (m_StrValue) m_Buffer = *m_StrValue;
}

void cEdit::Clamp(int* value) const {
    if (m_IntMin && *value < *m_IntMin) *value = *m_IntMin;
    if (m_IntMax && *value > *m_IntMax) *value = *m_IntMax;
}

void cEdit::Clamp(float* value) const {
    if (m_FloatMin && *value < *m_FloatMin) *value = *m_FloatMin;
    if (m_FloatMax && *value > *m_FloatMax) *value = *m_FloatMax;
}

void cEdit::Clamp() {
    if (m_IntValue) {
        int v = *m_IntValue;
        Clamp(&v);
        if (v == *m_IntValue) return;
        *m_IntValue = v;
    } else if (m_FloatValue) {
        float v = *m_FloatValue;
        Clamp(&v);
        if (v == *m_FloatValue) return;
        *m_FloatValue = v;
    } else {
        return;
    }
    SetBufferFromValue();
}

void cEdit::SetValueFromBuffer() {
    const int id = cWidgets::GetWidgetID(this);
    if (m_IntValue) {
        int v;
        if (!cStr::ToInt(m_Buffer.ToCharPtr(), &v)) return;
        Clamp(&v);
        if (v == *m_IntValue) return;
        const int old = *m_IntValue;
        *m_IntValue = v;
        NotifySibling();
        if (m_Parent) m_Parent->MsgProc(id, Msg::EditIntChanged, &old, m_IntValue);
    } else if (m_FloatValue) {
        float v;
        if (!cStr::ToFloat(m_Buffer.ToCharPtr(), &v)) return;
        Clamp(&v);
        if (!(v != *m_FloatValue)) return;
        const float old = *m_FloatValue;
        *m_FloatValue = v;
        NotifySibling();
        if (m_Parent) m_Parent->MsgProc(id, Msg::EditFloatChanged, &old, m_FloatValue);
    } else if (m_StrValue) {
        if (cStr::Compare(m_StrValue->ToCharPtr(), m_Buffer.ToCharPtr()) == 0) return;
        const cStr old = *m_StrValue;
        *m_StrValue = m_Buffer;
        if (m_Parent) m_Parent->MsgProc(id, Msg::EditStrChanged, old.ToCharPtr(), m_StrValue->ToCharPtr());
    }
}

void cEdit::NotifySibling() {
    if (m_UpperEdit) {
        if (m_IntValue && m_UpperEdit->m_IntValue) {
            int& p = *m_UpperEdit->m_IntValue;
            if (p - 1 < *m_IntValue) p = *m_IntValue + 1;
        } else if (m_FloatValue && m_UpperEdit->m_FloatValue) {
            float& p = *m_UpperEdit->m_FloatValue;
            if (*m_FloatValue > p - Epsilon) p = *m_FloatValue + Epsilon;
        }
    } else if (m_LowerEdit) {
        if (m_IntValue && m_LowerEdit->m_IntValue) {
            int& p = *m_LowerEdit->m_IntValue;
            if (p + 1 > *m_IntValue) p = *m_IntValue - 1;
        } else if (m_FloatValue && m_LowerEdit->m_FloatValue) {
            float& p = *m_LowerEdit->m_FloatValue;
            if (p + Epsilon > *m_FloatValue) p = *m_FloatValue - Epsilon;
        }
    }
}

// ---- layout

void cEdit::CalcRelBounds() {
    const cTheme& t = *m_Theme;
    m_BoxRel = cRect::Zero;
    m_BoxRel.SetWidth(cRect::TopLeft, m_StrValue ? 2 * t.m_EditTextMargin + t.m_EditTextWidth : CP::NumberBoxWidth(t));
    m_BoxRel.SetHeight(cRect::TopLeft, t.m_EditHeight);
    m_BoxRel.AlignPoint(m_Align, m_X, m_Y);
    m_LabelRel = CP::CaptionLeftOf(m_BoxRel, m_Label, t.m_EditFont, t.m_LabelMargin, t.m_EditHeight);
    m_RelBounds = m_BoxRel;
    m_RelBounds.Union(m_LabelRel);
    if (t.m_AlignWhole && !m_Label.IsEmpty()) {
        m_RelBounds.left += t.m_EditTextMargin;
        m_RelBounds.AlignPoint(m_Align, m_X, m_Y);
        m_BoxRel.Offset(m_RelBounds.right - m_BoxRel.right, m_RelBounds.bottom - m_BoxRel.bottom);
        m_LabelRel.Offset(m_BoxRel.left - m_LabelRel.right, m_RelBounds.bottom - m_LabelRel.bottom);
        m_RelBounds = m_BoxRel;
        m_RelBounds.Union(m_LabelRel);
    }
}

void cEdit::CalcRects() {
    const cRect area = CP::ParentArea(*this);
    if (area.IsEmpty()) return;
    CalcRelBounds();
    m_BoxRect = CP::InArea(m_BoxRel, area);
    m_Transform = CP::GrowAbout(m_BoxRect, m_GrowTend);
    m_Bounds = CP::Transformed(m_BoxRect, m_Transform);
    m_BoxRect = Round(m_BoxRect);
    m_ClientRect = m_Bounds;
    cWnd::CalcRects();
    m_LabelRect = Round(CP::InArea(m_LabelRel, area));
    m_LabelHit = Intersect(m_LabelRect, m_Parent->m_ChildClip);
}

void cEdit::CalcTends() {
    CP::StepTends(*this);
    cWnd::CalcTends();
}

bool cEdit::IsHot(bool alreadyFound) {
    const bool hot = !alreadyFound && IsVisible() && IsEnabled() &&
                     Inside(m_VisibleBounds, *cInput::GetMousePosition());
    const bool focused = HasFocus(this);
    const bool lit = hot || InEditMode() || focused;
    m_HotTarget = lit ? 1.0f : 0.0f;
    m_GrowTarget = lit ? m_Theme->m_GrowHot : m_Theme->m_GrowNormal;
    CP::HoverTakesFocus(*this, hot, focused);
    return hot;
}

int cEdit::ToCarriagePos(float x) const {
    const int font = m_Theme->m_EditFont;
    float p = m_BoxRect.left + m_Theme->m_EditTextMargin + m_TextScroll;
    int best = 0;
    float bestDistance = 1e30f;
    char one[2] = {0, 0};
    for (int k = 0; k < m_Buffer.Length(); k++) {
        one[0] = m_Buffer[k];
        const cRect r = cRender::MeasureStringCells(font, one);
        const float d = std::fabs(MapX(m_Transform, p + r.left) - x);
        if (d < bestDistance) {
            bestDistance = d;
            best = k;
        }
        p += r.GetWidth();
    }
    if (std::fabs(MapX(m_Transform, p) - x) < bestDistance) best = m_Buffer.Length();
    return best;
}

void cEdit::Scroll() {
    if (!InEditMode()) {
        m_TextScroll = 0;
        return;
    }
    const cTheme& t = *m_Theme;
    const float left = m_BoxRect.left + t.m_EditTextMargin;
    cStr before;
    before.Copy(m_Buffer.ToCharPtr(), 0, m_Caret);
    const float prefix = PlainTextWidth(t.m_EditFont, before.ToCharPtr());
    const float caretX = left + m_TextScroll + prefix;
    if (caretX < left) {
        m_TextScroll = -prefix;
    } else {
        const float right = m_BoxRect.right - t.m_EditTextMargin - t.m_EditRightReserve;
        const float v = right - left;
        if (caretX > right) m_TextScroll = std::max(v - prefix, v - PlainTextWidth(t.m_EditFont, m_Buffer.ToCharPtr()));
    }
    if (m_TextScroll > 0) m_TextScroll = 0;
}

// ---- editing

void cEdit::RecordUndo() {
    UndoState s;
    s.Text = m_Buffer;
    s.Caret = m_Caret;
    s.SelStart = m_SelStart;
    s.SelLength = m_SelLength;
    m_Undo.Add(s);
}

void cEdit::Undo() {
    if (m_Undo.Count() == 0) return;
    const UndoState& s = m_Undo[m_Undo.Count() - 1];
    m_Buffer = s.Text;
    m_Caret = s.Caret;
    m_SelStart = s.SelStart;
    m_SelLength = s.SelLength;
    m_Undo.SetCount(m_Undo.Count() - 1);
}

void cEdit::ClearSelection() { m_SelStart = m_SelLength = 0; }

void cEdit::SelectAll() {
    m_SelStart = 0;
    m_SelLength = m_Caret = m_Buffer.Length();
}

void cEdit::DeleteSelection() {
    Erase(&m_Buffer, m_SelStart, m_SelLength);
    m_Caret = m_SelStart;
    ClearSelection();
}

void cEdit::MoveCaret(int to, bool shift) {
    if (shift) {
        // The end of the selection that is not at the caret stays put.
        const int fixed = m_SelLength == 0 ? m_Caret
                          : m_Caret == m_SelStart ? m_SelStart + m_SelLength
                                                  : m_SelStart;
        m_SelStart = std::min(fixed, to);
        m_SelLength = std::abs(fixed - to);
        if (m_SelLength == 0) m_SelStart = 0;
    }
    m_Caret = to;
    m_LastEditTime = cTimer::GetTimeSec();
}

void cEdit::Paste() {
    cStr text;
    if (!cIO::CopyFromClipboard(&text)) text.Clear();
    // Clipboard text comes from other programs: only printable characters, and not without end.
    text.EnsurePrintable();
    if (text.Length() > MaxPasteLength) text.Copy(text.ToCharPtr(), 0, MaxPasteLength);
    if (m_SelLength == 0 && text.IsEmpty()) return;
    RecordUndo();
    if (m_SelLength > 0) DeleteSelection();
    m_Buffer.Insert(m_Caret, text, 0, text.Length());
    m_Caret += text.Length();
}

void cEdit::Commit() {
    SetValueFromBuffer();
    Cancel();
}

void cEdit::Cancel() {
    cWidgets::ReleaseCapture();
    m_MouseSelecting = false;
    m_Undo.SetCount(0);
}

void cEdit::CommitAndTab(bool forward) {
    cWidgets::ReleaseCapture();
    SetValueFromBuffer();
    Cancel();
    if (cWnd* top = GetTopLevelParent()) top->GoTab(forward);
}

void cEdit::OnTabStop() {
    if (m_Parent && !m_Parent->IsActive()) m_Parent->Activate();
    SetBufferFromValue();
    cWidgets::SetCapture(this);
    SetFocus(this);
    m_LastEditTime = cTimer::GetTimeSec();
    SelectAll();
}

// ---- input

bool cEdit::OnButtonDown(int code) {
    if (m_FixedReadOnly) m_ReadOnly = true;
    if (!IsVisible() || !IsEnabled()) return false;
    const cVec2 mouse = *cInput::GetMousePosition();
    const bool inside = Inside(m_VisibleBounds, mouse);
    const bool isMouse = code == CP::LeftButton || code == CP::RightButton || code == cInput::MiddleButton;
    if (!InEditMode()) {
        if (code == CP::LeftButton && inside) {
            OnTabStop();
            return true;
        }
        if (code == CP::RightButton && inside) SetFocus(this);
        else if ((code == CP::LeftButton || code == CP::RightButton) && Inside(m_LabelHit, mouse)) SetFocus(this);
        return false;
    }
    if (code == CP::LeftButton && inside) {
        if (m_SelLength == 0 && cInput::IsDoubleClick()) {
            SelectAll();
        } else {
            const int to = ToCarriagePos(mouse.x);
            if (to != m_Caret) m_LastEditTime = cTimer::GetTimeSec();
            m_Caret = to;
            ClearSelection();
            m_MouseSelecting = true;
        }
        return true;
    }
    if (isMouse && !inside) {
        Commit();
        return false;
    }
    if (m_MouseSelecting) return true;
    const bool shift = cInput::IsDown(Shift), control = cInput::IsDown(Control);
    switch (code) {
    case Enter: case PadA: Commit(); return true;
    case Start: Commit(); return false;
    case Esc: Cancel(); return true;
    case cInput::WheelUp: case cInput::WheelDown: Commit(); return false;
    case Home:
    case End: {
        const int to = code == Home ? 0 : m_Buffer.Length();
        if (m_Caret == to) return true;
        MoveCaret(to, shift);
        if (!shift) ClearSelection();
        return true;
    }
    default: break;
    }
    if (!control) return true;
    if (code == KeyA) {
        SelectAll();
    } else if (code == KeyC) {
        if (m_SelLength > 0) {
            cStr part;
            part.Copy(m_Buffer.ToCharPtr(), m_SelStart, m_SelLength);
            cIO::CopyToClipboard(part.ToCharPtr());
        }
    } else if (code == KeyX && !m_ReadOnly && m_SelLength > 0) {
        RecordUndo();
        cStr part;
        part.Copy(m_Buffer.ToCharPtr(), m_SelStart, m_SelLength);
        cIO::CopyToClipboard(part.ToCharPtr());
        DeleteSelection();
    }
    return true;
}

bool cEdit::OnChar(int code, bool isKey) {
    if (m_FixedReadOnly) m_ReadOnly = true;
    if (!InEditMode()) return false;
    if (m_MouseSelecting) return true;
    const float now = cTimer::GetTimeSec();
    if (!isKey) {
        if (m_ReadOnly) return true;
        RecordUndo();
        if (m_SelLength > 0) {
            DeleteSelection();
            Scroll();
        }
        m_LastEditTime = now;
        m_Buffer.Insert(m_Caret, static_cast<char>(code), 1);
        m_Caret++;
        return true;
    }
    const bool shift = cInput::IsDown(Shift), control = cInput::IsDown(Control);
    const bool leftThumbHeld = cInput::IsDown(LeftThumbUp) || cInput::IsDown(LeftThumbDown);
    switch (code) {
    case BackSpace:
        if (m_ReadOnly) break;
        if (m_SelLength > 0) {
            RecordUndo();
            m_LastEditTime = now;
            DeleteSelection();
        } else if (m_Caret > 0) {
            RecordUndo();
            m_LastEditTime = now;
            Erase(&m_Buffer, m_Caret - 1, 1);
            m_Caret--;
        }
        break;
    case Del:
        if (m_ReadOnly) break;
        if (m_SelLength > 0) {
            RecordUndo();
            DeleteSelection();
            m_LastEditTime = now;
        } else if (m_Caret < m_Buffer.Length()) {
            RecordUndo();
            Erase(&m_Buffer, m_Caret, 1);
        }
        break;
    case Left:
    case Right:
        if (code == Left && m_Caret > 0) MoveCaret(m_Caret - 1, shift);
        else if (code == Right && m_Caret < m_Buffer.Length()) MoveCaret(m_Caret + 1, shift);
        if (!shift) ClearSelection();
        break;
    case KeyV:
        if (control && !m_ReadOnly) Paste();
        break;
    case KeyZ:
        if (control && !m_ReadOnly) Undo();
        break;
    case RightThumbUp:
        if (leftThumbHeld) break;
        [[fallthrough]];
    case Up: case LeftThumbUp: CommitAndTab(false); break;
    case RightThumbDown:
        if (leftThumbHeld) break;
        [[fallthrough]];
    case Tab: case Down: case LeftThumbDown: CommitAndTab(true); break;
    default: break;
    }
    return true;
}

bool cEdit::OnMouseMove() {
    if (!InEditMode()) return false;
    if (m_MouseSelecting) {
        const int p = ToCarriagePos(cInput::GetMousePosition()->x);
        if (m_SelLength == 0) {
            if (p != m_Caret) {
                m_SelStart = std::min(m_Caret, p);
                m_SelLength = std::abs(m_Caret - p);
            }
        } else {
            const int fixed = m_Caret == m_SelStart ? m_SelStart + m_SelLength : m_SelStart;
            m_SelStart = std::min(fixed, p);
            m_SelLength = std::abs(fixed - p);
            if (m_SelLength == 0) m_SelStart = 0;
        }
        m_Caret = p;
    }
    return true;
}

bool cEdit::OnButtonUp(int code) {
    if (!InEditMode()) return false;
    if (code == CP::LeftButton) m_MouseSelecting = false;
    return true;
}

bool cEdit::OnSetCursor(int* cursor) {
    if (!InEditMode()) return false;
    *cursor = cInput::Cursor::IBeam;
    return true;
}

// ---- drawing

void cEdit::OnRender() {
    Clamp();
    CalcTends();
    if (CP::ParentArea(*this).IsEmpty()) return;
    CalcRects();
    Scroll();
    if (m_FixedReadOnly) m_ReadOnly = true;
    if (!InEditMode()) SetBufferFromValue();
    cTheme::DrawArgs a;
    a.Part = cTheme::Parts::Edit;
    a.ClipRect = m_Parent->m_ChildClip;
    a.Rect = m_BoxRect;
    a.Pressed = InEditMode();
    a.ActivityTend = m_Parent->GetCurActivity();
    a.HotTend = m_HotTend;
    a.Text = m_Buffer;
    a.Transform = m_Transform;
    a.Text2 = m_Label;
    a.Rect2 = m_LabelRect;
    a.Enabled = IsEnabled();
    a.EnabledTend = m_EnabledTend;
    a.Visible = IsVisible();
    a.VisibleTend = m_VisibleTend;
    a.Alpha = m_Parent->GetCurAlpha();
    a.Focused = HasFocus(this);
    a.Caret = m_Caret;
    a.SelStart = m_SelStart;
    a.SelLength = m_SelLength;
    a.LastEditTime = m_LastEditTime;
    a.TextScroll = m_TextScroll;
    a.ReadOnly = m_ReadOnly;
    m_Theme->Draw(a);
}

} // namespace comms
