/// `Rct`, the screen rectangle of the legacy drawing helpers: x, y, width and height in pixels.
#pragma once

#include "framework/core/cMath.h"

struct Rct {
    float x, y, width, height;

    /// Grows to the smallest rectangle holding both; a rectangle of zero size still contributes
    /// its corner.
    void Union(const Rct& other) {
        const float left = min(x, other.x), top = min(y, other.y);
        const float right = max(x + width, other.x + other.width);
        const float bottom = max(y + height, other.y + other.height);
        x = left;
        y = top;
        width = right - left;
        height = bottom - top;
    }
};
