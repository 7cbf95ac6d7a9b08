/*
 * Pins a thin strip along the lower edge of its parent widget and raises the browser window
 * through a hook that another subsystem installs.
 */
#include "MC/render/VoxTreeStrip.h"

#include "MC/render/VoxelRoomHooks.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/tool/VoxelSculptTool.h"
#include "ui/widgets/BaseWidget.h"

void RedrawVtreeCmd() {
    BaseWidget* strip = BaseWidget::CurrentWidget;
    BaseWidget* parent = strip != nullptr ? strip->GetParentWidget() : nullptr;
    if (parent == nullptr) return;
    strip->X = 1;
    // With a parent 100 high, the strip spans 77 to 97.
    strip->Y = parent->Height - 23;
    strip->Width = parent->Width - 1;
    strip->Height = 20;
}

void VoxelSculptTool::ShowVTree() {
    BaseWidget* window = VoxelSculptToolState::VObjBrowser;
    if (window != nullptr && VoxelRoomHooks::BringForward != nullptr) VoxelRoomHooks::BringForward(window);
}
