/*
 * Edits a caller's bool in place through a press and release, and draws it with an animated mark.
 * The input side writes only the bool; CalcTends reads it again at each OnRender and moves
 * m_CheckTend towards it, so the two sides share no other state for the mark.
 */
#include "framework/widgets/cCheckBox.h"

#include "framework/render/cRender.h"
#include "framework/widgets/ControlPattern.h"

#include <algorithm>

namespace comms {

namespace CP = ControlPattern;

cCheckBox::cCheckBox(cWnd* parent, bool* value, const char* text, float x, float y, int align, bool visible,
                     bool enabled)
    : m_Value(value) {
    InitControl(parent, x, y, align, visible, enabled);
    m_Label = text ? text : "";
    if (m_Theme) m_GrowTend = m_GrowTarget = m_Theme->m_GrowNormal;
    // Starting at the final position shows a true value as checked at once, without an opening
    // animation. The pointer is read here, so it must not be null.
    m_CheckTend = m_CheckTarget = *value ? 1.0f : 0.0f;
}

void cCheckBox::CalcRelBounds() {
    const cTheme& t = *m_Theme;
    const float text = cRender::MeasureStringCells(t.m_CheckBoxFont, m_Label.ToCharPtr()).GetWidth();
    m_RelBounds = cRect(0, 0, std::max(text, t.m_CheckBoxMinTextWidth) + 2 * t.m_CheckBoxGap + t.m_CheckBoxSize,
                        t.m_CheckBoxSize);
    m_RelBounds.AlignPoint(m_Align, m_X, m_Y);
}

void cCheckBox::CalcRects() { CP::Place(*this); }

void cCheckBox::CalcTends() {
    CP::StepTends(*this);
    m_CheckTarget = *m_Value ? 1.0f : 0.0f;
    Tend(&m_CheckTend, m_CheckTarget, m_Theme->m_VisibilityRate);
    cWnd::CalcTends();
}

bool cCheckBox::IsHot(bool alreadyFound) { return CP::HotTest(*this, alreadyFound); }

bool cCheckBox::OnButtonDown(int code) {
    const int verdict = CP::PressStarts(*this, code, true);
    if (verdict != 0) return verdict > 0;
    CP::StartPress(*this, code, true);
    return true;
}

bool cCheckBox::OnButtonUp(int code) {
    if (!cWidgets::IsCaptured(this)) return false;
    // Releasing a different code is consumed, but the press goes on.
    if (code != m_PressCode) return true;
    if (CP::Completes(*this)) {
        *m_Value = !*m_Value;
        m_GrowTend = m_GrowTarget = m_Theme->m_GrowHot;
        // The message carries the bool itself, already inverted, so a receiver gets the old value
        // by negating it. The capture is still held during this call.
        if (m_Parent) m_Parent->MsgProc(cWidgets::GetWidgetID(this), Msg::CheckBoxToggled, m_Value, nullptr);
    }
    cWidgets::ReleaseCapture();
    m_PressCode = -1;
    return true;
}

void cCheckBox::OnRender() {
    CalcTends();
    if (CP::ParentArea(*this).IsEmpty()) return;
    CalcRects();
    cTheme::DrawArgs args;
    CP::FillArgs(*this, cTheme::Parts::CheckBox, &args);
    args.ValueTend = m_CheckTend;
    args.Checked = *m_Value;
    m_Theme->Draw(args);
}

} // namespace comms
