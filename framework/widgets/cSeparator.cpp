/*
 * Places and draws a dividing line whose direction depends on the parent: upright in a tool bar,
 * level anywhere else. Each render recomputes the relative bounds and maps them into the parent's
 * area before drawing.
 */
#include "framework/widgets/cSeparator.h"

#include "framework/widgets/ControlPattern.h"

namespace comms {

namespace CP = ControlPattern;

cSeparator::cSeparator(cWnd* parent, bool visible) {
    InitControl(parent, 0, 0, cRect::TopLeft, visible, true);
    // Tend and target both start at 1, so the line does not fade in from a disabled look.
    m_EnabledTend = m_EnabledTarget = 1;
}

void cSeparator::CalcRelBounds() {
    const cRect p = CP::ParentArea(*this);
    m_RelBounds = cRect::Zero;
    if (InToolBar()) {
        m_RelBounds.SetHeight(cRect::TopLeft, p.GetHeight());
        m_RelBounds.SetWidth(cRect::TopLeft, m_Theme->m_ToolBarSeparatorWidth);
        m_RelBounds.AlignPoint(m_Align, m_X, m_Y);
    } else {
        m_RelBounds.AlignPoint(m_Align, m_X, m_Y);
        // Only the y from the alignment is kept. Resetting the left edge makes the line span the
        // parent's width whatever m_X says.
        m_RelBounds.left = 0;
        m_RelBounds.SetWidth(cRect::TopLeft, p.GetWidth());
        m_RelBounds.SetHeight(cRect::TopLeft, m_Theme->m_SeparatorThickness);
    }
}

void cSeparator::CalcRects() {
    const cRect area = CP::ParentArea(*this);
    if (area.IsEmpty()) return;
    CalcRelBounds();
    m_Bounds = m_ClientRect = Round(CP::InArea(m_RelBounds, area));
    cWnd::CalcRects();
}

void cSeparator::OnRender() {
    if (CP::ParentArea(*this).IsEmpty()) return;
    CalcRects();
    CalcTends();
    cTheme::DrawArgs a;
    a.Part = cTheme::Parts::Separator;
    a.ClipRect = m_Parent->m_ChildClip;
    a.Rect = m_Bounds;
    a.Visible = IsVisible();
    a.VisibleTend = m_VisibleTend;
    a.Vertical = InToolBar();
    a.ActivityTend = m_Parent->GetCurActivity();
    a.Alpha = m_Parent->GetCurAlpha();
    m_Theme->Draw(a);
}

} // namespace comms
