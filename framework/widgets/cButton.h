/// `comms::cButton`, the framework's push button: a text button, an icon of the skin's tool
/// bar image sheet (its text then shows as a tool tip) or a small fixed-size button. A
/// completed press sends `ButtonPressed` to `m_MsgTarget` and then up the tree.
#pragma once

#include "framework/core/cMat4.h"
#include "framework/core/cStr.h"
#include "framework/widgets/cWnd.h"

namespace comms {

class cButton : public cWnd {
public:
    /// The creator adds it with the parent's `AddChild` and may then set `m_Image`,
    /// `m_Compact` or `m_MsgTarget`.
    cButton(cWnd* parent, const char* text, float x, float y, int align, bool visible, bool enabled);

    bool OnButtonDown(int code) override;
    bool OnButtonUp(int code) override;
    void OnRender() override;
    bool IsHot(bool alreadyFound) override;
    /// The text of an icon button once its hot animation has finished.
    bool OnSetToolTip(cStr* text, const cTheme** skin) override;
    int GetType() const override { return 1; }
    cRect GetRelBounds() override { return m_RelBounds; }
    float GetWithinToolBarWidth() override { return m_Theme->m_ImageButtonSize.x; }
    void CalcRects() override;
    void CalcRelBounds() override;
    bool GetTabStop() const override { return m_Image == -1; }
    void CalcTends();

    cStr m_Label;
    int m_Image = -1;
    bool m_Compact = false;
    float m_HotTend = 0, m_HotTarget = 0;
    float m_GrowTend = 0, m_GrowTarget = 0;
    cRect m_RelBounds = cRect::Empty;
    cRect m_BoxRect = cRect::Empty;
    cRect m_HitRect = cRect::Empty;
    cMat4 m_Transform = cMat4::Identity;
    int m_PressCode = -1;
};

} // namespace comms
