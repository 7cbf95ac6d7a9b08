/// What the layers panel shares with the voxelization question: the layer whose surface-only
/// volume waits for it, the voxel tool modes to return to when surface mode is left or entered
/// again, and the question itself, which the voxelizer's owner installs.
#pragma once

class BaseWidget;
class VoxTreeBranch;
class VolumeObject;

/// The layer whose volume waits for the voxelization question; null while none does.
inline VoxTreeBranch* VoxedTB = nullptr;
/// The voxel tool mode to return to when leaving surface mode, and when entering it again.
inline int VoxPrevTool = 40;
inline int SurfPrevTool = 40;

struct LayerPanelHooks {
    /// The draw callback of the hidden widget that asks for the voxelized triangle count; it
    /// destroys the widget being drawn once the question is answered. Null: nothing is asked.
    static inline void (*AskAboutVoxelization)() = nullptr;
    /// `VolumeObject::DetectPureGeometry`: the triangle count of a volume of only triangles, else 0.
    static inline int (*DetectPureGeometry)(VolumeObject& volume) = nullptr;
    /// `ControlCaching(icon, volume)`: the row's cache icon follows the volume's cache state.
    static inline void (*ControlCaching)(BaseWidget* icon, VolumeObject* volume) = nullptr;
    /// `VoxTreeBranch::EditShader`: the shader settings of the layer's volume.
    static inline void (*EditShader)(VoxTreeBranch& layer) = nullptr;
    /// `PenInterface::Root`, the interface's root widget (null: the row's own top widget).
    static inline BaseWidget* (*InterfaceRoot)() = nullptr;
};

/// Brings a volume in surface mode back to voxel mode as the layers panel does: the surface
/// changes written into the densities, the surface rebuilt, the flag cleared and the voxel tool
/// returned to `VoxPrevTool` (its surface mode kept in `SurfPrevTool`).
void LeaveSurfaceMode(VolumeObject& volume);
/// The last step of that: the flag cleared and the tool's mode exchanged.
void ReturnToVoxelTool(VolumeObject& volume);
