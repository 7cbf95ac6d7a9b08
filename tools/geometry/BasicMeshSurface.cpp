// Surface passes of the triangle mesh: vertex normals, fan and orientation checks, hard edges,
// crease-aware smoothing and the separation of vertices that share a unit cube.
#include "tools/geometry/BasicMesh.h"

#include "tools/geometry/SlotWalk.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Passes of `resolve_dist_threshold` after which a configuration that keeps pushing vertices
// into each other's cubes is left as it is.
constexpr int kMaxSeparationPasses = 10000;

// Derives vertex normals, tests fans and edge directions, marks hard edges and moves vertices
// without changing which triangles connect them. The passes share the mesh's tables and work in
// place on positions, normals and `HardEdges`. `CheckIfVertexIsInside` is the common gate: hard
// edges need it at both ends, and smoothing leaves alone the vertices that fail it. Smoothing also
// calls `CalcVertNormals` before each pass, since it slides vertices within the plane across their
// current normal.
long long Truncated(double v) { return static_cast<long long>(std::max(-9e18, std::min(9e18, std::trunc(v)))); }

} // namespace

void BasicMesh::CalcVertNormals() {
    ForEachSlot(Verts, [](int, unsigned int, BasicVertex& v) { v.Normal = dVector::Origin; });
    ForEachSlot(Tris, [&](int, unsigned int, BasicTriangle& t) {
        const dVector d = t.CalcD(*this);
        // d is twice the area long, so w grows with the area squared and large triangles dominate.
        // An area of 0.5 adds a vector of length 1, an area of 1 adds one of length 4.
        const dVector w = d * d.Length();
        for (unsigned int id : {t.V0, t.V1, t.V2}) {
            if (BasicVertex* v = Vertex(id)) v->Normal = v->Normal + w;
        }
    });
    ForEachSlot(Verts, [](int, unsigned int, BasicVertex& v) { v.Normal.Normalize(); });
}

bool BasicMesh::CheckIfVertexIsInside(unsigned int v) {
    unsigned int sum = 0;
    for (unsigned int t : ValuesOf(VertTris, v)) {
        const BasicTriangle* tri = Tris[t];
        if (tri == nullptr) continue;
        unsigned int c = tri->V1, d = tri->V2;
        if (tri->V1 == v) c = tri->V2, d = tri->V0;
        else if (tri->V2 == v) c = tri->V0, d = tri->V1;
        // c follows v in the triangle and d precedes it. In a closed fan each neighbour comes once
        // as c and once as d, so the cubes cancel, and unsigned wrapping does not disturb that.
        // Neighbours 1, 2, 3 give (1 - 8) + (8 - 27) + (27 - 1) = 0; without the last triangle -26
        // remains.
        sum += c * c * c - d * d * d;
    }
    return sum == 0;
}

bool BasicMesh::CheckMesh() {
    uni_hash<unsigned int, bi_DWORD, 3517, 512> seen;
    int repeated = 0;
    ForEachSlot(Tris, [&](int, unsigned int, BasicTriangle& t) {
        // Neighbours with the same orientation run along their shared edge in opposite directions.
        // (0, 1, 2) beside (1, 0, 3) passes, while (0, 1, 2) beside (0, 1, 3) repeats 0 -> 1.
        for (const bi_DWORD& e : {bi_DWORD{t.V0, t.V1}, bi_DWORD{t.V2, t.V0}, bi_DWORD{t.V1, t.V2}}) {
            if (seen[e] != nullptr) ++repeated;
            seen.add(e, 1);
        }
    });
    return repeated == 0;
}

void BasicMesh::select_hard_edges(float cosLimit) {
    ForEachSlot(Edges, [&](int slot, const DWORDS2& key, BasicEdge&) {
        const unsigned int *first = EdgeTris.get(static_cast<unsigned int>(slot), 0, false);
        const unsigned int *second = EdgeTris.get(static_cast<unsigned int>(slot), 1, false);
        if (first == nullptr || second == nullptr) return;
        const BasicTriangle *a = Tris[*first], *b = Tris[*second];
        if (a == nullptr || b == nullptr) return;
        // With a limit of 0.5 a right-angled fold (cosine 0) is marked and a 45 degree one (0.71)
        // is not. Marks from earlier calls stay, since nothing here removes them.
        if (cosLimit > dVector::Dot(a->N, b->N) && CheckIfVertexIsInside(key.a) && CheckIfVertexIsInside(key.b)) {
            HardEdges.add(key, static_cast<unsigned int>(slot));
        }
    });
}

