// The commands of the voxel tool's option buttons. Only the curve set's clear is built here; the
// others belong to the instance and merge-mode commands, the raw mesh and primitives, the cloth
// simulation, the curve commands and the sketch help, which are not built yet, and do nothing
// until they are.
#include "MC/tool/VoxelSculptTool.h"

void VoxelSculptTool::SPL_CLEARALL() { (CurrentMode == 38 ? TextBox : CurvesBox).Clear(); }

// Instance commands.
void VoxelSculptTool::NewInstance() {}
void VoxelSculptTool::NewMirrorInstance() {}
void VoxelSculptTool::NewMirrorX() {}
void VoxelSculptTool::NewMirrorY() {}
void VoxelSculptTool::NewMirrorZ() {}
void VoxelSculptTool::NewInverse() {}
void VoxelSculptTool::UnInstanceAll() {}
void VoxelSculptTool::UnInstanceThis() {}
void VoxelSculptTool::UnInstanceLikeThis() {}
void VoxelSculptTool::ClearSelection() {}

// Merge-mode commands and the Enter of the modes that apply.
void VoxelSculptTool::Apply() {}
void VoxelSculptTool::MRG_PEN() {}
void VoxelSculptTool::MRG_TRANSFORM() {}

// The raw mesh and the primitives.
void VoxelSculptTool::OpenRawMesh(const char*) {}
void VoxelSculptTool::SEL_MESH() {}
void VoxelSculptTool::SUBD_MESH() {}
void VoxelSculptTool::MAKE_CLOSED() {}
void VoxelSculptTool::RESET_PLANE() {}
void VoxelSculptTool::ActivatePrim() {}
void VoxelSculptTool::MorePrimitives() {}
void VoxelSculptTool::PrimUsage() {}

// Cloth.
void VoxelSculptTool::PICK_RETOPO() {}
void VoxelSculptTool::START_CLOTH() {}
void VoxelSculptTool::RESET_CLOTH() {}
void VoxelSculptTool::PAUSE_CLOTH() {}
void VoxelSculptTool::END_CLOTH() {}
void VoxelSculptTool::DROP_TO_RETOPO() {}

// Curve commands.
void VoxelSculptTool::SPL_TUBE() {}
void VoxelSculptTool::SPL_NEW_CURVE() {}
void VoxelSculptTool::SPL_RESET_SCALE() {}
void VoxelSculptTool::SPL_RESET_ANGLES() {}
void VoxelSculptTool::SPL_HARDNESS() {}
void VoxelSculptTool::SPL_CLOSENESS() {}
void VoxelSculptTool::SPL_DEL_CURVE() {}
void VoxelSculptTool::SPL_DEL_POINT() {}
void VoxelSculptTool::SPL_EXPORT() {}
void VoxelSculptTool::SAVE_CURVE() {}
void VoxelSculptTool::LOAD_CURVE() {}

// Sketch mode.
void VoxelSculptTool::HowToUseSketch() {}
void VoxelSculptTool::ApplySketch() {}
