/*
 * Offers a key press to the active tool first and to the others after it, and exposes two pen
 * selection values to the widgets.
 */
#include "ui/tools/ToolKeys.h"

#include "ui/tools/BasicTool.h"
#include "ui/tools/PenSelection.h"

bool DispatchToolKey(int virtualKey) {
    const char key = char(virtualKey);
    BasicTool* active = BasicTool::ActiveTool();
    if (BasicTool::btOnKey(key) || active->OnKey(key) || active->OnGlobalKey(key)) return true;
    for (int i = 0; i < BasicTool::Tools.NValues; i++) {
        BasicTool* tool = BasicTool::Tools[i];
        // The active tool has already declined this key, so asking it again would run its handler
        // twice.
        if (tool != active && tool->OnGlobalKey(key)) return true;
    }
    return false;
}

int ToolSelectionMode() { return PenSelectionState::SelectionMode; }

void ClearRectSelection() { PenSelectionState::HaveRectSelection = false; }
