/*
 * Cleans up nearly axis-aligned normals, interpolates and draws directions, and converts a
 * direction into perpendicular vectors or Euler angles. ToPerps and ToAngles both go through yaw
 * and pitch in degrees, but they measure yaw from opposite ends of the z axis: +z is yaw 0 in the
 * first, -z in the second.
 */
#include "framework/core/cVec3.h"

#include "framework/core/cAngles.h"
#include "framework/core/cStr.h"

namespace comms {

using detail::ClampedAcos;
using detail::ClampedAsinDegrees;

namespace {

// Snaps one component to +-1 with its sign; true when the exact axis test matched.
bool SnapToAxis(float& c) {
    // Zero counts as negative, which is why a zero vector ends up as (0, 0, -1).
    const float n = c > 0 ? 1.0f : -1.0f;
    // Tells whether the value moved, so a component already at +-1 gives false.
    const bool changed = c != n;
    c = n;
    return changed;
}

} // namespace

bool cVec3::FixDenormals() {
    bool changed = false;
    for (int i = 0; i < 3; i++) {
        if (std::fabs((*this)[i]) <= cMath::Epsilon) {
            (*this)[i] = 0;
            changed = true;
        }
    }
    // Runs after the zero pass and can't disturb it, as zeroed components are nowhere near
    // magnitude 1.
    for (int i = 0; i < 3; i++) {
        float& c = (*this)[i];
        if (std::fabs(std::fabs(c) - 1.0f) <= cMath::Epsilon) {
            c = c < 0 ? -1.0f : 1.0f;
            changed = true;
        }
    }
    return changed;
}

bool cVec3::FixDegenerateNormal() {
    // Two zero components leave only the third to carry the direction, whatever its length: (0, 0,
    // 0.3) becomes (0, 0, 1).
    if (x == 0 && y == 0) return SnapToAxis(z);
    if (x == 0 && z == 0) return SnapToAxis(y);
    if (y == 0 && z == 0) return SnapToAxis(x);
    // One component of magnitude exactly 1: the other two must be zero.
    float* others[2];
    // The first match in the order x, y, z wins, so (1, 1, 0) becomes (1, 0, 0).
    if (std::fabs(x) == 1) {
        others[0] = &y;
        others[1] = &z;
    } else if (std::fabs(y) == 1) {
        others[0] = &x;
        others[1] = &z;
    } else if (std::fabs(z) == 1) {
        others[0] = &x;
        others[1] = &y;
    } else {
        return false;
    }
    const bool changed = *others[0] != 0 || *others[1] != 0;
    *others[0] = 0;
    *others[1] = 0;
    return changed;
}

cVec3 cVec3::Slerp(const cVec3& a, const cVec3& b, float t) {
    if (t <= 0) return a;
    if (t >= 1) return b;
    const float d = Dot(a, b);
    float wa, wb;
    detail::SlerpWeights(d, t, cMath::Epsilon, wa, wb);
    return wa * a + wb * b;
}

cVec3 cVec3::RandRange1() {
    // Separate statements keep the draw order x, y, z.
    const float rx = cMath::RandRange1();
    const float ry = cMath::RandRange1();
    const float rz = cMath::RandRange1();
    return cVec3(rx, ry, rz);
}

cVec3 cVec3::RandNormal() {
    for (;;) {
        const cVec3 v = RandRange1();
        const float s = v.LengthSq();
        // Rejecting points outside the unit ball keeps the cube's corners from being favoured, so
        // the number of draws varies from call to call.
        if (s > 1 || s < cMath::Epsilon) continue;
        return v / std::sqrt(s);
    }
}

void cVec3::ToPerps(cVec3& p1, cVec3& p2) const {
    const float d = std::sqrt(x * x + z * z);
    float yaw = 0;
    // A vertical vector has no heading, so yaw stays 0 and z / d is not evaluated.
    if (d != 0) {
        const float sigma = x >= 0 ? 1.0f : -1.0f;
        // The arc cosine loses the side, so the sign of x restores it: (1, 0, 0) gives yaw -90,
        // hence p1 = (0, 0, -1) and p2 = (0, 1, 0), up to rounding.
        yaw = -sigma * ClampedAcos(z / d) * cMath::DegsPerRad;
    }
    // A zero vector has no direction; it is treated as pitch 0 rather than 0 / 0.
    const float l = Length();
    const float pitch = ClampedAsinDegrees(l > 0 ? y / l : 0.0f);
    const float cy = std::cos(yaw * cMath::RadsPerDeg), sy = std::sin(yaw * cMath::RadsPerDeg);
    const float cp = std::cos(pitch * cMath::RadsPerDeg), sp = std::sin(pitch * cMath::RadsPerDeg);
    // Columns 0 and 1 of RotationY(yaw) * RotationX(pitch).
    p1 = cVec3(cy, 0, sy);
    p2 = cVec3(sy * sp, cp, -cy * sp);
}

cVec3 cVec3::ToPerp() const {
    cVec3 p1, p2;
    ToPerps(p1, p2);
    return p1;
}

cAngles cVec3::ToAngles() const {
    cAngles a;
    a.x = ClampedAsinDegrees(y);
    // Looking straight up or down, x and z hold no usable heading, so yaw is set to 0. Otherwise
    // (0, 0, -1) gives yaw 0 and (-1, 0, 0) gives 90.
    a.y = (a.x > -90 && a.x < 90) ? std::atan2(-x, -z) * cMath::DegsPerRad : 0.0f;
    a.z = 0;
    return a;
}

cStr cVec3::ToString(int precision) const { return cStr::ToString(&x, 3, precision, " "); }

} // namespace comms
