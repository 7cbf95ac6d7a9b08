/// `CubPrim`: the box primitive whose handles are the voxel tool's transform gizmo ("CHandler"):
/// the end points of its three axes, its position and its placement matrix. The box's shape and
/// its own options are not built yet.
#pragma once

#include "MC/primitives/BasePrim.h"
#include "framework/core/cMat4.h"
#include "framework/core/cVec3.h"

class CubPrim : public BasePrim {
public:
    /// End points of the box's x, y and z axes, world space.
    comms::cVec3 Axes[3] = {comms::cVec3(1, 0, 0), comms::cVec3(0, 1, 0), comms::cVec3(0, 0, 1)};
    comms::cVec3 Position = comms::cVec3::Zero;
    comms::cMat4 PlacerTransform = comms::cMat4::Identity;

    REFLECTED_CLASS(CubPrim) {}
};
