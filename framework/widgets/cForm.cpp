// Forms: construction, the form stack, states and their docked layouts, focus and tab order.
#include "framework/widgets/cForm.h"

#include "framework/platform/cInput.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "framework/render/cWidgets.h"
#include "framework/widgets/cToolBar.h"

#include <algorithm>
#include <cmath>

namespace comms {

// Holds the forms without a parent in stacking order; the last one is the active form.
cList<cForm*> cForm::s_Forms;

namespace {

using P = cTheme::Parts;

// A box of `size` with its anchor point on the area's anchor point, moved by `offset`.
cRect Place(const cRect& area, const cVec2& size, int align, const cVec2& offset) {
    // The same anchor is used on the box and on the area, so at a right-hand anchor an offset of
    // -10 leaves the box's right edge 10 inside the area's.
    cRect box(0, 0, size.x, size.y);
    const cVec2 at = area.GetPoint(align);
    box.AlignPoint(align, at.x, at.y);
    box.Offset(offset.x, offset.y);
    return box;
}

// Keeps a docked offset inside the docking region of its anchor; returns that region.
cRect ClampOffset(const cRect& area, const cVec2& size, int align, cVec2* offset) {
    const cRect region = area.GetDockingRegion(Place(area, size, align, cVec2::Zero), align);
    const cVec2 anchor = region.GetPoint(align);
    // The limits are relative to the region's own anchor: a region from 0 to 300 allows 0 to 300
    // at a left anchor and -300 to 0 at a right one. The std::max keeps the upper limit from
    // falling below the lower, which std::clamp forbids, when the region is inverted.
    offset->x = std::clamp(offset->x, region.left - anchor.x, std::max(region.left, region.right) - anchor.x);
    offset->y = std::clamp(offset->y, region.top - anchor.y, std::max(region.top, region.bottom) - anchor.y);
    return region;
}

// Tells CalcNormalStateBounds which corner has to give way when a drag makes the form too small.
bool DragsLeftEdge(int part) {
    return part == P::BorderLeft || part == P::CornerTopLeft || part == P::CornerBottomLeft;
}
bool DragsTopEdge(int part) {
    return part == P::BorderTop || part == P::CornerTopLeft || part == P::CornerTopRight;
}

// A box of `size` whose corner (right column, upper or lower row) sits at (x, y).
cRect BoxAt(const cVec2& size, int align, float x, float y) {
    cRect box(0, 0, size.x, size.y);
    box.AlignPoint(align, x, y);
    return box;
}

cVec2 Mouse() { return *cInput::GetMousePosition(); }

} // namespace

cForm::cForm(cWnd* parent, const char* title, const cRect& bounds, const cTheme* skin) {
    m_Theme = skin;
    m_Parent = parent;
    m_Title = title;
    m_Bounds = bounds;
    m_Visible = m_Enabled = true;
    m_VScroll = m_HScroll = m_WheelScroll = m_Pan = true;
    m_RelClient = cRect::Zero;
    // The visibility fade starts at zero, whereas the enabled fade starts complete.
    m_VisibleTend = m_VisibleTarget = 0;
    m_EnabledTend = m_EnabledTarget = 1;
    // A child form is not listed here, nor is it added to the parent's children by this
    // constructor.
    if (!parent) s_Forms.Add(this);
}

cForm::~cForm() {
    if (!m_Parent) s_Forms.Remove(this);
}

// The area a form docks in and is clipped to: the parent's content for a child form, otherwise the
// viewport, or an empty rectangle while there is no viewer.
cRect cForm::GetArea() const {
    if (m_Parent) return Round(m_Parent->m_ContentRect);
    return cRender::s_Viewer ? cRender::s_Viewer->Viewport : cRect::Zero;
}

// Does not delete the form. A top-level form stays in s_Forms until its destructor runs; until
// then m_Closed stops it from drawing or counting as active.
void cForm::Close() {
    if (m_Parent) m_Parent->m_Children.Remove(this);
    m_Closed = true;
}

// Moves the form to the end of its list, the place IsActive looks at. A child form then activates
// its parent, so the whole chain up to the top-level form comes forward.
void cForm::Activate() {
    if (m_Parent) {
        m_Parent->m_Children.Remove(this);
        m_Parent->m_Children.Add(this);
        m_Parent->Activate();
        return;
    }
    s_Forms.Remove(this);
    s_Forms.Add(this);
    cWidgets::BringToFront(this);
}

// A child form is active only if it is the last of its siblings and every form above it is active
// too.
bool cForm::IsActive() {
    if (m_Closed) return false;
    if (m_Parent) {
        const cList<cWnd*>& siblings = m_Parent->m_Children;
        return siblings.Count() > 0 && siblings[siblings.Count() - 1] == this && m_Parent->IsActive();
    }
    return s_Forms.Count() > 0 && s_Forms[s_Forms.Count() - 1] == this;
}

// Toggles between minimized and the state held before, so a maximized form comes back maximized.
void cForm::Minimize() {
    if (m_FormState != StateMinimized) {
        m_RestoreState = m_FormState;
        // An alignment of -1 means the bar has never been docked. Only this first time is its
        // place derived from the form's bounds; later calls reuse the spot where the bar was left.
        if (m_MinDockAlign == -1) {
            m_Bounds.SetWidth(cRect::TopRight, m_Theme->m_MinimizedSize.x);
            m_Bounds.SetHeight(cRect::TopRight, m_Theme->m_MinimizedSize.y);
            m_MinDockAlign = GetArea().GetDockingAlign(m_Bounds, &m_MinDockRegion, &m_MinDockOffset);
        }
        m_FormState = StateMinimized;
    } else {
        m_FormState = m_RestoreState;
    }
    CalcRects();
}

void cForm::Maximize() {
    // From the minimized state this goes straight to maximized and ignores m_RestoreState.
    m_FormState = m_FormState == StateMaximized ? StateNormal : StateMaximized;
    CalcRects();
}

void cForm::ClearFocus(cWnd* w) {
    // Does nothing if another widget has taken the focus in the meantime.
    if (w == m_Focused) SetFocus(nullptr);
}

bool cForm::HasFocusNoEnabled(cWnd* w) { return w && w == m_Focused && IsActive() && w->IsVisible(); }
bool cForm::HasFocus(cWnd* w) { return HasFocusNoEnabled(w) && w->IsEnabled(); }

bool cForm::ToolBarShown() const {
    return m_ToolBar && m_ToolBar->m_Visible && (!m_ToolBar->m_Parent || m_ToolBar->m_Parent->IsVisible());
}

// Settles m_Bounds for the current state first, because the client, caption and button rectangles
// are all measured from it. The client rectangle and content size must be ready before the base
// class lays out its part.
void cForm::CalcRects() {
    const cTheme& t = *m_Theme;
    switch (m_FormState) {
    case StateMinimized: CalcMinStateBounds(); break;
    case StateMaximized: CalcMaxStateBounds(); break;
    default: CalcNormalStateBounds(); break;
    }
    const cRect& b = m_Bounds;
    if (m_FormState != StateMinimized) {
        // The y axis points up and `bottom` holds the larger value, the upper edge; that is why
        // the client's `top` uses the bottom-right offset.
        m_ClientRect = cRect(b.left + t.m_ClientTopLeft.x, b.top + t.m_ClientBottomRight.y,
                             b.right + t.m_ClientBottomRight.x, b.bottom + t.m_ClientTopLeft.y);
        // Takes the bar off the upper edge: a height of 24 with a padding of 3 costs 30.
        if (ToolBarShown()) m_ClientRect.bottom -= t.m_ToolBarHeight + 2 * t.m_ToolBarPadding;
        // The children's relative bounds of the previous frame give the content size.
        float width = 0, lowest = 0;
        for (int i = 0; i < m_Children.Count(); i++) {
            const cRect r = m_Children[i]->GetRelBounds();
            if (r.IsEmpty()) continue;
            width = std::max(width, r.right);
            // Content extends downward into negative y, so children whose `top` values are -40 and
            // -120 give a height of 120.
            lowest = std::min(lowest, r.top);
        }
        // With m_FitContentWidth set, the width is left alone and the children do not widen it.
        if (!m_FitContentWidth) m_RelClient.SetWidth(cRect::TopLeft, width);
        m_RelClient.SetHeight(cRect::TopLeft, std::fabs(lowest));
    } else {
        m_ClientRect = cRect::Empty;
    }
    cWnd::CalcRects();
    m_CaptionRect = cRect(b.left + t.m_CaptionTopLeft.x, b.bottom + t.m_CaptionBottomRight.y,
                          b.right + t.m_CaptionBottomRight.x, b.bottom + t.m_CaptionTopLeft.y);
    // The three caption buttons hang from the upper right corner, so they follow it when the form
    // is resized.
    m_CloseRect = BoxAt(t.m_CloseButtonSize, cRect::TopRight, b.right + t.m_CloseButtonOffset.x,
                        b.bottom + t.m_CloseButtonOffset.y);
    m_MinimizeRect = BoxAt(t.m_MinimizeButtonSize, cRect::TopRight, b.right + t.m_MinimizeButtonOffset.x,
                           b.bottom + t.m_MinimizeButtonOffset.y);
    m_MaximizeRect = BoxAt(t.m_MaximizeButtonSize, cRect::TopRight, b.right + t.m_MaximizeButtonOffset.x,
                           b.bottom + t.m_MaximizeButtonOffset.y);
    if (m_FormState != StateMinimized)
        m_SizeGripRect = BoxAt(t.m_SizeGripSize, cRect::BottomRight, b.right + t.m_SizeGripOffset.x,
                               b.top + t.m_SizeGripOffset.y);
}

// Stores a normal form as two boxes of the least size, one at each of two opposite corners, each
// docked to its own anchor. If one holds to the left of the area and the other to the right, an
// area that grows by 200 widens the form by 200.
void cForm::SetNormalStateRels() {
    const cRect area = GetArea();
    const cVec2& size = m_Theme->m_FormMinSize;
    const cRect topLeft = BoxAt(size, cRect::TopLeft, m_Bounds.left, m_Bounds.bottom);
    const cRect bottomRight = BoxAt(size, cRect::BottomRight, m_Bounds.right, m_Bounds.top);
    m_TopLeftDockAlign = area.GetDockingAlign(topLeft, &m_TopLeftDockRegion, &m_TopLeftDockOffset);
    m_BottomRightDockAlign = area.GetDockingAlign(bottomRight, &m_BottomRightDockRegion, &m_BottomRightDockOffset);
}

void cForm::CalcNormalStateBounds() {
    const cRect area = GetArea();
    const cVec2& size = m_Theme->m_FormMinSize;
    // During these drags m_Bounds leads and the docks are derived from it; at other times the
    // docks lead and m_Bounds is rebuilt from them. The range test needs the borders and corners
    // to stay adjacent in cTheme::Parts.
    const bool userMoves = m_DragPart == P::CaptionBar || m_DragPart == P::SizeGrip ||
                           (m_DragPart >= P::BorderLeft && m_DragPart <= P::CornerTopRight);
    if (m_TopLeftDockAlign == -1 || userMoves) {
        SetNormalStateRels();
    } else {
        ClampOffset(area, size, m_TopLeftDockAlign, &m_TopLeftDockOffset);
        ClampOffset(area, size, m_BottomRightDockAlign, &m_BottomRightDockOffset);
    }
    cRect topLeft = Place(area, size, m_TopLeftDockAlign, m_TopLeftDockOffset);
    cRect bottomRight = Place(area, size, m_BottomRightDockAlign, m_BottomRightDockOffset);
    // Never smaller than the least size; the edge not being dragged stays put.
    if (bottomRight.right < topLeft.right) {
        // With a least width of 100 and edges at 0 and 60, the right edges of the boxes are 100
        // and 60. Dragging the left edge moves the first box by -40, giving -40 to 60; otherwise
        // the second moves by 40, giving 0 to 100.
        if (DragsLeftEdge(m_DragPart)) topLeft.Offset(bottomRight.right - topLeft.right, 0);
        else bottomRight.Offset(topLeft.right - bottomRight.right, 0);
    }
    if (bottomRight.bottom > topLeft.bottom) {
        if (DragsTopEdge(m_DragPart)) topLeft.Offset(0, bottomRight.bottom - topLeft.bottom);
        else bottomRight.Offset(0, topLeft.bottom - bottomRight.bottom);
    }
    // The union of the two corner boxes is the whole form.
    topLeft.Union(bottomRight);
    m_Bounds = Round(topLeft);
}

void cForm::CalcMinStateBounds() {
    const cRect area = GetArea();
    const cVec2& size = m_Theme->m_MinimizedSize;
    const cRect box = Place(area, size, m_MinDockAlign, m_MinDockOffset);
    m_Bounds = Round(box);
    // While the bar is dragged its offset is not clamped, only its anchor may change. Once
    // released it is pulled into the docking region, which shows from the next layout because
    // m_Bounds is already set.
    if (m_DragPart == P::CaptionBar) {
        const int align = area.GetDockingAlign(box, &m_MinDockRegion, nullptr);
        if (align != m_MinDockAlign) {
            // Re-anchored where it is, so the bar does not jump.
            m_MinDockAlign = align;
            // The same box measured from the new anchor: in an area 1000 wide, a bar from 800 to
            // 950 has offset 800 at the left and -50 at the right.
            m_MinDockOffset = box.GetPoint(align) - area.GetPoint(align);
        }
    } else {
        m_MinDockRegion = ClampOffset(area, size, m_MinDockAlign, &m_MinDockOffset);
    }
}

void cForm::CalcMaxStateBounds() {
    const float s = m_Theme->m_SizingBorderSize;
    const cRect area = GetArea();
    // Reaches past the area by the sizing border on every side, so the border falls outside the
    // clip: an area from 0 to 800 with a border of 4 gives -4 to 804.
    m_Bounds = cRect(area.left - s, area.top - s, area.right + s, area.bottom + s);
}

void cForm::CalcTends() {
    // A held part stays hot even when the cursor slides off it.
    auto hot = [this](int part) { return m_HoverPart == part || m_DragPart == part ? 1.0f : 0.0f; };
    m_SizeGripHotTarget = hot(P::SizeGrip);
    m_CloseHotTarget = hot(P::CloseButton);
    m_MinimizeHotTarget = hot(P::MinimizeButton);
    m_MaximizeHotTarget = hot(P::MaximizeButton);
    Tend(&m_SizeGripHotTend, m_SizeGripHotTarget, m_Theme->m_HotRate);
    Tend(&m_CloseHotTend, m_CloseHotTarget, m_Theme->m_HotRate);
    Tend(&m_MinimizeHotTend, m_MinimizeHotTarget, m_Theme->m_HotRate);
    Tend(&m_MaximizeHotTend, m_MaximizeHotTarget, m_Theme->m_HotRate);
    cWnd::CalcTends();
}

void cForm::OnRender() {
    if (m_Closed) return;
    CalcRects();
    CalcTends();
    // One argument block serves all the draws, so a field set for one part keeps its value for the
    // following parts until it is overwritten.
    cTheme::DrawArgs args;
    args.Active = IsActive();
    args.ActivityTend = m_ActivityTend;
    args.Alpha = GetCurAlpha();
    args.Minimized = m_FormState == StateMinimized;
    args.VisibleTend = m_VisibleTend;
    args.ClipRect = m_Parent ? m_Parent->m_ChildClip : GetArea();
    auto draw = [&](int part, const cRect& rect) {
        args.Part = part;
        args.Rect = rect;
        m_Theme->Draw(args);
    };
    const int d = m_DragPart;
    if (m_FormState == StateMinimized) {
        if (d == P::CaptionBar) draw(P::DragOutline, m_MinDockRegion);
    } else if (m_FormState == StateNormal) {
        // Shows the docking region of each corner that the drag can move. The bottom-left and
        // top-right corners change an edge of both boxes, so they appear in both tests.
        if (d == P::CaptionBar || d == P::BorderLeft || d == P::BorderTop || d == P::CornerTopLeft ||
            d == P::CornerBottomLeft || d == P::CornerTopRight)
            draw(P::DragOutline, m_TopLeftDockRegion);
        if (d == P::CaptionBar || d == P::SizeGrip || d == P::BorderRight || d == P::BorderBottom ||
            d == P::CornerBottomRight || d == P::CornerBottomLeft || d == P::CornerTopRight)
            draw(P::DragOutline, m_BottomRightDockRegion);
    }
    args.HasToolBar = ToolBarShown();
    draw(P::FormFrame, m_Bounds);
    draw(P::CaptionBar, m_CaptionRect);
    args.Text = m_Title;
    draw(P::CaptionText, m_CaptionRect);
    args.Pressed = d == P::CloseButton && m_HoverPart == P::CloseButton;
    args.HotTend = m_CloseHotTend;
    draw(P::CloseButton, m_CloseRect);
    // Hover and press are judged by the button's own part, while shownPart only changes its look
    // to the restore button.
    const auto button = [&](int part, int shownPart, const cRect& rect, float hotTend) {
        args.Captured = d == part;
        args.Hovered = m_HoverPart == part;
        args.Pressed = args.Captured && args.Hovered;
        args.HotTend = hotTend;
        draw(shownPart, rect);
    };
    button(P::MinimizeButton, m_FormState == StateMinimized ? P::RestoreButtonMin : P::MinimizeButton,
           m_MinimizeRect, m_MinimizeHotTend);
    button(P::MaximizeButton, m_FormState == StateMaximized ? P::RestoreButtonMax : P::MaximizeButton,
           m_MaximizeRect, m_MaximizeHotTend);
    if (m_FormState == StateMinimized) return;
    draw(P::ClientArea, m_ClientRect);
    if (m_FormState == StateNormal) {
        args.Pressed = d == P::SizeGrip;
        args.HotTend = m_SizeGripHotTend;
        draw(P::SizeGrip, m_SizeGripRect);
    }
    cWnd::OnRender();
}

int cForm::GetMouseOver() {
    const cVec2 m = Mouse();
    if (!Inside(m_VisibleBounds, m)) return P::None;
    m_SizingBorder = m_FormState == StateNormal;
    // The buttons are tested before the caption, so they win wherever they overlap it.
    if (Inside(m_CloseRect, m)) return P::CloseButton;
    if (Inside(m_MinimizeRect, m)) return P::MinimizeButton;
    if (Inside(m_MaximizeRect, m)) return P::MaximizeButton;
    if (Inside(m_CaptionRect, m)) return P::CaptionBar;
    if (m_FormState == StateMinimized) return P::None;
    const int part = cWnd::GetMouseOver();
    // The grip counts only where the base class found nothing, and only in the normal state.
    if (part == P::None && m_FormState == StateNormal && Inside(m_SizeGripRect, m)) return P::SizeGrip;
    return part;
}

bool cForm::OnButtonDown(int code) {
    m_WheelScroll = m_FormState != StateMinimized;
    if (!cWnd::OnButtonDown(code)) return false;
    // Leaves the press alone if the base class has already begun a drag; codes other than 93 start
    // none here.
    if (m_DragPart != P::None || code != 93) return true;
    const cVec2 m = Mouse();
    const int part = GetMouseOver();
    switch (part) {
    case P::SizeGrip:
        // Keeps the corner's distance from the cursor so it does not jump: with the right edge at
        // 500 and the cursor at 494 the offset is 6, and moving to 520 puts the edge at 526.
        m_DragOffset = cVec2(m_Bounds.right - m.x, m_Bounds.top - m.y);
        break;
    case P::CloseButton: case P::MinimizeButton: case P::MaximizeButton: break;
    case P::CaptionBar:
        // Returns before m_DragPart is set, so a double click never starts a drag.
        if (cInput::IsDoubleClick()) {
            if (m_FormState == StateMinimized) Minimize();
            else Maximize();
            return true;
        }
        if (m_FormState == StateMaximized) return true;
        break;
    default: return true;
    }
    m_DragPart = part;
    m_LastMouse = m;
    cWidgets::SetCapture();
    return true;
}

bool cForm::OnMouseMove() {
    // Read before the base class call, so that the caption step is measured from the position held
    // on entry.
    const cVec2 previous = m_LastMouse;
    if (!cWnd::OnMouseMove()) return false;
    const cVec2 m = Mouse();
    if (m_DragPart == P::SizeGrip) {
        m_Bounds.top = m.y + m_DragOffset.y;
        m_Bounds.right = m.x + m_DragOffset.x;
        CalcRects();
    } else if (m_DragPart == P::CaptionBar) {
        const cVec2 d = m - previous;
        // Moves whichever value the layout reads: the minimized bounds are rebuilt from the dock
        // offset, while a dragged normal form is laid out from m_Bounds.
        if (m_FormState == StateMinimized) m_MinDockOffset += d;
        else m_Bounds.Offset(d.x, d.y);
        CalcRects();
    }
    return true;
}

bool cForm::OnButtonUp(int code) {
    // Remembered because the base class call may end the drag, and the test below needs to know
    // which button was held.
    const int part = m_DragPart;
    if (!cWnd::OnButtonUp(code)) return false;
    if (m_DragPart != P::None) return true;
    // A button acts only if released over itself; sliding off before letting go cancels the click.
    const bool over = (part == P::CloseButton || part == P::MinimizeButton || part == P::MaximizeButton) &&
                      GetMouseOver() == part;
    if (!over) return true;
    if (part == P::CloseButton) Close();
    else if (part == P::MinimizeButton) Minimize();
    else Maximize();
    return true;
}

bool cForm::OnSetCursor(int* cursor) {
    // While the grip is dragged the base class is not asked, so the sizing cursor stays whatever
    // lies beneath it.
    if (m_DragPart != P::SizeGrip && cWnd::OnSetCursor(cursor)) return true;
    if (m_DragPart != P::SizeGrip && m_HoverPart != P::SizeGrip) return false;
    *cursor = cInput::Cursor::SizeNWSE;
    return true;
}

bool cForm::OnChar(int code, bool isKey) {
    // While the form holds the capture, keys are swallowed so that the focus cannot move in the
    // middle of a drag.
    if (cWidgets::IsCaptured(this)) return true;
    if (!IsActive() || m_FormState == StateMinimized || !isKey) return false;
    constexpr int Tab = 26, Up = 34, Down = 35, LeftThumbUp = 105, LeftThumbDown = 106,
                  RightThumbUp = 110, RightThumbDown = 111;
    switch (code) {
    case Tab: case Down: case LeftThumbDown: GoTab(true); return true;
    case Up: case LeftThumbUp: GoTab(false); return true;
    case RightThumbDown: case RightThumbUp: {
        // The right stick tabs only while the left one is not held up or down.
        if (cInput::IsDown(LeftThumbUp) || cInput::IsDown(LeftThumbDown)) return false;
        GoTab(code == RightThumbDown);
        return true;
    }
    default: return false;
    }
}

void cForm::GoTab(bool forward) {
    cList<cWnd*> list;
    // Tool bar controls come before the form's own in the tab order.
    if (m_ToolBar) m_ToolBar->ListChildren(&list, false);
    ListChildren(&list, true);
    const int n = m_Focused ? list.IndexOf(m_Focused) : -1;
    auto qualifies = [](cWnd* w) {
        // A widget of type 8 is a stop even when disabled.
        return w->IsVisible() && (w->IsEnabled() || w->GetType() == 8) && w->GetTabStop();
    };
    cWnd* chosen = nullptr;
    if (forward) {
        for (int i = n + 1; i < list.Count() && !chosen; i++)
            if (qualifies(list[i])) chosen = list[i];
    } else {
        // Without a focused widget n is -1, so in a list of five the forward search starts at 0
        // and the backward one at 4.
        for (int i = (n < 0 ? list.Count() : n) - 1; i >= 0 && !chosen; i--)
            if (qualifies(list[i])) chosen = list[i];
    }
    if (!chosen && m_Theme->m_TabWraps) {
        // Searches the whole list from the far end, including the focused widget, so a lone tab
        // stop is chosen again.
        for (int k = 0; k < list.Count() && !chosen; k++) {
            cWnd* w = list[forward ? k : list.Count() - 1 - k];
            if (qualifies(w)) chosen = w;
        }
    }
    if (!chosen) return;
    chosen->OnTabStop();
    ScrollToFocusedControl();
}

void cForm::ScrollToFocusedControl() {
    if (!m_Focused) return;
    cRect r = m_Focused->m_Bounds;
    const float margin = m_Theme->m_FocusScrollMargin;
    if (m_ToolBar) {
        cList<cWnd*> inBar;
        m_ToolBar->ListChildren(&inBar, false);
        if (inBar.IndexOf(m_Focused) >= 0) {
            const cRect& client = m_ToolBar->m_ClientRect;
            // Tool bars scroll sideways only: a client left of 10, a control at 5 and a margin of
            // 4 add 9 to the scroll.
            if (r.left - margin < client.left) m_ToolBar->m_Scroll += client.left - (r.left - margin);
            else if (r.right + margin > client.right) m_ToolBar->m_Scroll -= r.right + margin - client.right;
            return;
        }
    }
    // For type 8 only the header has to come into view, not the whole widget.
    if (m_Focused->GetType() == 8) r.SetHeight(cRect::TopLeft, m_Theme->m_PanelHeaderHeight);
    const cRect& view = m_ScrollRect;
    // The upper edge is tested first, so a control taller than the view shows its upper part. An
    // edge at 610 with a margin of 10 and a view ending at 600 moves the content by -20.
    if (r.bottom + margin > view.bottom) m_RelClient.Offset(0, -(r.bottom + margin - view.bottom));
    else if (r.top - margin < view.top) m_RelClient.Offset(0, view.top - (r.top - margin));
    // The left edge wins in the same way when the control is wider than the view.
    if (r.left - margin < view.left) m_RelClient.Offset(view.left - (r.left - margin), 0);
    else if (r.right + margin > view.right) m_RelClient.Offset(-(r.right + margin - view.right), 0);
}

} // namespace comms
