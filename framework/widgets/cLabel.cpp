/*
 * Lays out a fixed-size text box with its caption and draws both through the theme. Every render
 * runs CalcRects, which first refreshes the parent-relative boxes and then maps them into the
 * parent's area.
 */
#include "framework/widgets/cLabel.h"

#include "framework/widgets/ControlPattern.h"

namespace comms {

namespace CP = ControlPattern;

cLabel::cLabel(cWnd* parent, const cStr* value, const char* label, float x, float y, int align, bool visible,
               bool enabled) {
    InitControl(parent, x, y, align, visible, enabled);
    m_Label = label ? label : "";
    m_Value = value;
}

void cLabel::CalcRelBounds() {
    const cTheme& t = *m_Theme;
    m_BoxRel = cRect::Zero;
    // The size is set before AlignPoint, because the anchor's position within the box depends on
    // it.
    m_BoxRel.SetWidth(cRect::TopLeft, 2 * t.m_LabelPadding + t.m_LabelWidth);
    m_BoxRel.SetHeight(cRect::TopLeft, t.m_LabelHeight);
    m_BoxRel.AlignPoint(m_Align, m_X, m_Y);
    m_LabelRel = CP::CaptionLeftOf(m_BoxRel, m_Label, t.m_LabelFont, t.m_LabelMargin, t.m_LabelHeight);
    m_RelBounds = m_BoxRel;
    m_RelBounds.Union(m_LabelRel);
}

void cLabel::CalcRects() {
    const cRect area = CP::ParentArea(*this);
    // An empty parent area leaves the earlier rectangles untouched.
    if (area.IsEmpty()) return;
    CalcRelBounds();
    m_Bounds = m_ClientRect = Round(CP::InArea(m_BoxRel, area));
    m_LabelRect = Round(CP::InArea(m_LabelRel, area));
    cWnd::CalcRects();
}

void cLabel::OnRender() {
    if (CP::ParentArea(*this).IsEmpty()) return;
    CalcRects();
    CalcTends();
    cTheme::DrawArgs a;
    a.Part = cTheme::Parts::Label;
    a.ClipRect = m_Parent->m_ChildClip;
    a.Rect = m_Bounds;
    // The caller's string is read again at each render, so a change shows without any
    // notification.
    a.Text = *m_Value;
    a.Text2 = m_Label;
    a.Rect2 = m_LabelRect;
    a.Enabled = IsEnabled();
    a.EnabledTend = m_EnabledTend;
    a.Visible = IsVisible();
    a.VisibleTend = m_VisibleTend;
    a.ActivityTend = m_Parent->GetCurActivity();
    a.Alpha = m_Parent->GetCurAlpha();
    m_Theme->Draw(a);
}

} // namespace comms
