/// `ClothHooks`: what the cloth commands of the voxel tool reach of subsystems built after it
/// (the retopology mesh and its undo). Each owner installs its
/// entry at start-up; a null entry makes the command that needs it do nothing.
#pragma once

#include "framework/core/cVec3.h"

namespace comms {
class cMeshConatainer;
}

struct ClothHooks {
    /// Faces of the retopology tool's mesh (null: none).
    static inline int (*RetopoFaceCount)() = nullptr;
    /// `ClusteredMesh::ToMesh(container, offset, no name)` of the retopology tool's mesh, with the
    /// tool's own normal offset.
    static inline void (*RetopoToMesh)(comms::cMeshConatainer* container) = nullptr;
    /// `UV_Undo::Drop(false)`: a retopology undo step.
    static inline void (*DropRetopoUndo)() = nullptr;
    /// `ClusteredMesh::AddMeshIntoScene(mesh, no matrix, false)` on the retopology tool's mesh.
    static inline void (*AddMeshIntoRetopo)(comms::cMeshConatainer* mesh) = nullptr;
};
