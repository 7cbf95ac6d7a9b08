/// `DecimationParams`: the reduction dialog's values (the current and the reduced polygon count,
/// shown read-only, and the reduction percentage on a slider), one process-wide `DecParams`.
#pragma once

#include "ClassEngine/reflection/MemberRegistration.h"

class DecimationParams : public BaseClass {
public:
    int CurrentPolycount = 0;
    int ReducedPolycount = 0;
    float ReductionPercent = 50;

    REFLECTION_NAME(DecimationParams)
    REFLECTION_STORAGE(DecimationParams)
    void RegisterMembers() override;
};

extern DecimationParams DecParams;

/// Keeps the reduced count of `DecParams` in step: CurrentPolycount x (100 - ReductionPercent) / 100.
void ProcessDecParams(int);
