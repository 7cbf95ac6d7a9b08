/// `VoxelRoomHooks`: what the voxel room's panel helpers ask of subsystems built after them (the
/// main interface's window order, the reference images, the retopology tool). Each owner
/// installs its entry at start-up; a null entry means the service is absent and does nothing.
#pragma once

class BaseWidget;

struct VoxelRoomHooks {
    /// `AutoShift2`: brings a window of the interface forward.
    static inline void (*BringForward)(BaseWidget* window) = nullptr;
    /// Sets the retopology tool's mode (its mode-list number).
    static inline void (*SetRetopoToolMode)(int mode) = nullptr;
};
