/// `PenPoint`: one stroke point that the brush engine hands to the voxel sculpt tool each frame.
#pragma once

#include "framework/core/cVec3.h"

struct PenPoint {
    comms::cVec3 Pos = comms::cVec3::Zero;
    comms::cVec3 N = comms::cVec3::Zero;
    float R = 0;
    float Pressure = 0;
};
