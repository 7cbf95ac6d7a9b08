// Ray queries of the paint mesh: one face, a list of faces, the face grid and the cell walk,
// the voxel surface behind them, and the bounds of single faces.
#include "paint/mesh/FaceFan.h"
#include "paint/mesh/PickHooks.h"
#include "framework/core/TriangleQueries.h"
#include "paint/mesh/VoxelRayScan.h"

#include "ui/tools/BasicTool.h"
#include "ui/widgets/TextManager.h"

#include <cfloat>
#include <cmath>

using comms::cVec3;

namespace {

// Weights a by 1-u-v, b by u and c by v: with u = 0.25 and v = 0.5 they are 0.25, 0.25 and 0.5.
template <class T>
T Blend(const T& a, const T& b, const T& c, float u, float v) {
    return a + (b - a) * u + (c - a) * v;
}

Vector2D CornerUV(PolyMesh& m, unsigned corner) { return Vector2D{m.UVVerts[int(corner)].u, m.UVVerts[int(corner)].v}; }

// A corner whose normal slot is out of range counts as a zero vector, so it adds nothing to the
// blend instead of reading past `Normals`.
cVec3 CornerNormal(PolyMesh& m, unsigned corner) {
    const int n = m.UVVerts[int(corner)].NormalIndex;
    return n >= 0 && n < m.Normals.NValues ? m.Normals[n] : cVec3::Zero;
}

void DrawDebugTriangle(const cVec3& a, const cVec3& b, const cVec3& c) {
    if (PaintPickHooks::AddDbgLine == nullptr) return;
    PaintPickHooks::AddDbgLine(a, b, 0xff00ff00u, 0xff00ff00u);
    PaintPickHooks::AddDbgLine(b, c, 0xff00ff00u, 0xff00ff00u);
    PaintPickHooks::AddDbgLine(c, a, 0xff00ff00u, 0xff00ff00u);
}

bool DebugDrawing() { return PaintPickHooks::ShowDbgAB; }

} // namespace

// Tests the face as a fan of triangles around its first corner and stops at the first one hit, in
// fan order. Returns 1 when the winding normal points along `dir`, -1 when it points against it
// (only with `acceptIncoming`), and 0 on a miss. The outputs are written only on a hit; `local`,
// `tex` and `normal` may be null.
int PolyMesh::PickPoly(cVec3 origin, cVec3 dir, cVec3& pos, unsigned face, Vector2D* local, Vector2D* tex,
                       cVec3* normal, bool acceptIncoming) {
    // One scratch fan per thread: the bake's workers pick faces of the scene mesh at once.
    static thread_local FaceFan fan;
    if (face >= unsigned(Faces.NValues) || !fan.Read(*this, face, CPMS->Scale, false)) return 0;
    for (int k = 2; k <= fan.Last(); ++k) {
        if (fan.Skips(k)) continue;
        const cVec3 &a = fan.Pos[0], &b = fan.Pos[size_t(k - 1)], &c = fan.Pos[size_t(k)];
        float u = 0, v = 0;
        const float t = RayTri(origin, dir, a, b, c, u, v);
        // Only the size of t is limited, so a negative t passes as well. The negated comparison
        // also rejects NaN.
        if (!(std::fabs(t) < FLT_MAX)) continue;
        // The triangle (0,0,0), (1,0,0), (0,1,0) has the cross product (0,0,1): a ray along +z
        // gives 1 and is outgoing, one along -z gives -1 and is incoming. A zero product counts as
        // outgoing.
        const bool outgoing = cVec3::Dot(cVec3::Cross(b - a, c - a), dir) >= 0;
        if (!outgoing && !acceptIncoming) continue;
        pos = Blend(a, b, c, u, v);
        const unsigned c0 = fan.Corners[0], c1 = fan.Corners[size_t(k - 1)], c2 = fan.Corners[size_t(k)];
        if (tex != nullptr) {
            const Vector2D t0 = CornerUV(*this, c0), t1 = CornerUV(*this, c1), t2 = CornerUV(*this, c2);
            *tex = Vector2D{t0.x + (t1.x - t0.x) * u + (t2.x - t0.x) * v, t0.y + (t1.y - t0.y) * u + (t2.y - t0.y) * v};
        }
        if (normal != nullptr)
            *normal = Blend(CornerNormal(*this, c0), CornerNormal(*this, c1), CornerNormal(*this, c2), u, v);
        if (local != nullptr) FaceFan::Local(k, u, v, local->x, local->y);
        return outgoing ? 1 : -1;
    }
    return 0;
}

