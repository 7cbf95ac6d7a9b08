/// `comms::cCheckBox`, a labelled check box bound to the caller's bool: a completed press
/// inverts the value and sends `CheckBoxToggled` to the parent; the check mark follows the
/// value, also when it is changed from outside.
#pragma once

#include "framework/core/cMat4.h"
#include "framework/core/cStr.h"
#include "framework/widgets/cWnd.h"

namespace comms {

class cCheckBox : public cWnd {
public:
    /// `value` must outlive the control. The creator adds it with the parent's `AddChild`.
    cCheckBox(cWnd* parent, bool* value, const char* text, float x, float y, int align, bool visible,
              bool enabled);

    bool OnButtonDown(int code) override;
    bool OnButtonUp(int code) override;
    void OnRender() override;
    bool IsHot(bool alreadyFound) override;
    int GetType() const override { return 3; }
    cRect GetRelBounds() override { return m_RelBounds; }
    void CalcRects() override;
    void CalcRelBounds() override;
    bool GetTabStop() const override { return true; }
    void CalcTends();

    cStr m_Label;
    bool* m_Value;
    float m_HotTend = 0, m_HotTarget = 0;
    float m_GrowTend = 0, m_GrowTarget = 0;
    float m_CheckTend = 0, m_CheckTarget = 0;
    cRect m_BoxRect = cRect::Empty, m_HitRect = cRect::Empty;
    cMat4 m_Transform = cMat4::Identity;
    cRect m_RelBounds = cRect::Empty;
    int m_PressCode = -1;
};

} // namespace comms
