#include "MC/surface/DecimationParams.h"

#include "ClassEngine/reflection/CtrlSliders.h"

DecimationParams DecParams;

void DecimationParams::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    static CtrlFSliderRange percentRange{0, 99.9f, 0, 0, 0};
    // The panel: a line, then "before ==> after" in one row of three, then a line and the slider.
    REG_DELIMITER("D");
    REG_DELIMITER("3");
    ReadOnlyMode = true;
    REG_MEMBER_EX(_int, CurrentPolycount, "^CurrentPolycount", nullptr, 0xFFFFFFFF);
    REG_DELIMITER("==>");
    ReadOnlyMode = true;
    REG_MEMBER_EX(_int, ReducedPolycount, "^ReducedPolycount", nullptr, 0xFFFFFFFF);
    REG_DELIMITER("D");
    REG_MEMBER_EX(CtrlFSlider, ReductionPercent, "ReductionPercent", &percentRange, 0xFFFFFFFF);
}

void ProcessDecParams(int) {
    DecParams.ReducedPolycount =
        static_cast<int>(DecParams.CurrentPolycount * (100 - DecParams.ReductionPercent) / 100);
}
