// The "Sliders" commands: which pen value each one moves, and the per-frame step that keeps it
// moving while its key or the left button stays down.
#include "ui/interface/ParamVariation.h"

#include "framework/platform/KeyState.h"
#include "framework/platform/cTimer.h"
#include "paint/brush/GeneralPen.h"
#include "ui/interface/PenInterface.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

using G = GeneralPen;

constexpr float kTwoPi = 6.28318530717958647692f;

// Corrects by one turn at most, enough for small steps: -0.1 becomes about 6.18.
void Wrap(float& angle) {
    if (angle < 0) angle += kTwoPi;
    if (angle > kTwoPi) angle -= kTwoPi;
}

void StepUp(float& value, float t, float top) { value = std::min(value + t, top); }
void StepDown(float& value, float t) { value = std::max(value - t, 0.0f); }

} // namespace

// Even indices lower a value and odd ones raise it. With t as elapsed time over 3000 ms, a value
// from 0 to 1 takes three seconds end to end, and `ColorOpacity`, which goes up to 2, takes six.
void VaryPenParameter(int index, float t) {
    switch (index) {
    case 0: StepDown(G::ColorOpacity, t); break;
    case 1: StepUp(G::ColorOpacity, t, 2); break;
    case 2: G::PenRotation -= 2 * t; Wrap(G::PenRotation); break;
    case 3: G::PenRotation += 2 * t; Wrap(G::PenRotation); break;
    // Scaling by a power keeps the radius positive and makes the change independent of the frame
    // rate: half a second gives t = 1/6, a factor of e, about 2.72.
    case 4: G::PenRadius *= std::exp(-6 * t); break;
    case 5: G::PenRadius *= std::exp(6 * t); break;
    case 6: StepDown(G::DeepDegree, t); break;
    case 7: StepUp(G::DeepDegree, t, 1); break;
    case 8: StepDown(G::SmoothDegree, t); break;
    case 9: StepUp(G::SmoothDegree, t, 1); break;
    case 10: StepDown(G::SpecularOpacity, t); break;
    case 11: StepUp(G::SpecularOpacity, t, 1); break;
    case 12: StepDown(G::SpecularDegree, t); break;
    case 13: StepUp(G::SpecularDegree, t, 1); break;
    default: break;
    }
}

void ProcessParamVariation() {
    static int prevT = static_cast<int>(comms::cTimer::GetTimeMs());
    const int now = static_cast<int>(comms::cTimer::GetTimeMs());
    const int elapsed = now - prevT;
    // Updated even when nothing varies; otherwise the first step after a pause would cover the
    // whole pause.
    prevT = now;
    if (ppv_Index == -1) return;
    if (ppv_Key != 0) {
        // The modifiers must match exactly, so pressing or releasing Ctrl, Alt or Shift ends the
        // variation as well.
        if (!_KEY(ppv_Key) || _CTRL() != ppv_Ctrl || _ALT() != ppv_Alt || _SHIFT() != ppv_Shift) {
            ppv_Key = 0;
            ppv_Index = -1;
            return;
        }
    } else if (!Widgets::lPressed) {
        ppv_Index = -1;
        return;
    }
    VaryPenParameter(ppv_Index, static_cast<float>(elapsed) / 3000);
}

bool PenInterface::VarParam(long long lineWidget, long long index) {
    const auto* line = reinterpret_cast<const BaseWidget*>(static_cast<std::intptr_t>(lineWidget));
    const int key = line != nullptr ? static_cast<int>(line->Hotkey) : 0;
    ppv_Index = static_cast<int>(index);
    // A non-zero key implies that `line` is not null, so its modifiers can be read here.
    if (key != 0 && _KEY(key) && _CTRL() == line->HotkeyCtrl && _ALT() == line->HotkeyAlt &&
        _SHIFT() == line->HotkeyShift) {
        ppv_Key = key;
        ppv_Ctrl = line->HotkeyCtrl;
        ppv_Alt = line->HotkeyAlt;
        ppv_Shift = line->HotkeyShift;
        return true;
    }
    ppv_Key = 0;
    const bool pressed = Widgets::lPressed;
    // Started without its hotkey, the command makes one step at once. The button is shown as
    // pressed for that call, or the step would cancel itself; with the true state restored, the
    // next frame goes on only if the button is really down.
    Widgets::lPressed = true;
    ProcessParamVariation();
    Widgets::lPressed = pressed;
    return true;
}
