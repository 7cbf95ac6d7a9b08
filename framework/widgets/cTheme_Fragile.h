/// `comms::cTheme_Fragile`, the Fragile skin, the look of the framework's main menu. For now it keeps the base
/// metrics and draws no part, while still keeping the skins' clip protocol.
#pragma once

#include "framework/widgets/cTheme.h"

namespace comms {

class cTheme_Fragile : public cTheme {
public:
    void Draw(const DrawArgs& args) const override;
};

} // namespace comms
