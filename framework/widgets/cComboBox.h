/// `comms::cComboBox`, a labelled selector bound to a caller's index into its item texts. A
/// press opens a drop-down list on widget layer 4 that reports the chosen index back; with the
/// focus, Left and Right step the index without opening the list.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cMat4.h"
#include "framework/core/cStr.h"
#include "framework/widgets/cWnd.h"

namespace comms {

class cComboBox : public cWnd {
public:
    /// `value` must outlive the combo box. The creator adds it with `AddChild`.
    cComboBox(cWnd* parent, int* value, const char* text, const cList<cStr>& items, float x, float y, int align,
              bool visible, bool enabled);
    /// Lets a list that is still open forget its owner.
    ~cComboBox() override;

    bool OnButtonDown(int code) override;
    bool OnButtonUp(int code) override;
    bool OnChar(int code, bool isKey) override;
    void OnRender() override;
    bool IsHot(bool alreadyFound) override;
    int GetType() const override { return 4; }
    cRect GetRelBounds() override { return m_RelBounds; }
    float GetWithinToolBarWidth() override { return m_RelBounds.GetWidth(); }
    void CalcRects() override;
    void CalcRelBounds() override;
    bool GetTabStop() const override { return m_TabStop; }
    void SetTabStop(bool tabStop) override { m_TabStop = tabStop; }

    /// Replaces the items; neither the index nor an open list changes.
    void SetItems(const cList<cStr>& items);
    /// The list's report: a changed index other than -1 is stored and sent; the list closes.
    void SelectedItem(int index);
    /// One Left (down) or Right (up) step of the index, kept within the items.
    void HandleSelection(int code);
    void CalcTends();

    bool m_TabStop = true;
    cStr m_Label;
    cList<cStr> m_Items;
    int m_DropDownId = -1;
    int* m_Value = nullptr;
    cRect m_BoxRel = cRect::Empty;
    cRect m_LabelRel = cRect::Empty;
    float m_HotTend = 0, m_HotTarget = 0;
    float m_GrowTend = 0, m_GrowTarget = 0;
    float m_GlowTend = 0, m_GlowTarget = 0;
    cRect m_RelBounds = cRect::Empty;
    cRect m_BoxRect = cRect::Empty;
    cRect m_AnchorRect = cRect::Empty;
    cRect m_HitRect = cRect::Empty;
    cRect m_LabelRect = cRect::Empty;
    cRect m_LabelHit = cRect::Empty;
    cMat4 m_Transform = cMat4::Identity;
    bool m_Dropped = false;
    bool m_SuppressPress = false;
    bool m_ClickMode = false;
    int m_PressCode = -1;
    bool m_KeyStepping = false;
    int m_StepCode = -1;
    float m_WidestItem = 0;

private:
    bool Usable() const;
    void Open(int code);
    /// The list this combo box opened, while it still exists.
    class cComboBoxDropDown* OpenList() const;
};

} // namespace comms
