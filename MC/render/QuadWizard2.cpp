/*
 * Moves the wizard on from its first box: the tool is activated before its mode is set, and the
 * box opened last passes its answer to the next step.
 */
#include "MC/render/QuadWizard2.h"

#include "MC/render/VoxelRoomHooks.h"
#include "MC/surface/QuadWizard.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/ModificatorState.h"
#include "ui/widgets/MessageBoxes.h"

bool BackFaceTemp = false;

void QuadWizard2(int button) {
    if (button == 1) {
        BasicTool::ActivateTool("RetopoTool");
        if (VoxelRoomHooks::SetRetopoToolMode != nullptr) VoxelRoomHooks::SetRetopoToolMode(kRetopoDrawStrokesMode);
        ShowWizardBox("DrawGuideStrokes", "RetopoWizard", nullptr, nullptr, QuadWizard3);
    }
    SurfaceModificatorState::IgnoreBackFaces = BackFaceTemp;
}
