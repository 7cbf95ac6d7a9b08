/// The field functions of the voxel brushes: shape values of voxel-space points (0.5 on the
/// brush surface, rising by 1 per border width inwards) read from the brush parameter globals,
/// the surface callbacks of the shrink and move, the pen's screen modulation, and the small
/// geometric helpers of the stroke edits. All may run concurrently; none writes shared state.
#pragma once

#include "framework/core/cVec2.h"
#include "framework/core/cVec3.h"

// Shape functions.
float GetSphereValue(comms::cVec3 p);
float GetSphereSegValue(comms::cVec3 p);
/// The capsule around the stroke step's smoothed path; the straight capsule without one.
float GetSphereSegValue1(comms::cVec3 p);
float GetSegValue(comms::cVec3 p);
float GetSegValueDbl(comms::cVec3 p);
float GetGrowValue(comms::cVec3 p);
float GetGrowPenValue(comms::cVec3 p);
float GetGrowPenValue1(comms::cVec3 p);
float GetGrowPenValueM(comms::cVec3 p);
float GetGrowPenValueM1(comms::cVec3 p);
float GetCopySphereSegValue(comms::cVec3 p);
float GetCopySphereSegValueI(comms::cVec3 p);
float PaintSimplePlane(comms::cVec3 p);
float PaintConePlane(comms::cVec3 p);
float PaintRoundedPlane(comms::cVec3 p);
/// (value, weight) of the plane cut.
comms::cVec2 GetPlaneValue(comms::cVec3 p);

// Surface callbacks: p the vertex, out its new position, freeze 0 free .. 65535 frozen.
void GetShrinkValue(const comms::cVec3& p, comms::cVec3& out, unsigned short freeze);
void GetSphereDistValue2(const comms::cVec3& p, comms::cVec3& out, unsigned short freeze);

// Helpers.
/// The pen image times the mask at voxel-space point p (1 with neither); `steepen` maps m to
/// 4m - 2 within 0..1.
float GetScreenModulator(comms::cVec3 p, comms::cVec3* uvNormal, bool steepen);
/// The same at a world-space point; `steepen` limits 4m - 2 to -1..1.
float GetScreenModulator2(comms::cVec3 p, comms::cVec3* uvNormal, bool steepen);
/// Moves p to a random nearby point whose screen projection lies inside the selection; p is
/// unchanged when none of 1500 tries lands inside.
void FindNZWeight(comms::cVec3& p, comms::cVec3 n);
/// a loses its component along n.
void GrammShmidt(comms::cVec3& a, const comms::cVec3& n);
/// a and b become an orthonormal pair perpendicular to n (b = a x n when b nearly vanishes).
void GrammShmidt3(const comms::cVec3& n, comms::cVec3& a, comms::cVec3& b);
/// Signed crossing distance of the voxelizer: kind 0 -d, 1 d, 2 -100d, 3 100d, others 0.
float getdd(float d, int kind);
/// The pen falloff curve at squared normalised distance s: max(0, 1 - s) ^ (8 falloff^2).
float TransformFalloff2(float s);
/// Voxel-space point p under the current world-view-projection matrix: window pixels and depth.
comms::cVec3 VoxelToScreen(const comms::cVec3& p);
/// The same, with the clip-space w in `w`: not positive for a point at or behind the eye.
comms::cVec3 VoxelToScreen(const comms::cVec3& p, float& w);
