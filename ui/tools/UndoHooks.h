/// `UndoHooks`: what the undo manager reaches of the subsystems above it (the undo makers to
/// register, the paint mesh, the surface modificator, the voxel mesher) and the free-space
/// measure, which tests can fix. A null entry does nothing (or measures the real disk).
#pragma once

struct UndoHooks {
    /// Registers the makers of the higher subsystems with `UndoMaster::RegisterUndoMaker`, in
    /// their fixed order; run by `UndoMaster::Init`.
    static inline void (*RegisterMakers)() = nullptr;
    /// Sets the scene paint mesh's step-recorded flag.
    static inline void (*MarkStepRecorded)() = nullptr;
    /// `SurfaceModificator::KillBackup`.
    static inline void (*KillStrokeBackup)() = nullptr;
    /// `EnsureFinishedPVB`: waits for the voxel background mesher.
    static inline void (*WaitForMesher)() = nullptr;
    /// Free megabytes of the working folder's file system (test seam; null: the real disk).
    static inline int (*FreeMegabytes)() = nullptr;
};
