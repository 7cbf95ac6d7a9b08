/*
 * Calls the colour-clearing hook while the button is up, if it is installed.
 */
#include "MC/tool/VoxelAutomate.h"

#include "ui/tools/FrameHooks.h"
#include "ui/tools/PenFrameState.h"

void ProcessMCAutomate() {
    if (!PenFrameState::LMB && FrameStepHooks::ClearStrokeColor != nullptr) FrameStepHooks::ClearStrokeColor();
}
