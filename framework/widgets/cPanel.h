/// `comms::cPanel`, a titled group of controls that can be collapsed. For now only its place
/// in the tree and its expanded flag, which tree walks read.
#pragma once

#include "framework/widgets/cWnd.h"

namespace comms {

class cPanel : public cWnd {
public:
    int GetType() const override { return 8; }

    bool m_Expanded = true;
};

} // namespace comms
