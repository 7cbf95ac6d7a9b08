/// `PrimitiveHooks`: the model merges of the voxelizer that the shapes hand their meshes to; the
/// model merge subsystem installs them at start-up. While an entry is null the shapes that need
/// it create nothing.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "MC/volume/MergeQueueElement.h"
#include "framework/core/cMat4.h"
#include "framework/core/cVec3.h"

class VolumeObject;
namespace comms {
class cMeshConatainer;
}

struct PrimitiveHooks {
    /// `VolumeObject::MergeModelSymm`: one mesh placed by `m`, once per symmetry copy.
    static inline void (*MergeModelSymm)(VolumeObject& volume, comms::cMeshConatainer* mesh, const comms::cMat4& m,
                                         int op, bool pass, bool separate, int negatives, int object) = nullptr;
    /// `VolumeObject::MergeModelsSymm`: several placed meshes voxelised together as one solid.
    static inline void (*MergeModelsSymm)(VolumeObject& volume, comms::cList<MergeQueueElement>& list, int op,
                                          bool pass, bool separate, int negatives, int object) = nullptr;
    /// The mesh's areas projected on the three axis planes.
    static inline comms::cVec3 (*CalcMeshProjSquare)(const comms::cMeshConatainer& mesh) = nullptr;
};
