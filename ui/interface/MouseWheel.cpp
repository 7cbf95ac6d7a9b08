// The mouse wheel over the view: each notch changes the pen value that the options give for the
// held modifier keys (Ctrl before Alt before Shift before none).
#include "ui/interface/PenInterface.h"

#include "framework/platform/KeyState.h"
#include "paint/brush/GeneralPen.h"
#include "ui/options/AppOptions.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <cmath>

namespace {

// The factor of n notches, in double precision.
float Grow(float value, double n) { return static_cast<float>(value * std::exp(n / 16)); }

// n notches of 90 / 16 degrees added to an angle in radians, kept within one turn [0, 2 pi):
// 64 notches make a whole turn and bring the pen back to where it was.
float Turn(float angle, double n) {
    constexpr double kTurn = 6.283185307179586476925;
    const double a = std::fmod(angle + n * (90.0 / 16) * kTurn / 360, kTurn);
    const float wrapped = static_cast<float>(a < 0 ? a + kTurn : a);
    return wrapped < static_cast<float>(kTurn) ? wrapped : 0.0f;
}

void ApplyWheel(int action, double n) {
    using P = GeneralPen;
    switch (action) {
        case 0: P::PenRadius = Grow(P::PenRadius, n); break;
        case 1: P::DeepDegree = std::min(Grow(P::DeepDegree, n), 1.0f); break;
        case 2: P::ColorOpacity = Grow(P::ColorOpacity, n); break;
        case 3: P::SmoothDegree = std::min(Grow(P::SmoothDegree, n), 1.0f); break;
        case 4: P::SpecularDegree = std::min(Grow(P::SpecularDegree, n), 1.0f); break;
        case 5: P::SpecularOpacity = Grow(P::SpecularOpacity, n); break;
        case 6: P::PenRotation = Turn(P::PenRotation, n); break;
        case 7: {
            float f = std::clamp(static_cast<float>(P::FocalShift + n * 0.1), -1.0f, 1.0f);
            if (std::fabs(f) < 0.001f) f = 0;
            P::FocalShift = f;
            break;
        }
        case 8: P::Falloff = std::clamp(static_cast<float>(P::Falloff + n * 0.1), 0.0f, 1.0f); break;
        default: break;
    }
}

} // namespace

bool PenInterface::OnMousewheel() {
    const int amount = Widgets::lastWheel;
    Widgets::lastWheel = 0;
    if (amount == 0) return true;
    const double n = amount / 120.0;
    const int action = _CTRL()    ? AppOptions::CtrlWheelAction
                       : _ALT()   ? AppOptions::AltWheelAction
                       : _SHIFT() ? AppOptions::ShiftWheelAction
                                  : AppOptions::WheelAction;
    ApplyWheel(action, n);
    return true;
}
