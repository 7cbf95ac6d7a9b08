/*
 * Builds bounding spheres from points and tests spheres against rays, segments and planes. The
 * builders fix a centre first and then take the distance to the farthest point as the radius, so
 * the sphere need not be the smallest possible.
 */
#include "framework/core/cSphere.h"

#include "framework/core/cBounds.h"
#include "framework/core/cPlane.h"
#include "framework/core/cSeg.h"

namespace comms {

namespace {

float LargestDistance(const cVec3& center, const cVec3* points, int n) {
    float best = 0;
    for (int i = 0; i < n; i++) best = ::max(best, cVec3::DistanceSq(center, points[i]));
    return std::sqrt(best);
}

} // namespace

cSphere cSphere::FromPoints(const cVec3* points, int n) {
    if (n <= 0) return cSphere(cVec3::Zero, 0);
    if (n == 1) return cSphere(points[0], 0);
    cBounds box;
    box.FromPoints(points, n);
    const cVec3 center = (box.minimum + box.maximum) * 0.5f;
    return cSphere(center, LargestDistance(center, points, n));
}

cSphere cSphere::FromPoints(const cVec2* points, int n) {
    if (n <= 0) return cSphere(cVec3::Zero, 0);
    if (n == 1) return cSphere(cVec3(points[0].x, points[0].y, 0), 0);
    cBounds box;
    box.FromPoints(points, n);
    const cVec3 center = (box.minimum + box.maximum) * 0.5f;
    float best = 0;
    for (int i = 0; i < n; i++) best = ::max(best, cVec3::DistanceSq(center, cVec3(points[i].x, points[i].y, 0)));
    return cSphere(center, std::sqrt(best));
}

cSphere cSphere::FromPoints(const cVec3& a, const cVec3& b, const cVec3& c, const cVec3& d) {
    const cVec3 points[4] = {a, b, c, d};
    const cVec3 center = (a + b + c + d) / 4.0f;
    return cSphere(center, LargestDistance(center, points, 4));
}

bool cSphere::RayIntersection(const cVec3& origin, const cVec3& dir, float& t0, float& t1) const {
    const cVec3 o = origin - center;
    const float a = cVec3::Dot(dir, dir);
    const float b = cVec3::Dot(dir, o);
    // The quadratic is a t^2 + 2 b t + (|o|^2 - radius^2) = 0; with b halved, the factors 2 and 4
    // drop out. dir need not be of unit length but must not be zero. For radius 1 at the origin
    // and a ray from (-3, 0, 0) along (2, 0, 0), a = 4, b = -6, c = 32 and D = 4 give t0 = 2 and
    // t1 = 1.
    const float c = (o.LengthSq() - radius * radius) * a;
    const float D = b * b - c;
    if (D < 0) return false;
    const float root = std::sqrt(D);
    t0 = (root - b) / a;
    t1 = (-b - root) / a;
    return true;
}

bool cSphere::RayIntersection(const cSphere* spheres, int count, unsigned long stride, const cVec3& origin,
                              const cVec3& dir, int& index, cVec3& point, cVec3& normal) {
    // A stride of 0 therefore means closely packed spheres; a larger one lets them sit inside
    // bigger records.
    if (stride < sizeof(cSphere)) stride = sizeof(cSphere);
    const unsigned char* base = reinterpret_cast<const unsigned char*>(spheres);
    float best = cMath::Infinity;
    bool found = false;
    for (int k = 0; k < count; k++) {
        const cSphere& s = *reinterpret_cast<const cSphere*>(base + static_cast<unsigned long>(k) * stride);
        const float g = cVec3::Dot(s.center - origin, dir);
        if (!(g > 0 && g < best)) continue;
        const cVec3 q = origin + g * dir;
        // The squared half chord: with radius 5 and a ray passing 3 from the centre, h = 16 and
        // the entry point lies 4 before q. A tangent ray has h = 0 and counts as a miss.
        const float h = s.radius * s.radius - cVec3::DistanceSq(q, s.center);
        if (!(h > 0)) continue;
        index = k;
        point = q - std::sqrt(h) * dir;
        normal = point - s.center;
        best = cVec3::Distance(point, origin);
        found = true;
    }
    // The loop keeps the raw offset from the centre, so only the final hit pays for a
    // normalisation.
    if (found) normal.Normalize();
    return found;
}

bool cSphere::LineIntersection(const cVec3& a, const cVec3& b) const {
    cSeg seg;
    seg.SetFromEnds(a, b, cMath::Epsilon);
    if (seg.IsZero()) return false;
    return radius > cSeg::Distance(cSeg::Segment, seg, center);
}

float cSphere::SignedDistanceToPlane(const cPlane& plane) const {
    const float s = plane.SignedDistance(center);
    // With radius 2, a centre at 5 gives 3, one at -5 gives -3 and one at 1 gives 0.
    if (s > radius) return s - radius;
    if (s < -radius) return s + radius;
    return 0;
}

} // namespace comms
