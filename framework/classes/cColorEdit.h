/// `comms::cColorEdit`: a reflected colour with per-channel sliders and a ranged modulator, used
/// as a member by materials and settings. Only "Color" and "Modulator" are saved; the channel
/// sliders edit the same floats.
#pragma once

#include "framework/classes/cClassGlue.h"
#include "framework/core/cColor.h"

namespace comms {

class cColorEdit : public cClass {
public:
    cColor Color;
    /// Value, minimum and maximum.
    float Modulator[3] = {0.0f, 0.0f, 0.0f};

    /// White, and a modulator of 1 within 0 .. 2.
    void CustomCtor() override;
    /// The four components of `Color`, alpha included, each times the modulator value.
    cColor GetModulated() const;

    COMMS_CLASS(cColorEdit);
};

} // namespace comms