// Runs `PickPoly` over the listed faces and keeps one hit. The nearest mode limits the distance by
// `f1` alone and measures it on either side of the origin; the farthest mode works on a signed
// window built from all three limits. When nothing qualifies it returns false and leaves the
// outputs as they were.
bool PolyMesh::ScanRayInArray(cVec3 origin, cVec3 dir, cVec3& pos, unsigned& face, Vector2D* local,
                              DynArray<int, 15>& faces, bool farthest, Vector2D* tex, cVec3* normal, float f1,
                              float f2, float f3) {
    cVec3 p, n;
    Vector2D l{0, 0}, uv{0, 0};
    if (!farthest) {
        float best = f1;
        bool found = false;
        for (int i = 0; i < faces.NValues; ++i) {
            const unsigned f = unsigned(faces[i]);
            // Hits go into locals first, because a later face may hit farther away than the best
            // one and must not overwrite the caller's values.
            if (PickPoly(origin, dir, p, f, &l, &uv, &n, false) == 0) continue;
            const float d = cVec3::Distance(p, origin);
            if (!(d < best)) continue;
            best = d;
            found = true;
            pos = p;
            face = f;
            if (local != nullptr) *local = l;
            if (tex != nullptr) *tex = uv;
            if (normal != nullptr) *normal = n;
        }
        return found;
    }
    // Candidates: leaving surfaces within the window; an entering surface closes the window.
    struct Candidate {
        // Signed position along `dir`, negative behind the origin. It is a true distance only for
        // a unit `dir`, which `PutPointOnSurface` provides for any nonzero direction.
        float D;
        cVec3 P, N;
        unsigned Face;
        Vector2D L, UV;
    };
    Candidate stored[8];
    int count = 0;
    // Limits of 1e20, 30 and 30, as `PutPointOnSurface` passes them, give the open window from -30
    // to 30.
    const float lower = -std::min(f1, f2);
    float upper = std::min(f1, f3);
    for (int i = 0; i < faces.NValues; ++i) {
        const unsigned f = unsigned(faces[i]);
        if (f >= unsigned(Faces.NValues) || !Faces[int(f)].Visible) continue;
        const int r = PickPoly(origin, dir, p, f, &l, &uv, &n, true);
        if (r == 0) continue;
        const float d = cVec3::Dot(p - origin, dir);
        if (r < 0) {
            // Only entering hits in front of the origin shorten the window. With leaving hits at 2
            // and 12 and an entering one at 5, `upper` drops to 5, 12 falls out and 2 wins.
            if (d > 0 && d < upper) upper = d;
        } else if (d > lower && d < upper && count < 8) {
            stored[count++] = Candidate{d, p, n, f, l, uv};
        }
    }
    const Candidate* win = nullptr;
    for (int i = 0; i < count; ++i) {
        const Candidate& c = stored[i];
        // The window is tested again because an entering face later in the list may have lowered
        // `upper` after this candidate was stored.
        if (c.D > lower && c.D < upper && (win == nullptr || c.D > win->D)) win = &c;
    }
    if (win == nullptr) return false;
    pos = win->P;
    face = win->Face;
    if (local != nullptr) *local = win->L;
    if (tex != nullptr) *tex = win->UV;
    if (normal != nullptr) *normal = win->N;
    return true;
}

