/// The voxel tool's options that the sculpt operations read. The voxel tool derives from
/// `VoxelSculptToolState`, so `VoxelSculptTool::UseCUDA` and the others reach this storage.
#pragma once

struct VoxelSculptToolState {
    /// Use the device path where a device is present; the CPU path runs without one.
    static inline bool UseCUDA = true;
    /// Smoothing always averages the nearest neighbours.
    static inline bool AccurateSmoothing = false;
    /// The stroke modes draw on the pick plane or the base-point surface.
    static inline bool mDrawOnPlane = false;
};
