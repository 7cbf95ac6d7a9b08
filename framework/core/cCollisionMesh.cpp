/*
 * Sweeps a unit sphere through triangles and pushes it out of overlaps. Positions go through
 * ToEllipsoid on entry and FromEllipsoid on return, and the triangles are stored already
 * converted, so the tests in between can use a radius of 1. Collide and Fix gather nearby
 * triangles once through Candidates, then iterate: Collide finds the nearest contact with
 * TestTriangle and redirects the remaining path, while Fix applies FixTriangle until nothing
 * moves. After BuildBsp the queries read the tree, so triangles added later need another BuildBsp
 * to be found.
 */
#include "framework/core/cCollisionMesh.h"

#include "framework/core/cMath.h"
#include "framework/core/cSeg.h"
#include "framework/core/cSolver.h"

#include <cmath>

namespace comms {

namespace {

constexpr float kNear = 0.001f;

cCollisionMesh::Triangle FromBsp(const cBsp::Triangle& t) {
    return cCollisionMesh::Triangle{t.a, t.b, t.c, t.plane.GetNormal(), t.plane.d, t.tag};
}

cVec3 UnitOr(const cVec3& v, const cVec3& fallback) {
    const float len = v.Length();
    return len > 0 ? v / len : fallback;
}

} // namespace

void cCollisionMesh::AddTriangle(const cVec3& a, const cVec3& b, const cVec3& c, int tag) {
    cBsp::Triangle t;
    t.a = ToEllipsoid(a);
    t.b = ToEllipsoid(b);
    t.c = ToEllipsoid(c);
    t.tag = tag;
    // The plane is computed from the converted corners, so the normal has unit length in the space
    // where the sweep measures distances.
    t.CalcPlanes();
    triangles.Add(FromBsp(t));
}

void cCollisionMesh::BuildBsp() {
    bsp.Free();
    for (int i = 0; i < triangles.Count(); ++i)
        bsp.AddTriangle(triangles[i].a, triangles[i].b, triangles[i].c, triangles[i].tag);
    // One cut triangle weighs as much as an imbalance of three when a splitter is chosen.
    bsp.Build(3, 1, 0.001f);
}

void cCollisionMesh::Free() {
    triangles.Free();
    bsp.Free();
}

void cCollisionMesh::Candidates(const cVec3& centre, float reach, cList<Triangle>& out) const {
    // Without a tree, as before BuildBsp or after a failed build, the whole list is used.
    if (bsp.GetRoot() == nullptr) {
        out.Copy(triangles);
        return;
    }
    cList<cBsp::Triangle> near;
    bsp.GetTrianglesWithinRadius(centre, reach, &near);
    out.SetCount(0);
    for (int i = 0; i < near.Count(); ++i) out.Add(FromBsp(near[i]));
}

void cCollisionMesh::TestTriangle(CollisionArgs& args, const Triangle& t) {
    const cVec3& n = t.normal;
    const cVec3& B = args.base;
    const cVec3& V = args.movement;
    // Triangles the sphere moves away from are skipped; movement parallel to the plane still goes
    // on to the tests below.
    if (cVec3::Dot(n, args.unitMovement) > 0) return;

    const float s = cVec3::Dot(n, B) + t.d;
    const float w = cVec3::Dot(n, V);
    bool found = false;
    float tHit = 1.0f;
    cVec3 point;
    if (w == 0) {
        if (std::fabs(s) >= 1) return;
    } else {
        // The times when the centre is at signed distance -1 and 1 from the plane. With s = 3 and
        // w = -4 they are 1 and 0.5, so after the swap the sphere first touches the plane at 0.5.
        float t0 = (-1 - s) / w, t1 = (1 - s) / w;
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > 1 || t1 < 0) return;
        t0 = t0 < 0 ? 0 : t0 > 1 ? 1 : t0;
        const cVec3 touch = B - n + V * t0;
        if (cMath::PointInTriangle(touch, t.a, t.b, t.c)) {
            found = true;
            tHit = t0;
            point = touch;
        }
    }
    // A touch inside the face is the earliest possible contact with this triangle, so corners and
    // edges matter only without one.
    if (!found) {
        const float vv = V.LengthSq();
        for (const cVec3* P : {&t.a, &t.b, &t.c}) {
            float root;
            // Solves |B + V t - P| = 1 for the time at which the sphere's surface reaches the
            // corner.
            if (cSolver::GetLowestPositiveRoot2(vv, 2 * cVec3::Dot(V, B - *P), (*P - B).LengthSq() - 1, tHit, &root)) {
                found = true;
                tHit = root;
                point = *P;
            }
        }
        const cVec3* ends[3][2] = {{&t.a, &t.b}, {&t.b, &t.c}, {&t.c, &t.a}};
        for (auto& e : ends) {
            const cVec3 E = *e[1] - *e[0];
            const cVec3 Q = *e[0] - B;
            const float ee = E.LengthSq(), ev = cVec3::Dot(E, V), eq = cVec3::Dot(E, Q);
            float root;
            if (!cSolver::GetLowestPositiveRoot2(ev * ev - ee * vv, 2 * (ee * cVec3::Dot(V, Q) - ev * eq),
                                                 ee * (1 - Q.LengthSq()) + eq * eq, tHit, &root))
                continue;
            // The root belongs to the infinite line through the edge; f is the contact's place
            // along it, and only 0 to 1 lies on the edge itself.
            const float f = (ev * root - eq) / ee;
            if (f >= 0 && f <= 1) {
                found = true;
                tHit = root;
                point = *e[0] + E * f;
            }
        }
    }
    if (!found) return;
    const float distance = tHit * V.Length();
    if (!args.found || distance < args.nearestDistance) {
        args.found = true;
        args.nearestDistance = distance;
        args.contactPoint = point;
        args.contactNormal = n;
        args.contactTag = t.tag;
    }
}

