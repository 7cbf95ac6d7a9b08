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
/// Point and direction of the stroke's first pick: the default pick plane (kept by the mouse
/// pick, which defines them).
extern comms::cVec3 vo_FirstPick, vo_FirstDir;

class VolumeObject;

// Parameters of the brush field functions.
/// Sphere brush: centre, squared radius, border width.
extern comms::cVec3 vo_SphereCenter;
extern float vo_SphereRadius2, vo_Border;
/// Plane normal of the plane brush.
extern comms::cVec3 vo_Normal;
/// Segment brush: start, unit direction, length (tiny for a point), start radius and its change,
/// start normal and its change, depth factor and its change, border width, subtract flag.
extern comms::cVec3 vo_SegPos1, vo_SegDir;
extern float vo_SegL, vo_SegR1, vo_SegR21;
extern comms::cVec3 vo_SegN1, vo_SegDN;
extern float vo_Aspect1, vo_AspectD, vo_SegBorder;
extern int vo_Sub;
/// The volume whose densities the growth functions read.
extern VolumeObject* vo_Curr;
/// Sign of the pen displacement of the symmetric segment operations, and the extra
/// half-thickness of the double-sided segment.
extern bool soc_Subtract;
extern float soc_Extra;
/// Bound the segment brush by the background surface.
extern bool vo_PlaneLimit;
/// The pen growth functions read the densities of the undo backup.
extern bool gpv_UseBackup;
/// Whether the growth edits run limited: true except while the alpha grow's point loop runs
/// (the voxel tool clears it around that loop only). No edit of this engine reads it yet; it
/// tells the edits of a frame which stroke they serve.
extern bool gpv_Limitation;
/// Filled-selection planes: thickness, slope, pixel scale, cone coefficients, back plane.
extern float vo_Thickness, vo_Mod, vo_BordScale, vo_xCoef, vo_yCoef;
extern bool vo_EnableBackPlane;
/// Shrink strength of the surface shrink.
extern float vo_dd_f;
/// Per-copy centres, frames and move vectors of the surface move (vo_na copies, at most 8).
extern int vo_na;
extern comms::cVec3 vo_SphereCenterA[8], vo_Ta[8], vo_Ba[8], vo_Na[8], vo_dda[8];
extern bool vo_Additive;

// Arguments a symmetric stroke edit hands to its per-copy function (voxel space).
extern comms::cVec3 soc_Start, soc_End, soc_NS, soc_NE;
extern float soc_AspectS, soc_AspectE, soc_R1, soc_R2;
extern bool soc_UsePen, soc_UseTemp;
/// Double-sided carve (cleared after the symmetric carve).
extern bool vo_DblSide;
/// Capsule ends and radii of the capsule and copy operations.
extern comms::cVec3 vo_SpPos1, vo_SpPos2;
extern float vo_SpR1, vo_SpR2;
/// Start point and normal of the filled selection.
extern comms::cVec3 vo_temp_Start, vo_temp_N;
