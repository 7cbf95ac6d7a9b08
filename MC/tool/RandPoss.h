/// The sample tables of the occlusion and cavity estimates of volumes: `RandPoss` holds 64
/// opposite pairs of points inside the unit ball (lengths quantised to 1/32768), `RandPoss2`
/// 64 opposite pairs of unit directions. Filled once by `SetupRandPoss`, only read afterwards.
#pragma once

#include "framework/core/cVec3.h"

extern comms::cVec3 RandPoss[128];
extern comms::cVec3 RandPoss2[128];

/// Draws both tables from the program's random source.
void SetupRandPoss();