// Looks through the faces of each cell whose bounds the line crosses and returns the hit nearest
// to `point`, ahead or behind. Without a hit it returns `point` and leaves `face` alone. The
// scratch fan is static, so calls must not overlap on several threads.
cVec3 PolyMesh::ScanRay(cVec3 point, cVec3 dir, unsigned& face, Vector2D* local) {
    static FaceFan fan;
    // Backing up 100 units lets the box test reach cells behind `point`; the triangle test below
    // still measures from `point` itself.
    const cVec3 from = point - dir * 100.0f;
    float best = 1e11f;
    cVec3 result = point;
    hash_context cells;
    CellBounds.start_scan(cells);
    for (int e = CellBounds.next_i(cells); e >= 0; e = CellBounds.next_i(cells)) {
        const ValidAABB& cb = *CellBounds.elem(e);
        float t = 0;
        if (!comms::cBounds(cb.Box.Min, cb.Box.Max).RayIntersection(from, dir, t)) continue;
        hash_context list;
        CellFaces.start_scan(*CellBounds.key(e), list);
        while (const unsigned* f = CellFaces.next(list)) {
            if (*f >= unsigned(Faces.NValues) || !fan.Read(*this, *f, CPMS->Scale, false)) continue;
            for (int k = 2; k <= fan.Last(); ++k) {
                if (fan.Skips(k)) continue;
                float u = 0, v = 0;
                const float d = std::fabs(RayTri(point, dir, fan.Pos[0], fan.Pos[size_t(k - 1)], fan.Pos[size_t(k)], u, v));
                if (!(d < best)) continue;
                best = d;
                face = *f;
                result = Blend(fan.Pos[0], fan.Pos[size_t(k - 1)], fan.Pos[size_t(k)], u, v);
                if (local != nullptr) FaceFan::Local(k, u, v, local->x, local->y);
            }
        }
    }
    return result;
}

// Projects `point` along `dir` in two stages: the mesh first, through the octree's candidates or
// the cell walk, then the voxel surface if the active tool allows it and its hit is nearer. `face`
// is written only when something was found. The scratch list and fan are static, so calls must not
// overlap.
cVec3 PolyMesh::PutPointOnSurface(cVec3 point, cVec3 dir, unsigned& face, Vector2D* local, bool farthest,
                                  bool skipGridScan, bool) {
    static DynArray<int, 15> candidates;
    static FaceFan fan;
    // A zero direction is left as it is, since it has no length to divide by.
    if (dir.Length() > 0) dir.Normalize();
    const unsigned asked = face;
    float best = 1e11f;
    cVec3 bestPoint = point;
    unsigned bestFace = face;
    if (OcScanner.Valid() && !skipGridScan) {
        candidates.Del(0, candidates.NValues);
        OcScanner.Scan(point, dir, 20, 20, candidates, 1000000);
        cVec3 hit;
        unsigned f = face;
        if (ScanRayInArray(point, dir, hit, f, local, candidates, farthest, nullptr, nullptr, 1e20f, 30, 30)) {
            best = cVec3::Distance(point, hit);
            bestPoint = hit;
            bestFace = f;
        }
    } else {
        const bool debug = DebugDrawing();
        // The walk starts 1000 units back to meet cells on both sides of `point`, while `best`
        // holds the distance from `point`, so the nearer side wins.
        WalkCells(
            *this, point - dir * 1000.0f, dir,
            [&](unsigned f) {
                if (f >= unsigned(Faces.NValues) || !Faces[int(f)].Visible || !fan.Read(*this, f, Scale, true)) return;
                for (int k = 2; k <= fan.Last(); ++k) {
                    if (fan.Skips(k)) continue;
                    const cVec3 &a = fan.Pos[0], &b = fan.Pos[size_t(k - 1)], &c = fan.Pos[size_t(k)];
                    if (debug) DrawDebugTriangle(a, b, c);
                    float u = 0, v = 0;
                    const float d = std::fabs(RayTri(point, dir, a, b, c, u, v));
                    if (!(d < best)) continue;
                    best = d;
                    bestPoint = Blend(a, b, c, u, v);
                    bestFace = f;
                    if (local != nullptr) FaceFan::Local(k, u, v, local->x, local->y);
                }
            },
            [&](const AABoundBox& box, bool isBlock) {
                if (debug && PaintPickHooks::AddDbgAABB2 != nullptr)
                    PaintPickHooks::AddDbgAABB2(box, isBlock ? 0xff0000ffu : 0xffff0000u);
            });
    }
    if (BasicTool::ActiveTool()->AllowScanThroughVolume()) {
        cVec3 p = point;
        if (ScanVoxRay(p, dir, 50) && cVec3::Distance(point, p) < best) {
            best = cVec3::Distance(point, p);
            bestPoint = p;
            // A caller that passes -3 in `face` gets -2 for a voxel hit, any other caller gets -1.
            // As unsigned numbers both lie far above real face indices and fail the range checks
            // used here. `local` is not updated for a voxel hit.
            bestFace = asked == unsigned(-3) ? unsigned(-2) : unsigned(-1);
        }
    }
    // `best` still at its starting value of 1e11 means that neither stage found a surface.
    if (!(best < 1e11f)) return point;
    face = bestFace;
    return bestPoint;
}

