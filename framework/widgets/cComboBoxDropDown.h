/// `comms::cComboBoxDropDown`, the list window of a combo box: a top-level window on widget
/// layer 4 that shows the items below or above the box, scrolls when they do not fit, follows
/// the mouse and the keys, reports the chosen index (-1 for a cancel), then fades out and is
/// freed by the widget manager. It can also stand alone at the mouse with a callback.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cStr.h"
#include "framework/widgets/cWnd.h"

namespace comms {

class cComboBox;

class cComboBoxDropDown : public cWnd {
public:
    explicit cComboBoxDropDown(cComboBox* owner);
    /// A list at the mouse pointer, drawn with the standard skin, reporting to `callback`.
    cComboBoxDropDown(void (*callback)(int), const cList<cStr>& items, int current);

    bool OnButtonDown(int code) override;
    bool OnButtonUp(int code) override;
    bool OnChar(int code, bool isKey) override;
    void OnRender() override;
    bool IsDead() override { return !m_Visible && m_VisibleTend == 0; }
    bool IsHot(bool alreadyFound) override;
    bool IsActive() override { return true; }
    void CalcRects() override;
    int GetMouseOver() override;
    float GetArrowScrollSpeed() override { return m_Theme->m_ListRowHeight; }
    float GetWheelScrollSpeed() override { return m_Theme->m_ListRowHeight; }

    void Init();
    /// Places the list against its anchor once: rows, side, viewport and scrolling.
    void CalcPreRects();
    /// Scrolls a scrollable list by whole rows until the highlighted row is shown.
    void ScrollToCurSel();
    /// Arms the drag-out scrolling while the left button holds a row within the rows' height.
    void EnableArrowScroll();
    void CalcTends();

    void (*m_Callback)(int) = nullptr;
    cComboBox* m_Owner = nullptr;
    cList<cStr> m_Items;
    int m_Current = 0;
    int m_First = 0, m_Last = 0;
    bool m_OpenedByMouse = true;
    cList<cRect> m_ItemRects;
    float m_HighlightTend = 0, m_HighlightTarget = 0;
    bool m_ReleasedOutside = false;
    int m_PressCode = -1;
    int m_Rows = 0;
    float m_ItemWidth = 0;

private:
    void Report(int index);
    void Hide() { m_Visible = false; }
    /// A press of a row by the mouse or by a key.
    void StartPress(int code);
    /// Without an owner, or with a modal skin and the mouse in the owner's window.
    bool InsideOwnerWindow() const;
};

} // namespace comms
