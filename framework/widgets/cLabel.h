/// `comms::cLabel`, a read-only text its caller owns, shown in a box of fixed size with an
/// optional caption to its left. It takes no press and has no state beyond its layout.
#pragma once

#include "framework/core/cStr.h"
#include "framework/widgets/cWnd.h"

namespace comms {

class cLabel : public cWnd {
public:
    /// `value` must not be null and must outlive the label. The creator adds it with `AddChild`.
    cLabel(cWnd* parent, const cStr* value, const char* label, float x, float y, int align, bool visible,
           bool enabled);

    bool OnButtonDown(int) override { return false; }
    void OnRender() override;
    int GetType() const override { return 20; }
    cRect GetRelBounds() override { return m_RelBounds; }
    void CalcRects() override;
    void CalcRelBounds() override;

    cStr m_Label;
    const cStr* m_Value = nullptr;
    cRect m_RelBounds = cRect::Empty;
    cRect m_BoxRel = cRect::Empty;
    cRect m_LabelRel = cRect::Empty;
    cRect m_LabelRect = cRect::Empty;
};

} // namespace comms
