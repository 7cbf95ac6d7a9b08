#include "MC/surface/DecimationParams.h"

#include "ClassEngine/reflection/CtrlSliders.h"

DecimationParams DecParams;

void DecimationParams::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    static CtrlFSliderRange percentRange{0, 99.9f, 0, 0, 0};
    ReadOnlyMode = true;
    REG_MEMBER(_int, CurrentPolycount);
    ReadOnlyMode = true;
    REG_MEMBER(_int, ReducedPolycount);
    REG_MEMBER_EX(CtrlFSlider, ReductionPercent, "ReductionPercent", &percentRange, 0xFFFFFFFF);
}

void ProcessDecParams(int) {
    DecParams.ReducedPolycount =
        static_cast<int>(DecParams.CurrentPolycount * (100 - DecParams.ReductionPercent) / 100);
}
