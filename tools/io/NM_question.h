/// `NM_question`: the switches asked before a normal map is loaded (channel flips and swap).
#pragma once

#include "ClassEngine/reflection/MemberRegistration.h"

class NM_question : public BaseClass {
public:
    bool FlipRedChannel = false;
    bool FlipGreenChannel = false;
    bool SwapRedGreen = false;

    REFLECTED_CLASS(NM_question) {
        REG_MEMBER(_bool, FlipRedChannel);
        REG_MEMBER(_bool, FlipGreenChannel);
        REG_MEMBER(_bool, SwapRedGreen);
    }
};
