// The window tree, its defaults, tends and layout.
#include "framework/widgets/cWnd.h"

#include "framework/core/cMath.h"
#include "framework/platform/cTimer.h"
#include "framework/render/cWidgets.h"
#include "framework/widgets/cPanel.h"
#include "framework/widgets/cToolBar.h"

#include <algorithm>
#include <cmath>

namespace comms {

namespace {

// Removes a window of the tree from its layer and deletes it at once, even while the manager
// walks its lists: queued, it would outlive its parent and call back into it.
void FreeNow(cWnd* w) {
    const int id = cWidgets::GetWidgetID(w);
    if (id < 0) return;
    cWidgets::FreeWidget(id, false);
    delete w;
}

} // namespace

// The derived parts are already gone here, so a child's destructor that calls `ClearFocus` on this
// window gets the cWnd version, which hands the call to this window's own parent. That parent must
// still be alive.
cWnd::~cWnd() {
    // Each child is taken off the list before it goes, so its own destructor finds nothing here.
    while (m_Children.Count() > 0) {
        cWnd* child = m_Children[m_Children.Count() - 1];
        m_Children.RemoveAt(m_Children.Count() - 1);
        FreeNow(child);
    }
    // Cleared before the bar is freed, so that the bar's own destructor does not find itself in
    // this window.
    cToolBar* bar = m_ToolBar;
    m_ToolBar = nullptr;
    if (bar) FreeNow(bar);
    // Freeing a whole layer may take a window before its parent: the parent must not keep it.
    if (m_Parent) {
        m_Parent->m_Children.Remove(this);
        if (m_Parent->m_ToolBar == this) m_Parent->m_ToolBar = nullptr;
        m_Parent->ClearFocus(this);
    }
    m_Children.Free();
}

void cWnd::MsgProc(int widgetId, int msg, const void* a, const void* b) {
    if (m_Parent) m_Parent->MsgProc(widgetId, msg, a, b);
}

void cWnd::Activate() {
    if (m_Parent) m_Parent->Activate();
}

bool cWnd::IsActive() { return m_Parent ? m_Parent->IsActive() : false; }
int cWnd::GetFormState() { return m_Parent ? m_Parent->GetFormState() : 2; }
float cWnd::GetCurActivity() { return m_Parent ? m_Parent->GetCurActivity() : m_ActivityTend; }
float cWnd::GetCurAlpha() { return m_Parent ? m_Parent->GetCurAlpha() : 1.0f; }
bool cWnd::HasFocus(cWnd* w) { return m_Parent ? m_Parent->HasFocus(w) : false; }
bool cWnd::HasFocusNoEnabled(cWnd* w) { return m_Parent ? m_Parent->HasFocusNoEnabled(w) : false; }

void cWnd::SetFocus(cWnd* w) {
    if (m_Parent) m_Parent->SetFocus(w);
}

void cWnd::ClearFocus(cWnd* w) {
    if (m_Parent) m_Parent->ClearFocus(w);
}

float cWnd::GetArrowScrollSpeed() { return m_Theme->m_ArrowScrollSpeed; }
float cWnd::GetWheelScrollSpeed() { return m_Theme->m_WheelScrollSpeed; }

namespace {

// The layer of the tree: that of its top-level window, layer 3 when that is in none.
int TreeLayer(cWnd* w) {
    cWnd* top = w->GetTopLevelParent();
    const int layer = cWidgets::GetWidgetLayer(top ? top : w);
    return layer == -1 ? 3 : layer;
}

} // namespace

// Ownership passes to this window: the destructor removes the child from its layer and deletes it.
// Called before the root of the tree is in a layer, it puts the child in layer 3.
void cWnd::AddChild(cWnd* child) {
    cWidgets::AddWidget(child, TreeLayer(this));
    m_Children.Add(child);
}

// The bar stays out of `m_Children`, so `ListChildren` does not report it, and the destructor and
// `OnBringToFront` handle it by its own pointer.
void cWnd::SetToolBar(cToolBar* bar) {
    cWidgets::AddWidget(bar, TreeLayer(this));
    m_ToolBar = bar;
}

void cWnd::ListChildren(cList<cWnd*>* out, bool skipCollapsed) {
    // The type is tested before the cast, which holds only for a cPanel. The collapsed panel
    // itself is still listed, since its parent added it before recursing; only what lies below it
    // is left out.
    if (skipCollapsed && GetType() == 8 && !static_cast<cPanel*>(this)->m_Expanded) return;
    for (int i = 0; i < m_Children.Count(); i++) {
        out->Add(m_Children[i]);
        m_Children[i]->ListChildren(out, skipCollapsed);
    }
}

int cWnd::GetLevel() const {
    int level = 0;
    for (const cWnd* w = m_Parent; w; w = w->m_Parent) level++;
    return level;
}

cWnd* cWnd::GetTopLevelParent() {
    if (!m_Parent) return nullptr;
    cWnd* w = m_Parent;
    while (w->m_Parent) w = w->m_Parent;
    return w;
}

// The skin comes from the root's `m_Theme`, not from this window's own copy, so the root needs its
// skin before children are built from it.
const cTheme* cWnd::GetTheme() const {
    const cWnd* w = this;
    while (w->m_Parent) w = w->m_Parent;
    return w->m_Theme;
}

bool cWnd::IsVisible() const {
    for (const cWnd* w = this; w; w = w->m_Parent)
        if (!w->m_Visible) return false;
    return true;
}

bool cWnd::IsEnabled() const {
    for (const cWnd* w = this; w; w = w->m_Parent)
        if (!w->m_Enabled) return false;
    return true;
}

void cWnd::OnBringToFront() {
    for (int i = 0; i < m_Children.Count(); i++) cWidgets::BringToFront(m_Children[i]);
    if (m_ToolBar) cWidgets::BringToFront(m_ToolBar);
}

// Skin and effective state are read from the parent, so the parent has to be set up first. With a
// null parent `m_Theme` stays null and must be set before `CalcTends` or `CalcRects`, which read
// it unchecked.
void cWnd::InitControl(cWnd* parent, float x, float y, int align, bool visible, bool enabled) {
    m_Parent = parent;
    m_Theme = parent ? parent->GetTheme() : nullptr;
    m_X = x;
    m_Y = y;
    m_Align = align;
    m_Visible = visible;
    m_Enabled = enabled;
    m_VisibleTend = m_VisibleTarget = visible && (!parent || parent->IsVisible()) ? 1.0f : 0.0f;
    m_EnabledTend = m_EnabledTarget = enabled && (!parent || parent->IsEnabled()) ? 1.0f : 0.0f;
}

// The step is capped by the remaining gap, so the value lands on the target. With target 1, rate 5
// and a frame of 0.1 s, 0.2 goes to 0.7, and then the gap of 0.3 is smaller than 0.5 and it ends
// at 1.
void cWnd::Tend(float* tend, float target, float rate) {
    const float gap = target - *tend;
    const float step = std::min(std::fabs(gap), cTimer::GetFrameTimeSec() * rate);
    *tend += gap > 0 ? step : (gap < 0 ? -step : 0.0f);
}

cRect cWnd::Round(const cRect& r) {
    return cRect(std::floor(r.left + 0.5f), std::floor(r.top + 0.5f), std::floor(r.right + 0.5f),
                 std::floor(r.bottom + 0.5f));
}

cRect cWnd::Intersect(const cRect& a, const cRect& b) {
    return cRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom));
}

