/*
 * Fills hook tables that lower layers call through, pointing them at the voxel tool.
 */
#include "MC/tool/ClothPanelInstall.h"

#include "MC/tool/VoxelFrameStepHooks.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/tool/VoxelToolModeHooks.h"
#include "MC/tool/VoxelToolOptionHooks.h"

void InstallClothAndLayerPanelHooks() {
    VoxelToolOptionHooks::ClothSimulationRuns = VoxelSculptTool::IsClothSimulationStarted;
    // Stopping works on a tool object, so the lambda supplies the global one.
    VoxelToolModeHooks::StopClothSimulation = [] { m_VoxelSculptTool.StopClothSimulation(); };
    VoxelFrameStepHooks::ProcessVoxTree = VoxelSculptTool::ProcessVoxTree;
}
