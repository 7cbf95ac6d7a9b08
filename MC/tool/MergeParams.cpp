/*
 * Registers the merge options with reflection on the first call only, giving the degree a slider.
 */
#include "MC/tool/MergeParams.h"

#include "ClassEngine/reflection/CtrlSliders.h"

MergeParams MrParams;

void MergeParams::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    // Static because registration is handed its address.
    static CtrlFSliderRange degree{0, 1, 0, 0, 0};
    REG_MEMBER(_bool, PerformSimplification);
    REG_MEMBER_EX(CtrlFSlider, SimpDegree, "SimpDegree", &degree, 0xFFFFFFFF);
}
