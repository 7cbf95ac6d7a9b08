// Smoothing groups built on import (corners whose normals lie within a limit angle share a
// normal slot) and the softening of a subdivided mesh along its normals.
#include "paint/mesh/PolyMesh.h"

#include "paint/mesh/Bilinear.h"

#include <cmath>
#include <map>
#include <vector>

namespace {

// One record per face corner, filed under its vertex. It carries the old UVs across the clearing
// of `UVVerts` and brings the new corner index back to the face through `Face` and `Slot`.
struct NormalTemp {
    comms::cVec3 CornerNormal;
    float Weight;
    float U, V;
    float U0, V0;
    int Face;
    int Slot;
    int NewUVVert;
    int NewNormal;
    int Group;
    bool Mirrored;
};

} // namespace

// Works in three steps: copy each valid face corner into a record, merge the corners around each
// vertex into groups that share a normal, then rebuild the face rings from the records. A
// `limitAngle` of 0 takes the limit from the materials instead. Existing normals, UV vertices and
// subdivision records are discarded.
void PolyMesh::AutoCreateSmoothGroups(float limitAngle) {
    static DynArray<unsigned int, 15> corners;
    uni_hash<NormalTemp, unsigned int, 3517, 512> records;
    uni_hash<unsigned int, unsigned int, 1470993, 512> faceList;
    int group = 0;
    for (int f = 0; f < Faces.NValues; ++f) {
        corners.NValues = 0;
        const int n = int(GetFaceVerts(unsigned(f), corners));
        bool ok = n > 0;
        for (int i = 0; i < n && ok; ++i) {
            // A face with a single bad corner gets no records at all, so it comes out of the
            // rebuild with an empty ring.
            ok = corners[i] < unsigned(UVVerts.NValues) && UVVerts[int(corners[i])].PosIndex >= 0 &&
                 UVVerts[int(corners[i])].PosIndex < Verts.NValues;
        }
        if (!ok) continue;
        const auto uv = [&](int i) { return &UVVerts[int(corners[i % n])]; };
        const auto pos = [&](int i) {
            const VertexPos& v = Verts[uv(i)->PosIndex];
            return comms::cVec3(v.x, v.y, v.z);
        };
        float s = 0;
        for (int i = 1; i <= n - 1; ++i) {
            // Twice the signed UV area, negated: (0,0), (1,0), (0,1) gives -1 and is not mirrored,
            // while the reverse order (0,0), (0,1), (1,0) gives 1 and is.
            s += (uv(i + 1)->u - uv(0)->u) * (uv(i)->v - uv(0)->v) - (uv(i + 1)->v - uv(0)->v) * (uv(i)->u - uv(0)->u);
        }
        const bool mirrored = s > 0;
        for (int i = 0; i < n; ++i) {
            const comms::cVec3 P = pos(i);
            // The length is the product of both edge lengths and the sine of the angle between
            // them, so large corners weigh more in the shared normal. Adding n - 1 steps back one
            // corner without a negative index.
            const comms::cVec3 X = comms::cVec3::Cross(pos(i + n - 1) - P, pos(i + 1) - P);
            const float w = X.Length();
            const VertexUV* c = uv(i);
            // Each corner starts in a group of its own; a degenerate corner gets a zero normal and
            // zero weight.
            NormalTemp t{w > 0 ? X / w : comms::cVec3::Zero, w, c->u, c->v, c->U0, c->V0, f, i, -1, -1, group++, mirrored};
            records.add(unsigned(c->PosIndex), t);
            faceList.add(unsigned(f), unsigned(c->PosIndex));
        }
    }
    // Must come after the loop above, which reads the old corners; from here on the records are
    // the only source of UVs.
    Normals.Clear();
    UVVerts.Clear();
    SubdRecords.Clear();
    const float L = limitAngle != 0 ? std::cos(limitAngle * 3.1415927f / 180) : 0;

    std::vector<NormalTemp*> at;
    uni_hash<int, float2nh, 3517, 512> uvKeys;
    for (int v = 0; v < Verts.NValues; ++v) {
        at.clear();
        hash_context ctx;
        records.start_scan(unsigned(v), ctx);
        while (NormalTemp* r = records.next(ctx)) at.push_back(r);
        const int m = int(at.size());
        // One sweep relabels only the pair at hand, so sweeps repeat until nothing changes. Groups
        // grow by chaining: normals at 0, 20 and 40 degrees under a limit of 25 all end up
        // together, although the outer two are 40 apart. Labels only ever decrease, so the loop
        // ends.
        for (bool changed = true; changed;) {
            changed = false;
            for (int i = 0; i < m; ++i) {
                for (int k = 0; k < m; ++k) {
                    if (k == i) continue;
                    float limit = L;
                    if (limitAngle == 0) {
                        // Here the material of corner k decides. Each pair is visited in both
                        // orders, so it is enough that one of the two materials sets a limit wide
                        // enough.
                        const int mtl = Faces[at[size_t(k)]->Face].MtlIdx;
                        const OneMaterial* om = mtl < Materials.NValues ? Materials[mtl] : nullptr;
                        if (om == nullptr || !om->UseLimitAngle) continue;
                        limit = std::cos(om->LimitAngleRadians());
                    }
                    NormalTemp& a = *at[size_t(i)];
                    NormalTemp& b = *at[size_t(k)];
                    if (comms::cVec3::Dot(a.CornerNormal, b.CornerNormal) > limit && a.Group != b.Group) {
                        a.Group = b.Group = std::min(a.Group, b.Group);
                        changed = true;
                    }
                }
            }
        }
        std::map<int, int> slots;
        for (NormalTemp* r : at) slots.emplace(r->Group, -1);
        for (auto& g : slots) {
            comms::cVec3 sum = comms::cVec3::Zero;
            for (NormalTemp* r : at) {
                if (r->Group == g.first) sum += r->CornerNormal * r->Weight;
            }
            g.second = Normals.Add(Unit(sum));
        }
        for (NormalTemp* r : at) {
            r->NewNormal = slots[r->Group];
            // (u, v, normal slot, vertex, mirrored)
            const float2nh key{r->U, r->V, unsigned(r->NewNormal), unsigned(v), (unsigned char)(r->Mirrored ? 1 : 0)};
            if (const int* found = uvKeys.get(key, 0, false)) {
                r->NewUVVert = *found;
                continue;
            }
            VertexUV c{};
            c.PosIndex = v;
            c.NormalIndex = r->NewNormal;
            c.u = r->U;
            c.v = r->V;
            c.U0 = r->U0;
            c.V0 = r->V0;
            r->NewUVVert = UVVerts.Add(c);
            uvKeys.add(key, r->NewUVVert);
        }
    }

    FaceVerts.reset();
    BaseFaceVerts.reset();
    for (int f = 0; f < Faces.NValues; ++f) {
        hash_context ctx;
        faceList.start_scan(unsigned(f), ctx);
        int slot = 0, first = -1;
        // Relies on the scan returning the vertices in the order they were added, since `slot`
        // counts along with it. The slot test also tells apart two corners of one face on the same
        // vertex.
        while (const unsigned* w = faceList.next(ctx)) {
            hash_context rc;
            records.start_scan(*w, rc);
            while (const NormalTemp* r = records.next(rc)) {
                if (r->Face != f || r->Slot != slot) continue;
                FaceVerts.add(unsigned(f), unsigned(r->NewUVVert));
                BaseFaceVerts.add(unsigned(f), unsigned(r->NewUVVert));
                if (first < 0) first = r->NewUVVert;
                break;
            }
            ++slot;
        }
        // Closes the ring by repeating the first corner; a triangle is stored as four entries.
        if (first >= 0) {
            FaceVerts.add(unsigned(f), unsigned(first));
            BaseFaceVerts.add(unsigned(f), unsigned(first));
        }
    }
}

