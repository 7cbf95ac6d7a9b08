// The commands of the voxel tool's option buttons: the curve set's clear, the merge mode's
// placement choice, Apply, and the help boxes of the sketch and primitives modes.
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

// The primitives mode's two help boxes, a text and one Ok button each.
namespace {

void ShowPrimitivesHelp(const char* textId) {
    ShowModalMessageBox(TextManager::GetText(textId), " ", Ok, 0, nullptr, nullptr, nullptr);
}

} // namespace

void VoxelSculptTool::MorePrimitives() { ShowPrimitivesHelp("PRIMITIVES_CREATION_DESC"); }
void VoxelSculptTool::PrimUsage() { ShowPrimitivesHelp("PRIMITIVES_USAGE_DESC"); }

// Sketch mode: the button's member form of the sculpt engine's sketch.
void VoxelSculptTool::ApplySketch() { VoxelSculptToolState::ApplySketch(); }
