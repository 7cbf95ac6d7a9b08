/// `comms::cToolBar`, the row of buttons at the top of a form. For now a plain window that
/// takes its place in the tree and the widget layers.
#pragma once

#include "framework/widgets/cWnd.h"

namespace comms {

class cToolBar : public cWnd {
public:
    int GetType() const override { return 12; }
};

} // namespace comms
