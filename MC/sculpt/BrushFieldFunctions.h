/// The field functions of the voxel brushes: shape values of voxel-space points, 0.5 on the
/// brush surface. Stand-in until the brush field functions land: only the identity of
/// `GetSphereSegValue` is used so far (the shape edit searches further for it).
#pragma once

#include "framework/core/cVec3.h"

/// The capsule between the two sphere-segment ends; the stand-in reaches nothing (0).
float GetSphereSegValue(comms::cVec3 p);
