// Two sculpt-like closed surfaces, given as the radius of a star-shaped body in each direction:
// a bumpy sphere and a figure with a head and four limbs. The cross-field benchmark remeshes
// large versions of them, the tests small ones.
#pragma once

#include "framework/core/cVec3.h"

#include <cmath>

namespace sculpt {

inline float BumpySphereRadius(const comms::cVec3& d) {
    return 50 + 3 * std::sin(4 * d.x) * std::cos(5 * d.y) + 2 * std::sin(7 * d.z + 1);
}

// A body of radius 30 with a head and four limbs grown out of it along their directions, and
// the bumps of the sphere on top.
inline float FigureRadius(const comms::cVec3& d) {
    const struct {
        comms::cVec3 at;
        float length, width;
    } parts[] = {{{0, 0, 1}, 22, 9}, {{0.8f, 0, -0.6f}, 40, 14}, {{-0.8f, 0, -0.6f}, 40, 14},
                 {{0.95f, 0, 0.3f}, 34, 18}, {{-0.95f, 0, 0.3f}, 34, 18}};
    float r = 30;
    for (const auto& p : parts) r += p.length * std::exp(-p.width * (1 - comms::cVec3::Dot(d, p.at.ToNormal())));
    return r + 0.5f * (BumpySphereRadius(d) - 50);
}

}  // namespace sculpt
