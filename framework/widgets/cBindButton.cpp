/*
 * Lets the user rebind an input code held in a caller's int. A completed press opens listening,
 * and the next button down becomes the new code, which the parent hears of through a message. The
 * capture taken by the press is held through listening and until the bound code is released, so
 * each path back to Idle must release it. Every frame the render steps the tends, then lays out,
 * then draws; layout writes its cells and key text straight into the shared draw request.
 */
#include "framework/widgets/cBindButton.h"

#include "framework/widgets/ControlPattern.h"

#include <algorithm>

namespace comms {

namespace CP = ControlPattern;

namespace {

// Cancels listening with the value untouched, so this code cannot itself be bound.
constexpr int Esc = 0;

float TextWidth(int font, const cStr& text) { return cRender::MeasureStringCells(font, text.ToCharPtr()).GetWidth(); }

} // namespace

// Keeps the pointer `value`, not a copy: layout reads through it each frame and a binding writes
// through it, so it must be non-null and outlive the button.
cBindButton::cBindButton(cWnd* parent, int* value, const char* text, float x, float y, int align, bool visible,
                         bool enabled) {
    InitControl(parent, x, y, align, visible, enabled);
    m_Label = text ? text : "";
    m_Value = value;
    m_GrowTend = m_GrowTarget = m_Theme->m_GrowNormal;
}

void cBindButton::CalcRelBounds() {
    const cTheme& t = *m_Theme;
    const cStr name = cInput::ToString(*m_Value);
    m_DrawArgs.Text2 = m_State == Listening ? cStr("...") : name;
    const float margin = 2 * t.m_BindButtonMargin;
    // With margin 10, a caption 50 wide and a minimum of 60 give a cell of 70; an outside label
    // leaves this cell zero width.
    const float labelCell =
        t.m_BindLabelOutside ? 0 : std::max(TextWidth(t.m_BindButtonFont, m_Label), t.m_BindCaptionMinWidth) + margin;
    // Measured with the code's name also while "..." shows, so listening keeps the size.
    const float keyCell = std::max(TextWidth(t.m_BindButtonFont, name), t.m_BindKeyMinWidth) + margin;
    const float h = t.m_BindButtonHeight;
    m_BoxRel = cRect(0, 0, labelCell + keyCell, h);
    m_BoxRel.AlignPoint(m_Align, m_X, m_Y);
    m_DrawArgs.Rects2[0] = cRect(m_BoxRel.left, m_BoxRel.bottom - h, m_BoxRel.left + labelCell, m_BoxRel.bottom);
    m_DrawArgs.Rects2[1] = cRect(m_BoxRel.right - keyCell, m_BoxRel.bottom - h, m_BoxRel.right, m_BoxRel.bottom);
    m_LabelRel = t.m_BindLabelOutside
                     ? CP::CaptionLeftOf(m_BoxRel, m_Label, t.m_BindButtonFont, t.m_LabelMargin, h)
                     : cRect::Empty;
    m_RelBounds = m_BoxRel;
    m_RelBounds.Union(m_LabelRel);
}

void cBindButton::CalcRects() {
    const cRect area = CP::ParentArea(*this);
    if (area.IsEmpty()) return;
    CalcRelBounds();
    cRect& box = m_DrawArgs.Rect;
    box = CP::InArea(m_BoxRel, area);
    // Offsets the cells in place, so CalcRelBounds must have just reset them to relative
    // positions, or the offset would add up frame by frame.
    for (cRect& cell : m_DrawArgs.Rects2) cell = Round(CP::InArea(cell, area));
    m_Transform = CP::GrowAbout(box, m_GrowTend);
    m_Bounds = CP::Transformed(box, m_Transform);
    // Uses the full hot growth, not the current tend, so the hit area stays still while the button
    // animates.
    m_HitRect = Intersect(CP::Transformed(box, CP::GrowAbout(box, m_Theme->m_GrowHot)), m_Parent->m_ChildClip);
    box = Round(box);
    m_ClientRect = m_Bounds;
    cWnd::CalcRects();
    m_LabelRect = Round(CP::InArea(m_LabelRel, area));
    m_LabelHit = Intersect(m_LabelRect, m_Parent->m_ChildClip);
}

void cBindButton::CalcTends() {
    CP::StepTends(*this);
    cWnd::CalcTends();
}

bool cBindButton::IsHot(bool alreadyFound) {
    const bool hot = CP::HotTest(*this, alreadyFound);
    const bool lit = hot || HasFocus(this);
    // Listening shows the hot size.
    m_GrowTarget = m_State == Pressed || (m_State != Listening && !lit) ? m_Theme->m_GrowNormal : m_Theme->m_GrowHot;
    return hot;
}

void cBindButton::StartPress(int code) {
    CP::StartPress(*this, code, true);
    m_State = Pressed;
}

bool cBindButton::OnButtonDown(int code) {
    if (!IsVisible() || !IsEnabled()) return false;
    if (m_State == Listening) {
        if (code == Esc) {
            cWidgets::ReleaseCapture();
            m_State = Idle;
            return true;
        }
        if (code != *m_Value) {
            const int old = *m_Value;
            *m_Value = code;
            // The new code is already stored here, and `old` is a local, so its pointer is good
            // only during the call.
            m_Parent->MsgProc(cWidgets::GetWidgetID(this), Msg::BindChanged, &old, m_Value);
        }
        if (code == cInput::WheelUp || code == cInput::WheelDown) {
            // A wheel step has no release to wait for.
            cWidgets::ReleaseCapture();
            m_State = Idle;
        } else {
            // Keeps the capture so that the release of the newly bound input is swallowed too.
            m_State = Waiting;
        }
        return true;
    }
    if (cWidgets::IsCaptured(this)) return true;
    const cVec2 mouse = *cInput::GetMousePosition();
    const bool inside = Inside(m_VisibleBounds, mouse), onLabel = Inside(m_LabelHit, mouse);
    switch (code) {
    case CP::LeftButton:
        if (inside) {
            StartPress(code);
            return true;
        }
        if (onLabel) SetFocus(this);
        return false;
    case CP::RightButton:
        if (inside || onLabel) SetFocus(this);
        return false;
    case CP::Enter: case CP::Space: case CP::PadA:
        if (!HasFocus(this)) return false;
        StartPress(code);
        return true;
    default: return false;
    }
}

bool cBindButton::OnButtonUp(int code) {
    if (!cWidgets::IsCaptured(this)) return false;
    if (m_State == Waiting) {
        // Compared with the bound value, because m_PressCode was reset when listening began.
        if (code == *m_Value) {
            m_State = Idle;
            cWidgets::ReleaseCapture();
        }
        return true;
    }
    if (code != m_PressCode) return true;
    // A key always completes; the left button must be released inside the hit rectangle, otherwise
    // the press is dropped.
    if (CP::Completes(*this)) {
        // The press only opens listening; the button keeps the capture for the next input.
        m_State = Listening;
        m_GrowTend = m_GrowTarget = m_Theme->m_GrowHot;
    } else {
        m_State = Idle;
        cWidgets::ReleaseCapture();
    }
    m_PressCode = -1;
    return true;
}

void cBindButton::OnRender() {
    CalcTends();
    if (CP::ParentArea(*this).IsEmpty()) return;
    CalcRects();
    cTheme::DrawArgs& a = m_DrawArgs;
    a.Part = cTheme::Parts::BindButton;
    a.ClipRect = m_Parent->m_ChildClip;
    // Dragging off the hit rectangle shows the button raised again, while listening keeps it down
    // wherever the mouse is.
    a.Pressed = m_State == Listening || (m_State == Pressed && CP::Completes(*this));
    a.HotTend = m_HotTend;
    a.Text = m_Label;
    a.Rect2 = m_LabelRect;
    a.Transform = m_Transform;
    a.ActivityTend = m_Parent->GetCurActivity();
    a.Enabled = IsEnabled();
    a.EnabledTend = m_EnabledTend;
    a.Visible = IsVisible();
    a.VisibleTend = m_VisibleTend;
    a.Focused = HasFocus(this);
    a.Alpha = m_Parent->GetCurAlpha();
    m_Theme->Draw(a);
}

} // namespace comms
