/// The layout and request the two swatches share: a box at the anchor with a caption hanging to
/// its left, offset by the point of the parent's content that the anchor names.
#pragma once

#include "framework/widgets/ControlPattern.h"

namespace comms::SwatchLayout {

/// The box of `size` at the swatch's anchor and its caption measured in `font`.
template <class Swatch> void Size(Swatch& s, float w, float h, int font) {
    s.m_BoxRel = cRect::Zero;
    s.m_BoxRel.SetWidth(cRect::TopLeft, w);
    s.m_BoxRel.SetHeight(cRect::TopLeft, h);
    s.m_BoxRel.AlignPoint(s.m_Align, s.m_X, s.m_Y);
    s.m_LabelRel = ControlPattern::CaptionLeftOf(s.m_BoxRel, s.m_Label, font, s.m_Theme->m_LabelMargin, h);
    s.m_RelBounds = s.m_BoxRel;
    s.m_RelBounds.Union(s.m_LabelRel);
}

template <class Swatch> void Place(Swatch& s) {
    const cRect area = ControlPattern::ParentArea(s);
    if (area.IsEmpty()) return;
    s.CalcRelBounds();
    const cVec2 a = area.GetPoint(s.m_Align);
    cRect box = s.m_BoxRel, label = s.m_LabelRel;
    box.Offset(a.x, a.y);
    label.Offset(a.x, a.y);
    s.m_Bounds = s.m_ClientRect = cWnd::Round(box);
    s.cWnd::CalcRects();
    s.m_LabelRect = cWnd::Round(label);
}

/// Lays the swatch out and fills the request fields both share; false while nothing shows.
template <class Swatch> bool Prepare(Swatch& s, int part, cTheme::DrawArgs* a) {
    if (ControlPattern::ParentArea(s).IsEmpty()) return false;
    s.CalcRects();
    s.CalcTends();
    a->Part = part;
    a->ClipRect = s.m_Parent->m_ChildClip;
    a->Rect = s.m_Bounds;
    a->Text = s.m_Label;
    a->Rect2 = s.m_LabelRect;
    a->Enabled = s.IsEnabled();
    a->EnabledTend = s.m_EnabledTend;
    a->Visible = s.IsVisible();
    a->VisibleTend = s.m_VisibleTend;
    a->ActivityTend = s.m_Parent->GetCurActivity();
    a->Alpha = s.m_Parent->GetCurAlpha();
    return true;
}

} // namespace comms::SwatchLayout
