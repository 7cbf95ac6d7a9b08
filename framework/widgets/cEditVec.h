/// `comms::cEditVec`, two to four consecutive ints or floats edited side by side in one row.
#pragma once

#include "framework/widgets/cWnd.h"

namespace comms {

class cEditVec : public cWnd {
public:
    /// `values` holds `count` numbers (2 to 4; fewer still makes two edits, more makes four)
    /// and must outlive the control. The creator adds it with `AddChild`.
    cEditVec(int count, cWnd* parent, int* values, const char* label, bool visible, bool enabled);
    cEditVec(int count, cWnd* parent, float* values, const char* label, bool visible, bool enabled);

    void OnRender() override { CalcRects(); }
    int GetType() const override { return 11 + m_Count; }
    cRect GetRelBounds() override { return m_RelBounds; }
    void CalcRects() override;
    void CalcRelBounds() override;

    int m_Count = 2;
    cRect m_RelBounds = cRect::Empty;
};

} // namespace comms
