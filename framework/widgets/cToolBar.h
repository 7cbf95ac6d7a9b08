/// `comms::cToolBar`, the row of buttons at the top of a form: it lays its children out side
/// by side, vertically centred, and scrolls them sideways with a middle-button drag when they
/// are wider than the bar. It draws nothing itself (its band is part of the form's frame).
#pragma once

#include "framework/widgets/cWnd.h"

namespace comms {

class cForm;

class cToolBar : public cWnd {
public:
    /// The form attaches it with `SetToolBar`; its owner may preset `m_Scroll`.
    cToolBar(cForm* form, bool visible, bool enabled);

    bool OnButtonDown(int code) override;
    bool OnButtonUp(int code) override;
    bool OnMouseMove() override;
    void OnRender() override;
    /// Hot only while it holds the capture.
    bool IsHot(bool alreadyFound) override;
    bool OnSetCursor(int* cursor) override;
    int GetType() const override { return 12; }
    void CalcRects() override;

    void AlignChildren();

    /// Horizontal offset of the children, 0 or negative.
    float m_Scroll = 0;
    /// The least `m_Scroll`, negative while the children are wider than the bar.
    float m_MinScroll = 0;
    float m_DragStartScroll = 0;
    float m_DragStartX = 0;
    /// After the layout, the x where the last child ends (relative).
    float m_LayoutX = 0;
    float m_LayoutY = 0;
};

} // namespace comms
