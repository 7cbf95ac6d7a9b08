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

    // Options that mode switching and the tool's answers read.
    /// Per mode 0 to 54: the mode's default action is the inverted one.
    static inline bool InvertAtoolAction[55] = {};
    /// The selection type that the rectangle modes (27 to 29) turn on, and the pen pressure type
    /// kept while one of them is current.
    static inline int DefRectSelectionType = 1;
    static inline int DefPenSelectionType = 0;
    /// Merge placement: 0 by angles, 1 by the transform gizmo box.
    static inline int TransformMode = 1;
    /// Something was merged, wrapped or applied in the current merge, wrap or axial session.
    static inline bool SomethingMerged = false;
    /// No questions or hints; the default answers are taken.
    static inline bool SilentMode = false;
    static inline bool IncrementalRender = true;
    static inline bool CastShadows = false;
    /// The transpose mode moved the surface.
    static inline bool TRN_Changed = false;
};
