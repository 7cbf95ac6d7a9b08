/// The voxel room's frame update (`TestMCubes`): brings every volume's surface up to date,
/// draws the current volume and turns finished edits into one undo step; and `HaveVoxels`,
/// whether the scene has any voxel content. The room's other services are reached through
/// `VoxelFrameHooks`; a null entry is skipped.
#pragma once

struct VoxelFrameHooks {
    /// The quad remesher's per-frame test (`testQu2`).
    static inline void (*QuadFrameTest)() = nullptr;
    /// Tells the main interface, once, that the voxel room is in use (`PenInterface::NeedRecreate`).
    static inline void (*FirstUse)() = nullptr;
    /// After the first layer was made for an empty scene (`NeedRecreate` when the interface is new).
    static inline void (*FirstLayerAdded)() = nullptr;
    /// Marching-cubes shading, then drawing of the current volume (`ActivateMCubes`, `Render`).
    static inline void (*DrawCurrentVolume)() = nullptr;
    /// The pick plane, pending tablet input and the default shader, after the volume is drawn.
    static inline void (*AfterDraw)() = nullptr;
    /// True while a gizmo is hot or dragged, or a handle scheme holds the mouse: no undo step then.
    static inline bool (*UndoHeld)() = nullptr;
    /// Copies the tool's current angle, scale and position into their last-value copies.
    static inline void (*KeepLastTransform)() = nullptr;
};

/// Set on the first frame update.
extern bool CubesUsed;

void TestMCubes();
bool HaveVoxels();
