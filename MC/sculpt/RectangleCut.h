/// The rectangle cut's globals, set by its callers before `MakeSymmOp(ApplyVHoles)`, and the
/// per-copy entry that runs the cut on the current volume. The selection weight helpers the cut
/// shares with the surface rectangle extrusion.
#pragma once

#include "framework/core/Rct.h"
#include "framework/core/cMat4.h"
#include "framework/core/cVec3.h"

class VolumeObject;
struct AABoundBox;

/// Receiving volume, or null for a plain cut.
extern VolumeObject* vo_Dest;
/// Half width of the gap between the kept and the moved part (screen units).
extern float vo_SplitBorder;
/// Cut the source; add what is cut to the receiver (transfer) instead of copying it; transfer by
/// the moved amount (unhiding); select what lies outside the selection.
extern bool vo_EraseOld, vo_AdditiveEraser, vo_InverseHiding, vo_InvertSelWeight;

/// `VolumeObject::ApplyHoleRect` on `CurVObj` with the globals; the matrix is not used (the
/// symmetry driver mirrors the volume's transform, through which the cut projects).
void ApplyVHoles(const comms::cMat4& m);

/// 1 / the screen distance of the last picked surface point and that point moved one world unit
/// along the viewer's right axis, under the current world projection (1 when they coincide).
float PickPixelScale();
/// `GeneralPen::GetSelWeightSignedZ` of the brush engine (the plain signed weight without it).
float SelWeightSignedZ(float x, float y, float z, float scale);
/// `GeneralPen::BorderWidth`, the soft border of the selection shape in pixels (3 without a pen).
float SelBorderWidth();
/// Whether the screen box of the voxel-space box meets the rectangle (current projection).
bool BoxMeetsRect(const Rct& rect, const AABoundBox& box);
