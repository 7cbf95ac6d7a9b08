/// Small helpers of the voxel tool: the point hash of the wrap settings, the smooth step of the
/// sketch cells, and the timers and device services that this build keeps as no-ops.
#pragma once

#include "framework/core/cVec3.h"

/// A 16-bit hash (0 .. 65535) of p on a grid of step 1 / (1000 s).
int v3hash(comms::cVec3 p, float s);
/// Smooth step from 0 to 1 over a from 0.5 - pi/4 to 0.5 + pi/4 (0.5 at 0.5).
float FTrim(float a);

/// Timers of the per-texel storage, the modificator and the quad mesher: they time nothing.
void StartTimer(int);
void EndTimer(const char*, int);
float AccumTimer(int);
/// Device services without a device: nothing to do.
void ProcessCuda();
void RefineVOTreeVisibility();
