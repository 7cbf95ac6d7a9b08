/// What the program's frame looks like in read-back pixels: the plain background it clears to,
/// the colour of the area nothing paints,
/// and a comparison of 0xRRGGBB words that allows the rounding of the software renderer.
#pragma once

#include <cstdlib>

/// The plain background of the frame: (0.25, 0.3, 0.35).
constexpr unsigned long kBackground = 0x404D59;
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