bool cWnd::Inside(const cRect& r, const cVec2& p) {
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

// Takes the bar flags from the last `CalcRects` and the hovered part from the last `IsHot`.
// Targets are computed from the effective state, so hiding a parent fades its children too.
void cWnd::CalcTends() {
    m_VisibleTarget = m_Visible && (!m_Parent || m_Parent->IsVisible()) ? 1.0f : 0.0f;
    m_EnabledTarget = m_Enabled && (!m_Parent || m_Parent->IsEnabled()) ? 1.0f : 0.0f;
    Tend(&m_VisibleTend, m_VisibleTarget, m_Theme->m_VisibilityRate);
    Tend(&m_EnabledTend, m_EnabledTarget, m_Theme->m_EnabledRate);
    m_ActivityTarget = IsActive() ? 1.0f : 0.0f;
    Tend(&m_ActivityTend, m_ActivityTarget, m_Theme->m_ActivityRate);
    auto held = [this](int part) { return m_HoverPart == part || m_DragPart == part ? 1.0f : 0.0f; };
    if (m_VScroll) {
        m_VThumbHotTarget = held(cTheme::Parts::VScrollThumb);
        m_UpArrowHotTarget = held(cTheme::Parts::ScrollUp);
        m_DownArrowHotTarget = held(cTheme::Parts::ScrollDown);
        m_VBarShownTarget = m_VBarShown ? 1.0f : 0.0f;
        Tend(&m_VThumbHotTend, m_VThumbHotTarget, m_Theme->m_HotRate);
        Tend(&m_UpArrowHotTend, m_UpArrowHotTarget, m_Theme->m_HotRate);
        Tend(&m_DownArrowHotTend, m_DownArrowHotTarget, m_Theme->m_HotRate);
        Tend(&m_VBarShownTend, m_VBarShownTarget, m_Theme->m_EnabledRate);
    }
    if (m_HScroll) {
        m_HThumbHotTarget = held(cTheme::Parts::HScrollThumb);
        m_LeftArrowHotTarget = held(cTheme::Parts::ScrollLeft);
        m_RightArrowHotTarget = held(cTheme::Parts::ScrollRight);
        m_HBarShownTarget = m_HBarShown ? 1.0f : 0.0f;
        Tend(&m_HThumbHotTend, m_HThumbHotTarget, m_Theme->m_HotRate);
        Tend(&m_LeftArrowHotTend, m_LeftArrowHotTarget, m_Theme->m_HotRate);
        Tend(&m_RightArrowHotTend, m_RightArrowHotTarget, m_Theme->m_HotRate);
        Tend(&m_HBarShownTend, m_HBarShownTarget, m_Theme->m_EnabledRate);
    }
}

// Run it after the parent's layout, whose `m_ChildClip` it reads. The order below matters: the
// view comes first, then the content is limited to it, then the bars are measured from both. In
// these rectangles y grows upward, so `bottom` is the upper edge on screen and `top` the lower
// one.
void cWnd::CalcRects() {
    m_VisibleBounds = m_Parent ? Intersect(m_Bounds, m_Parent->m_ChildClip) : m_Bounds;
    // With no client area the children are clipped away and the scroll rectangles keep their
    // earlier values.
    if (m_ClientRect.IsEmpty()) {
        m_ChildClip = cRect::Empty;
        return;
    }
    m_ScrollRect = m_ClientRect;
    if (m_Theme->m_ScrollBarsTakeSpace) {
        // The shown flags are last frame's: a bar that becomes needed takes room next frame.
        if (m_VBarShown) m_ScrollRect.right -= m_Theme->m_ScrollBarSize;
        if (m_HBarShown) m_ScrollRect.top += m_Theme->m_ScrollBarSize;
    }
    // Content narrower than the view is widened to fill it: a minimum of 300 gives 300 in a view
    // of 200, and 400 in a view of 400.
    if (m_FitContentWidth)
        m_RelClient.SetWidth(cRect::TopLeft, std::max(m_MinContentWidth, m_ScrollRect.GetWidth()));
    m_ScrollClip = m_Parent ? Intersect(m_ScrollRect, m_Parent->m_ChildClip) : m_ScrollRect;
    m_ChildClip = m_ScrollClip;
    if (!m_VScroll) {
        m_RelClient.bottom = 0;
        m_RelClient.top = -m_ClientRect.GetHeight();
    }
    if (!m_HScroll) {
        m_RelClient.left = 0;
        m_RelClient.right = m_ClientRect.GetWidth();
    }
    if (m_VScroll || m_HScroll) RestrictRelClientToScrollRect();
    // `m_RelClient` is measured from the client's left and upper edge, so a vertical range of
    // -500..0 under an upper edge at 600 becomes 100..600.
    m_ContentRect = cRect(m_RelClient.left + m_ClientRect.left, m_RelClient.top + m_ClientRect.bottom,
                          m_RelClient.right + m_ClientRect.left, m_RelClient.bottom + m_ClientRect.bottom);
    // The vertical bar goes first and sees `m_HBarShown` from the previous layout, while the
    // horizontal one sees the `m_VBarShown` just computed.
    if (m_VScroll) CalcVScrollBar();
    if (m_HScroll) CalcHScrollBar();
    if (m_SizingBorder) CalcSizingBorder();
}

// The last two tests win when the content is smaller than the view, which puts it at the upper
// left. For a view 100 high and content at -40..0, the second test moves it to -100..-60 and the
// fourth brings it back to -40..0.
void cWnd::RestrictRelClientToScrollRect() {
    const float w = m_ScrollRect.GetWidth(), h = m_ScrollRect.GetHeight();
    if (m_RelClient.right < w) m_RelClient.Offset(w - m_RelClient.right, 0);
    if (m_RelClient.top > -h) m_RelClient.Offset(0, -h - m_RelClient.top);
    if (m_RelClient.left > 0) m_RelClient.Offset(-m_RelClient.left, 0);
    if (m_RelClient.bottom < 0) m_RelClient.Offset(0, -m_RelClient.bottom);
}

namespace {

// The view-to-content ratio and the track pixels per content pixel of one bar, both 1 for
// empty content and clamped to 0..1.
void ThumbRatio(float view, float content, float track, float* ratio, float* scale) {
    if (content == 0) {
        *ratio = *scale = 1;
        return;
    }
    *ratio = std::clamp(view / content, 0.0f, 1.0f);
    *scale = std::clamp(track / content, 0.0f, 1.0f);
}

// Rounds to the nearest whole number in spite of the name, so 2.6 gives 3.
float RoundDown(float v) { return std::floor(v + 0.5f); }

} // namespace

void cWnd::CalcVScrollBar() {
    const float b = m_Theme->m_ScrollBarSize, a = m_Theme->m_ScrollArrowSize, m = m_Theme->m_MinThumbSize;
    const cRect& client = m_ClientRect;
    const float right = client.right + m_Theme->m_VScrollBarOffset.x;
    float lower = client.top + m_Theme->m_VScrollBarBottom;
    if (m_Theme->m_ScrollBarsTakeSpace && m_HBarShown) lower += b;
    m_VBarRect = cRect(right - b, lower, right, client.bottom + m_Theme->m_VScrollBarOffset.y);
    const cRect& bar = m_VBarRect;
    m_UpArrowRect = cRect(bar.left, bar.bottom - a, bar.right, bar.bottom);
    m_DownArrowRect = cRect(bar.left, bar.top, bar.right, bar.top + a);
    // The length left once both arrows and the smallest thumb are taken off. A bar of 200 with
    // arrows of 16 and a minimum of 8 leaves 160; a view of 100 on content of 400 then gives a
    // thumb of 0.25 * 160 + 8 = 48 and a scale of 0.4, so the 300 hidden pixels move it by 120,
    // and 48 + 120 fills the 168 between the arrows.
    const float track = bar.GetHeight() - 2 * a - m;
    float r;
    ThumbRatio(m_ScrollRect.GetHeight(), m_ContentRect.GetHeight(), track, &r, &m_VThumbScale);
    m_VBarShown = std::fabs(r - 1) > cMath::Epsilon;
    const float above = m_ContentRect.bottom - m_ScrollRect.bottom;  // content hidden above
    const float below = m_ScrollRect.top - m_ContentRect.top;        // content hidden below
    const float exactTop = bar.bottom - a - above * m_VThumbScale;
    m_VThumbExact = cRect(bar.left, exactTop - (r * track + m), bar.right, exactTop);
    const float size = RoundDown(r * track) + m;
    // The rounded thumb is placed from the end it is nearer to, so at either end of the content it
    // touches the arrow exactly and rounding the size leaves no gap. `m_VThumbExact` keeps the
    // unrounded place for the drag.
    if (below >= 0 && above > below) {
        const float thumbLower = bar.top + a + RoundDown(below * m_VThumbScale);
        m_VThumbRect = cRect(bar.left, thumbLower, bar.right, thumbLower + size);
    } else {
        const float thumbTop = bar.bottom - a - RoundDown(above * m_VThumbScale);
        m_VThumbRect = cRect(bar.left, thumbTop - size, bar.right, thumbTop);
    }
    m_PageUpRect = cRect(m_UpArrowRect.left, m_VThumbRect.bottom, m_VThumbRect.right, m_UpArrowRect.top);
    m_PageDownRect = cRect(m_VThumbRect.left, m_DownArrowRect.bottom, m_DownArrowRect.right, m_VThumbRect.top);
}

void cWnd::CalcHScrollBar() {
    const float b = m_Theme->m_ScrollBarSize, a = m_Theme->m_ScrollArrowSize, m = m_Theme->m_MinThumbSize;
    const cRect& client = m_ClientRect;
    const float left = client.left + m_Theme->m_HScrollBarOffset.x;
    const float lower = client.top + m_Theme->m_HScrollBarOffset.y;
    float right = client.right + m_Theme->m_HScrollBarRight;
    if (m_Theme->m_ScrollBarsTakeSpace && m_VBarShown) right -= b;
    m_HBarRect = cRect(left, lower, right, lower + b);
    const cRect& bar = m_HBarRect;
    m_LeftArrowRect = cRect(bar.left, bar.top, bar.left + a, bar.bottom);
    m_RightArrowRect = cRect(bar.right - a, bar.top, bar.right, bar.bottom);
    const float track = bar.GetWidth() - 2 * a - m;
    float r;
    ThumbRatio(m_ScrollRect.GetWidth(), m_ContentRect.GetWidth(), track, &r, &m_HThumbScale);
    m_HBarShown = std::fabs(r - 1) > cMath::Epsilon;
    const float before = m_ScrollRect.left - m_ContentRect.left;  // content hidden on the left
    const float after = m_ContentRect.right - m_ScrollRect.right;  // content hidden on the right
    const float exactLeft = bar.left + a + before * m_HThumbScale;
    m_HThumbExact = cRect(exactLeft, bar.top, exactLeft + r * track + m, bar.bottom);
    const float size = RoundDown(r * track) + m;
    // With less hidden on the right, the thumb is placed from the right arrow, so it meets that
    // arrow at the end of the content.
    if (after >= 0 && before > after) {
        const float thumbRight = bar.right - a - RoundDown(after * m_HThumbScale);
        m_HThumbRect = cRect(thumbRight - size, bar.top, thumbRight, bar.bottom);
    } else {
        const float thumbLeft = bar.left + a + RoundDown(before * m_HThumbScale);
        m_HThumbRect = cRect(thumbLeft, bar.top, thumbLeft + size, bar.bottom);
    }
    m_PageLeftRect = cRect(m_LeftArrowRect.right, m_HThumbRect.top, m_HThumbRect.left, m_LeftArrowRect.bottom);
    m_PageRightRect = cRect(m_HThumbRect.right, m_RightArrowRect.top, m_RightArrowRect.left, m_HThumbRect.bottom);
}

void cWnd::CalcSizingBorder() {
    const float k = m_Theme->m_SizingCornerSize, s = m_Theme->m_SizingBorderSize;
    const cRect& b = m_Bounds;
    m_TopLeftCornerRect = cRect(b.left, b.bottom - k, b.left + k, b.bottom);
    m_TopRightCornerRect = cRect(b.right - k, b.bottom - k, b.right, b.bottom);
    m_BottomRightCornerRect = cRect(b.right - k, b.top, b.right, b.top + k);
    m_BottomLeftCornerRect = cRect(b.left, b.top, b.left + k, b.top + k);
    // Each hole sits at the corner square's inner corner, leaving an L of the border's width.
    const float h = k - s;
    // With a corner of 12 and a border of 4 the hole is 8 wide: here it covers b.left + 4 to
    // b.left + 12, so a strip 4 wide stays at the left and along the upper edge.
    m_TopLeftCornerHole = cRect(b.left + k - h, b.bottom - k, b.left + k, b.bottom - k + h);
    m_TopRightCornerHole = cRect(b.right - k, b.bottom - k, b.right - k + h, b.bottom - k + h);
    m_BottomRightCornerHole = cRect(b.right - k, b.top + k - h, b.right - k + h, b.top + k);
    m_BottomLeftCornerHole = cRect(b.left + k - h, b.top + k - h, b.left + k, b.top + k);
    // The edges run between the corner squares, so only their boundary lines are shared.
    m_LeftEdgeRect = cRect(b.left, m_BottomLeftCornerRect.bottom, b.left + s, m_TopLeftCornerRect.top);
    m_TopEdgeRect = cRect(m_TopLeftCornerRect.right, b.bottom - s, m_TopRightCornerRect.left, b.bottom);
    m_RightEdgeRect = cRect(b.right - s, m_BottomRightCornerRect.bottom, b.right, m_TopRightCornerRect.top);
    m_BottomEdgeRect = cRect(m_BottomLeftCornerRect.right, b.top, m_BottomRightCornerRect.left, b.top + s);
}

} // namespace comms
