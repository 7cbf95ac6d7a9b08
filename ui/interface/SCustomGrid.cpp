/*
 * Registers three grid options as reflected members, setting `StaticMode` before each one because
 * they belong to `AppOptions`, not to the object.
 */
#include "ui/interface/SCustomGrid.h"

#include "ui/options/AppOptions.h"

void SCustomGrid::RegisterMemberList() {
    StaticMode = true;
    REG_MEMBER_EX(_float, AppOptions::GridStep3D, "GridStep3D", nullptr, 0xFFFFFFFF);
    StaticMode = true;
    REG_MEMBER_EX(_int, AppOptions::GridSubSections, "GridSubSections", nullptr, 0xFFFFFFFF);
    StaticMode = true;
    REG_MEMBER_EX(_int, AppOptions::GridStepsCount, "GridStepsCount", nullptr, 0xFFFFFFFF);
}
