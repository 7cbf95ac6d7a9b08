/// `CtrlFSlider` and `CtrlISlider`: the member types of float and integer values that property
/// panels show as sliders. Their extra data is the slider's range record given at registration.
#pragma once

#include "ClassEngine/reflection/_int.h"

/// Range of a float slider: minimum, maximum, two further settings and a byte, as registered.
struct CtrlFSliderRange {
    float Min, Max;
    float Third, Fourth;
    unsigned char Last;
};

/// Range of an integer slider.
struct CtrlISliderRange {
    int Min, Max;
};

class CtrlFSlider : public _float {
    MEMBER_TYPE_GLUE(CtrlFSlider)
};

class CtrlISlider : public _int {
    MEMBER_TYPE_GLUE(CtrlISlider)
};
