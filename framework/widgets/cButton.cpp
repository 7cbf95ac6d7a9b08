/*
 * Runs a push button from measuring to message. OnRender works in a fixed order: animation step,
 * then rectangles, then one argument block for the theme. A press is a pair of events:
 * OnButtonDown passes it to the shared ControlPattern helpers, and OnButtonUp reacts only while
 * this button holds the capture and only to the code in m_PressCode.
 */
#include "framework/widgets/cButton.h"

#include "framework/render/cRender.h"
#include "framework/widgets/ControlPattern.h"

#include <algorithm>

namespace comms {

namespace CP = ControlPattern;

cButton::cButton(cWnd* parent, const char* text, float x, float y, int align, bool visible, bool enabled) {
    InitControl(parent, x, y, align, visible, enabled);
    m_Label = text ? text : "";
    if (m_Theme) m_GrowTend = m_GrowTarget = m_Theme->m_GrowNormal;
}

void cButton::CalcRelBounds() {
    const cTheme& t = *m_Theme;
    cVec2 size;
    if (m_Compact) {
        size = t.m_CompactButtonSize;
    } else if (m_Image != -1) {
        size = t.m_ImageButtonSize;
    } else {
        const float text = cRender::MeasureStringCells(t.m_ButtonFont, m_Label.ToCharPtr()).GetWidth();
        // With a minimum of 60 and a margin of 8, a text 45 wide gives 60 + 16 = 76, and one 90
        // wide gives 106.
        size = cVec2(std::max(text, t.m_ButtonMinTextWidth) + 2 * t.m_ButtonMargin, t.m_ButtonHeight);
    }
    m_RelBounds = cRect(0, 0, size.x, size.y);
    m_RelBounds.AlignPoint(m_Align, m_X, m_Y);
}

void cButton::CalcRects() { CP::Place(*this); }

void cButton::CalcTends() {
    CP::StepTends(*this);
    cWnd::CalcTends();
}

bool cButton::IsHot(bool alreadyFound) { return CP::HotTest(*this, alreadyFound); }

bool cButton::OnButtonDown(int code) {
    const int verdict = CP::PressStarts(*this, code, m_Image == -1);
    if (verdict != 0) return verdict > 0;
    CP::StartPress(*this, code, m_Image == -1);
    return true;
}

bool cButton::OnButtonUp(int code) {
    if (!cWidgets::IsCaptured(this)) return false;
    if (code != m_PressCode) return true;
    // Completion is decided while the capture is still held. Capture and m_PressCode are then
    // cleared before any handler runs, so a handler meets a button that is no longer pressed.
    const bool completes = CP::Completes(*this);
    cWidgets::ReleaseCapture();
    m_PressCode = -1;
    if (!completes) return true;
    m_GrowTend = m_GrowTarget = m_Theme->m_GrowHot;
    const int id = cWidgets::GetWidgetID(this);
    if (m_MsgTarget) m_MsgTarget->MsgProc(id, Msg::ButtonPressed, nullptr, nullptr);
    if (m_Parent) m_Parent->MsgProc(id, Msg::ButtonPressed, nullptr, nullptr);
    return true;
}

bool cButton::OnSetToolTip(cStr* text, const cTheme** skin) {
    if (m_Image == -1 || m_HotTend != 1.0f) return false;
    *text = m_Label;
    *skin = m_Theme;
    return true;
}

void cButton::OnRender() {
    CalcTends();
    if (CP::ParentArea(*this).IsEmpty()) return;
    CalcRects();
    cTheme::DrawArgs args;
    CP::FillArgs(*this, cTheme::Parts::Button, &args);
    args.ImageId = m_Image;
    m_Theme->Draw(args);
}

} // namespace comms
