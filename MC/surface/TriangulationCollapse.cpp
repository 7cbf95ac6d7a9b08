// The context's own edge collapse: the edge table with the two faces of every edge, fans around a
// vertex, the topology and normal tests behind the two costs of an edge, the collapse, the
// compaction of removed elements and the edge-flip pass.
#include "MC/surface/TriangulationContext.h"

#include <cmath>

namespace {

constexpr float kRefused = 1000;

// Calls f(entry) for every entry stored under the edge; f may delete the entry it is given.
template <class F>
void ForEachEntry(TriangulationContext& ctx, DWORDS2 key, F f) {
    hash_context scan;
    ctx.Edges.start_scan(key, scan);
    while (EdgeForCollapse* e = ctx.Edges.next(scan)) f(*e);
}

int Corner(const TriangulationContext& ctx, int face, int k) { return ctx.Faces[3 * face + k]; }

// The corner of `face` that is neither u nor v, -1 when there is none.
int ThirdCorner(const TriangulationContext& ctx, int face, int u, int v) {
    for (int k = 0; k < 3; ++k) {
        const int c = Corner(ctx, face, k);
        if (c != u && c != v) return c;
    }
    return -1;
}

// Puts the face into the first empty slot of the edge's first entry, or adds an entry for it at
// the end of its chain.
void LinkFace(TriangulationContext& ctx, DWORDS2 key, int face) {
    if (EdgeForCollapse* e = ctx.Edges.get(key, 0, false)) {
        if (e->FaceA == -1) e->FaceA = face;
        else if (e->FaceB == -1) e->FaceB = face;
        return;
    }
    EdgeForCollapse fresh;
    fresh.FaceA = face;
    ctx.Edges.add(key, fresh);
}

// Leaves the entry in place even when both slots end up empty: CollapseEdge deletes such entries
// itself, while OptimizeTriangulation refills those of the outer sides.
void UnlinkFace(EdgeForCollapse& e, int face) {
    if (e.FaceA == face) e.FaceA = -1;
    if (e.FaceB == face) e.FaceB = -1;
}

comms::cVec3 UnitNormal(const comms::cVec3& p, const comms::cVec3& q, const comms::cVec3& r) {
    return comms::cVec3::Cross(q - p, r - p).ToNormal();
}

} // namespace

void TriangulationContext::CreateCollaptor() {
    DeadFaces.clear();
    DeadVerts.clear();
    BorderVerts.clear();
    Edges.reset();
    // Set while the table is empty, so no stored key was placed under another count. A closed mesh
    // of 300 faces has 450 edges and gets 310 buckets.
    Edges.NBuckets = Faces.NValues / 3 + 10;
    for (int f = 0; f < Faces.NValues / 3; ++f) {
        for (int k = 0; k < 3; ++k) {
            const DWORDS2 key = CollapseEdgeKey(Corner(*this, f, k), Corner(*this, f, (k + 1) % 3));
            if (EdgeForCollapse* e = Edges.get(key, 0, false)) {
                e->FaceB = f;
            } else {
                EdgeForCollapse fresh;
                fresh.FaceA = f;
                Edges.add_quick(key, fresh);
            }
        }
    }
    hash_context scan;
    Edges.start_scan(scan);
    for (int n; (n = Edges.next_i(scan)) >= 0;) {
        if (Edges.elem(n)->FaceB != -1) continue;
        const DWORDS2 key = *Edges.key(n);
        BorderVerts.set(static_cast<int>(key.a), true);
        BorderVerts.set(static_cast<int>(key.b), true);
    }
}

