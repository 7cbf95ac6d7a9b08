/*
 * Passes button, key and move events over the scene to the `ActiveBasicTool::St...` handlers, the
 * shared `BasicTool::bt...` selection handlers and the active tool. A true answer from the first
 * group ends the event, while the answers of the second are ignored. Otherwise the active tool's
 * answer becomes the widget's result. Key presses reach none of them: they only settle the shift
 * constraint and prepare a screenshot name.
 */
#include "ui/tools/SceneWidget.h"

#include "framework/core/KeyCodes.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/KeyState.h"
#include "framework/platform/cInput.h"
#include "framework/render/CursorPos.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/PenSelection.h"
#include "ui/widgets/Widgets.h"

#include <cstdio>

namespace {

constexpr int LeftButton = 93, RightButton = 94, MiddleButton = 95;

bool DoubleClick() {
    if (WidgetInputHooks::IsDoubleClick) return WidgetInputHooks::IsDoubleClick();
    return comms::cInput::IsDoubleClick();
}

bool LeftDown(bool disabled) {
    BasicTool* tool = BasicTool::ActiveTool();
    // Shift held during the press turns on an undecided constraint (0); a mode that is already 1
    // or -1 stays.
    if (!tool->IgnoreShiftConstraint() && tool->ForceShiftConstraint() && _KEY(16) &&
        PenSelectionState::ShiftConstraintMode == 0)
        PenSelectionState::ShiftConstraintMode = 1;
    if (DoubleClick()) {
        if (disabled) return false;
        BasicTool::btOnDBL();
        return tool->OnDBL();
    }
    if (disabled) return false;
    // Only single presses get here: a double click has returned above and leaves `LastClickPos` as
    // it was. The position is stored before the handlers run, so they can already read it.
    AcceptFirstClick();
    if (ActiveBasicTool::StOnLMB_Down()) return true;
    BasicTool::btOnLMB_Down();
    return tool->OnLMB_Down();
}

// Records the key even when disabled, and returns false on every path, so a key is never claimed
// here.
bool KeyDown(int code, bool disabled) {
    const int vk = GetVKByCode(code);
    Widgets::lastKey = vk;
    if (disabled) return false;
    BasicTool* tool = BasicTool::ActiveTool();
    if (vk == 16 && !tool->IgnoreShiftConstraint()) {
        int& mode = PenSelectionState::ShiftConstraintMode;
        // Shift pressed while the left button is held turns 0 into 1 and keeps -1. Without the
        // button the mode becomes -1, unless the tool forces the constraint.
        if (_KEY(1)) {
            if (mode == 0) mode = 1;
        } else if (!tool->ForceShiftConstraint()) {
            mode = -1;
        }
    }
    if (vk == 122) ScreenShot();
    return false;
}

} // namespace

bool SceneWidget::OnButtonDown(int code) {
    BasicTool* tool = BasicTool::ActiveTool();
    switch (code) {
    case LeftButton:
        return LeftDown(Disabled);
    case RightButton:
        if (Disabled) return false;
        if (DoubleClick()) return tool->OnRDBL();
        // Unlike the left press, the shared handler runs first here, so a spline point can be
        // toggled even when the always-active tools then take the event.
        BasicTool::btOnRMB_Down();
        if (ActiveBasicTool::StOnRMB_Down()) return true;
        return tool->OnRMB_Down();
    case MiddleButton:
        if (Disabled) return false;
        if (DoubleClick()) return tool->OnMDBL();
        if (ActiveBasicTool::StOnMMB_Down()) return true;
        return tool->OnMMB_Down();
    default:
        return KeyDown(code, Disabled);
    }
}

bool SceneWidget::OnButtonUp(int code) {
    if (Disabled) return false;
    BasicTool* tool = BasicTool::ActiveTool();
    switch (code) {
    case LeftButton:
        if (ActiveBasicTool::StOnLMB_Up()) return true;
        // Runs before the tool's own handler, so a finished outline is handed over before the tool
        // sees the release.
        BasicTool::btOnLMB_Up();
        return tool->OnLMB_Up();
    case RightButton:
        if (ActiveBasicTool::StOnRMB_Up()) return true;
        BasicTool::btOnRMB_Up();
        return tool->OnRMB_Up();
    case MiddleButton:
        if (ActiveBasicTool::StOnMMB_Up()) return true;
        return tool->OnMMB_Up();
    default:
        return false;
    }
}

bool SceneWidget::OnMouseMove() {
    if (Disabled) return false;
    BasicTool::btOnMMove();
    if (ActiveBasicTool::StOnMMove()) return true;
    return BasicTool::ActiveTool()->OnMMove();
}

comms::cVec2 AcceptFirstClick() {
    POINT p;
    GetCursorPos2(&p);
    PenSelectionState::LastClickPos[0] = float(p.x);
    PenSelectionState::LastClickPos[1] = float(p.y);
    return comms::cVec2(float(p.x), float(p.y));
}

void ScreenShot() {
    char name[256];
    PrepareScreenShotFile(name, sizeof(name));
}

void PrepareScreenShotFile(char* buffer, int size) {
    CreateDirectory("ScreenShots", nullptr);
    // Opening for reading tests whether a name is taken: with Screen0000 and Screen0001 present
    // the loop returns at k = 2, leaving Screen0002 in the buffer.
    for (int k = 0; k <= 9998; k++) {
        std::snprintf(buffer, size_t(size), "ScreenShots\\Screen%.4d.bmp", k);
        FILE* file = OpenFILE(buffer, "rb");
        if (file == nullptr) return;
        CloseFILE(file);
    }
}
