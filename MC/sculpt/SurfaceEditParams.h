/// The parameter variables of the surface-mode edits: each edit stores here what its surface
/// callbacks read, on the main thread before the pass; the callbacks only read them. The
/// symmetry transforms `TrMat` / `TrNorm` are filled by the voxel tool before it symmetrises a
/// selection.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "MC/sculpt/SurfaceCallbacks.h"
#include "framework/core/cMat4.h"

inline PosFreezeCallback global_vc_fn3 = nullptr;
inline LinkCallback global_vc_fn4 = nullptr;
inline float global_vc_BorderScale = 0;
inline comms::cVec3 vo_LocViewDir = comms::cVec3::Zero;
inline comms::cVec3 vo_Norm = comms::cVec3::Zero;
inline comms::cVec3 vo_Summ = comms::cVec3::Zero;
inline float vo_Weight = 0;
inline float vo_PlDeg = 0, vo_PlDisp = 0;
inline bool vo_PlSign = false;
inline float vo_Sign = 1;
inline float vo_SmDeg = 0;
inline comms::cVec3 vo_dd = comms::cVec3::Zero;
inline comms::cVec3 vo_dd_norm = comms::cVec3::Zero;
inline float vo_dd_len = 0;
inline comms::cVec3 vo_GDir = comms::cVec3::Zero, vo_Dir = comms::cVec3::Zero;
inline float vo_Length = 0;
inline float vo_dis_R = 0;
inline int vo_DrawMethod = 0;
/// Flatten softness, set by the voxel tool from its settings; flattening strength 1 - `vo_FlSm`.
inline float vo_FlSm = 0;
/// Push amount along the plane normal of `GetSpherePlaneValue`; 0 flattens.
inline float vo_SigDisp = 0;
inline comms::cList<comms::cMat4> TrMat;
inline comms::cList<comms::cVec3> TrNorm;

// Freeze painting.
inline float vo_FrDegree = 0;
inline bool vo_InvFreeze = false, vo_AddFreeze = false;
inline comms::cVec3 frPos = comms::cVec3::Zero;
