/// The process-wide brush parameters through which a sculpt operation hands its arguments to
/// the shape functions and per-cell bodies of its parallel pass. Written on the main thread
/// before a pass, only read during it; each keeps its last value between operations.
#pragma once

#include "framework/core/cVec2.h"
#include "framework/core/cVec3.h"

/// The plain and the weighted shape of the running shape edit (voxel-space argument).
extern float (*global_vc_fn)(comms::cVec3);
extern comms::cVec2 (*global_vc_fn2)(comms::cVec3);
/// 0 union, 1 subtract, 2 intersect.
extern int global_vc_Subtract;
/// The additive variant of the combination.
extern bool global_vc_add;
/// Brush centre, and the corners of the search box the last shape edit used (voxel space).
extern comms::cVec3 global_vc_Pos, global_vc_minp, global_vc_maxp;
/// Brush radius in voxels.
extern float global_vc_radius;
/// Pinch displacement in voxels.
extern comms::cVec3 global_vc_Move;
/// Smoothing bias (-4 .. 16), or the pinch amount.
extern float global_sm_add;
/// 0 plain smoothing, +1 raise only, -1 lower only.
extern int global_sm_mode;
/// Distance in voxels between a voxel and the neighbours it averages.
extern int global_smooth_step;
/// Hull distances of face, edge and corner neighbours.
extern int vo_stp[3];
/// The brush frame of the current dab in voxel space.
extern comms::cVec3 vo_T, vo_N, vo_B;
/// Point and direction of the stroke's first pick: the default pick plane.
extern comms::cVec3 vo_FirstPick, vo_FirstDir;
