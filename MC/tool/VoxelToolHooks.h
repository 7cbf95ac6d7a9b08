/// `VoxelToolHooks`: what the voxel sculpt tool asks of subsystems built after it (the current
/// voxel extension, the spline boxes, the primitive handle, the merge model's container) and of
/// the device code of the sculpt engine. Each owner installs its entries at start-up; a null
/// entry means the service is absent: no extension, nothing to clear, nothing to release.
#pragma once

namespace comms {
class cMeshConatainer;
}
namespace comms {
class cMat4;
}
class VolumeObject;
class VoxTreeBranch;

struct VoxelToolHooks {
    // The current voxel extension; all null while there is none.
    static inline void (*ExtensionOnClear)() = nullptr;
    /// True when the extension handled the button release.
    static inline bool (*ExtensionOnRMB_Up)() = nullptr;
    static inline bool (*ExtensionOnMMB_Up)() = nullptr;

    /// `SplineBox::Clear` on the stroke and the text spline box.
    static inline void (*ClearSplineBoxes)() = nullptr;
    /// Deletes a merge model through its own type.
    static inline void (*DeleteRawMesh)(comms::cMeshConatainer* mesh) = nullptr;
    /// The polygon count of a merge model (null: the tool treats it as empty).
    static inline int (*RawMeshPolygons)(comms::cMeshConatainer* mesh) = nullptr;
    /// `VolumeObject::MergeModelSymm` of `CurrRawMesh` placed by `LastDrawTM` into the volume
    /// with the operation code (0 add, 1 inverted, 2 inverted with Shift), no separate or
    /// negative volumes.
    static inline void (*MergeRawMesh)(VolumeObject& volume, int op) = nullptr;
    /// The merge mode's strokes: `VolumeObject::MergeModelSymm`, `VolumeObject::MergeModelShellSymm`
    /// and `VoxTreeBranch::MergeInstanceSymm` with the arguments of those operations.
    static inline void (*MergeModelSymm)(VolumeObject& volume, comms::cMeshConatainer* mesh, const comms::cMat4& m,
                                         int mode, bool pass, bool separate, int negatives, int object) = nullptr;
    static inline void (*MergeModelShellSymm)(VolumeObject& volume, comms::cMeshConatainer* mesh, const comms::cMat4& m,
                                              bool subtract, float inner, float outer, bool separate, int negatives,
                                              int object) = nullptr;
    static inline void (*MergeInstanceSymm)(VoxTreeBranch& layer, comms::cMeshConatainer* mesh,
                                            const comms::cMat4& m) = nullptr;
    /// `DiasableIncRenderEx`: the background polynome is being edited (null: never).
    static inline bool (*DiasableIncRenderEx)() = nullptr;
    /// `ClearCudaArrays`: releases the device buffers of the voxel engine.
    static inline void (*ClearCudaArrays)() = nullptr;
};
