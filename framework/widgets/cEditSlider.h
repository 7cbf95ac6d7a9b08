/// `comms::cEditSlider`, an edit field and a slider side by side on one value and its range;
/// they stay in step only through the shared value.
#pragma once

#include "framework/widgets/cWnd.h"

namespace comms {

class cEditSlider : public cWnd {
public:
    /// The three values must outlive the control. The creator adds it with `AddChild`.
    cEditSlider(cWnd* parent, int* value, const int* lo, const int* hi, const char* label, bool visible, bool enabled);
    cEditSlider(cWnd* parent, float* value, const float* lo, const float* hi, const char* label, bool visible,
                bool enabled);

    void OnRender() override { CalcRects(); }
    int GetType() const override { return 6; }
    cRect GetRelBounds() override { return m_RelBounds; }
    void CalcRects() override;
    void CalcRelBounds() override;

    cRect m_RelBounds = cRect::Empty;
};

} // namespace comms