// Smooths in three passes by moving each free vertex along its normal to the level of its
// neighbours' average. Sideways motion is left out, so vertices do not slide along the surface.
// Vertices on open borders and hard edges stay put. The normals stay unchanged during the passes
// and are recomputed at the end.
void PolyMesh::ApplySoften() {
    static DynArray<unsigned int, 15> corners;
    // Usage of one undirected edge: the distinct normal slots at its ends and the number of faces
    // running along it.
    struct EdgeUse {
        std::vector<int> Slots;
        int Count = 0;
    };
    std::map<std::pair<int, int>, EdgeUse> edges;
    const auto forEachPair = [&](auto fn) {
        for (int f = 0; f < Faces.NValues; ++f) {
            corners.NValues = 0;
            const int n = int(GetFaceVerts(unsigned(f), corners));
            for (int i = 0; i < n; ++i) {
                const unsigned a = corners[i], b = corners[(i + 1) % n];
                if (a >= unsigned(UVVerts.NValues) || b >= unsigned(UVVerts.NValues)) continue;
                const VertexUV& p = UVVerts[int(a)];
                const VertexUV& c = UVVerts[int(b)];
                if (p.PosIndex < 0 || c.PosIndex < 0 || p.PosIndex >= Verts.NValues || c.PosIndex >= Verts.NValues) continue;
                fn(p, c);
            }
        }
    };
    forEachPair([&](const VertexUV& p, const VertexUV& c) {
        // Ordering the two indices lets neighbouring faces, which may run along the edge in
        // opposite directions, share one entry.
        EdgeUse& e = edges[{std::min(p.PosIndex, c.PosIndex), std::max(p.PosIndex, c.PosIndex)}];
        for (int slot : {p.NormalIndex, c.NormalIndex}) {
            bool seen = false;
            for (int s : e.Slots) seen = seen || s == slot;
            if (!seen) e.Slots.push_back(slot);
        }
        ++e.Count;
    });
    std::vector<bool> fixed(size_t(Verts.NValues), false);
    for (const auto& e : edges) {
        // A smooth edge has one slot per end, two in all; a third means the normal splits across
        // it. A count of 1 marks an open border. Either case pins both ends.
        if (e.second.Slots.size() > 2 || e.second.Count == 1) fixed[size_t(e.first.first)] = fixed[size_t(e.first.second)] = true;
    }
    std::vector<comms::cVec3> sum(size_t(Verts.NValues));
    std::vector<int> count(size_t(Verts.NValues)), normal(size_t(Verts.NValues), -1);
    for (int pass = 0; pass < 3; ++pass) {
        std::fill(sum.begin(), sum.end(), comms::cVec3::Zero);
        std::fill(count.begin(), count.end(), 0);
        const auto add = [&](const VertexUV& to, const VertexUV& from) {
            if (fixed[size_t(to.PosIndex)]) return;
            const VertexPos& q = Verts[from.PosIndex];
            sum[size_t(to.PosIndex)] += comms::cVec3(q.x, q.y, q.z);
            ++count[size_t(to.PosIndex)];
            normal[size_t(to.PosIndex)] = to.NormalIndex;
        };
        // All sums are gathered before any vertex moves, so a pass does not depend on face order.
        // An edge shared by two faces adds its neighbour twice, and `count` grows with it.
        forEachPair([&](const VertexUV& p, const VertexUV& c) {
            add(p, c);
            add(c, p);
        });
        for (int v = 0; v < Verts.NValues; ++v) {
            if (count[size_t(v)] == 0) continue;
            const int slot = normal[size_t(v)];
            const comms::cVec3 n = slot >= 0 && slot < Normals.NValues ? Normals[slot] : comms::cVec3::Zero;
            VertexPos& P = Verts[v];
            const comms::cVec3 A = sum[size_t(v)] / float(count[size_t(v)]);
            // Height of the average above the vertex along n. With P = (0,0,1), n = (0,0,1) and A
            // = (0.5,0,0), d is -1 and P moves to (0,0,0), its x unchanged. A missing normal is
            // zero and leaves the vertex in place.
            const float d = comms::cVec3::Dot(A - comms::cVec3(P.x, P.y, P.z), n);
            P.x += d * n.x;
            P.y += d * n.y;
            P.z += d * n.z;
        }
    }
    CalcNormals();
}