void BasicMesh::smart_smooth(int passes, double alpha, double cosLimit) {
    std::vector<unsigned int> smoothable;
    ForEachSlot(Verts, [&](int, unsigned int id, BasicVertex&) {
        if (!CheckIfVertexIsInside(id)) return;
        std::vector<const BasicTriangle*> around;
        for (unsigned int t : ValuesOf(VertTris, id)) {
            if (const BasicTriangle* tri = Tris[t]) around.push_back(tri);
        }
        for (const BasicTriangle* p : around)
            for (const BasicTriangle* q : around)
                if (dVector::Dot(p->N, q->N) < cosLimit) return;
        smoothable.push_back(id);
    });
    uni_hash<nvVertex, unsigned int, 3517, 512> acc;
    // Set while the table is still empty, as buckets are chosen before nodes exist.
    acc.NBuckets = std::max<int>(acc.NBuckets, static_cast<int>(smoothable.size()));
    const nvVertex zero{dVector::Origin, 0};
    for (int pass = 0; pass < passes; ++pass) {
        CalcVertNormals();
        ForEachSlot(acc, [&](int, unsigned int, nvVertex& n) { n = zero; });
        ForEachSlot(Tris, [&](int, unsigned int, BasicTriangle& t) {
            BasicVertex *a = Vertex(t.V0), *b = Vertex(t.V1), *c = Vertex(t.V2);
            if (a == nullptr || b == nullptr || c == nullptr) return;
            const std::pair<unsigned int, dVector> add[3] = {
                {t.V0, b->Pos + c->Pos}, {t.V1, a->Pos + c->Pos}, {t.V2, a->Pos + b->Pos}};
            for (const auto& [id, sum] : add) {
                nvVertex* n = acc[id];
                if (n == nullptr) n = acc.add(id, zero);
                if (n == nullptr) continue;
                n->Sum = n->Sum + sum;
                // In a closed fan each neighbour belongs to two triangles and is counted twice,
                // which leaves the average even: six neighbours give a count of 12.
                n->Count += 2;
            }
        });
        // Moves start only after all sums are complete, so the order of the vertices does not
        // affect the result.
        for (unsigned int id : smoothable) {
            const nvVertex* n = acc[id];
            BasicVertex* v = Vertex(id);
            if (n == nullptr || v == nullptr || n->Count == 0) continue;
            const dVector avg = n->Sum / n->Count;
            const dVector target = avg * alpha + v->Pos * (1 - alpha);
            // Puts back the part of the move that runs along the normal. With normal (0, 0, 1), a
            // vertex at z = 1 and a target at z = 0.6, the product is 0.4 and z returns to 1,
            // while x and y follow the target.
            v->Pos = target + v->Normal * dVector::Dot(v->Pos - target, v->Normal);
        }
    }
}

void BasicMesh::resolve_dist_threshold() {
    for (int pass = 0; pass < kMaxSeparationPasses; ++pass) {
        bool changed = false;
        ForEachSlot(Verts, [&](int, unsigned int id, BasicVertex&) {
            for (unsigned int other : ValuesOf(VertVerts, id)) {
                BasicVertex *a = Vertex(id), *b = Vertex(other);
                if (a == nullptr || b == nullptr) continue;
                // Truncation goes toward zero, so -0.4 and 0.4 count as the same cell.
                if (Truncated(a->Pos.X) != Truncated(b->Pos.X) || Truncated(a->Pos.Y) != Truncated(b->Pos.Y) ||
                    Truncated(a->Pos.Z) != Truncated(b->Pos.Z))
                    continue;
                const dVector d = b->Pos - a->Pos;
                const double l = d.Length();
                // Nearly coincident vertices give no usable direction and would make the division
                // by l blow up. Written this way, the test also skips a NaN length.
                if (!(l > 0.01)) continue;
                // Vertices at distance 1 can still share a cube along its diagonal. From 0.99 on
                // the distance therefore grows by a tenth per push instead of staying at 1.
                const double s = l < 0.99 ? 1 : 1.1 * l;
                const dVector m = (a->Pos + b->Pos) * 0.5;
                // The midpoint stays and the new distance is s: for l = 0.5 the factor is 1, so
                // each end lies one d, 0.5 units, from the middle.
                a->Pos = m - d * (s / (2 * l));
                b->Pos = m + d * (s / (2 * l));
                changed = true;
            }
        });
        if (!changed) return;
    }
}
