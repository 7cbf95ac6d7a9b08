/*
 * Answers key questions from the framework's keyboard state. Only `BreakRender` refreshes that
 * state; `CheckSCR` relies on what was last acquired.
 */
#include "MC/render/RenderKeys.h"

#include "MC/render/RenderParams.h"
#include "framework/core/KeyCodes.h"
#include "framework/platform/cInput.h"

namespace {

// Framework key codes.
constexpr int kEscape = 0, kShift = 47, kControl = 48, kAlt = 49, kSpace = 50;

} // namespace

bool BreakRender() {
    comms::cInput::Acquire();
    if (comms::cInput::IsDown(kEscape)) return true;
    return comms::cInput::IsDown(kSpace);
}

bool CheckSCR(const RenderHotKey* hotkey) {
    if (hotkey == nullptr) return false;
    const int code = GetCodeByVK(hotkey->Code);
    // A negative code means the virtual key has no framework counterpart, so it cannot be held.
    if (code < 0 || !comms::cInput::IsDown(code)) return false;
    // Modifiers must match both ways: a hotkey for Control alone fails while Shift is also down.
    return comms::cInput::IsDown(kControl) == hotkey->Ctrl && comms::cInput::IsDown(kShift) == hotkey->Shift &&
           comms::cInput::IsDown(kAlt) == hotkey->Alt;
}

comms::cVec2 GetRenderSize() {
    return comms::cVec2(static_cast<float>(RParam.ViewSizeX), static_cast<float>(RParam.ViewSizeY));
}
