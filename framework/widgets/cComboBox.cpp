#include "framework/widgets/cComboBox.h"

#include "framework/render/cRender.h"
#include "framework/widgets/ControlPattern.h"
#include "framework/widgets/cComboBoxDropDown.h"

#include <algorithm>

namespace comms {

namespace CP = ControlPattern;

namespace {

constexpr int Left = 36, Right = 37, LeftThumbLeft = 107, LeftThumbRight = 108, RightThumbLeft = 112,
              RightThumbRight = 113;

bool StepsDown(int code) { return code == Left || code == LeftThumbLeft || code == RightThumbLeft; }
bool StepsUp(int code) { return code == Right || code == LeftThumbRight || code == RightThumbRight; }

} // namespace

cComboBox::cComboBox(cWnd* parent, int* value, const char* text, const cList<cStr>& items, float x, float y,
                     int align, bool visible, bool enabled) {
    InitControl(parent, x, y, align, visible, enabled);
    m_Label = text ? text : "";
    m_Value = value;
    m_GrowTend = m_GrowTarget = m_Theme->m_GrowNormal;
    m_ClickMode = m_Theme->m_ComboClickMode;
    SetItems(items);
}

cComboBox::~cComboBox() {
    if (cComboBoxDropDown* list = OpenList()) list->m_Owner = nullptr;
}

cComboBoxDropDown* cComboBox::OpenList() const {
    auto* list = dynamic_cast<cComboBoxDropDown*>(cWidgets::GetWidget(m_DropDownId));
    return list && list->m_Owner == this ? list : nullptr;
}

void cComboBox::SetItems(const cList<cStr>& items) {
    m_Items = items;
    m_WidestItem = 0;
    for (int i = 0; i < m_Items.Count(); i++)
        m_WidestItem = std::max(m_WidestItem, cRender::MeasureStringCells(m_Theme->m_ComboFont, m_Items[i].ToCharPtr()).GetWidth());
}

void cComboBox::SelectedItem(int index) {
    if (index != -1 && index != *m_Value) {
        const int old = *m_Value;
        *m_Value = index;
        m_Parent->MsgProc(cWidgets::GetWidgetID(this), Msg::ComboChanged, &old, m_Value);
    }
    m_Dropped = false;
}

void cComboBox::HandleSelection(int code) {
    const int old = *m_Value;
    if (StepsDown(code)) *m_Value = std::max(*m_Value - 1, 0);
    else if (StepsUp(code)) *m_Value = std::min(*m_Value + 1, m_Items.Count() - 1);
    if (*m_Value != old) m_Parent->MsgProc(cWidgets::GetWidgetID(this), Msg::ComboChanged, &old, m_Value);
}

void cComboBox::CalcRelBounds() {
    const cTheme& t = *m_Theme;
    const float width = std::max(m_WidestItem, t.m_ComboMinTextWidth) + t.m_ComboPadLeft + t.m_ComboPadRight;
    m_BoxRel = cRect(0, 0, width, t.m_ComboHeight);
    m_BoxRel.AlignPoint(m_Align, m_X, m_Y);
    m_LabelRel = CP::CaptionLeftOf(m_BoxRel, m_Label, t.m_ComboFont, t.m_LabelMargin, t.m_ComboHeight);
    m_RelBounds = m_BoxRel;
    m_RelBounds.Union(m_LabelRel);
    if (!m_AnchorLayout && !t.m_AlignWhole) return;
    // Label and box aligned as one unit at the anchor.
    m_RelBounds.AlignPoint(m_Align, m_X, m_Y);
    if (m_LabelRel.IsEmpty()) {
        m_BoxRel = m_RelBounds;
        return;
    }
    m_LabelRel.Offset(m_RelBounds.left - m_LabelRel.left, m_RelBounds.bottom - m_LabelRel.bottom);
    m_BoxRel.Offset(m_LabelRel.right - m_BoxRel.left, m_RelBounds.bottom - m_BoxRel.bottom);
}

void cComboBox::CalcRects() {
    const cRect area = CP::ParentArea(*this);
    if (area.IsEmpty()) return;
    CalcRelBounds();
    const cRect box = CP::InArea(m_BoxRel, area);
    m_Transform = CP::GrowAbout(box, m_GrowTend);
    m_Bounds = CP::Transformed(box, m_Transform);
    m_AnchorRect = CP::Transformed(box, CP::GrowAbout(box, m_Theme->m_GrowHot));
    m_AnchorRect.left = box.left;
    m_AnchorRect.SetWidth(cRect::TopLeft, box.GetWidth());
    m_AnchorRect = Round(m_AnchorRect);
    m_HitRect = Intersect(m_AnchorRect, m_Parent->m_ChildClip);
    m_BoxRect = Round(box);
    m_ClientRect = m_Bounds;
    cWnd::CalcRects();
    m_LabelRect = Round(CP::InArea(m_LabelRel, area));
    m_LabelHit = Intersect(m_LabelRect, m_Parent->m_ChildClip);
}

void cComboBox::CalcTends() {
    CP::StepTends(*this);
    Tend(&m_GlowTend, m_GlowTarget, m_Theme->m_HotRate);
    cWnd::CalcTends();
}

bool cComboBox::IsHot(bool alreadyFound) {
    const bool captured = cWidgets::IsCaptured(this);
    const bool hot = !alreadyFound && IsVisible() && IsEnabled() && !m_Dropped &&
                     (captured || Inside(m_VisibleBounds, *cInput::GetMousePosition()));
    const bool focused = HasFocus(this);
    const bool lit = hot || (focused && !m_Dropped);
    m_HotTarget = hot || focused ? 1.0f : 0.0f;
    m_GlowTarget = lit ? 1.0f : 0.0f;
    m_GrowTarget = captured ? m_Theme->m_GrowPressed : lit ? m_Theme->m_GrowHot : m_Theme->m_GrowNormal;
    m_SuppressPress = false;
    CP::HoverTakesFocus(*this, hot, focused);
    return hot;
}

bool cComboBox::Usable() const {
    return IsVisible() && IsEnabled() && !m_SuppressPress && m_Parent->GetFormState() != 0;
}

void cComboBox::Open(int code) {
    m_ClickMode = m_Theme->m_ComboClickMode || code != CP::LeftButton;
    if (m_ClickMode) cWidgets::SetCapture();
    if (!m_Parent->IsActive()) m_Parent->Activate();
    m_GrowTend = m_GrowTarget = m_ClickMode ? m_Theme->m_GrowPressed : m_Theme->m_GrowNormal;
    auto* list = new cComboBoxDropDown(this);
    list->m_OpenedByMouse = code == CP::LeftButton;
    m_DropDownId = cWidgets::AddWidget(list, 4);
    if (!m_ClickMode) {
        // Drag use: the list takes the press as if it had started on a row.
        cWidgets::SetCapture(m_DropDownId);
        list->m_DragPart = cTheme::Parts::DropDownList;
        list->m_PressCode = CP::LeftButton;
        m_Dropped = true;
    }
    m_PressCode = code;
}

bool cComboBox::OnButtonDown(int code) {
    if (!Usable()) return false;
    if (cWidgets::IsCaptured(this)) return true;
    const cVec2 mouse = *cInput::GetMousePosition();
    const bool inBox = Inside(m_VisibleBounds, mouse), onLabel = Inside(m_LabelHit, mouse);
    switch (code) {
    case CP::RightButton:
        if (inBox || onLabel) SetFocus(this);
        return false;
    case CP::LeftButton:
        if (inBox) {
            SetFocus(this);
            Open(code);
            return true;
        }
        if (onLabel) SetFocus(this);
        return false;
    case CP::Enter: case CP::Space: case CP::PadA:
        if (!HasFocus(this)) return false;
        Open(code);
        return true;
    default: return false;
    }
}

bool cComboBox::OnButtonUp(int code) {
    if (!cWidgets::IsCaptured(this)) return false;
    if (m_KeyStepping) {
        if (code == m_StepCode) {
            cWidgets::ReleaseCapture();
            m_KeyStepping = false;
            m_StepCode = -1;
        }
    } else if (code == m_PressCode) {
        // The list opened in click use now takes the input.
        cWidgets::ReleaseCapture();
        m_Dropped = true;
        m_PressCode = -1;
    }
    return true;
}

bool cComboBox::OnChar(int code, bool isKey) {
    if (!Usable()) return false;
    if (cWidgets::IsCaptured(this)) {
        if (m_KeyStepping && code == m_StepCode) HandleSelection(code);
        return true;
    }
    if (!isKey || !(StepsDown(code) || StepsUp(code)) || !HasFocus(this)) return false;
    HandleSelection(code);
    cWidgets::SetCapture();
    m_KeyStepping = true;
    m_StepCode = code;
    return true;
}

void cComboBox::OnRender() {
    CalcTends();
    if (CP::ParentArea(*this).IsEmpty()) return;
    CalcRects();
    const bool captured = cWidgets::IsCaptured(this);
    cTheme::DrawArgs a;
    a.Part = cTheme::Parts::ComboBox;
    a.ClipRect = m_Parent->m_ChildClip;
    a.Rect = m_BoxRect;
    a.Pressed = m_ClickMode ? captured : m_Dropped;
    a.ActivityTend = m_Parent->GetCurActivity();
    a.HotTend = m_HotTend;
    a.ValueTend = m_GlowTend;
    if (*m_Value >= 0 && *m_Value < m_Items.Count()) a.Text = m_Items[*m_Value];
    a.Text2 = m_Label;
    a.Rect2 = m_LabelRect;
    a.Transform = m_Transform;
    a.Enabled = IsEnabled();
    a.EnabledTend = m_EnabledTend;
    a.Visible = IsVisible();
    a.VisibleTend = m_VisibleTend;
    a.Focused = HasFocus(this) && !m_Dropped && !captured;
    a.Alpha = m_Parent->GetCurAlpha();
    m_Theme->Draw(a);
}

} // namespace comms
