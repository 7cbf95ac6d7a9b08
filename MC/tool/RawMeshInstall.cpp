/*
 * Fills four frame-step entries with lambdas that reach the global `m_VoxelSculptTool` when
 * called, so the entries keep no tool pointer of their own.
 */
#include "MC/tool/RawMeshInstall.h"

#include "MC/tool/VoxelFrameStepHooks.h"
#include "MC/tool/VoxelSculptTool.h"

void InstallRawMeshHooks() {
    using H = VoxelFrameStepHooks;
    H::OpenRawMesh = [](const char* path) { m_VoxelSculptTool.OpenRawMesh(path); };
    H::PreRenderRawMesh = [] { m_VoxelSculptTool.PreRenderRawMesh(); };
    H::CHOOSE_LOGO = [] { m_VoxelSculptTool.CHOOSE_LOGO(); };
    H::ProcessPrimitivesCreation = [] { m_VoxelSculptTool.ProcessPrimitivesCreation(); };
}
