/// The parameter objects of the layer commands' dialogs, one instance each for the run so the
/// last values are offered again: the repeat period of the curve profile export (its active flag
/// turns on the repeated preview), the cluster remesher's settings and the point-cloud import.
#pragma once

#include "ClassEngine/reflection/MemberRegistration.h"

class CurvePeriod : public BaseClass {
public:
    float PeriodX = 0, PeriodY = 128, PeriodZ = 0;
    /// Set while the export dialog is open; not shown.
    bool Active = false;

    REFLECTION_NAME(CurvePeriod)
    REFLECTION_STORAGE(CurvePeriod)
    void RegisterMembers() override;
};

class QuadranParams : public BaseClass {
public:
    float IntermediateMillions = 0.3f;
    int NrmSmoothingDegree = 15;

    REFLECTION_NAME(QuadranParams)
    REFLECTION_STORAGE(QuadranParams)
    void RegisterMembers() override;
};

class CloudParams : public BaseClass {
public:
    float CloudScale = 1;
    float CloudSphereRadius = 3;

    REFLECTION_NAME(CloudParams)
    REFLECTION_STORAGE(CloudParams)
    void RegisterMembers() override;
};

extern CurvePeriod CPeriod;
extern QuadranParams VxQPR;
extern CloudParams CLParams;
