/// The process-wide state of the surface selections (`VolumeObject::CreateSegSelection`,
/// `CreateRectSelection` and their symmetric forms) and the per-copy callbacks that the
/// symmetric forms hand to the symmetry driver. The selections run on the main thread only.
#pragma once

#include "framework/core/cMat4.h"
#include "framework/core/cVec3.h"

class PickedPool;

/// Arguments of the running symmetric selection: the pool, the caller's frame, mode, sub-mode
/// and freeze flag. The points and the direction ride in `vo_SegPos1`, `vo_SegPos2` and
/// `vo_SegN1` (voxel space), the volume in `LastUsedVO`.
extern PickedPool* vo_PP;
extern comms::cMat4* vo_MM;
extern int vo_Mode, vo_SubMode;
extern bool vo_SetFreeze;
extern comms::cVec3 vo_SegPos2;
/// Copies done so far, and the centre the first copy returned.
extern int vo_Idx;
extern comms::cVec3 vo_Res;
/// Cells a segment selection processes per pass at most.
extern int maxcosteps;

/// One symmetry copy of the stored selection, m being the copy's matrix (identity first).
void global_CreateSegSelection(const comms::cMat4& m);
void global_CreateRectSelection(const comms::cMat4& m);