bool cCollisionMesh::Collide(const cVec3& from, cVec3* to, cVec3* velocity, float bounce, float slide,
                             cVec3* slideNormal, cVec3* contactNormal, int* tag) const {
    CollisionArgs args;
    args.bounce = bounce;
    args.slide = slide;
    args.base = ToEllipsoid(from);
    args.destination = ToEllipsoid(*to);
    args.velocity = velocity != nullptr ? ToEllipsoid(*velocity) : cVec3::Zero;
    // The reach covers the whole path plus the radius. The list is not gathered again after a
    // contact.
    Candidates(args.base, (args.destination - args.base).Length() + 1 + kNear, args.candidates);

    cVec3 firstSlide = cVec3::Zero, firstNormal = cVec3::Zero;
    for (;;) {
        if (args.steps > limit) break;
        args.movement = args.destination - args.base;
        const float len = args.movement.Length();
        // Also keeps the division below away from a zero length.
        if (len < kNear) {
            args.destination = args.base;
            break;
        }
        args.unitMovement = args.movement / len;
        args.found = false;
        for (int i = 0; i < args.candidates.Count(); ++i) TestTriangle(args, args.candidates[i]);
        if (!args.found) break;

        ++args.steps;
        const cVec3 newBase = args.base + args.unitMovement * args.nearestDistance;
        // Points from the contact to the sphere's centre, so at a corner or edge it can differ
        // from the triangle's normal.
        const cVec3 Ns = UnitOr(newBase - args.contactPoint, cVec3::Zero);
        if (args.steps == 1) {
            firstSlide = Ns;
            firstNormal = args.contactNormal;
            if (tag != nullptr) *tag = args.contactTag;
        }
        const cVec3& U = args.unitMovement;
        // Mirrors the direction at the contact, then splits it into a normal and a tangential
        // part. U = (0.6, -0.8, 0) against Ns = (0, 1, 0) gives Rn = (0, 0.8, 0) and Rt = (0.6, 0,
        // 0); with L = 5, slide 1 and bounce 0 the path goes on by (3, 0, 0).
        const cVec3 R = U - Ns * (2 * cVec3::Dot(U, Ns));
        const cVec3 Rn = Ns * cVec3::Dot(R, Ns);
        const cVec3 Rt = R - Rn;
        // The small gap keeps the next sweep from starting in contact with the same surface.
        args.base = newBase + Ns * kNear;
        const float L = (args.destination - args.base).Length();
        args.destination = args.base + Rt * (L * slide) + Rn * (L * bounce);
        const float S = args.velocity.Length();
        // Velocity keeps only its own length; its new direction comes from the movement.
        args.velocity = Rt * (S * slide) + Rn * (S * bounce);
        if ((args.destination - args.base).Length() < kNear) {
            args.destination = args.base;
            break;
        }
    }

    *to = FromEllipsoid(args.destination);
    if (velocity != nullptr) *velocity = FromEllipsoid(args.velocity);
    // Without a contact the normals and the tag are left untouched, though `to` and `velocity`
    // have been written.
    if (args.steps == 0) return false;
    if (slideNormal != nullptr) *slideNormal = UnitOr(ToEllipsoid(firstSlide), cVec3(0, 1, 0));
    if (contactNormal != nullptr) *contactNormal = UnitOr(ToEllipsoid(firstNormal), cVec3(0, 1, 0));
    return true;
}

bool cCollisionMesh::FixTriangle(const Triangle& t, cVec3& p) {
    const float s = cVec3::Dot(t.normal, p) + t.d;
    if (std::fabs(s) >= 1.001f) return false;
    const cVec3 q = p - t.normal * s;
    if (cMath::PointInTriangle(q, t.a, t.b, t.c)) {
        // Ends in front of the plane even when the centre was behind it. 1.002 exceeds the 1.001
        // threshold, so the next pass does not move it again for this triangle.
        p = q + t.normal * 1.002f;
        return true;
    }
    bool moved = false;
    const cVec3* ends[3][2] = {{&t.a, &t.b}, {&t.b, &t.c}, {&t.c, &t.a}};
    for (auto& e : ends) {
        if (*e[0] == *e[1]) continue;
        cSeg seg;
        seg.SetFromEnds(*e[0], *e[1], cMath::Epsilon);
        const cVec3 c = seg.ProjectPoint(cSeg::Segment, p).point;
        const cVec3 away = p - c;
        // A centre exactly on the edge gives no direction to push in, and dividing by its zero
        // distance is avoided.
        if (away.Length() < 1.001f && p != c) {
            p = c + away / away.Length() * 1.002f;
            moved = true;
        }
    }
    return moved;
}

void cCollisionMesh::Fix(cVec3* p) const {
    cVec3 q = ToEllipsoid(*p);
    cList<Triangle> candidates;
    Candidates(q, 1.001f, candidates);
    for (int pass = 0; pass < limit; ++pass) {
        bool moved = false;
        // Each pass stops at the first triangle that moves the centre, then rechecks from the
        // start, since one push can cause another overlap; `limit` bounds the passes.
        for (int i = 0; i < candidates.Count() && !moved; ++i) moved = FixTriangle(candidates[i], q);
        if (!moved) break;
    }
    *p = FromEllipsoid(q);
}

} // namespace comms
