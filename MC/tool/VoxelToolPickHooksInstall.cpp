// What the volume pick and the frame asks of the voxel tool: whether it is active, its current
// extension's drag and drawing-plane answers, the gizmo's last transform and whether the scene
// holds voxel content.
#include "MC/tool/VoxSculptToolInstall.h"

#include "MC/picking/VoxelPickHooks.h"
#include "MC/surface/VoxelFrame.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/tool/ext/VoxelExtension.h"
#include "MC/volume/VoxTreeBranch.h"
#include "ui/tools/FrameHooks.h"

void InstallVoxelToolPickHooks() {
    VoxelPickHooks::ToolActive = [] { return m_VoxelSculptTool.IsActive(); };
    VoxelPickHooks::ExtensionCurrent = [] { return VoxelExtension::Current != nullptr; };
    VoxelPickHooks::ExtensionAllowDrag = [](const comms::cVec3&) {
        return VoxelExtension::Current != nullptr && VoxelExtension::Current->AllowDrag();
    };
    VoxelPickHooks::ExtensionDrawOnPlane = [] {
        return VoxelExtension::Current != nullptr && VoxelExtension::Current->DrawOnPlane();
    };
    VoxelFrameHooks::KeepLastTransform = [] {
        VoxelSculptTool::LastAngle = VoxelSculptTool::CurrAngle;
        VoxelSculptTool::LastScale = VoxelSculptTool::CurrScale;
        VoxelSculptTool::LastPos = VoxelSculptTool::CurrPos;
    };
    FrameStepHooks::HasCubesInfo = [] { return CurVObj != nullptr; };
}
