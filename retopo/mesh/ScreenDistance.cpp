// Screen distances: both points are projected with the current world-view-projection matrix;
// the depth is the clip z before the perspective divide.
#include "retopo/mesh/ScreenDistance.h"

#include "paint/modificator/ScreenProjection.h"
#include "retopo/mesh/RetopoToolState.h"

#include <algorithm>
#include <cmath>

namespace {

float PixelDistance(const comms::cVec3& a, const comms::cVec3& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

} // namespace

float GetScreenDistance(comms::cVec3 a, comms::cVec3 b) {
    WorldToScreenSpace3(a);
    WorldToScreenSpace3(b);
    if (std::fabs(a.z - b.z) > 20.0f) return 100000.0f;
    return PixelDistance(a, b);
}

float GetScreenDistance2(comms::cVec3 a, comms::cVec3 b) {
    const float m = std::max(RetopoToolState::ViewBias, 1.5f);
    WorldToScreenSpace3(a);
    WorldToScreenSpace3(b);
    if (a.z - b.z < -m) return 100000.0f;
    return PixelDistance(a, b);
}

float AnisotropicDist(const comms::cVec3& p, const comms::cVec3& q, const comms::cVec3& d) {
    const comms::cVec3 e = p - q;
    const float l = comms::cVec3::Dot(e, d);
    return std::sqrt(l * l + 0.5f * (e - d * l).LengthSq());
}
