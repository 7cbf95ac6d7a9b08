#include "MC/picking/models/QuadWizardStart.h"

#include "MC/render/QuadWizard2.h"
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
    PrevVsMethod = VoxelSculptTool::CurrentMode;
    VoxelSculptTool::SilentMode = true;
    VoxelSculptTool::SetCurrentMode(kModeSurfaceFreeze, true);
    BackFaceTemp = SurfaceModificatorState::IgnoreBackFaces;
    SurfaceModificatorState::IgnoreBackFaces = false;
    // The density setting is a plain record, not a reflected object: the box shows no editor.
    ShowWizardBox("MarkDenseAreas", "RetopoWizard", nullptr, nullptr, QuadWizard2);
    VoxelSculptTool::SilentMode = false;
}
