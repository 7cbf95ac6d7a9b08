// The toolset's "Params" box: the rectangle-drawing parameters edited modally while the base
// surface is shown with its draggable base points and a click in the scene may set a point.
#include "MC/tool/VoxelSculptTool.h"

#include "MC/sculpt/PolynomeBackground.h"
#include "MC/tool/RectParams.h"
#include "framework/render/cWidgets.h"
#include "ui/tools/StdButtons.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

void VoxelSculptTool::EditRectDrawParams() {
    RectParams params;
    pRP = &params;
    PickingStage = -1;
    auto* capture = new PickCapture;
    comms::cWidgets::AddWidget(capture, 4);
    const bool onPlane = mDrawOnPlane;
    PBG.Editing = true;
    mDrawOnPlane = false;
    PBG.Changed = false;
    const int answer = ShowModalMessageBox(TextManager::GetText("RectDrawParams_HINT"), " ", OkCancel, 0, &params,
                                           nullptr, ProcessPicking);
    PBG.Editing = false;
    mDrawOnPlane = onPlane;
    comms::cWidgets::FreeWidget(capture, true);
    // The capture is gone; nothing may reach the local parameters after this call.
    pRP = nullptr;
    PickingStage = -1;
    if (answer != 1) return;
    params.StoreBasePoints();
    mDrawOnPlane = true;
}
