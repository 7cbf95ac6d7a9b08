/// `VoxelToolOptionHooks`: what the voxel tool's option mask reads of subsystems built after it
/// (the pen's selection kind, the rectangle operations, the cloth simulation, the curve box).
/// Each owner installs its entry at start-up; a null entry answers as if the service were idle.
#pragma once

struct VoxelToolOptionHooks {
    /// `GeneralPen::SelectionMode`: 0 freehand, else a rectangle or lasso kind (null: 0).
    static inline int (*PenSelectionMode)() = nullptr;
    /// The current mode distorts the surface inside a rectangle itself (null: false).
    static inline bool (*SupportRectSurfDistortion)() = nullptr;
    /// The cloth simulation is running (null: false).
    static inline bool (*ClothSimulationRuns)() = nullptr;
    /// Index of the current curve of the tool's curve box, -1 for none (null: -1).
    static inline int (*CurvesBoxCurrentCurve)() = nullptr;
};
