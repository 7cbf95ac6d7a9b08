/// The hidden-space volume of a volume (created on demand as a layer of its own, never shown)
/// and the globals through which the capsule transfer hands its arguments to each symmetry copy.
#pragma once

#include "framework/core/cMat4.h"
#include "framework/core/cVec3.h"

class VolumeObject;

/// The volume's hidden volume, made as "<name>_HiddenSpace" in the current tree when missing;
/// its transform, inverse and scale become the volume's. Null when it cannot be made.
VolumeObject* HiddenSpaceOf(VolumeObject& volume);

/// Capsule transfer: start and end (voxel space), radii, source and receiving volume.
extern comms::cVec3 mtsp_S, mtsp_E;
extern float mtsp_R1, mtsp_R2;
extern VolumeObject* mtsp_V1;
extern VolumeObject* mtsp_V2;

/// One copy of the capsule transfer: the ends through m, from `mtsp_V1` into `mtsp_V2`.
void MakeTransferSphereSegment(const comms::cMat4& m);
