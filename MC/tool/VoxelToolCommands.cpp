// The commands of the voxel tool's option buttons. The curve set's clear, the merge mode's
// placement choice, Apply and the sketch help are built here; the primitive gallery's buttons
// are not built yet, and do nothing until they are.
#include "MC/tool/VoxelSculptTool.h"

#include "ui/tools/StdButtons.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

void VoxelSculptTool::SPL_CLEARALL() { (CurrentMode == 38 ? TextBox : CurvesBox).Clear(); }

// The modes that apply their work do it on Enter.
void VoxelSculptTool::Apply() { OnKey(13); }

// The merge mode stamps its model with the pen, or places it with the transform gizmo.
void VoxelSculptTool::MRG_PEN() { TransformMode = 0; }
void VoxelSculptTool::MRG_TRANSFORM() { TransformMode = 1; }

void VoxelSculptTool::HowToUseSketch() {
    ShowModalMessageBox(TextManager::GetText("SKETCH_TOOl_HELP"), "", Ok, 0, nullptr, nullptr, nullptr);
}

// The primitives.
void VoxelSculptTool::MorePrimitives() {}
void VoxelSculptTool::PrimUsage() {}

// Sketch mode: the button's member form of the sculpt engine's sketch.
void VoxelSculptTool::ApplySketch() { VoxelSculptToolState::ApplySketch(); }
