/*
 * Converts Euler angles by building the RotationXYZ matrix and deriving the quaternion, the
 * vectors and the 4 x 4 form from it, so the conversions share one rotation order. The normalising
 * methods work in place, and EnsureShortestPath builds on Normalize180, which itself starts from
 * Normalize360.
 */
#include "framework/core/cAngles.h"

#include "framework/core/cMat4.h"
#include "framework/core/cQuat.h"
#include "framework/core/cStr.h"

namespace comms {

namespace {

// Whole turns off so that the angle lands in [0, 360), with a second step for the rounding of
// the first.
float Wrap360(float v) {
    if (v >= 360.0f || v < 0.0f) v = v - 360.0f * std::floor(v / 360.0f);
    // A tiny negative such as -1e-9 rounds to exactly 360 above; this turns it into 0.
    if (v >= 360.0f) v -= 360.0f;
    if (v < 0.0f) v += 360.0f;
    return v;
}

} // namespace

cMat3 cAngles::ToMat3() const { return cMat3().RotationXYZ(x, y, z); }

cMat4 cAngles::ToMat4() const { return cMat4(ToMat3()); }

cQuat cAngles::ToQuat() const { return ToMat3().ToQuat(); }

cVec3 cAngles::ToForward() const { return ToMat3().ToForward(); }

void cAngles::ToVectors(cVec3* forward, cVec3* right, cVec3* up) const {
    ToMat3().ToVectors(forward, right, up);
}

void cAngles::Normalize360() {
    for (int i = 0; i < 3; i++) (*this)[i] = Wrap360((*this)[i]);
}

void cAngles::Normalize180() {
    Normalize360();
    for (int i = 0; i < 3; i++) {
        if ((*this)[i] > 180.0f) (*this)[i] -= 360.0f;
    }
}

void cAngles::EnsureShortestPath(cAngles* from, cAngles* to) {
    from->Normalize180();
    to->Normalize180();
    for (int i = 0; i < 3; i++) {
        float d = (*to)[i] - (*from)[i];
        // From 170 to -170, d starts at -340, wraps to 20, and `to` ends at 190.
        if (d >= 360.0f || d < 0.0f) d = d - 360.0f * std::floor(d / 360.0f);
        if (d > 180.0f) d -= 360.0f;
        (*to)[i] = (*from)[i] + d;
    }
}

cStr cAngles::ToString(int precision) const { return cStr::ToString(&x, 3, precision, " "); }

} // namespace comms
