/// The globals of the capsule material transfer: `VolumeObject::TransferSphereSegment` sets them
/// before running `VolumeObject::TransferCells` over the capsule's cells in parallel.
#pragma once

#include "framework/core/cVec3.h"

class VolumeObject;

/// Source and destination volumes.
extern VolumeObject* votr_Src;
extern VolumeObject* votr_Dst;
/// The capsule's axis end points (voxel space) and its radii at the start and at the end.
extern comms::cVec3 votr_Start, votr_End;
extern float votr_R1, votr_R2;
