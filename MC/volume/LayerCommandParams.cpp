/*
 * Holds the shared parameter objects of the layer commands and registers their members for
 * reflection, some as sliders with a range and some as plain floats. Each class guards its
 * registration with its own static flag, passed to BeginMemberRegistration.
 */
#include "MC/volume/LayerCommandParams.h"

#include "ClassEngine/reflection/CtrlSliders.h"

CurvePeriod CPeriod;
QuadranParams VxQPR;
CloudParams CLParams;

void CurvePeriod::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    // Static because its address is handed to the registration and must stay valid after this
    // function returns; all three periods share it.
    static CtrlFSliderRange range{1, 256, 128, 1, 0};
    REG_MEMBER_EX(CtrlFSlider, PeriodX, "PeriodX", &range, 0xFFFFFFFF);
    REG_MEMBER_EX(CtrlFSlider, PeriodY, "PeriodY", &range, 0xFFFFFFFF);
    REG_MEMBER_EX(CtrlFSlider, PeriodZ, "PeriodZ", &range, 0xFFFFFFFF);
}

void QuadranParams::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    static CtrlFSliderRange millions{0.1f, 1, 0.8f, 1, 0};
    static CtrlISliderRange degree{0, 100};
    REG_MEMBER_EX(CtrlFSlider, IntermediateMillions, "IntermediateMillions", &millions, 0xFFFFFFFF);
    REG_MEMBER_EX(CtrlISlider, NrmSmoothingDegree, "NrmSmoothingDegree", &degree, 0xFFFFFFFF);
}

void CloudParams::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    REG_MEMBER(_float, CloudScale);
    REG_MEMBER(_float, CloudSphereRadius);
}
