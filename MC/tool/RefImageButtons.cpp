// The option buttons that choose the pictures of the three reference images of the sketch mode.
#include "MC/tool/VoxelSculptTool.h"
#include "MC/tool/VoxelToolOptionHooks.h"

namespace {

void ChooseRefImage(int index) {
    if (VoxelToolOptionHooks::SelectRefImage != nullptr) VoxelToolOptionHooks::SelectRefImage(index);
}

}  // namespace

void VoxelSculptTool::ChooseXRefImage() { ChooseRefImage(0); }
void VoxelSculptTool::ChooseYRefImage() { ChooseRefImage(1); }
void VoxelSculptTool::ChooseZRefImage() { ChooseRefImage(2); }
