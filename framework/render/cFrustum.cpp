// Frustum planes, culling of points and boxes, and face scaling.
#include "framework/render/cFrustum.h"

namespace comms {

const int cFrustum::Segments[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                       {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
// CalcPlanes reads row 2 * i as the triangle of face i, so the row order must match Planes;
// swapping two corners in such a row turns that normal inward and makes InsideAll reject the
// interior.
const int cFrustum::Triangles[12][3] = {{0, 1, 2}, {0, 2, 3}, {4, 7, 5}, {5, 7, 6}, {0, 4, 1}, {1, 4, 5},
                                        {3, 2, 7}, {2, 6, 7}, {3, 7, 4}, {3, 4, 0}, {2, 5, 6}, {2, 1, 5}};
const cFrustum cFrustum::Zero = [] {
    cFrustum f;
    for (cVec3& p : f.Points) p = cVec3::Zero;
    for (cPlane& p : f.Planes) p = cPlane(0, 0, 0, 0);
    return f;
}();

namespace {

bool InsideAll(const cFrustum& f, const cVec3& p) {
    for (const cPlane& plane : f.Planes) {
        // A point exactly on a plane counts as inside, and a zero plane, with distance 0
        // everywhere, rejects nothing.
        if (plane.SignedDistance(p) > 0) return false;
    }
    return true;
}

// Whether an edge of `a` passes through `b`: for the points where one edge crosses two
// different planes of `b`, the midpoint lies inside `b`.
bool EdgesEnter(const cFrustum& a, const cFrustum& b) {
    for (const auto& seg : cFrustum::Segments) {
        const cVec3& p0 = a.Points[seg[0]];
        const cVec3& p1 = a.Points[seg[1]];
        cVec3 hits[6];
        int planes[6];
        int n = 0;
        for (int k = 0; k < 6; k++) {
            const float d0 = b.Planes[k].SignedDistance(p0), d1 = b.Planes[k].SignedDistance(p1);
            // Skips edges wholly on one side. Equal distances are dropped first, since they would
            // make the divisor below zero.
            if (d0 == d1 || (d0 > 0 && d1 > 0) || (d0 < 0 && d1 < 0)) continue;
            // Distances of 3 and -1 give t = 3 / 4, so the crossing lies three quarters of the way
            // from p0 to p1.
            const float t = d0 / (d0 - d1);
            if (t < 0 || t > 1) continue;
            hits[n] = p0 + (p1 - p0) * t;
            planes[n++] = k;
        }
        for (int i = 0; i < n; i++) {
            for (int j = i + 1; j < n; j++) {
                if (planes[i] != planes[j] && !b.CullPoint((hits[i] + hits[j]) * 0.5f)) return true;
            }
        }
    }
    return false;
}

} // namespace

void cFrustum::CalcPlanes() {
    for (int i = 0; i < 6; i++) {
        const int* t = Triangles[2 * i];
        cVec3 n = cVec3::Cross(Points[t[1]] - Points[t[0]], Points[t[2]] - Points[t[0]]);
        if (n.LengthSq() < cMath::EpsilonSq) {
            Planes[i] = cPlane(0, 0, 0, 0);
            continue;
        }
        n.Normalize();
        Planes[i] = cPlane(n, -cVec3::Dot(n, Points[t[0]]));
    }
}

bool cFrustum::CullPoint(const cVec3& p) const { return !InsideAll(*this, p); }

// Tries the cheap answers first: one plane with all eight box corners outside it culls, and a
// corner of either volume inside the other keeps. The edge tests settle what remains, such as a
// long box that pierces the frustum with no corner inside.
bool cFrustum::CullBounds(const cBounds& box, const cMat4& m) const {
    cFrustum b;
    box.ToPoints(b.Points);
    cVec3::TransformCoordinate(b.Points, 8, m);
    for (const cPlane& plane : Planes) {
        bool allOutside = true;
        for (const cVec3& p : b.Points) allOutside = allOutside && plane.SignedDistance(p) > 0;
        if (allOutside) return true;
    }
    for (const cVec3& p : b.Points) {
        if (InsideAll(*this, p)) return false;
    }
    // The box has only corners until now; the tests against b below read its planes.
    b.CalcPlanes();
    for (const cVec3& p : Points) {
        if (InsideAll(b, p)) return false;
    }
    return !EdgesEnter(b, *this) && !EdgesEnter(*this, b);
}

// Each corner moves inward by a share of the face's own edges: with s.x = 0.5, b is 0.25, so a
// face 4 wide loses 1 at each side and ends 2 wide. Factors above 1 make the shares negative and
// the face grows.
void cFrustum::Scale(const cVec2& s) {
    const float a = (1 - s.y) / 2, b = (1 - s.x) / 2;
    for (int face = 0; face < 8; face += 4) {
        cVec3* P = Points + face;
        // Both edges are copied before any corner moves, because all four updates must use the
        // original size.
        const cVec3 X = P[1] - P[0], Y = P[3] - P[0];
        P[0] += a * Y + b * X;
        P[1] += a * Y - b * X;
        P[2] -= a * Y + b * X;
        P[3] += b * X - a * Y;
    }
    CalcPlanes();
}

} // namespace comms
