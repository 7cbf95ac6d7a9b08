/// `VoxelPickHooks`: the state of subsystems built after the picking code that the octree picks
/// read and write: the voxel tool's last pick and normal sampling, and the surface modificator's
/// previous normal. Each owner points the entries at its own storage at start-up; a null entry
/// is not written (and reads as its default).
#pragma once

#include "framework/core/cVec3.h"

class VoxTreeBranch;

struct VoxelPickHooks {
    /// `VoxelSculptTool::LastPickBranch`: the layer of the nearest hit of the last pick.
    static inline VoxTreeBranch** LastPickBranch = nullptr;
    /// `VoxelSculptTool::LastPickObjID`: the identifier of the volume hit last.
    static inline unsigned int* LastPickObjID = nullptr;
    /// `VoxelSculptTool::NormalsSampling`: the normal radius as a share of the pen radius (1).
    static inline float* NormalsSampling = nullptr;
    /// `SurfaceModificator::PrevN`: the pen normal before the last update.
    static inline comms::cVec3* PrevN = nullptr;
};

/// The pen normal of the last pick in the current volume's voxel space.
extern comms::cVec3 vo_LastLocalNormal;
