/// The per-vertex and per-copy steps of surface freeze painting and smoothing; the operations
/// themselves are `VolumeObject` members (`MarkFreezeInSurfMode`, `SmoothFreezeInSurfMode`, ...).
#pragma once

#include "MC/volume/VolumeObject.h"

/// Freeze of one vertex under the pen (only the current vertex is used).
void MarkSurfFreeze(MCVertex* current, MCVertex* base, MCVertex* start);
/// One symmetry copy of marking and of smoothing.
void SurfFreezeOp(const comms::cMat4& m);
void SurfFreezeSmoothOp(const comms::cMat4& m);
