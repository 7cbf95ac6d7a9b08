/// `comms::cSliderRanged`, a value edited together with the range it lives in: a value edit
/// and the two range-end edits in one row, the slider below them. The parts do all editing.
#pragma once

#include "framework/widgets/cWnd.h"

namespace comms {

class cSliderRanged : public cWnd {
public:
    /// The three values must outlive the control. The creator adds it with `AddChild`.
    cSliderRanged(cWnd* parent, int* value, int* lo, int* hi, const char* label, bool visible, bool enabled);
    cSliderRanged(cWnd* parent, float* value, float* lo, float* hi, const char* label, bool visible, bool enabled);

    void OnRender() override { CalcRects(); }
    int GetType() const override { return 11; }
    cRect GetRelBounds() override { return m_RelBounds; }
    void CalcRects() override;
    void CalcRelBounds() override;

    cRect m_RelBounds = cRect::Empty;
};

} // namespace comms
