/// Install function of the voxel sculpt tool: registers it as "VOX_SCULPT_TOOL" and then installs
/// the saver of the voxel curves; the tool takes over the layer tree's undo count and the reset of
/// its surface-apply stage.
#pragma once

/// The saver's install function lives in the voxel render room, built after this tool; the
/// program installs it here (null: no saver).
struct VoxToolInstallHooks {
    static inline void (*InstallCurvSaver)() = nullptr;
};

void InstallVoxSculptTool();