// Adds the face across (outer, b) that is not the one just left, then makes its third corner the
// new outer. With neighbours p, q, r, a start at p and face (r, p, b) left behind, it adds (p, q,
// b), (q, r, b) and (r, p, b); outer is then p again and the fan is closed. A false result leaves
// the faces found so far in out.
bool TriangulationContext::RunAroundVertex(int a, int b, int from, FaceFan& out) {
    const int first = a;
    int outer = a, behind = from;
    for (int steps = 0; steps < 20; ++steps) {
        int face = -1;
        hash_context scan;
        Edges.start_scan(CollapseEdgeKey(outer, b), scan);
        while (const EdgeForCollapse* e = Edges.next(scan)) {
            int f = e->FaceA;
            if (f == -1 || f == behind) f = e->FaceB;
            if (f == -1 || f == behind) continue;
            face = f;
            break;
        }
        if (face == -1) return false;
        out.Add(face);
        outer = ThirdCorner(*this, face, b, outer);
        if (outer == -1) return false;
        if (outer == first) return true;
        behind = face;
    }
    return false;
}

void TriangulationContext::GetFacesAroundVertex(DWORDS2 edge, int v, FaceFan& out) {
    const int other = static_cast<int>(edge.a) == v ? static_cast<int>(edge.b) : static_cast<int>(edge.a);
    ForEachEntry(*this, CollapseEdgeKey(v, other), [&](EdgeForCollapse& e) {
        int first = e.FaceA, second = e.FaceB;
        if (first == -1) std::swap(first, second);
        if (first == -1) return;
        // The first walk leaves second behind and so sets out through first. If it stops at a
        // border, the rest of the fan is walked from the same edge the other way; with no second
        // face the edge is itself a border and one walk is enough.
        if (!RunAroundVertex(other, v, second, out) && second != -1) RunAroundVertex(other, v, first, out);
    });
}

void TriangulationContext::GetFacesAroundVertex2(DWORDS2 edge, int a, FaceFan& out) {
    const DWORDS2 key = CollapseEdgeKey(static_cast<int>(edge.a), static_cast<int>(edge.b));
    ForEachEntry(*this, key, [&](EdgeForCollapse& e) {
        for (int face : {e.FaceA, e.FaceB}) {
            if (face == -1 || out.Has(face)) continue;
            out.Add(face);
            int k = 0;
            while (k < 3 && Corner(*this, face, k) != a) ++k;
            if (k == 3) continue;
            const int s = Corner(*this, face, (k + 1) % 3), t = Corner(*this, face, (k + 2) % 3);
            if (CollapseEdgeKey(a, s) == key) GetFacesAroundVertex(CollapseEdgeKey(a, t), a, out);
            else if (CollapseEdgeKey(a, t) == key) GetFacesAroundVertex(CollapseEdgeKey(a, s), a, out);
        }
    });
}

