#include "framework/classes/cColorEdit.h"

namespace comms {

namespace {

// A slider range that lives as long as the registration; null when memory is out.
float* NewUnitRange() {
    float* range = new float[2];
    if (range != nullptr) {
        range[0] = 0.0f;
        range[1] = 1.0f;
    }
    return range;
}

} // namespace

void cColorEdit::CustomCtor() {
    Color = cColor::White;
    Modulator[0] = 1.0f;
    Modulator[1] = 0.0f;
    Modulator[2] = 2.0f;
}

cColor cColorEdit::GetModulated() const {
    const float m = Modulator[0];
    return cColor(Color.r * m, Color.g * m, Color.b * m, Color.a * m);
}

void cColorEdit::RegisterMemberList() {
    COMMS_REG_MEMBER(_cColor, Color);
    // The channels edit the colour's own floats; saving them again would duplicate "Color".
    NoSaveMode = true;
    COMMS_REG_MEMBER_EX(_cEditSliderF, Color.r, "Red", NewUnitRange());
    NoSaveMode = true;
    COMMS_REG_MEMBER_EX(_cEditSliderF, Color.g, "Green", NewUnitRange());
    NoSaveMode = true;
    COMMS_REG_MEMBER_EX(_cEditSliderF, Color.b, "Blue", NewUnitRange());
    NoSaveMode = true;
    COMMS_REG_MEMBER_EX(_cEditSliderF, Color.a, "Alpha", NewUnitRange());
    COMMS_REG_MEMBER(_cSliderRangedF, Modulator);
}

} // namespace comms
