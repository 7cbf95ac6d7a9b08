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
    /// The tool's current mode (its "VOXMODES" number).
    static inline int CurrentMode = 0;
    /// A plane stroke is followed by a smoothing dab.
    static inline bool SoftScrape = true;
    /// Capsule strokes follow the smoothed cubic path of the stroke step.
    static inline bool CubicInterpolation = false;
    /// Border of the filled-selection extrusion: 0 rounded, 1 simple, other values conical,
    /// and the cone's slope.
    static inline int BorderStyle = 0;
    static inline float BorderFormParam = 1;
    /// Surface-mode extrusion direction: 1 towards the viewer, 2-4 the x, y, z axis, 5 or more
    /// along the normal (inflate), other values the last normal.
    static inline int SurfExtrudeDir2 = 0;
    /// Per mode: the Ctrl key does not reverse the mode's action but is its normal state.
    static inline bool InvertAtoolAction[55] = {};
    /// Surface flattening leaves the vertices below the plane where they are.
    static inline bool DontLiftEdges = false;
};
