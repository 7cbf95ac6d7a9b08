/// The pen's modulation of a voxel brush at a world point: the chosen mask times the chosen pen
/// image, each sampled through its texture transform less its pattern's base level.
#pragma once

#include "framework/core/cVec3.h"

/// 1 with neither a mask nor a pen image; uvNormal selects the cube-mapped pen sample.
float PenModulation(const comms::cVec3& w, const comms::cVec3* uvNormal);