// Collects both fans, tries each direction by moving one end onto the other and comparing face
// normals, then looks for neighbours shared by both ends. The dev values are raised but not
// initialised here, so the caller must set them.
int TriangulationContext::CheckTopoConstraints(int a, int b, float& devA, float& devB) {
    FaceFan fans[2];
    const DWORDS2 key = CollapseEdgeKey(a, b);
    GetFacesAroundVertex(key, a, fans[0]);
    GetFacesAroundVertex(key, b, fans[1]);
    // A full list may have lost faces: the fan is not known whole, and a collapse would leave the
    // faces beyond the list on the removed vertex.
    if (fans[0].Full() || fans[1].Full()) return 3;
    int flags = 0;

    // Wings are the corners opposite the edge in the faces that contain it: faces (a, b, c) and
    // (b, a, d) give c and d.
    LmArray<int, 20> wings;
    for (const FaceFan& fan : fans)
        for (int i = 0; i < fan.Count; ++i) {
            const int f = fan[i];
            const int c0 = Corner(*this, f, 0), c1 = Corner(*this, f, 1), c2 = Corner(*this, f, 2);
            if (CollapseEdgeKey(c1, c2) == key) wings.AddOnce(c0);
            if (CollapseEdgeKey(c0, c2) == key) wings.AddOnce(c1);
            if (CollapseEdgeKey(c0, c1) == key) wings.AddOnce(c2);
        }

    for (int dir = 0; dir < 2; ++dir) {
        const int from = dir == 0 ? a : b, to = dir == 0 ? b : a;
        float& dev = dir == 0 ? devA : devB;
        const FaceFan& fan = fans[dir];
        for (int i = 0; i < fan.Count; ++i) {
            int c[3], n[3];
            for (int k = 0; k < 3; ++k) {
                c[k] = Corner(*this, fan[i], k);
                n[k] = c[k] == from ? to : c[k];
            }
            // A face holding both ends shrinks to a line and disappears in the collapse, so it has
            // no new normal to compare.
            if (n[0] == n[1] || n[1] == n[2] || n[0] == n[2]) continue;
            const float d = comms::cVec3::Dot(UnitNormal(Verts[n[0]], Verts[n[1]], Verts[n[2]]),
                                              UnitNormal(Verts[c[0]], Verts[c[1]], Verts[c[2]]));
            // d is the cosine between the old and the new normal, so a negative value means a turn
            // of more than 90 degrees. An unchanged normal, d = 1, gives a deviation of 0.001 and
            // a right angle about 1; the small excess over 1 also keeps the root real when
            // rounding lifts d slightly above 1.
            if (d < 0) flags |= 1 << dir;
            else dev = std::fmax(dev, std::sqrt(1.000001f - d));
        }
    }

    wings.Add(b);
    wings.Add(a);
    LmArray<int, 20> link;
    for (int i = 0; i < fans[0].Count; ++i)
        for (int k = 0; k < 3; ++k) {
            const int c = Corner(*this, fans[0][i], k);
            if (!wings.Has(c)) link.AddOnce(c);
        }
    for (int i = 0; i < fans[1].Count; ++i)
        for (int k = 0; k < 3; ++k) {
            const int c = Corner(*this, fans[1][i], k);
            // A shared neighbour outside the wings would have its edges to a and b fall together,
            // putting up to four faces on one edge, so both directions are refused.
            if (!wings.Has(c) && link.Has(c)) flags = 3;
        }
    return flags;
}

void TriangulationContext::CalcCollapseWeights(EdgeForCollapse& e, DWORDS2 edge) {
    const int a = static_cast<int>(edge.a), b = static_cast<int>(edge.b);
    float length = comms::cVec3::Distance(Verts[a], Verts[b]);
    // Costs have to stay above zero, because zero marks an entry whose costs are out of date; the
    // tiny starting deviations below serve the same end.
    if (length == 0) length = 1e-8f;
    float devA = 1e-10f, devB = 1e-10f;
    const int flags = CheckTopoConstraints(a, b, devA, devB);
    // With exactly one end on a border, 10000 replaces the deviation both ways: an edge of length
    // 4 then costs 20000. A refusal below overwrites even this.
    if (BorderVerts.get(a) != BorderVerts.get(b)) devA = devB = 10000;
    e.WeightA = devA * std::sqrt(length);
    e.WeightB = devB * std::sqrt(length);
    if (flags & 1) e.WeightA = kRefused;
    if (flags & 2) e.WeightB = kRefused;
}

float TriangulationContext::GetTriQuality(int face, int a, int b) const {
    int c[3];
    for (int k = 0; k < 3; ++k) {
        c[k] = Faces[3 * face + k];
        if (c[k] == a) c[k] = b;
    }
    // 1 - cos grows with the angle, so the sharpest corner decides: 60 degrees give 0.5, 10
    // degrees about 0.015, and 90 degrees or more are capped at 1.
    float q = 1;
    for (int k = 0; k < 3; ++k) {
        const int first = c[(k + 2) % 3], middle = c[k], last = c[(k + 1) % 3];
        if (first == middle || middle == last || first == last) continue;
        const comms::cVec3 u = (Verts[first] - Verts[middle]).ToNormal();
        const comms::cVec3 w = (Verts[last] - Verts[middle]).ToNormal();
        q = std::fmin(q, 1 - comms::cVec3::Dot(u, w));
    }
    return q;
}

