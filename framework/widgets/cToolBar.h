/// `comms::cToolBar`, the row of buttons at the top of a form. For now a plain window that
/// takes its place in the tree and the widget layers, with the sideways offset of its children.
#pragma once

#include "framework/widgets/cWnd.h"

namespace comms {

class cToolBar : public cWnd {
public:
    int GetType() const override { return 12; }

    /// Horizontal offset of the children, 0 or negative.
    float m_Scroll = 0;
};

} // namespace comms
