/// The render room's side of colour estimation: the eight random frames of the sphere-map modes
/// and the release of a surface-mode volume's estimation proxy (installed as
/// `VolumeHooks::ClearEstimateStructures`). The queries themselves are members of `VolumeObject`.
#pragma once

#include "framework/core/cVec3.h"

class VolumeObject;

/// Eight orthonormal frames; column k of frame i is `rmat[i][k]`. Valid once `CheckRmat` ran.
extern comms::cVec3 rmat[8][3];
extern bool rmatinit;
/// Builds `rmat` on its first call.
void CheckRmat();
/// A vector expressed in frame k: (n·e, n·s, n·t).
comms::cVec3 InRmat(const comms::cVec3& n, int k);
/// Frees the volume's estimation proxy (`VolumeObject::Estimate`) and clears the pointer.
void ReleaseEstimationProxy(VolumeObject& volume);
