/// The input and layout pattern that the push-style controls share (button, check box and the
/// controls built like them): placement from the anchor in the parent's content with the grow
/// transforms, the hot test, and the start of a press. Each works on a control's own members.
#pragma once

#include "framework/core/cMat4.h"
#include "framework/core/cVec3.h"
#include "framework/platform/cInput.h"
#include "framework/render/cRender.h"
#include "framework/render/cWidgets.h"
#include "framework/widgets/cWnd.h"

#include <algorithm>
#include <cmath>

namespace comms::ControlPattern {

constexpr int Enter = 39, Space = 50, LeftButton = 93, RightButton = 94, PadA = 116;

/// The parent's content rounded to whole pixels; empty when it is inverted.
inline cRect ParentArea(const cWnd& c) { return cWnd::Round(c.m_Parent->m_ContentRect); }

/// The two corners of `r` moved by the transform.
inline cRect Transformed(const cRect& r, const cMat4& m) {
    cVec3 a(r.left, r.top, 0), b(r.right, r.bottom, 0);
    a.TransformCoordinate(m);
    b.TransformCoordinate(m);
    return cRect(a.x, a.y, b.x, b.y);
}

/// The width of the box of an int or float edit field.
inline float NumberBoxWidth(const cTheme& t) { return 2 * t.m_EditTextMargin + t.m_EditNumberWidth; }

/// A relative rectangle moved into the parent's content (origin at its rounded top-left).
inline cRect InArea(const cRect& rel, const cRect& area) {
    cRect r = rel;
    r.Offset(area.left, area.bottom);
    return r;
}

/// The scaling about the box's centre that makes its longer side `grow` pixels longer at
/// each end.
/// A box without extent has no centre to grow about: identity.
inline cMat4 GrowAbout(const cRect& box, float grow) {
    const float s = std::max(box.GetWidth(), box.GetHeight());
    if (!(s > 0)) return cMat4::Identity;
    const cVec2 centre((box.left + box.right) * 0.5f, (box.top + box.bottom) * 0.5f);
    cMat4 m = cMat4::Identity;
    m.ScalingAt(centre, (2 * grow + s) / s);
    return m;
}

/// Lays the control out: natural size at its anchor, grown drawing and hit rectangles.
template <class Control> void Place(Control& c) {
    const cRect area = ParentArea(c);
    if (area.IsEmpty()) return;
    c.CalcRelBounds();
    c.m_BoxRect = InArea(c.m_RelBounds, area);
    const cRect& box = c.m_BoxRect;
    c.m_Transform = GrowAbout(box, c.m_GrowTend);
    c.m_Bounds = Transformed(box, c.m_Transform);
    c.m_HitRect = cWnd::Intersect(Transformed(box, GrowAbout(box, c.m_Theme->m_GrowHot)), c.m_Parent->m_ChildClip);
    c.m_BoxRect = cWnd::Round(c.m_BoxRect);
    c.m_ClientRect = c.m_Bounds;
    c.cWnd::CalcRects();
}

/// The grow, hot and window tends of a frame.
template <class Control> void StepTends(Control& c) {
    cWnd::Tend(&c.m_GrowTend, c.m_GrowTarget, c.m_Theme->m_GrowRate);
    cWnd::Tend(&c.m_HotTend, c.m_HotTarget, c.m_Theme->m_HotRate);
}

/// With the skin's hover focus, a hot control that is not focused takes the focus while its
/// window is active and nothing holds the capture.
template <class Control> void HoverTakesFocus(Control& c, bool hot, bool focused) {
    if (c.m_Theme->m_HoverTakesFocus && hot && !focused && c.m_Parent->IsActive() && !cWidgets::IsCaptured())
        c.SetFocus(&c);
}

/// A caption of `width` x `height` hanging to the left of `box`, tops level.
inline cRect LabelLeftOf(const cRect& box, float width, float height) {
    return cRect(box.left - width, box.bottom - height, box.left, box.bottom);
}

/// The caption `text` measured in `font` with `margin` on both sides, hanging left of `box`;
/// Empty without a text.
inline cRect CaptionLeftOf(const cRect& box, const cStr& text, int font, float margin, float height) {
    if (text.IsEmpty()) return cRect::Empty;
    const float w = cRender::MeasureStringCells(font, text.ToCharPtr()).GetWidth();
    return LabelLeftOf(box, w + 2 * margin, height);
}

/// The hot test; `takesFocus` says whether the control may take the focus by hovering.
template <class Control> bool HotTest(Control& c, bool alreadyFound) {
    const bool captured = cWidgets::IsCaptured(&c);
    const bool hot = !alreadyFound && c.IsVisible() && c.IsEnabled() &&
                     (captured || cWnd::Inside(c.m_VisibleBounds, *cInput::GetMousePosition()));
    const bool focused = c.HasFocus(&c);
    c.m_HotTarget = hot || focused ? 1.0f : 0.0f;
    c.m_GrowTarget = captured || !(hot || focused) ? c.m_Theme->m_GrowNormal : c.m_Theme->m_GrowHot;
    HoverTakesFocus(c, hot, focused);
    return hot;
}

/// The press of either kind of control: -1 declines (false), 1 swallows (true), 0 starts one.
/// `takesFocus` is false for controls that a click does not focus.
template <class Control> int PressStarts(Control& c, int code, bool takesFocus) {
    if (!c.IsVisible() || !c.IsEnabled() || c.m_Parent->GetFormState() == 0) return -1;
    if (cWidgets::IsCaptured(&c)) return 1;
    const bool inside = cWnd::Inside(c.m_VisibleBounds, *cInput::GetMousePosition());
    switch (code) {
    case RightButton:
        if (inside && takesFocus) c.SetFocus(&c);
        return -1;
    case LeftButton: return inside ? 0 : -1;
    case Enter: case Space: case PadA: return c.HasFocus(&c) ? 0 : -1;
    default: return -1;
    }
}

/// Starts the press: capture, activation of the form, normal size, focus and the code.
template <class Control> void StartPress(Control& c, int code, bool takesFocus) {
    cWidgets::SetCapture();
    if (!c.m_Parent->IsActive()) c.m_Parent->Activate();
    c.m_GrowTend = c.m_GrowTarget = c.m_Theme->m_GrowNormal;
    if (takesFocus) c.SetFocus(&c);
    c.m_PressCode = code;
}

/// Whether a release of the press's code completes it: inside the hit rectangle, or a key.
template <class Control> bool Completes(const Control& c) {
    return c.m_PressCode != LeftButton || cWnd::Inside(c.m_HitRect, *cInput::GetMousePosition());
}

/// The request fields both controls fill alike.
template <class Control> void FillArgs(Control& c, int part, cTheme::DrawArgs* args) {
    args->Part = part;
    args->ClipRect = c.m_Parent->m_ChildClip;
    args->Rect = c.m_BoxRect;
    args->Pressed = cWidgets::IsCaptured(&c) && Completes(c);
    args->ActivityTend = c.m_Parent->GetCurActivity();
    args->HotTend = c.m_HotTend;
    args->Text = c.m_Label;
    args->Transform = c.m_Transform;
    args->Enabled = c.IsEnabled();
    args->EnabledTend = c.m_EnabledTend;
    args->Visible = c.IsVisible();
    args->VisibleTend = c.m_VisibleTend;
    args->Focused = c.HasFocus(&c);
    args->Alpha = c.m_Parent->GetCurAlpha();
}

} // namespace comms::ControlPattern
