/// `comms::cPlane`, the plane a x + b y + c z + d = 0 with (a, b, c) its normal: the signed
/// distance of p is a p.x + b p.y + c p.z + d, positive above (in front of) the plane.
#pragma once

#include "framework/core/cVec3.h"

namespace comms {

class cBounds;
class cMat4;
class cQuat;

class cPlane {
public:
    float a, b, c, d;

    /// Leaves the coefficients unset, as for a plain float.
    cPlane() = default;
    constexpr cPlane(float A, float B, float C, float D) : a(A), b(B), c(C), d(D) {}
    constexpr cPlane(const cVec3& normal, float D) : a(normal.x), b(normal.y), c(normal.z), d(D) {}

    cVec3 GetNormal() const { return cVec3(a, b, c); }
    float SignedDistance(const cVec3& p) const { return a * p.x + b * p.y + c * p.z + d; }

    /// True when all eight corners of box, transformed as points by m, lie on or below the plane.
    bool BelowPlane(const cBounds& box, const cMat4& m) const;
    /// The orientation mirrored in the plane (through the origin: d plays no part), kept a
    /// proper rotation by flipping its right axis.
    cQuat MirrorOrient(const cQuat& q) const;
};

/// Where the line through a and b meets the plane. The line must not be parallel to it; callers
/// pass points on opposite sides.
cVec3 PlaneHit(const cVec3& a, const cVec3& b, const cPlane& plane);

} // namespace comms