comms::cVec2 TriangulationContext::GetMinQualityChangeNearEdge(DWORDS2 edge, int v, int a, int b) {
    FaceFan fan;
    GetFacesAroundVertex(edge, v, fan);
    float now = 1, after = 1;
    for (int i = 0; i < fan.Count; ++i) {
        now = std::fmin(now, GetTriQuality(fan[i], -1, -1));
        // Faces that the collapse removes score 1 here and cannot lower the minimum. A fan going
        // from 0.5 to 0.1 yields (0.55, 0.15).
        after = std::fmin(after, GetTriQuality(fan[i], a, b));
    }
    return comms::cVec2(now + 0.05f, after + 0.05f);
}

void TriangulationContext::CollapseEdge(const EdgeForCollapse& entry, int a, int b) {
    const EdgeForCollapse e = entry;  // the entry itself is deleted below
    FaceFan around;
    // The fan must be gathered first, since the walk relies on the edge entries that the steps
    // below delete.
    GetFacesAroundVertex(CollapseEdgeKey(a, b), a, around);
    for (int k : {e.FaceA, e.FaceB}) {
        if (k == -1) continue;
        around.Remove(k);
        const int c = ThirdCorner(*this, k, a, b);
        if (c == -1) continue;
        ForEachEntry(*this, CollapseEdgeKey(b, c), [&](EdgeForCollapse& bc) {
            if (bc.FaceA == k) bc.FaceA = -1;
            else if (bc.FaceB == k) bc.FaceB = -1;
        });
        // The face o across (a, c) loses its entry here and is linked under (b, c) in the loop
        // below, in the slot k has just freed: with m beyond (b, c), that entry goes from {k, m}
        // to {-1, m} to {o, m}.
        Edges.del(CollapseEdgeKey(a, c), -1);
        DeadFaces.set(k, true);
    }
    Edges.del(CollapseEdgeKey(a, b), -1);
    for (int i = 0; i < around.Count; ++i) {
        const int o = around[i];
        int at = 0;
        while (at < 3 && Corner(*this, o, at) != a) ++at;
        if (at == 3) continue;
        for (int w : {Corner(*this, o, (at + 1) % 3), Corner(*this, o, (at + 2) % 3)}) {
            const DWORDS2 aw = CollapseEdgeKey(a, w);
            // A deletion moves the next entry to the same nth, so nth advances only when the entry
            // stays.
            for (int nth = 0; EdgeForCollapse* x = Edges.get(aw, nth, false);) {
                UnlinkFace(*x, o);
                if (x->FaceA == -1 && x->FaceB == -1) Edges.del(aw, nth);
                else ++nth;
            }
            LinkFace(*this, CollapseEdgeKey(b, w), o);
        }
        Faces[3 * o + at] = b;
    }
    DeadVerts.set(a, true);
    // The moved faces have new shapes, so the costs of their sides are reset to zero as out of
    // date.
    for (int i = 0; i < around.Count; ++i)
        for (int k = 0; k < 3; ++k)
            ForEachEntry(*this, CollapseEdgeKey(Corner(*this, around[i], k), Corner(*this, around[i], (k + 1) % 3)),
                         [](EdgeForCollapse& x) { x.WeightA = x.WeightB = 0; });
}

bool TriangulationContext::CheckEFC(DWORDS2 edge) {
    const int a = static_cast<int>(edge.a), b = static_cast<int>(edge.b);
    // An edge without entries passes, and empty slots are ignored.
    bool ok = true;
    ForEachEntry(*this, CollapseEdgeKey(a, b), [&](EdgeForCollapse& e) {
        for (int f : {e.FaceA, e.FaceB}) {
            if (f == -1) continue;
            bool has = false;
            for (int k = 0; k < 3; ++k) has |= Corner(*this, f, k) == a || Corner(*this, f, k) == b;
            ok &= has;
        }
    });
    return ok;
}

