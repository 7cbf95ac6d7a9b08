/// `WholeVolumeHooks`: the services of higher subsystems (surface extraction, the voxelizer, the
/// sculpt engine) that the whole-volume operations call: mirroring, merging, resampling and
/// doubling. Each is installed by its owner at start-up; a null entry makes the caller do the
/// least: no re-extraction, no voxelized triangles, no unhiding.
#pragma once

#include "framework/core/cVec3.h"

class VolumeObject;

struct WholeVolumeHooks {
    // Surface extraction.

    /// `VolumeObject::UpdateMesh(false)`: re-extracts the surface of the dirty cells.
    static inline void (*UpdateMesh)(VolumeObject& volume) = nullptr;

    // Voxelizer (`MeshMerger`); points are in the target's voxel space.

    /// `MeshMerger::AddTriangle`.
    static inline void (*AddTriangle)(const comms::cVec3& a, const comms::cVec3& b, const comms::cVec3& c) = nullptr;
    /// `MeshMerger::AddPostponedTriangle`, rasterized by `ApplyPostponed`.
    static inline void (*AddPostponedTriangle)(const comms::cVec3& a, const comms::cVec3& b, const comms::cVec3& c) = nullptr;
    static inline void (*ApplyPostponed)() = nullptr;
    /// `MeshMerger::Merge`: 0 adds, 1 subtracts, 2 intersects, 3 adds twice; `backup` backs the
    /// changed cells up. Drops the queued triangles.
    static inline void (*Merge)(VolumeObject& target, int operation, bool backup) = nullptr;

    // Paint mesh and retopology (merging a quadrangulation into the paint scene).

    /// Saves and clears the `Visible` flag of every paint-mesh sub-object and the visible flag
    /// of every paint-mesh face; `RestorePaintMesh` puts them back and makes layer 1 current.
    static inline void (*HidePaintMesh)() = nullptr;
    static inline void (*RestorePaintMesh)() = nullptr;
    /// `RetopoTool::PushSel(true)`, `RetopoTool::MergeIntoScene(mode)`, `RetopoTool::PopSel()`.
    static inline void (*MergeRetopoIntoScene)(long long mode) = nullptr;

    // Sculpt engine.

    /// `VolumeObject::UnhideAllVoxels` (records its own undo step when it changes anything).
    static inline void (*UnhideAllVoxels)(VolumeObject& volume) = nullptr;
    /// `VolumeObject::ExtrudeVO(amount, mode, flag)`: offsets the surface (inwards when negative).
    static inline void (*ExtrudeVO)(VolumeObject& volume, float amount, int mode, bool flag) = nullptr;
    /// `VolumeObject::MakeHull(thickness)`: a hull of the given thickness in voxels.
    static inline void (*MakeHull)(VolumeObject& volume, int thickness) = nullptr;
    /// `MakeSymmOp(ApplyVHoles)` on the current volume with `vo_Dest` = dest and `vo_EraseOld` =
    /// eraseOld: the voxels inside the rectangle selection go into dest (and leave the current
    /// volume with eraseOld), once per symmetry copy.
    static inline void (*ApplyVHolesSymm)(VolumeObject* dest, bool eraseOld) = nullptr;
    /// `GetScreenModulator`: the pen's screen modulation at a voxel-space point (1 when absent).
    static inline float (*GetScreenModulator)(const comms::cVec3& p) = nullptr;
};
