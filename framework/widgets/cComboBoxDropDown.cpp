#include "framework/widgets/cComboBoxDropDown.h"

#include "framework/platform/cInput.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "framework/render/cWidgets.h"
#include "framework/widgets/cComboBox.h"

#include <algorithm>
#include <cmath>

namespace comms {

namespace {

constexpr int Esc = 0, Tab = 26, Up = 34, Down = 35, Enter = 39, Space = 50, LeftButton = 93,
              LeftThumbUp = 105, LeftThumbDown = 106, RightThumbUp = 110, RightThumbDown = 111, PadA = 116,
              PadB = 117;
constexpr int ItemPart = cTheme::Parts::DropDownList;

cVec2 Mouse() { return *cInput::GetMousePosition(); }

} // namespace

cComboBoxDropDown::cComboBoxDropDown(cComboBox* owner) {
    m_Owner = owner;
    m_Theme = owner->m_Parent ? owner->m_Parent->GetTheme() : owner->GetTheme();
    m_Items = owner->m_Items;
    m_Current = *owner->m_Value;
    Init();
}

cComboBoxDropDown::cComboBoxDropDown(void (*callback)(int), const cList<cStr>& items, int current) {
    m_Callback = callback;
    m_Theme = cTheme::WindowsStandard;
    m_Items = items;
    m_Current = current;
    Init();
}

void cComboBoxDropDown::Init() {
    m_ReleasedOutside = false;
    m_OpenedByMouse = true;
    m_PressCode = -1;
    m_ItemRects.SetCount(0);
    m_ItemRects.Add(cRect::Empty, m_Items.Count());
    m_HighlightTend = m_HighlightTarget = 0;
    CalcPreRects();
    ScrollToCurSel();
    m_Visible = m_Enabled = true;
    m_EnabledTend = m_EnabledTarget = 1;
}

void cComboBoxDropDown::CalcPreRects() {
    const cTheme& t = *m_Theme;
    const cRect V = cRender::s_Viewer ? cRender::s_Viewer->Viewport : cRect::Zero;
    const int count = m_Items.Count();
    float x, y, width, below, above;
    int rows;
    if (m_Owner) {
        const cRect& A = m_Owner->m_AnchorRect;
        rows = std::min(count, t.m_ListMaxRows);
        width = A.GetWidth();
        below = A.top - V.top;
        above = V.bottom - A.bottom;
        x = A.left;
        y = A.top;  // the list hangs from the box's lower edge or stands on its upper one
    } else {
        const cVec2 m = Mouse();
        rows = count;
        float widest = 0;
        for (int i = 0; i < count; i++)
            widest = std::max(widest, cRender::MeasureStringCells(t.m_ComboFont, m_Items[i].ToCharPtr()).GetWidth());
        width = std::max(widest, t.m_ComboMinTextWidth) + t.m_ComboPadLeft + t.m_ComboPadRight;
        below = m.y - V.top;
        above = V.bottom - m.y;
        x = m.x;
        y = m.y;
    }
    const float upper = m_Owner ? m_Owner->m_AnchorRect.bottom : y;
    cRect placed;
    for (;;) {
        const float height = 2 * t.m_ListBorder + std::max(rows, 1) * t.m_ListRowHeight;
        bool fits;
        if (below >= height || below >= above) {
            placed = cRect(x, y - height, x + width, y);
            fits = height <= below;
        } else {
            placed = cRect(x, upper, x + width, upper + height);
            fits = height <= above;
        }
        if (fits || rows <= t.m_ListMinRows) break;
        rows--;
    }
    if (placed.right > V.right) placed.Offset(V.right - placed.right, 0);
    if (placed.left < V.left) placed.Offset(V.left - placed.left, 0);
    m_Bounds = placed;
    m_Rows = rows;
    const bool scrollable = rows < count;
    if (scrollable) {
        m_VScroll = true;
        m_RelClient = cRect(0, -(count * t.m_ListRowHeight - t.m_ListRowHeight / 3), 0, 0);
    }
    m_WheelScroll = m_WheelAnywhere = m_ArrowScroll = true;
    m_ItemWidth = width - 2 * t.m_ListBorder - (scrollable ? t.m_ScrollBarSize : 0);
    const float b = t.m_ListBorder;
    m_ClientRect = cRect(m_Bounds.left + b, m_Bounds.top + b, m_Bounds.right - b, m_Bounds.bottom - b);
    if (scrollable && !t.m_ScrollBarsTakeSpace) m_ClientRect.right -= t.m_ScrollBarSize;
    m_First = 0;
    m_Last = rows - 1;
}

void cComboBoxDropDown::ScrollToCurSel() {
    if (!m_VScroll) return;
    const float h = m_Theme->m_ListRowHeight;
    int d = 0;
    if (m_Current < m_First) d = m_Current - m_First;
    else if (m_Current > m_Last) d = m_Current - m_Last;
    m_First += d;
    m_Last += d;
    m_RelClient.Offset(0, d * h);
}

void cComboBoxDropDown::CalcRects() {
    const float h = m_Theme->m_ListRowHeight;
    if (m_Visible) Tend(&m_HighlightTend, m_HighlightTarget, m_Theme->m_HotRate);
    cWnd::CalcRects();
    m_First = static_cast<int>(std::floor((h / 2 + m_RelClient.bottom) / h));
    m_Last = m_First + m_Rows - 1;
    for (int i = 0; i < m_ItemRects.Count(); i++) {
        if (i < m_First || i > m_Last) {
            m_ItemRects[i] = cRect::Empty;
            continue;
        }
        const float top = m_ClientRect.bottom - (i - m_First) * h;
        m_ItemRects[i] = cRect(m_ClientRect.left, top - h, m_ClientRect.left + m_ItemWidth, top);
    }
    EnableArrowScroll();
}

void cComboBoxDropDown::EnableArrowScroll() {
    const float y = Mouse().y;
    if (m_VScroll && m_PressCode == LeftButton && y >= m_ScrollClip.top && y <= m_ScrollClip.bottom)
        m_ArrowScroll = true;
}

void cComboBoxDropDown::CalcTends() {
    const bool lit = m_DragPart == ItemPart ||
                     (m_OpenedByMouse ? m_HoverPart == ItemPart : !cWidgets::IsCaptured());
    m_HighlightTarget = lit ? 1.0f : 0.0f;
    Tend(&m_HighlightTend, m_HighlightTarget, m_Theme->m_HotRate);
    cWnd::CalcTends();
}

int cComboBoxDropDown::GetMouseOver() {
    const cVec2 m = Mouse();
    if (!Inside(m_VisibleBounds, m)) return cTheme::Parts::None;
    const int part = cWnd::GetMouseOver();
    if (part != cTheme::Parts::None) return part;
    if (!m_Visible || (cWidgets::IsCaptured() && !cWidgets::IsCaptured(this))) return cTheme::Parts::None;
    if (m_DragPart != cTheme::Parts::None && m_DragPart != ItemPart) return cTheme::Parts::None;
    for (int i = 0; i < m_ItemRects.Count(); i++) {
        if (Inside(m_ItemRects[i], m)) {
            m_Current = i;
            return ItemPart;
        }
    }
    return cTheme::Parts::None;
}

bool cComboBoxDropDown::InsideOwnerWindow() const {
    if (!m_Owner) return true;
    if (!m_Theme->m_DropDownModal) return false;
    cWnd* top = m_Owner->GetTopLevelParent();
    return Inside((top ? top : m_Owner)->m_Bounds, Mouse());
}

bool cComboBoxDropDown::IsHot(bool alreadyFound) {
    const bool hot = cWnd::IsHot(alreadyFound);
    return hot || InsideOwnerWindow();
}

void cComboBoxDropDown::Report(int index) {
    if (m_Owner) m_Owner->SelectedItem(index);
    else if (m_Callback) m_Callback(index);
}

void cComboBoxDropDown::StartPress(int code) {
    m_DragPart = ItemPart;
    cWidgets::SetCapture();
    m_PressCode = code;
    if (code != LeftButton) m_ArrowScroll = false;
}

bool cComboBoxDropDown::OnButtonDown(int code) {
    if (!m_Visible) return false;
    const bool inside = InsideOwnerWindow();
    // The base takes mouse presses inside the list (scroll bar drags) and every wheel step.
    const bool taken = cWnd::OnButtonDown(code) || inside;
    if (taken && m_DragPart != cTheme::Parts::None) return true;
    if (taken && code == LeftButton && GetMouseOver() != cTheme::Parts::None) {
        StartPress(code);
        return true;
    }
    if (!cInput::IsMouseCode(code)) {
        // Every key is the list's while it is open.
        switch (code) {
        case Enter: case Space: case PadA: StartPress(code); return true;
        case Esc: case PadB: Report(-1); Hide(); return true;
        case Tab: Report(m_Current); Hide(); return true;
        default: return true;
        }
    }
    if (taken && code != LeftButton) return true;
    // A press elsewhere (or a left press off the rows) closes the list; one on the box does
    // not open it again.
    Hide();
    Report(-1);
    if (m_Owner && Inside(m_Owner->m_HitRect, Mouse())) m_Owner->m_SuppressPress = true;
    return Inside(m_Bounds, Mouse()) || inside;
}

bool cComboBoxDropDown::OnButtonUp(int code) {
    if (!m_Visible) return false;
    if (m_PressCode == -1) return cWnd::OnButtonUp(code);
    if (code != m_PressCode || m_DragPart != ItemPart) return true;
    if (m_PressCode == LeftButton) {
        const bool clickUse = m_Owner ? m_Owner->m_ClickMode : m_Theme->m_ComboClickMode;
        const bool inRows = Inside(m_ClientRect, Mouse());
        if (!clickUse && !inRows && !m_ReleasedOutside) {
            // The press that opened the list ended off it: the list stays open for a click.
            m_ReleasedOutside = true;
            m_PressCode = -1;
            cWidgets::ReleaseCapture();
            m_DragPart = cTheme::Parts::None;
            return true;
        }
        Report(inRows ? m_Current : -1);
    } else {
        Report(m_Current);
    }
    if (cWidgets::IsCaptured(this)) cWidgets::ReleaseCapture();
    Hide();
    m_PressCode = -1;
    return true;
}

bool cComboBoxDropDown::OnChar(int code, bool isKey) {
    if (!m_Visible) return false;
    if (cWidgets::IsCaptured() && m_DragPart != ItemPart) return true;
    if (!isKey) return true;
    const bool leftThumbHeld = cInput::IsDown(LeftThumbUp) || cInput::IsDown(LeftThumbDown);
    const int last = m_Items.Count() - 1;
    switch (code) {
    case RightThumbUp:
        if (leftThumbHeld) return true;
        [[fallthrough]];
    case Up: case LeftThumbUp: m_Current = std::max(m_Current - 1, 0); break;
    case RightThumbDown:
        if (leftThumbHeld) return true;
        [[fallthrough]];
    case Down: case LeftThumbDown: m_Current = std::min(m_Current + 1, last); break;
    default: return true;
    }
    ScrollToCurSel();
    return true;
}

void cComboBoxDropDown::OnRender() {
    CalcRects();
    CalcTends();
    cTheme::DrawArgs a;
    a.Part = cTheme::Parts::DropDownList;
    a.Rect = m_Bounds;
    for (int i = std::max(m_First, 0); i <= m_Last && i < m_Items.Count(); i++) {
        a.Items.Add(m_Items[i]);
        a.ItemRects.Add(m_ItemRects[i]);
    }
    a.CurItem = m_Current - m_First;
    a.HotTend = m_HighlightTend;
    a.Pressed = m_Visible && cInput::IsDown(m_PressCode) && m_DragPart == ItemPart &&
                (m_PressCode != LeftButton ||
                 (m_Current >= 0 && m_Current < m_ItemRects.Count() && Inside(m_ItemRects[m_Current], Mouse())));
    a.Scrollable = m_VScroll;
    a.VisibleTend = m_VisibleTend;
    a.Alpha = 1.0f;
    m_Theme->Draw(a);
    cWnd::OnRender();
}

} // namespace comms
