/// `VolumeHooks`: the services of higher subsystems that the volume core calls (the octree,
/// pick pool and render meshes a volume carries, the tool mode, the pen frame). Each higher
/// subsystem installs its entries at start-up; every entry may stay null, and the core then
/// does the least: nothing, 0 or voxel mode.
#pragma once

#include "framework/core/cVec3.h"

class VolumeObject;
struct MCMeshInCell;

struct VolumeHooks {
    /// Run by every volume construction (centres the sculpt engine's tetrahedron).
    static inline void (*PrepareTetra)() = nullptr;
    /// Empties the volume's dirty-cell octree.
    static inline void (*ClearOcTree)(VolumeObject& volume) = nullptr;
    /// Bytes the volume's octree holds, for the memory report.
    static inline double (*OcTreeMemory)(VolumeObject& volume) = nullptr;
    /// Clears the temporary data of the volume's surface pick pool.
    static inline void (*ClearPickTemp)(VolumeObject& volume) = nullptr;
    /// Frees one entry of the volume's render-mesh table together with its mesh.
    static inline void (*FreeMeshCell)(MCMeshInCell* entry) = nullptr;
    /// Whether a render-mesh entry holds a mesh.
    static inline bool (*MeshCellHasMesh)(MCMeshInCell* entry) = nullptr;
    /// Releases what higher subsystems attached to a volume that is being destroyed (octree,
    /// pick pool, shader parameters): every release added through `AddAttachmentRelease`.
    static inline void (*DestroyAttachments)(VolumeObject& volume) = nullptr;
    /// Adds the release of what one subsystem attaches to volumes; one added before is not added
    /// again, however often its subsystem installs its hooks.
    static void AddAttachmentRelease(void (*release)(VolumeObject& volume));
    /// Whether `RestoreFromBackup` works in surface mode (decided from the voxel tool's mode,
    /// its current extension and the current volume).
    static inline bool (*RestoreInSurfaceMode)() = nullptr;
    /// What the render room releases besides the volume's colour estimator when estimates are cleared.
    static inline void (*ClearEstimateStructures)(VolumeObject& volume) = nullptr;
};

/// The pen frame state of the surface modificator, shared with `VolumeObject::GetVoTNB`.
/// Installed by the modificator; `GetVoTNB` gives zero vectors while any entry is null.
struct SurfaceFrameHooks {
    static inline comms::cVec3* SymmMul = nullptr;
    static inline comms::cVec3* LastNormal = nullptr;
    static inline comms::cVec3* UpDir = nullptr;
    static inline comms::cVec3* MovDir = nullptr;
    static inline bool* InvB = nullptr;
    static inline void (*GetTNB)(comms::cVec3& t, comms::cVec3& n, comms::cVec3& b, bool flag) = nullptr;
};
