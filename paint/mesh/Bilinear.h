/// The bilinear blend over a quad's four corner values in ring order, at face parameters (u, v):
/// corner 0 at (0, 0), 1 at (1, 0), 2 at (1, 1), 3 at (0, 1); and a vector made unit.
#pragma once

#include "framework/core/cVec3.h"

template <class T>
T Bilinear(const T& x0, const T& x1, const T& x2, const T& x3, float u, float v) {
    return x0 + (x1 - x0) * u + (x3 - x0) * v + (x0 + x2 - x1 - x3) * (u * v);
}

/// The vector made unit; a zero vector stays zero.
inline comms::cVec3 Unit(comms::cVec3 v) {
    v.Normalize();
    return v;
}
