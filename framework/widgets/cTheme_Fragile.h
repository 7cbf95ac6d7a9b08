/// `comms::cTheme_Fragile`, the Fragile skin, the look of the framework's main menu: translucent
/// rounded capsules and boxes with soft edges, every size scaled by the ratio of the line heights
/// of "Calibri 16" and "Calibri 11" (kept in `m_Scale`). Without either font it keeps the base
/// metrics, `m_Scale` 0 included.
#pragma once

#include "framework/widgets/cTheme.h"

namespace comms {

class cTheme_Fragile final : public cTheme {
public:
    /// Needs an initialised renderer: the fonts are looked up by name.
    cTheme_Fragile();

    void Draw(const DrawArgs& args) const override;

private:
    /// floor(k x `m_Scale` + 0.5): a length of k units in whole pixels.
    float R(float k) const;
};

} // namespace comms
