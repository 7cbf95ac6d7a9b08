/// `VoxelToolModeHooks`: what the voxel tool's mode switch asks of other parts (the cloth
/// simulation, the axial copies, the surface selection, the reference images and the dock panels
/// of the main interface). Each owner installs its entries at start-up (the selection entry is
/// the tool's own install, so tests can watch the order of the steps); a null entry means the
/// service is absent and the switch skips that step.
#pragma once

class BaseWidget;
class VolumeObject;

struct VoxelToolModeHooks {
    /// `StopClothSimulation`: ends a running cloth simulation keeping its shape (nothing when
    /// none runs).
    static inline void (*StopClothSimulation)() = nullptr;
    /// `VoxelSculptTool::APPLY_AXIAL`: turns the axial copies of the volume into voxels.
    static inline void (*ApplyAxial)(VolumeObject* volume) = nullptr;
    /// `VolumeObject::ClearSegSelection` on the volume's own picked-point pool: redraws and
    /// empties its temporary surface selection.
    static inline void (*ClearSegSelection)(VolumeObject& volume) = nullptr;
    /// `StillImage::Activate`: shows (true) or hides the reference images.
    static inline void (*ActivateRefImages)(bool on) = nullptr;
    /// Whether the main dock exists and holds a panel with this ID (null: there is no dock).
    static inline bool (*DockHasPanel)(const char* id) = nullptr;
    /// `PenInterface::CreateDockableModelsPanel`: the models (kind 0) or the splines panel (1).
    static inline BaseWidget* (*CreateDockableModelsPanel)(int kind, bool show) = nullptr;
    /// `AutoShift2`: brings a window or docked panel into view.
    static inline void (*BringForward)(BaseWidget* panel) = nullptr;
};
