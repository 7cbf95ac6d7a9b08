/*
 * Stacks child windows in rows under a header that can fold them away. A layout pass measures the
 * panel from its children, gives them their rows, then derives the client, drawing and hit
 * rectangles that the input handlers test. A press captures the panel and records its code in
 * m_PressCode; only the release of that code ends the press. The theme decides whether the press
 * or the release toggles the panel.
 */
#include "framework/widgets/cPanel.h"

#include "framework/widgets/ControlPattern.h"

#include <algorithm>
#include <cmath>

namespace comms {

namespace CP = ControlPattern;

namespace {

// Halves round upwards: 2.5 gives 3 and -2.5 gives -2.
float RoundF(float v) { return std::floor(v + 0.5f); }

/// Effectively visible: its own flag and its parent's visibility.
bool Shown(const cWnd* w) { return w->m_Visible && (!w->m_Parent || w->m_Parent->IsVisible()); }

} // namespace

cPanel::cPanel(cWnd* parent, const char* title, bool visible, bool enabled) {
    InitControl(parent, 0, 0, cRect::TopLeft, visible, enabled);
    m_Title = title ? title : "";
    m_GrowTend = m_GrowTarget = m_Theme->m_GrowNormal;
    if (GetLevel() < 2) m_Frameless = m_Expanded = true;
    m_TopLevel = GetTopLevelParent();
    m_Level = GetLevel();
    m_PressCode = -1;
}

// Switching simple mode off leaves the panel expanded.
void cPanel::SetSimple(bool simple) {
    m_Simple = simple;
    if (simple) m_Expanded = true;
}

bool cPanel::GetTabStop() const {
    if (m_Frameless) return false;
    return m_Simple ? m_Theme->m_SimplePanelFocus : true;
}

bool cPanel::MayTakeFocus() const { return m_Theme->m_SimplePanelFocus || !m_Simple; }

// Rows run down into negative y, so `top` is the lower edge and its magnitude is the depth of the
// column. With a header of 20, padding of 4 and a last shown row whose top is -50, the height is
// 74. A nested panel in last place adds no padding, which gives 70. When children exist but none
// is shown, only the header height remains.
void cPanel::CalcRelBounds() {
    const cTheme& t = *m_Theme;
    const cRect p = CP::ParentArea(*this);
    float h = m_Frameless ? 0 : t.m_PanelHeaderHeight;
    if (m_Expanded) {
        if (m_Children.Count() == 0) {
            h += 2 * t.m_PanelPadding;
        } else {
            // Searches from the end because AlignChildren places children in list order, so the
            // last shown one reaches lowest.
            for (int i = m_Children.Count() - 1; i >= 0; i--) {
                cWnd* c = m_Children[i];
                const cRect r = c->GetRelBounds();
                if (!Shown(c) || r.IsEmpty()) continue;
                h += std::fabs(r.top);
                if (c->GetType() != 8) h += t.m_PanelPadding;
                break;
            }
        }
    }
    m_RelBounds = cRect(0, m_Y - h, p.GetWidth(), m_Y);
    if (m_Frameless) {
        m_HeaderBandRel = m_HeaderButtonRel = cRect::Zero;
        return;
    }
    const cRect& R = m_RelBounds;
    const float H = t.m_PanelHeaderHeight;
    m_HeaderBandRel = cRect(R.left + t.m_HeaderBandInset, R.bottom - H - t.m_HeaderBandOutset,
                            R.right - t.m_HeaderBandInset, R.bottom + t.m_HeaderBandOutset);
    m_HeaderButtonRel.left = R.left + t.m_HeaderButtonInset;
    m_HeaderButtonRel.bottom = R.bottom + t.m_HeaderButtonOutset;
    if (t.m_HeaderButtonFixed) {
        m_HeaderButtonRel.right = R.left + t.m_HeaderButtonRight;
        m_HeaderButtonRel.top = R.bottom + t.m_HeaderButtonBottom;
    } else {
        m_HeaderButtonRel.right = R.right - t.m_HeaderButtonInset;
        m_HeaderButtonRel.top = R.bottom - H - t.m_HeaderButtonOutset;
    }
}

void cPanel::AlignChildren() {
    if (!m_Expanded || !m_TopLevel) return;
    const cTheme& t = *m_Theme;
    const float indent = m_Frameless ? 0 : t.m_PanelIndent;
    const cRect& C = m_TopLevel->m_ClientRect;
    if (C.IsEmpty()) return;
    const float columns = t.m_LabelColumnWidth + t.m_ValueColumnWidth;
    float x = t.m_LabelColumnWidth;
    // The label column widens with the window but never shrinks below its theme width. With
    // columns of 100 and 200, a client width of 450 gives 150, while a width of 240 would give 80
    // and is held at 100.
    if (columns > 0) x = std::max(x, RoundF(C.GetWidth() * t.m_LabelColumnWidth / columns));
    // Without whole-row alignment, the indents of the enclosing panels are taken off so that the
    // value columns of nested panels line up: 150 with an indent of 10 at level 3 gives 130.
    if (t.m_AlignWhole) x = RoundF(0.5f * (RoundF(m_ContentRect.right) - RoundF(m_ContentRect.left)));
    else x -= indent * (m_Level - 1);
    float y = -t.m_PanelPadding;
    const cWnd* previous = nullptr;
    for (int i = 0; i < m_Children.Count(); i++) {
        cWnd* c = m_Children[i];
        if (!Shown(c)) continue;
        if (c->GetType() == 8) {
            // A panel in first place cancels the top padding and starts at 0. A panel straight
            // after another takes back the row gap, so the two touch.
            if (!previous) y += t.m_PanelPadding;
            else if (previous->GetType() == 8) y += t.m_RowGap;
        }
        c->m_X = x;
        c->m_Y = y;
        c->m_Align = t.m_AlignWhole ? cRect::TopCenter : cRect::TopLeft;
        const cRect r = c->GetRelBounds();
        previous = c;
        // An empty child uses no height. With a padding of 4, a gap of 2 and rows 20 high, the
        // first two rows start at -4 and -26.
        if (!r.IsEmpty()) y -= r.GetHeight() + t.m_RowGap;
    }
}

void cPanel::CalcRects() {
    const cRect area = CP::ParentArea(*this);
    if (area.IsEmpty()) return;
    const cTheme& t = *m_Theme;
    // Measuring comes before AlignChildren, so the height rests on the child positions of the
    // previous pass.
    CalcRelBounds();
    AlignChildren();
    m_Bounds = CP::InArea(m_RelBounds, area);
    if (!m_Expanded) {
        m_ClientRect = cRect::Empty;
    } else if (m_Frameless) {
        m_ClientRect = m_Bounds;
    } else {
        m_ClientRect = cRect(m_Bounds.left + t.m_PanelIndent, m_Bounds.top + t.m_PanelBottomInset,
                             m_Bounds.right - t.m_PanelRightInset,
                             m_Bounds.bottom - t.m_PanelHeaderHeight + t.m_PanelTopAdjust);
    }
    cWnd::CalcRects();
    m_HeaderButton = CP::InArea(m_HeaderButtonRel, area);
    m_HeaderBand = CP::InArea(m_HeaderBandRel, area);
    m_GrowTransform = CP::GrowAbout(m_HeaderButton, m_GrowTend);
    m_HeaderHit = CP::Transformed(m_HeaderButton, m_GrowTransform);
    // The release area uses the full hot growth instead of the current one, so it does not shrink
    // when a press resets the header to its normal size.
    m_HeaderReleaseHit = CP::Transformed(m_HeaderButton, CP::GrowAbout(m_HeaderButton, t.m_GrowHot));
    // Rounded only after the transform and both hit areas have been taken from the exact
    // rectangle.
    m_HeaderButton = Round(m_HeaderButton);
    const cRect& clip = m_Parent->m_ChildClip;
    m_HeaderHit = Intersect(m_HeaderHit, clip);
    m_HeaderReleaseHit = Intersect(m_HeaderReleaseHit, clip);
    m_HeaderBandHit = Intersect(m_HeaderBand, clip);
}

void cPanel::CalcTends() {
    Tend(&m_GrowTend, m_GrowTarget, m_Theme->m_HeaderGrowRate);
    Tend(&m_HotTend, m_HotTarget, m_Theme->m_HotRate);
    cWnd::CalcTends();
}

bool cPanel::OverHeader() const {
    const cVec2 mouse = *cInput::GetMousePosition();
    return Inside(m_HeaderHit, mouse) || Inside(m_HeaderBandHit, mouse);
}

bool cPanel::IsHot(bool alreadyFound) {
    const bool captured = cWidgets::IsCaptured(this);
    const bool hot = !alreadyFound && Shown(this) && !m_Frameless && (captured || OverHeader());
    const bool focused = HasFocus(this);
    // Keyboard focus lights the header as the mouse does, but the return value reports the mouse
    // or capture alone. While captured, the header stays at normal size to look pressed.
    m_HotTarget = hot || focused ? 1.0f : 0.0f;
    m_GrowTarget = captured || !(hot || focused) ? m_Theme->m_GrowNormal : m_Theme->m_HeaderGrowHot;
    if (MayTakeFocus()) CP::HoverTakesFocus(*this, hot, focused);
    return hot;
}

void cPanel::Toggle() {
    // The state flips before the message, so the parent's handler sees the new value.
    m_Expanded = !m_Expanded;
    m_Parent->MsgProc(cWidgets::GetWidgetID(this), Msg::PanelToggled, nullptr, nullptr);
}

bool cPanel::OnButtonDown(int code) {
    if (!Shown(this) || m_Frameless) return false;
    if (cWidgets::IsCaptured(this)) return true;
    if (code == CP::RightButton) {
        if (OverHeader() && MayTakeFocus()) SetFocus(this);
        // A right press may move the focus but is reported as unhandled and takes no capture.
        return false;
    }
    // The left button counts by position, while the keys and the pad button count by focus.
    const bool counted = code == CP::LeftButton ? OverHeader()
                         : code == CP::Enter || code == CP::Space || code == CP::PadA ? HasFocusNoEnabled(this)
                                                                                       : false;
    if (!counted) return false;
    if (!m_Parent->IsActive()) m_Parent->Activate();
    SetFocus(this);
    if (!m_Simple && !m_Theme->m_ToggleOnRelease) Toggle();
    cWidgets::SetCapture(this);
    m_PressCode = code;
    m_GrowTend = m_GrowTarget = m_Theme->m_GrowNormal;
    return true;
}

bool cPanel::OnButtonUp(int code) {
    if (!cWidgets::IsCaptured(this)) return false;
    // Releases of other codes are swallowed and leave the press running.
    if (code != m_PressCode) return true;
    const cVec2 mouse = *cInput::GetMousePosition();
    const bool onHeader = Inside(m_HeaderReleaseHit, mouse) || Inside(m_HeaderBandHit, mouse);
    // A left-button press counts only if released on the header; a key press needs no mouse
    // position.
    if (onHeader || m_PressCode != CP::LeftButton) {
        m_GrowTend = m_GrowTarget = m_Theme->m_HeaderGrowHot;
        if (!m_Simple && m_Theme->m_ToggleOnRelease) Toggle();
    }
    cWidgets::ReleaseCapture();
    m_PressCode = -1;
    return true;
}

void cPanel::OnRender() {
    if (CP::ParentArea(*this).IsEmpty()) return;
    CalcRects();
    CalcTends();
    // A frameless panel has done its layout by now, which its children need, and draws nothing
    // itself.
    if (m_Frameless) return;
    cTheme::DrawArgs a;
    a.Part = cTheme::Parts::Panel;
    a.ClipRect = m_Parent->m_ChildClip;
    a.Rect = m_Bounds;
    a.Text = m_Title;
    a.Rect2 = m_HeaderButton;
    a.Transform = m_GrowTransform;
    a.HotTend = m_HotTend;
    a.Pressed = cWidgets::IsCaptured(this);
    a.ActivityTend = m_Parent->GetCurActivity();
    a.Alpha = m_Parent->GetCurAlpha();
    a.Visible = m_Visible;
    a.VisibleTend = m_VisibleTend;
    a.Enabled = IsEnabled();
    a.Focused = HasFocusNoEnabled(this);
    a.Expanded = m_Expanded;
    a.Simple = m_Simple;
    m_Theme->Draw(a);
}

} // namespace comms
