/// `comms::cSeparator`, a thin line between rows (across the parent's whole content) or, in a
/// tool bar, between buttons (over the bar's height, advancing its layout by its width).
#pragma once

#include "framework/widgets/cWnd.h"

namespace comms {

class cSeparator : public cWnd {
public:
    /// The creator adds it with `AddChild`.
    cSeparator(cWnd* parent, bool visible);

    bool OnButtonDown(int) override { return false; }
    void OnRender() override;
    int GetType() const override { return 9; }
    cRect GetRelBounds() override { return m_RelBounds; }
    float GetWithinToolBarWidth() override { return m_Theme->m_ToolBarSeparatorWidth; }
    void CalcRects() override;
    void CalcRelBounds() override;

    cRect m_RelBounds = cRect::Empty;

private:
    bool InToolBar() const { return m_Parent && m_Parent->GetType() == 12; }
};

} // namespace comms
