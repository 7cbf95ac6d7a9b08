/*
 * Builds axis-aligned boxes from points, transforms them, and measures points, rays and lines
 * against them. Transform goes through ToPoints and FromPoints, so a rotated box grows to enclose
 * its turned corners. Both intersection queries only pick one candidate plane per axis; HitFace
 * then chooses among those planes and checks the hit point against the box.
 */
#include "framework/core/cBounds.h"

#include "framework/core/cMat4.h"

namespace comms {

namespace {

// The parameter choice and face test shared by the ray and line queries: `planes[i]` is the
// candidate plane of axis i, or no candidate when `has[i]` is false.
bool HitFace(const cBounds& box, const cVec3& origin, const cVec3& dir, const float* planes, const bool* has,
             float& t) {
    int chosen = -1;
    for (int i = 0; i < 3; i++) {
        if (!has[i]) continue;
        const float ti = (planes[i] - origin[i]) / dir[i];
        // The farthest plane is the one the line crosses last: that is where it enters the box.
        if (chosen < 0 || std::fabs(origin[i] - planes[i]) > std::fabs(dir[i] * t)) {
            t = ti;
            chosen = i;
        }
    }
    if (chosen < 0) return false;
    // Only the other two axes are tested: on the chosen one the point lies on the plane by
    // construction, and rounding could put it just outside.
    for (int k = 1; k <= 2; k++) {
        const int i = (chosen + k) % 3;
        const float p = origin[i] + t * dir[i];
        if (p < box.minimum[i] || p > box.maximum[i]) return false;
    }
    return true;
}

// The squared amount by which v lies outside [lo, hi].
float AxisGapSq(float v, float lo, float hi) {
    if (v < lo) return (lo - v) * (lo - v);
    if (v > hi) return (v - hi) * (v - hi);
    return 0;
}

} // namespace

cBounds& cBounds::FromPoints(const cVec3* points, int n) {
    if (n <= 0) return *this = Empty;
    minimum = maximum = points[0];
    for (int i = 1; i < n; i++) {
        for (int k = 0; k < 3; k++) {
            minimum[k] = ::min(minimum[k], points[i][k]);
            maximum[k] = ::max(maximum[k], points[i][k]);
        }
    }
    return *this;
}

cBounds& cBounds::FromPoints(const cVec2* points, int n) {
    if (n <= 0) return *this = Empty;
    minimum = maximum = cVec3(points[0].x, points[0].y, 0);
    for (int i = 1; i < n; i++) {
        for (int k = 0; k < 2; k++) {
            minimum[k] = ::min(minimum[k], points[i][k]);
            maximum[k] = ::max(maximum[k], points[i][k]);
        }
    }
    return *this;
}

void cBounds::ToPoints(cVec3* out) const {
    for (int k = 0; k < 8; k++) {
        // Makes k = 0..3 walk around the face instead of zigzagging: (max, min), (min, min), (min,
        // max), (max, max) in x and y.
        const bool maxX = ((k & 1) != 0) == ((k & 2) != 0);
        out[k] = cVec3(maxX ? maximum.x : minimum.x, (k & 2) ? maximum.y : minimum.y,
                       (k & 4) ? maximum.z : minimum.z);
    }
}

cBounds cBounds::Transform(const cBounds& box, const cMat4& m) {
    if (box.minimum.x > box.maximum.x || box.minimum.y > box.maximum.y) return Empty;
    cVec3 corners[8];
    box.ToPoints(corners);
    cVec3::TransformCoordinate(corners, 8, m);
    cBounds r;
    return r.FromPoints(corners, 8);
}

float cBounds::DistanceToPointSq(const cVec3& p) const {
    return AxisGapSq(p.x, minimum.x, maximum.x) + AxisGapSq(p.y, minimum.y, maximum.y) +
           AxisGapSq(p.z, minimum.z, maximum.z);
}

float cBounds::DistanceToPointSq(const cVec2& p) const {
    return AxisGapSq(p.x, minimum.x, maximum.x) + AxisGapSq(p.y, minimum.y, maximum.y);
}

bool cBounds::RayIntersection(const cVec3& origin, const cVec3& dir, float& t) const {
    float planes[3];
    bool has[3];
    int inside = 0;
    for (int i = 0; i < 3; i++) {
        has[i] = false;
        if (origin[i] >= minimum[i] && origin[i] <= maximum[i]) {
            inside++;
            continue;
        }
        planes[i] = origin[i] < minimum[i] ? minimum[i] : maximum[i];
        // An axis that is outside its range with no movement along it gives no candidate; if
        // another axis does, HitFace rejects the ray because this coordinate never changes.
        has[i] = dir[i] != 0;
    }
    if (!has[0] && !has[1] && !has[2]) {
        t = 0;
        return inside == 3;
    }
    return HitFace(*this, origin, dir, planes, has, t);
}

bool cBounds::InfLineIntersection(const cVec3& origin, const cVec3& dir, float& t) const {
    float planes[3];
    bool has[3];
    for (int i = 0; i < 3; i++) {
        planes[i] = minimum[i];
        has[i] = dir[i] != 0;
    }
    if (!has[0] && !has[1] && !has[2]) {
        t = 0;
        return false;
    }
    return HitFace(*this, origin, dir, planes, has, t);
}

} // namespace comms
