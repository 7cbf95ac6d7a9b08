/*
 * Lays a form's tool bar along the top of its client area, with the visible children in a row, and
 * lets a middle-button drag scroll that row. Rendering redoes the layout from the form's bounds
 * and `m_Scroll`; the mouse handlers change only the scroll, so a drag takes effect at the next
 * render. Mouse capture marks a drag in progress.
 */
#include "framework/widgets/cToolBar.h"

#include "framework/render/cWidgets.h"
#include "framework/widgets/ControlPattern.h"
#include "framework/widgets/cForm.h"

#include <algorithm>

namespace comms {

namespace CP = ControlPattern;

cToolBar::cToolBar(cForm* form, bool visible, bool enabled) {
    m_Parent = form;
    if (form) m_Theme = form->GetTheme();
    m_Visible = visible;
    m_Enabled = enabled;
}

void cToolBar::CalcRects() {
    const cWnd* f = m_Parent;
    if (!f) return;
    if (f->m_ChildClip.IsEmpty()) {
        m_ChildClip = m_VisibleBounds = cRect::Empty;
        return;
    }
    const cTheme& t = *m_Theme;
    const float top = f->m_Bounds.bottom + t.m_ClientTopLeft.y;
    m_Bounds = cRect(f->m_Bounds.left + t.m_ClientTopLeft.x, top - t.m_ToolBarHeight,
                     f->m_Bounds.right + t.m_ClientBottomRight.x, top);
    m_ClientRect = m_VisibleBounds = m_ChildClip = m_ContentRect = m_Bounds;
    m_RelClient = cRect(0, -m_Bounds.GetHeight(), m_Bounds.GetWidth(), 0);
    AlignChildren();
    // During a drag the mouse owns `m_Scroll`, so the layout leaves it alone.
    if (cWidgets::IsCaptured(this)) return;
    const float width = m_ClientRect.GetWidth();
    if (width > m_LayoutX) {
        // A bar widened while its children were scrolled: slide them back, never past 0.
        m_Scroll = std::min(0.0f, m_Scroll + width - m_LayoutX);
        AlignChildren();
    }
}

void cToolBar::AlignChildren() {
    const cRect content = Round(m_ContentRect);
    m_LayoutX = m_Scroll;
    m_LayoutY = -0.5f * content.GetHeight();
    for (int i = 0; i < m_Children.Count(); i++) {
        cWnd* c = m_Children[i];
        if (!c->IsVisible()) continue;
        c->m_Align = cRect::MiddleLeft;
        c->m_X = m_LayoutX;
        c->m_Y = m_LayoutY;
        m_LayoutX += c->GetWithinToolBarWidth();
    }
    if (cWidgets::IsCaptured(this)) return;
    const float w = m_ClientRect.GetWidth();
    // The scroll that brings the row's end to the bar's right edge. A row of 260 in a bar of 200
    // gives -60, at scroll 0 as well as at -20.
    m_MinScroll = m_LayoutX > w ? m_Scroll + (w - m_LayoutX) : m_Scroll;
}

bool cToolBar::OnButtonDown(int code) {
    if (!IsVisible() || !IsEnabled()) return false;
    // Nothing to scroll, so the click is left to others.
    if (m_MinScroll == 0 && m_Scroll == 0) return false;
    if (cWidgets::IsCaptured(this)) return true;
    if (code != cInput::MiddleButton || !Inside(m_VisibleBounds, *cInput::GetMousePosition())) return false;
    cWidgets::SetCapture();
    if (!m_Parent->IsActive()) m_Parent->Activate();
    m_DragStartScroll = m_Scroll;
    m_DragStartX = cInput::GetMousePosition()->x;
    return true;
}

bool cToolBar::OnMouseMove() {
    if (!cWidgets::IsCaptured(this)) return false;
    const float x = cInput::GetMousePosition()->x;
    m_Scroll = std::min(0.0f, std::max(m_MinScroll, m_DragStartScroll + x - m_DragStartX));
    return true;
}

bool cToolBar::OnButtonUp(int code) {
    if (!cWidgets::IsCaptured(this)) return false;
    // Releasing another button is swallowed without ending the drag.
    if (code == cInput::MiddleButton) cWidgets::ReleaseCapture();
    return true;
}

bool cToolBar::IsHot(bool alreadyFound) { return !alreadyFound && cWidgets::IsCaptured(this); }

bool cToolBar::OnSetCursor(int* cursor) {
    if (!cWidgets::IsCaptured(this)) return false;
    *cursor = cInput::Cursor::SizeAll;
    return true;
}

void cToolBar::OnRender() {
    if (m_Parent && !CP::ParentArea(*this).IsEmpty()) CalcRects();
}

} // namespace comms
