// Display names of the texture sampling enumerations.
#include "framework/render/cRenderEnums.h"

namespace comms {

const char* cFilter::ToString(Enum value) {
    static const char* const kNames[] = {"Nearest", "Linear", "Bilinear", "Trilinear", "Bilinear Aniso",
                                         "Trilinear Aniso"};
    return kNames[value];
}

const char* cAddressMode::ToString(Enum value) { return value == Clamp ? "Clamp" : "Wrap"; }

} // namespace comms
