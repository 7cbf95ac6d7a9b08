/// `comms::cSphere`, centre and radius: bounding spheres and ray tests of picking and gizmos.
#pragma once

#include "framework/core/cVec2.h"
#include "framework/core/cVec3.h"

namespace comms {

class cPlane;

class cSphere {
public:
    cVec3 center;
    float radius;

    /// Leaves centre and radius unset, as for a plain float.
    cSphere() = default;
    constexpr cSphere(const cVec3& Center, float Radius) : center(Center), radius(Radius) {}

    /// Centred on the points' bounding box, radius the largest distance to a point. One point
    /// gives radius 0; n <= 0 gives the zero sphere at the origin.
    static cSphere FromPoints(const cVec3* points, int n);
    /// The same in the plane; the centre's z is 0.
    static cSphere FromPoints(const cVec2* points, int n);
    /// Centred on the mean of the four points.
    static cSphere FromPoints(const cVec3& a, const cVec3& b, const cVec3& c, const cVec3& d);

    /// Line origin + t dir against the sphere: t0 the farther and t1 the nearer parameter
    /// (negative ones included); false, with both untouched, on a miss.
    bool RayIntersection(const cVec3& origin, const cVec3& dir, float& t0, float& t1) const;
    /// The sphere (every `stride` bytes, at least 16) whose entry point is nearest along the
    /// unit direction, in front of the origin: its index, the entry point and the unit normal
    /// there. False, with the outputs untouched, when the ray meets none.
    static bool RayIntersection(const cSphere* spheres, int count, unsigned long stride, const cVec3& origin,
                                const cVec3& dir, int& index, cVec3& point, cVec3& normal);
    /// Whether the segment a-b passes closer to the centre than the radius; false for a
    /// zero-length segment.
    bool LineIntersection(const cVec3& a, const cVec3& b) const;
    /// The signed distance of the centre minus the radius toward the plane; 0 when the sphere
    /// touches or crosses it.
    float SignedDistanceToPlane(const cPlane& plane) const;
};

} // namespace comms