// Fills the octree with the scaled box of each visible face, stored under the face index that
// `PutPointOnSurface` later gets back as a candidate. The boxes reflect the positions at the time
// of the call.
void PolyMesh::CreateOcScan() {
    // The box starts inside out, so the first vertex sets both of its corners.
    AABoundBox box{cVec3(FLT_MAX, FLT_MAX, FLT_MAX), cVec3(-FLT_MAX, -FLT_MAX, -FLT_MAX)};
    for (int i = 0; i < Verts.NValues; ++i) Extend(box, cVec3(Verts[i].x, Verts[i].y, Verts[i].z) * Scale);
    OcScanner.Create(box, 256);
    // The bucket count is changed only while the table has no heads yet; 5000 faces give 25000
    // buckets.
    if (OcScanner.Cells != nullptr && OcScanner.Cells->Heads == nullptr) OcScanner.Cells->NBuckets = Faces.NValues + 20000;
    static FaceFan fan;
    const int n = Faces.NValues;
    // Spreads progress over about 30 reports: 3000 faces give a step of 101. The added 1 keeps the
    // modulus above zero for meshes under 30 faces.
    const int every = n / 30 + 1;
    for (int f = 0; f < n; ++f) {
        if (!Faces[f].Visible) continue;
        if (fan.Read(*this, unsigned(f), Scale, false)) {
            AABoundBox fb{fan.Pos[0], fan.Pos[0]};
            for (const cVec3& p : fan.Pos) Extend(fb, p);
            OcScanner.AddAABB(fb, f);
        }
        if (f % every == 0) BasicTool::ShowProgress(f, n, TextManager::GetText("OCTREE_PROGRESS"));
    }
}

void PolyMesh::ClearOcScan() { OcScanner.Clear(); }

namespace {

// The first four ring entries (a triangle's first corner twice) as points.
template <class P>
void BoundSphere(PolyMesh& m, int face, P&& point, float& x, float& y, float& z, float& radius) {
    // An invalid or empty face leaves a zero sphere at the origin.
    x = y = z = radius = 0;
    if (face < 0 || face >= m.Faces.NValues) return;
    cVec3 pts[4];
    int n = 0;
    hash_context ctx;
    m.FaceVerts.start_scan(unsigned(face), ctx);
    while (const unsigned* c = m.FaceVerts.next(ctx)) {
        if (n == 4) break;
        if (*c >= unsigned(m.UVVerts.NValues)) continue;
        pts[n++] = point(m.UVVerts[int(*c)]);
    }
    if (n == 0) return;
    cVec3 centre = cVec3::Zero;
    for (int i = 0; i < n; ++i) centre += pts[i];
    // The centre is the mean of the entries, so a triangle's repeated corner pulls it closer:
    // (0,0), (4,0), (0,4) and (0,0) again give (1,1) with a radius of about 3.16.
    centre = centre * (1.0f / float(n));
    for (int i = 0; i < n; ++i) radius = std::max(radius, cVec3::Distance(centre, pts[i]));
    x = centre.x;
    y = centre.y;
    z = centre.z;
}

} // namespace

// Works in the raw vertex coordinates, without `Scale`. A corner with a bad position index counts
// as the origin.
void PolyMesh::GetFaceBoundSphere(int face, float& x, float& y, float& z, float& radius) {
    BoundSphere(
        *this, face,
        [this](const VertexUV& c) {
            if (c.PosIndex < 0 || c.PosIndex >= Verts.NValues) return cVec3::Zero;
            const VertexPos& v = Verts[c.PosIndex];
            return cVec3(v.x, v.y, v.z);
        },
        x, y, z, radius);
}

void PolyMesh::GetFaceBoundSphereUV(int face, float& x, float& y, float& z, float& radius) {
    BoundSphere(*this, face, [](const VertexUV& c) { return cVec3(c.u, c.v, 0); }, x, y, z, radius);
}
