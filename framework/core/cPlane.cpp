/*
 * Tests a transformed box against a plane, stopping at the first corner above it, mirrors
 * orientations and intersects lines with a plane.
 */
#include "framework/core/cPlane.h"

#include "framework/core/cBounds.h"
#include "framework/core/cMat4.h"
#include "framework/core/cQuat.h"

namespace comms {

bool cPlane::BelowPlane(const cBounds& box, const cMat4& m) const {
    cVec3 corners[8];
    box.ToPoints(corners);
    for (cVec3& p : corners) {
        p.TransformCoordinate(m);
        if (SignedDistance(p) > 0) return false;
    }
    return true;
}

cQuat cPlane::MirrorOrient(const cQuat& q) const {
    const cVec3 n = GetNormal();
    cVec3 axes[3];
    q.ToMat3().ToVectors(&axes[0], &axes[1], &axes[2]);
    // This is a reflection only if n has unit length.
    for (cVec3& v : axes) v = v - 2.0f * cVec3::Dot(v, n) * n;
    // A reflection turns the frame left-handed; flipping the right axis makes it a rotation.
    axes[1] = -axes[1];
    return cMat3().FromVectors(axes[0], axes[1], axes[2]).ToQuat();
}

cVec3 PlaneHit(const cVec3& a, const cVec3& b, const cPlane& plane) {
    const float s = plane.SignedDistance(a);
    const cVec3 w = b - a;
    // With distances 2 at a and -1 at b, t is 2 / -3, so the result is a + 2/3 w.
    const float t = s / cVec3::Dot(plane.GetNormal(), w);
    return a - t * w;
}

} // namespace comms
