// Window input: the part under the mouse, hot tracking and cursors, the wheel, panning, thumb
// and sizing drags, held arrows and pages with their repeat, drag-out scrolling, and the
// scroll bars drawn through the skin.
#include "framework/widgets/cWnd.h"

#include "framework/core/cMath.h"
#include "framework/platform/cInput.h"
#include "framework/platform/cTimer.h"
#include "framework/render/cWidgets.h"

namespace comms {

namespace {

using P = cTheme::Parts;

constexpr int LeftButton = 93, MiddleButton = 95, WheelUp = 96, WheelDown = 97;

cVec2 Mouse() {
    const cVec2* m = cInput::GetMousePosition();
    return m ? *m : cVec2::Zero;
}

// The held parts that scroll, in the order the repeat looks for them.
constexpr int StepParts[] = {P::VPageUp, P::VPageDown, P::HPageLeft, P::HPageRight,
                             P::ScrollUp, P::ScrollDown, P::ScrollLeft, P::ScrollRight};

bool InList(const cList<cTheme::Parts::Enum>& parts, int part) {
    return parts.IndexOf(static_cast<cTheme::Parts::Enum>(part)) >= 0;
}

// The cursor of a held or hovered part; -1 for none (the pan only counts when held).
int PartCursor(int part, bool held) {
    switch (part) {
    case P::ClientArea: return held ? cInput::Cursor::SizeAll : -1;
    case P::BorderLeft: case P::BorderRight: return cInput::Cursor::SizeWE;
    case P::BorderTop: case P::BorderBottom: return cInput::Cursor::SizeNS;
    case P::CornerBottomRight: case P::CornerTopLeft: return cInput::Cursor::SizeNWSE;
    case P::CornerBottomLeft: case P::CornerTopRight: return cInput::Cursor::SizeNESW;
    default: return -1;
    }
}

} // namespace

// The order of the tests settles overlaps, since `Inside` counts both edges: on a shared line the
// thumb wins over the page areas, the bars win over the sizing border, and edges win over corners.
// `m_VisibleBounds` is tested first so that a part the parent clips away cannot be hit.
int cWnd::GetMouseOver() {
    const cVec2 m = Mouse();
    if (!Inside(m_VisibleBounds, m)) return P::None;
    if (m_VBarShown) {
        if (Inside(m_VThumbRect, m)) return P::VScrollThumb;
        if (Inside(m_PageUpRect, m)) return P::VPageUp;
        if (Inside(m_PageDownRect, m)) return P::VPageDown;
        if (Inside(m_UpArrowRect, m)) return P::ScrollUp;
        if (Inside(m_DownArrowRect, m)) return P::ScrollDown;
    }
    if (m_HBarShown) {
        if (Inside(m_HThumbRect, m)) return P::HScrollThumb;
        if (Inside(m_PageLeftRect, m)) return P::HPageLeft;
        if (Inside(m_PageRightRect, m)) return P::HPageRight;
        if (Inside(m_LeftArrowRect, m)) return P::ScrollLeft;
        if (Inside(m_RightArrowRect, m)) return P::ScrollRight;
    }
    if (m_SizingBorder) {
        if (Inside(m_RightEdgeRect, m)) return P::BorderRight;
        if (Inside(m_LeftEdgeRect, m)) return P::BorderLeft;
        if (Inside(m_TopEdgeRect, m)) return P::BorderTop;
        if (Inside(m_BottomEdgeRect, m)) return P::BorderBottom;
        const struct { const cRect& square; const cRect& hole; int part; } corners[] = {
            {m_TopLeftCornerRect, m_TopLeftCornerHole, P::CornerTopLeft},
            {m_BottomRightCornerRect, m_BottomRightCornerHole, P::CornerBottomRight},
            {m_BottomLeftCornerRect, m_BottomLeftCornerHole, P::CornerBottomLeft},
            {m_TopRightCornerRect, m_TopRightCornerHole, P::CornerTopRight}};
        // A point of the square that lies in its hole belongs to no corner, so the inside of the L
        // falls through to `None`.
        for (const auto& c : corners)
            if (Inside(c.square, m) && !Inside(c.hole, m)) return c.part;
    }
    return P::None;
}

// `m_HoverPart` is rebuilt on each call. While a part is held and no other window is already hot,
// this one stays hot wherever the mouse goes, but the part only counts as hovered with the mouse
// over it, which `OnRender` uses to draw a held arrow as pressed or released.
bool cWnd::IsHot(bool hotFound) {
    m_HoverPart = P::None;
    if (hotFound || !IsVisible() || !IsEnabled()) return false;
    if (m_DragPart != P::None) {
        const int over = GetMouseOver();
        if (over == m_DragPart) m_HoverPart = over;
        return true;
    }
    if (!Inside(m_VisibleBounds, Mouse())) return false;
    m_HoverPart = GetMouseOver();
    return true;
}

// The held part is asked first, so the cursor keeps its shape when a drag runs off the border.
// With no shape the output is left untouched and false is returned.
bool cWnd::OnSetCursor(int* cursor) {
    int shape = PartCursor(m_DragPart, true);
    if (shape < 0) shape = PartCursor(m_HoverPart, false);
    if (shape < 0) return false;
    *cursor = shape;
    return true;
}

bool cWnd::IsScrollBarDrag() const {
    static cList<cTheme::Parts::Enum> Parts;
    if (Parts.Count() == 0)
        for (P::Enum p : {P::VScrollThumb, P::HScrollThumb, P::VPageUp, P::VPageDown, P::HPageLeft,
                          P::HPageRight, P::ScrollUp, P::ScrollDown, P::ScrollLeft, P::ScrollRight})
            Parts.Add(p);
    return InList(Parts, m_DragPart);
}

bool cWnd::IsSizingBorderDrag() const {
    static cList<cTheme::Parts::Enum> Parts;
    if (Parts.Count() == 0)
        for (P::Enum p : {P::BorderLeft, P::BorderRight, P::BorderTop, P::BorderBottom, P::CornerBottomRight,
                          P::CornerBottomLeft, P::CornerTopRight, P::CornerTopLeft})
            Parts.Add(p);
    return InList(Parts, m_DragPart);
}

// Tells the parts this class drags itself from other values in `m_DragPart`; the wheel handling
// and the drag-out scrolling depend on that difference.
bool cWnd::IsWndPartDrag() const {
    return IsScrollBarDrag() || IsSizingBorderDrag() || m_DragPart == P::ClientArea;
}

// y grows upward, so showing what lies above means moving the content down by a negative offset.
// Nothing is limited here; callers run `CalcRects` afterwards. With a view of 100, a page down
// takes -400..0 to -300..100, which leaves 100 pixels hidden above.
void cWnd::ApplyScrollStep(int part) {
    const float w = m_ScrollRect.GetWidth(), h = m_ScrollRect.GetHeight(), s = GetArrowScrollSpeed();
    switch (part) {
    case P::VPageUp: m_RelClient.Offset(0, -h); break;
    case P::VPageDown: m_RelClient.Offset(0, h); break;
    case P::HPageLeft: m_RelClient.Offset(w, 0); break;
    case P::HPageRight: m_RelClient.Offset(-w, 0); break;
    case P::ScrollUp: m_RelClient.Offset(0, -s); break;
    case P::ScrollDown: m_RelClient.Offset(0, s); break;
    case P::ScrollLeft: m_RelClient.Offset(s, 0); break;
    case P::ScrollRight: m_RelClient.Offset(-s, 0); break;
    default: break;
    }
}

bool cWnd::OnButtonDown(int code) {
    if (!IsVisible() || !IsEnabled()) return false;
    const bool captured = cWidgets::IsCaptured(this);
    const cVec2 m = Mouse();
    if (code == WheelUp || code == WheelDown) {
        // A capture taken for something other than a window part blocks the wheel unless
        // `m_WheelWhileCaptured` allows it; during a thumb or border drag the wheel still goes on
        // to the tests below.
        if (captured && !m_WheelWhileCaptured && !IsWndPartDrag() && m_ArrowScrollPart == P::None)
            return true;
        if (!IsActive() || !m_WheelScroll) return captured;
        if (!m_WheelAnywhere && !Inside(m_VisibleBounds, m)) return captured;
        const float w = cInput::GetWheelDelta(), v = GetWheelScrollSpeed();
        // A positive delta moves the content right or down, towards its start: with a delta of 1
        // and a speed of 40, the content goes down by 40. The next `CalcRects` limits the result.
        if (m_HBarShown && Inside(m_HBarRect, m)) m_RelClient.Offset(w * v, 0);
        else if (m_VBarShown) m_RelClient.Offset(0, -w * v);
        return true;
    }
    if (captured) return true;
    if (!cInput::IsMouseCode(code) || !Inside(m_VisibleBounds, m)) return false;
    if (!IsActive()) Activate();
    if (m_Pan && code == MiddleButton) {
        if (Inside(m_ScrollRect, m) && (m_VScroll || m_HScroll)) {
            m_DragPart = P::ClientArea;
            m_DragOffset = m;
            m_DragStartRelClient = m_RelClient;
            cWidgets::SetCapture();
        }
        return true;
    }
    if (code != LeftButton) return true;
    const int part = GetMouseOver();
    switch (part) {
    // The segment spans the mouse positions for which the thumb stays on its track: with the mouse
    // at 500, 30 free above and 90 below, it runs from 530 to 410. `OnMouseMove` projects onto it,
    // so a mouse beyond an end moves nothing until it comes back. The unrounded thumb keeps the
    // range exact.
    case P::VScrollThumb:
        m_ThumbDragSeg.SetFromEnds(cVec3(m.x, m.y + (m_UpArrowRect.top - m_VThumbExact.bottom), 0),
                                   cVec3(m.x, m.y - (m_VThumbExact.top - m_DownArrowRect.bottom), 0),
                                   cMath::Epsilon);
        break;
    case P::HScrollThumb:
        m_ThumbDragSeg.SetFromEnds(cVec3(m.x - (m_HThumbExact.left - m_LeftArrowRect.right), m.y, 0),
                                   cVec3(m.x + (m_RightArrowRect.left - m_HThumbExact.right), m.y, 0),
                                   cMath::Epsilon);
        break;
    case P::VPageUp: case P::VPageDown: case P::HPageLeft: case P::HPageRight:
    case P::ScrollUp: case P::ScrollDown: case P::ScrollLeft: case P::ScrollRight:
        // The first step is taken at once; `HandleScrolling` repeats it after the delay for as
        // long as the mouse stays on the part. `CalcRects` limits the content and moves the thumb
        // before that test.
        ApplyScrollStep(part);
        CalcRects();
        m_RepeatTime = cTimer::GetTimeSec() + m_Theme->m_ScrollRepeatDelaySec;
        break;
    // The distance from the mouse to the corner keeps the edge from jumping to the mouse: left at
    // 100 and the mouse at 103 give -3, and a move to 153 puts the edge at 150. For a plain border
    // the other coordinate is ignored later.
    case P::BorderLeft: case P::BorderTop: case P::CornerTopLeft:
        m_DragOffset = cVec2(m_Bounds.left, m_Bounds.bottom) - m;
        break;
    case P::BorderRight: case P::BorderBottom: case P::CornerBottomRight:
        m_DragOffset = cVec2(m_Bounds.right, m_Bounds.top) - m;
        break;
    case P::CornerBottomLeft: m_DragOffset = cVec2(m_Bounds.left, m_Bounds.top) - m; break;
    case P::CornerTopRight: m_DragOffset = cVec2(m_Bounds.right, m_Bounds.bottom) - m; break;
    default: return true;
    }
    m_DragPart = part;
    m_LastMouse = m;
    cWidgets::SetCapture();
    return true;
}

bool cWnd::OnMouseMove() {
    if (!cWidgets::IsCaptured(this)) return false;
    const cVec2 m = Mouse();
    if (m_DragPart == P::ClientArea) {
        // Rebuilt from the start position on each move, so limits applied by `CalcRects` in
        // between do not add up to a drift against the mouse.
        m_RelClient = m_DragStartRelClient;
        m_RelClient.Offset(m.x - m_DragOffset.x, m.y - m_DragOffset.y);
        return true;
    }
    if (m_DragPart == P::VScrollThumb || m_DragPart == P::HScrollThumb) {
        const cVec3 was = m_ThumbDragSeg.ProjectPoint(cSeg::Segment, cVec3(m_LastMouse.x, m_LastMouse.y, 0)).point;
        const cVec3 now = m_ThumbDragSeg.ProjectPoint(cSeg::Segment, cVec3(m.x, m.y, 0)).point;
        if (m_DragPart == P::VScrollThumb) {
            // Turns thumb pixels into content pixels: at a scale of 0.4, a thumb moved down by 10
            // moves the content up by 25. A scale of 0, from a track with no room, would divide by
            // zero.
            if (m_VThumbScale != 0) m_RelClient.Offset(0, (was.y - now.y) / m_VThumbScale);
        } else if (m_HThumbScale != 0) {
            m_RelClient.Offset((was.x - now.x) / m_HThumbScale, 0);
        }
    } else if (IsSizingBorderDrag()) {
        const cVec2 edge = m + m_DragOffset;
        const int d = m_DragPart;
        if (d == P::BorderLeft || d == P::CornerTopLeft || d == P::CornerBottomLeft) m_Bounds.left = edge.x;
        if (d == P::BorderRight || d == P::CornerBottomRight || d == P::CornerTopRight) m_Bounds.right = edge.x;
        if (d == P::BorderTop || d == P::CornerTopLeft || d == P::CornerTopRight) m_Bounds.bottom = edge.y;
        if (d == P::BorderBottom || d == P::CornerBottomRight || d == P::CornerBottomLeft) m_Bounds.top = edge.y;
        CalcRects();
    }
    m_LastMouse = m;
    return true;
}

bool cWnd::OnButtonUp(int code) {
    if (!cWidgets::IsCaptured(this)) return false;
    // A pan ends with the middle button and other drags with the left; releasing another button
    // keeps the capture.
    const int ends = m_DragPart == P::ClientArea ? MiddleButton : LeftButton;
    if (code == ends) {
        m_DragPart = P::None;
        cWidgets::ReleaseCapture();
    }
    return true;
}

void cWnd::HandleScrolling() {
    const float now = cTimer::GetTimeSec();
    for (int part : StepParts) {
        if (part != m_DragPart && part != m_ArrowScrollPart) continue;
        // A held part repeats only while the mouse is on it; drag-out scrolling has no such test,
        // since there the mouse is outside the view. Leaving the part sets the time to -1, which
        // makes the step due at once on return.
        if (GetMouseOver() == part || part == m_ArrowScrollPart) {
            if (m_RepeatTime == -1 || now >= m_RepeatTime) {
                ApplyScrollStep(part);
                CalcRects();
                m_RepeatTime = now + m_Theme->m_ScrollRepeatRateSec;
            }
        } else {
            m_RepeatTime = -1;
        }
        break;
    }
    if (!m_ArrowScroll) return;
    // Drag-out scrolling needs a drag that is not of a scroll bar, sizing border or pan.
    if (m_DragPart == P::None || IsWndPartDrag()) {
        m_ArrowScrollPart = P::None;
        return;
    }
    const cVec2 m = Mouse();
    const cRect& clip = m_ScrollClip;
    if (m_ArrowScrollPart == P::None && !Inside(clip, m)) {
        if (m_VBarShown) {
            if (m.y > clip.bottom) m_ArrowScrollPart = P::ScrollUp;
            else if (m.y < clip.top) m_ArrowScrollPart = P::ScrollDown;
        }
        if (m_HBarShown && m_ArrowScrollPart == P::None) {
            if (m.x > clip.right) m_ArrowScrollPart = P::ScrollRight;
            else if (m.x < clip.left) m_ArrowScrollPart = P::ScrollLeft;
        }
        if (m_ArrowScrollPart != P::None) {
            ApplyScrollStep(m_ArrowScrollPart);
            CalcRects();
            m_RepeatTime = now + m_Theme->m_ScrollRepeatRateSec;
        }
    }
    // Stops once the mouse is back past the edge that started it, even if it is still outside on
    // the other axis; the next call can then pick that direction.
    if ((m_ArrowScrollPart == P::ScrollUp && m.y <= clip.bottom) ||
        (m_ArrowScrollPart == P::ScrollDown && m.y >= clip.top) ||
        (m_ArrowScrollPart == P::ScrollLeft && m.x >= clip.left) ||
        (m_ArrowScrollPart == P::ScrollRight && m.x <= clip.right))
        m_ArrowScrollPart = P::None;
}

void cWnd::OnRender() {
    cTheme::DrawArgs args;
    args.Active = IsActive();
    args.ActivityTend = m_ActivityTend;
    args.Alpha = GetCurAlpha();
    args.Visible = m_Visible && (!m_Parent || m_Parent->IsVisible());
    args.VisibleTend = m_VisibleTend;
    // Runs before the rectangles are read, because a step calls `CalcRects` and the bars should be
    // drawn where it left them.
    HandleScrolling();
    args.ClipRect = m_VisibleBounds;
    struct Bar {
        bool allowed;
        int bar, pageA, pageB, thumb, arrowA, arrowB;
        const cRect &barRect, &pageARect, &pageBRect, &thumbRect, &arrowARect, &arrowBRect;
        float thumbHot, arrowAHot, arrowBHot;
        bool shown;
        float shownTend;
    };
    const Bar bars[] = {
        {m_VScroll, P::VScrollBar, P::VPageUp, P::VPageDown, P::VScrollThumb, P::ScrollUp, P::ScrollDown,
         m_VBarRect, m_PageUpRect, m_PageDownRect, m_VThumbRect, m_UpArrowRect, m_DownArrowRect,
         m_VThumbHotTend, m_UpArrowHotTend, m_DownArrowHotTend, m_VBarShown, m_VBarShownTend},
        {m_HScroll, P::HScrollBar, P::HPageLeft, P::HPageRight, P::HScrollThumb, P::ScrollLeft, P::ScrollRight,
         m_HBarRect, m_PageLeftRect, m_PageRightRect, m_HThumbRect, m_LeftArrowRect, m_RightArrowRect,
         m_HThumbHotTend, m_LeftArrowHotTend, m_RightArrowHotTend, m_HBarShown, m_HBarShownTend}};
    // All parts share `args`, so a field keeps its value until it is set again: the arrows use the
    // `Enabled` values set for the thumb.
    auto draw = [&](int part, const cRect& rect) {
        args.Part = part;
        args.Rect = rect;
        m_Theme->Draw(args);
    };
    const auto heldHere = [this](int part) { return m_DragPart == part && m_HoverPart == part; };
    for (const Bar& b : bars) {
        if (!b.allowed) continue;
        draw(b.bar, b.barRect);
        args.Pressed = heldHere(b.pageA);
        draw(b.pageA, b.pageARect);
        args.Pressed = heldHere(b.pageB);
        draw(b.pageB, b.pageBRect);
        // The thumb looks pressed for the whole drag, while pages and arrows do so only with the
        // mouse on them. A bar that is allowed but not needed is still drawn, with `Enabled`
        // false.
        args.Pressed = m_DragPart == b.thumb;
        args.HotTend = b.thumbHot;
        args.Enabled = b.shown;
        args.EnabledTend = b.shownTend;
        draw(b.thumb, b.thumbRect);
        args.Pressed = heldHere(b.arrowA);
        args.HotTend = b.arrowAHot;
        draw(b.arrowA, b.arrowARect);
        args.Pressed = heldHere(b.arrowB);
        args.HotTend = b.arrowBHot;
        draw(b.arrowB, b.arrowBRect);
    }
}

} // namespace comms
