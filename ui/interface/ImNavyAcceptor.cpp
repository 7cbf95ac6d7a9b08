// Pan and zoom of the picker image: every gesture ends in the clamp, so the image never shrinks
// below its fitted size (or its pixel size, when that is smaller) and never leaves a gap in the
// fitted view while zoomed in.
#include "ui/interface/ImNavyAcceptor.h"

#include <algorithm>
#include <cmath>

namespace {

// Moves the pan of one axis so that the image of `size` pixels, drawn at scale s, covers the
// fitted view of size * fit on both sides.
void ClampAxis(float size, float fit, float s, float& d) {
    const float left = size * fit / 2 - (size + d) * s / 2;
    if (left > 0) d += 2 * left / s;
    const float right = size * fit - (size * s + size * fit / 2 - (size + d) * s / 2);
    if (right > 0) d -= 2 * right / s;
}

} // namespace

float ImNavyAcceptor::Fit() { return std::min(WW / imW, WH / imH); }

void ImNavyAcceptor::Clamp() {
    const float fit = Fit();
    // An image or area without size has no fitted view: only the pan is dropped.
    if (!(fit > 0) || fit == HUGE_VALF) {
        imDx = imDy = 0;
        return;
    }
    ImScale = std::max(ImScale, std::min(1 / fit, 1.0f));
    if (ImScale <= 1) {
        imDx = imDy = 0;
        return;
    }
    const float s = fit * ImScale;
    ClampAxis(imW, fit, s, imDx);
    ClampAxis(imH, fit, s, imDy);
}

void ImNavyAcceptor::tex_translate(float dx, float dy) {
    if (imW <= 0 || imH <= 0) return;
    const float fit = Fit();
    imDx += 2 * dx / fit / ImScale;
    imDy += -2 * dy / fit / ImScale;
    Clamp();
}

void ImNavyAcceptor::tex_scale(float, float, float factor, float) {
    ImScale *= factor;
    Clamp();
}

void ImNavyAcceptor::tex_reset() {
    const float fit = Fit();
    ImScale = ImScale == 1 && fit > 0 && fit != HUGE_VALF ? 1 / fit : 1;
    Clamp();
}
