// The navigation system's hold on the main picker's picture: whether a navigation gesture starts
// over it, and the pan and zoom it applies through the picture's acceptor.
#include "ui/interface/ColorPickStruct.h"
#include "ui/interface/ImNavyAcceptor.h"
#include "ui/interface/PenInputModes.h"
#include "ui/interface/PenInterface.h"

#include "framework/platform/KeyState.h"

#include <cmath>

namespace {

constexpr int kRightButton = 2;

} // namespace

bool PenInterface::IsInColorPicker(int x, int y) {
    if (ColorPicker == nullptr || !DeepCheckVis(ColorPicker)) return false;
    const float* r = CPick.ImageRect;
    const float px = static_cast<float>(x), py = static_cast<float>(y);
    return px >= r[0] && px <= r[0] + r[2] && py >= r[1] && py <= r[1] + r[3];
}

void PenInterface::MovePicker(comms::cVec2 delta) {
    // The acceptor pans against the pointer: the picture follows it.
    PIAC.tex_translate(-delta.x, -delta.y);
}

void PenInterface::ScalePicker(comms::cVec2 delta) {
    // Without a modifier a right-button drag is not a zoom of the picture.
    if (_KEY(kRightButton) && !_CTRL() && !_ALT() && !_SHIFT()) return;
    PIAC.tex_scale(0, 0, std::exp((delta.x + delta.y) * 0.02f), 0);
}
