/// `VoxelFrameStepHooks` and `VoxelStrokeContext`: what the voxel tool's frame step asks of
/// subsystems built after it (the active extension, the brush engine's stroke points and folders,
/// the scene mesh's pick, the stroke operations of the modes, the per-frame steps of the modes
/// with panels, gizmos and curves of their own), and the stroke values it hands to an operation.
/// Each owner installs its entries at start-up; a null entry means the service is absent: no
/// points, no pick, no operation, nothing done in that step.
#pragma once

#include "MC/tool/StrokeContinuity.h"
#include "framework/core/cVec3.h"

class VolumeObject;
class VoxTreeBranch;
class _str;
struct PenShapeFrameState;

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
    /// The pen's first radial shape (`GeneralPen::RadialShapes[0]`), the round pen of the
    /// smoothing strokes; null when the pen has none.
    static inline PenShapeFrameState* (*FirstRadialShape)() = nullptr;
    /// The first point of the trajectory engine's ordered list (current volume's space) into
    /// `start`; false, leaving it, while the list is empty.
    static inline bool (*TrajectoryStart)(comms::cVec3& start) = nullptr;
    /// The current mode's edit operation over this frame's points.
    static inline void (*RunModeOperation)(int mode, const PenPointList& points, const VoxelStrokeContext& context) = nullptr;

    // Per-frame steps of the modes, in the order the frame runs them.

    /// Moves the stroke's reference plane by `MovePlaneForward` along the first pick's direction
    /// and resets the request.
    static inline void (*ShiftReferencePlane)() = nullptr;
    /// The measuring line and its readout (mode 14), or its start point while the button is up.
    static inline void (*MeasureStep)() = nullptr;
    /// Empties the wrap settings' list of active volumes, then refills it from `layer`
    /// (`WrapToolParams::CollectActiveVO`) when it is not null (mode 24).
    static inline void (*CollectAxialVolumes)(VoxTreeBranch* layer) = nullptr;
    /// `WrapToolParams::Process(volume, true, true)` (mode 23).
    static inline void (*ProcessWrap)(VolumeObject* volume) = nullptr;
    /// The paint pens' stamp mode: `ProcessStampMode()`, then `OnStampModeDraw()`.
    static inline void (*ProcessStampMode)() = nullptr;
    static inline void (*OnStampModeDraw)() = nullptr;
    /// `VoxelSculptTool::ProcessPrimitivesCreation()`: the primitive being placed.
    static inline void (*ProcessPrimitivesCreation)() = nullptr;
    /// `MeshSquare` from the reference images (mode 31).
    static inline void (*SketchMeshSquare)() = nullptr;
    /// `EstimatedPolycount` of the merge object, then a pending autoscale.
    static inline void (*EstimatePolycount)() = nullptr;
    /// `VoxelSculptTool::ProcessVoxTree()`: the layer panel kept in step with the layer tree.
    static inline void (*ProcessVoxTree)() = nullptr;
    /// `VoxelSculptTool::CHOOSE_LOGO()` (mode 26).
    static inline void (*CHOOSE_LOGO)() = nullptr;
    /// `VoxelSculptTool::ProcessHandlers()`: the gizmos' per-frame handling.
    static inline void (*ProcessHandlers)() = nullptr;
    /// The per-frame curve step of the curves (32) and text (38) modes.
    static inline void (*CurveStep)(int mode) = nullptr;
    /// The path chosen in the pen's spline folder, respectively object folder (`PendingItem` of
    /// `GeneralPen::SplFolder`, `GeneralPen::ObjFolder`): empty when none, cleared by the step.
    static inline _str* (*SplFolderChoice)() = nullptr;
    static inline _str* (*ObjFolderChoice)() = nullptr;
    /// `VoxelSculptTool::OpenRawMesh(path)`: the model to merge.
    static inline void (*OpenRawMesh)(const char* path) = nullptr;
    /// The gizmo post-step: the placer's reset and pivot requests (mode 30), the gizmo matrix and
    /// the transpose selection strokes (modes 16, 21, 22).
    static inline void (*TransformPostStep)(int mode) = nullptr;
    /// `VoxelSculptTool::PreRenderRawMesh()`: places and previews the raw mesh before drawing.
    static inline void (*PreRenderRawMesh)() = nullptr;
};
