/// `VoxelToolHooks`: what the voxel sculpt tool asks of subsystems built after it (the current
/// voxel extension, the spline boxes, the primitive handle, the merge model's container) and of
/// the device code of the sculpt engine. Each owner installs its entries at start-up; a null
/// entry means the service is absent: no extension, nothing to clear, nothing to release.
#pragma once

namespace comms {
class cMeshConatainer;
}

struct VoxelToolHooks {
    // The current voxel extension; all null while there is none.
    static inline void (*ExtensionOnClear)() = nullptr;
    /// True when the extension handled the button release.
    static inline bool (*ExtensionOnRMB_Up)() = nullptr;
    static inline bool (*ExtensionOnMMB_Up)() = nullptr;

    /// `SplineBox::Clear` on the stroke and the text spline box.
    static inline void (*ClearSplineBoxes)() = nullptr;
    /// Refreshes the primitive preview.
    static inline void (*RefreshPrimitive)() = nullptr;
    /// Puts the primitive handle's position at zero.
    static inline void (*ZeroPrimitiveHandle)() = nullptr;
    /// Deletes a merge model through its own type.
    static inline void (*DeleteRawMesh)(comms::cMeshConatainer* mesh) = nullptr;
    /// `ClearCudaArrays`: releases the device buffers of the voxel engine.
    static inline void (*ClearCudaArrays)() = nullptr;
};
