/*
 * A mode outside the inversion table counts as not inverted, so there Ctrl must be up to match.
 */
#include "MC/sculpt/ToolModeKeys.h"

#include "MC/sculpt/VoxelSculptToolState.h"
#include "framework/platform/KeyState.h"

bool CtrlMatchesMode() {
    const int mode = VoxelSculptToolState::CurrentMode;
    const bool entry = mode >= 0 && mode < VoxelSculptToolState::kNumInvertibleModes && VoxelSculptToolState::InvertAtoolAction[mode];
    return _CTRL() == entry;
}
