/// What the program's frame looks like in read-back pixels: the view's background gradient, the
/// colour of the area nothing paints, and a comparison of 0xRRGGBB words that allows the rounding
/// of the software renderer.
#pragma once

#include "ui/options/AppOptions.h"

#include <algorithm>
#include <cstdlib>

/// The view's background at window row `y` of a window `height` rows high (0xRRGGBB): the
/// vertical gradient from the options' top to their bottom background colour over the whole
/// window. A program started on a fresh user folder keeps these colours after its theme preset.
inline unsigned long BackgroundAt(int y, int height) {
    const unsigned top = AppOptions::TopBackgroundColor, bottom = AppOptions::BottomBackgroundColor;
    const double t = height > 0 ? static_cast<double>(y) / height : 0;
    unsigned long out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const double a = (top >> shift) & 0xFF, b = (bottom >> shift) & 0xFF;
        out |= static_cast<unsigned long>(a + (b - a) * t + 0.5) << shift;
    }
    return out;
}
/// What the frame clears the window to where neither the view nor a widget paints (the top bar
/// behind its titles, the bare toolset row).
constexpr unsigned long kUnpainted = 0x000000;

/// Each channel of a and b differs by at most 2.
inline bool Near(unsigned long a, unsigned long b) {
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 2) return false;
    }
    return true;
}

/// The floor grid's colour where one of its main lines is drawn at full opacity.
constexpr unsigned long kFloorGrid = 0x808080;

/// Whether p is the floor grid's grey (0x808080, its lines fading out to a quarter of their
/// opacity) laid over the view's background b: every channel lies the same share of the way from
/// b to the grid's grey, give or take the renderer's rounding.
inline bool FloorGridOver(unsigned long p, unsigned long b) {
    constexpr int kGrid = 0x80;
    double share = -1;
    for (int shift = 0; shift < 24; shift += 8) {
        const int from = int(b >> shift & 0xFF), to = int(p >> shift & 0xFF);
        if (std::abs(kGrid - from) >= 16) share = std::max(share, double(to - from) / (kGrid - from));
    }
    if (share < 0.05 || share > 1.05) return false;
    for (int shift = 0; shift < 24; shift += 8) {
        const int from = int(b >> shift & 0xFF), to = int(p >> shift & 0xFF);
        if (std::abs(from + share * (kGrid - from) - to) > 4) return false;
    }
    return true;
}
