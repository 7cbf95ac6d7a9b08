/// `VoxelToolOptionHooks`: what the voxel tool's option mask and answers read of subsystems built
/// after it (the rectangle operations, the cloth simulation, the curve box, the reference
/// images, the pen shape).
/// Each owner installs its entry at start-up; a null entry answers as if the service were idle.
#pragma once

struct VoxelToolOptionHooks {
    /// The current mode distorts the surface inside a rectangle itself (null: false).
    static inline bool (*SupportRectSurfDistortion)() = nullptr;
    /// The cloth simulation is running (null: false).
    static inline bool (*ClothSimulationRuns)() = nullptr;
    /// Index of the current curve of the tool's curve box, -1 for none (null: -1).
    static inline int (*CurvesBoxCurrentCurve)() = nullptr;
    /// `StillImage::SelectTexture` on reference image 0, 1 or 2: lets the user choose its picture.
    static inline void (*SelectRefImage)(int index) = nullptr;
    /// The current voxel extension's `NeedTrajectory()`: 1 extrusion, 2 airbrush, other values
    /// neither; null without an active extension.
    static inline int (*ExtensionNeedTrajectory)() = nullptr;
    /// The current pen shape is sharp: its own sharp flag or `BasicPenShape::SharpShapeForAll`
    /// (null: false).
    static inline bool (*PenShapeSharp)() = nullptr;
};
