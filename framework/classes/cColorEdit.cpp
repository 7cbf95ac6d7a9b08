#include "framework/classes/cColorEdit.h"

namespace comms {

namespace {

// The channel sliders' range, shared by every registration.
float g_UnitRange[2] = {0.0f, 1.0f};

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
    COMMS_REG_MEMBER_EX(_cEditSliderF, Color.r, "Red", g_UnitRange);
    NoSaveMode = true;
    COMMS_REG_MEMBER_EX(_cEditSliderF, Color.g, "Green", g_UnitRange);
    NoSaveMode = true;
    COMMS_REG_MEMBER_EX(_cEditSliderF, Color.b, "Blue", g_UnitRange);
    NoSaveMode = true;
    COMMS_REG_MEMBER_EX(_cEditSliderF, Color.a, "Alpha", g_UnitRange);
    COMMS_REG_MEMBER(_cSliderRangedF, Modulator);
}

} // namespace comms