void TriangulationContext::RemoveDisabled() {
    DynArray<int, 15> map;
    int kept = 0;
    for (int v = 0; v < Verts.NValues; ++v) {
        if (DeadVerts.get(v)) {
            map.Add(-1);
            continue;
        }
        map.Add(kept);
        // kept never exceeds v, so the in-place copy overwrites no vertex still to be read. With 1
        // and 3 of five vertices dead, map becomes 0, -1, 1, -1, 2.
        Verts[kept++] = Verts[v];
    }
    Verts.NValues = kept;
    int slot = 0;
    for (int f = 0; f < Faces.NValues / 3; ++f) {
        if (DeadFaces.get(f)) continue;
        int c[3];
        bool whole = true;
        for (int k = 0; k < 3; ++k) {
            const int v = Faces[3 * f + k];
            c[k] = v >= 0 && v < map.NValues ? map[v] : -1;
            whole &= c[k] >= 0;
        }
        if (!whole) continue;
        for (int k = 0; k < 3; ++k) Faces[slot++] = c[k];
    }
    Faces.NValues = slot;
}

void TriangulationContext::OptimizeTriangulation() {
    hash_context scan;
    Edges.start_scan(scan);
    for (int n; (n = Edges.next_i(scan)) >= 0;) {
        // Copies, because the entry itself is deleted during the flip.
        const EdgeForCollapse e = *Edges.elem(n);
        const DWORDS2 key = *Edges.key(n);
        const int a = static_cast<int>(key.a), b = static_cast<int>(key.b);
        int c = -1, d = -1;
        for (int f : {e.FaceA, e.FaceB}) {
            if (f == -1 || DeadFaces.get(f)) continue;
            for (int k = 0; k < 3; ++k) {
                // c is the apex of the face running a to b, d that of the face running b to a. A
                // border edge, or two faces running the same way, leaves one of them at -1 and is
                // not flipped.
                if (Corner(*this, f, k) == a && Corner(*this, f, (k + 1) % 3) == b) c = Corner(*this, f, (k + 2) % 3);
                if (Corner(*this, f, k) == b && Corner(*this, f, (k + 1) % 3) == a) d = Corner(*this, f, (k + 2) % 3);
            }
        }
        if (c == -1 || d == -1) continue;
        // Requiring a strictly shorter new diagonal keeps a flip from being undone by a later one;
        // a square with equal diagonals stays as it is.
        if (comms::cVec3::Distance(Verts[a], Verts[b]) <= comms::cVec3::Distance(Verts[c], Verts[d])) continue;
        if (Edges.get(CollapseEdgeKey(c, d), 0, false) != nullptr) continue;
        const comms::cVec3 fresh[2] = {GetFNormal(d, b, c), GetFNormal(c, a, d)};
        const comms::cVec3 old[2] = {GetFNormal(a, b, c), GetFNormal(b, a, d)};
        float k = 1;
        // The worst of the four pairings must stay above 0.99, about 8 degrees. A flat quad that
        // is not convex fails, since one new triangle would face the other way; a zero normal
        // gives 0 and fails too.
        for (const comms::cVec3& x : fresh)
            for (const comms::cVec3& y : old) k = std::fmin(k, comms::cVec3::Dot(x, y));
        if (!(k > 0.99f)) continue;

        // Both faces leave all their sides before either is linked again, because LinkFace needs
        // empty slots: if FaceA was (a, b, c), side (c, a) passes from FaceA to FaceB.
        for (int f : {e.FaceA, e.FaceB})
            for (int s = 0; s < 3; ++s)
                ForEachEntry(*this, CollapseEdgeKey(Corner(*this, f, s), Corner(*this, f, (s + 1) % 3)), [&](EdgeForCollapse& x) {
                    UnlinkFace(x, f);
                    x.WeightA = x.WeightB = 0;
                });
        Edges.del(key, -1);
        const int rewritten[2][3] = {{d, b, c}, {c, a, d}};
        const int slots[2] = {e.FaceA, e.FaceB};
        for (int i = 0; i < 2; ++i)
            for (int s = 0; s < 3; ++s) Faces[3 * slots[i] + s] = rewritten[i][s];
        for (int i = 0; i < 2; ++i)
            for (int s = 0; s < 3; ++s) LinkFace(*this, CollapseEdgeKey(rewritten[i][s], rewritten[i][(s + 1) % 3]), slots[i]);
    }
}
