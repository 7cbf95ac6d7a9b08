/*
 * Starts the quad wizard by switching the voxel tool to surface freezing and opening the first
 * box.
 */
#include "MC/picking/models/QuadWizardStart.h"

#include "MC/render/QuadWizard2.h"
#include "MC/surface/QuadWizard.h"
#include "MC/tool/VoxelSculptTool.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/ModificatorState.h"
#include "ui/widgets/MessageBoxes.h"

int PrevVsMethod = 0;

namespace {
constexpr int kModeSurfaceFreeze = 51;
}

void QuadWizard1() {
    BasicTool::ActivateTool("VOX_SCULPT_TOOL");
    // Read before SetCurrentMode replaces it.
    PrevVsMethod = VoxelSculptTool::CurrentMode;
    VoxelSculptTool::SilentMode = true;
    VoxelSculptTool::SetCurrentMode(kModeSurfaceFreeze, true);
    // The setting is saved first, because the next line overwrites it with false.
    BackFaceTemp = SurfaceModificatorState::IgnoreBackFaces;
    SurfaceModificatorState::IgnoreBackFaces = false;
    ShowWizardBox("MarkDenseAreas", "RetopoWizard", &DePa, nullptr, QuadWizard2);
    VoxelSculptTool::SilentMode = false;
}
