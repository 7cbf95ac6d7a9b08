/// `MergeParams`: the options of turning the voxel scene into the paint mesh (whether to simplify
/// the welded surface, and how strongly), one process-wide `MrParams` edited in its dialog.
#pragma once

#include "ClassEngine/reflection/MemberRegistration.h"

class MergeParams : public BaseClass {
public:
    bool PerformSimplification = false;
    /// 0 to 1: the simplifier stops once a collapse costs more than SimpDegree² x 3e-5.
    float SimpDegree = 1;

    REFLECTION_NAME(MergeParams)
    REFLECTION_STORAGE(MergeParams)
    void RegisterMembers() override;
};

extern MergeParams MrParams;
