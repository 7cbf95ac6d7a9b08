/// `VoxelFrameStepHooks` and `VoxelStrokeContext`: what the voxel tool's frame step asks of
/// subsystems built after it (the active extension, the brush engine's stroke points, the scene mesh's pick, the stroke
/// operations of the modes), and the stroke values it hands to an operation. Each owner installs
/// its entries at start-up; a null entry means the service is absent: no points, no pick, no
/// operation.
#pragma once

#include "MC/tool/StrokeContinuity.h"
#include "framework/core/cVec3.h"

/// The stroke values of one frame, in the current volume's space.
struct VoxelStrokeContext {
    comms::cVec3 CurrPos, PrevPos, Normal, PrevNormal;
    float PrevRadius = 0, Radius = 0, PenRadius = 0;
    /// (previous, current) pressure; (1, 1) while the depth does not vary with pressure.
    float PrevPressure = 1, Pressure = 1;
    /// The pen moved since the previous frame (or counts as moving).
    bool Moved = false;
    /// Ctrl differs from the mode's invert flag.
    bool Invert = false;
};

struct VoxelFrameStepHooks {
    /// The active voxel extension's `NeedGlobalIndexing()`, `Process()` and `OnDraw()`; all null
    /// while no extension is active.
    static inline bool (*ExtensionNeedGlobalIndexing)() = nullptr;
    static inline void (*ExtensionProcess)() = nullptr;
    static inline void (*ExtensionOnDraw)() = nullptr;
    /// `TrajectoryMaster::Create(TMaster, false, true, 0.33, free)`: the trajectory engine builds
    /// the stroke itself; `free` when no strip is chosen and the shape does not use spacing.
    static inline void (*CreateTrajectory)() = nullptr;
    /// `GeneralPen::ConstructTrajectory(points, false)`: this frame's stroke points.
    static inline void (*ConstructTrajectory)(PenPointList& points) = nullptr;
    /// `GeneralPen::AllowDepthVariation`: the depth follows the pressure (null: true).
    static inline bool (*AllowDepthVariation)() = nullptr;
    /// The scene mesh holds a pick this frame (`PMS.PickValid`).
    static inline bool (*PickValid)() = nullptr;
    /// Shift's surface smoothing of a surface mode: smooths the transpose selection, the freeze
    /// weights or the surface towards its local plane, with a flat round pen.
    static inline void (*SurfaceSmoothing)(int mode, const VoxelStrokeContext& context) = nullptr;
    /// The current mode's edit operation over this frame's points.
    static inline void (*RunModeOperation)(int mode, const PenPointList& points, const VoxelStrokeContext& context) = nullptr;
};
