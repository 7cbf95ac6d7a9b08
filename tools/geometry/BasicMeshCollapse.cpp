// Edge collapse of the triangle mesh and the cost that decides whether a collapse is allowed.
#include "tools/geometry/BasicMesh.h"

#include "tools/geometry/SlotWalk.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Collapses an edge by moving one end onto the other, and prices such a move beforehand.
// `check_collapse` leaves the mesh as it is and returns a cost or `kForbidden`; `collapse` tests
// only that the edge exists, so a caller that wants the surface kept intact asks for the price
// first. Both look the edge up with the smaller id first, so (a, b) and (b, a) find the same one.
// Triangles on the edge vanish, and the others around a are rebuilt with b in its place.
DWORDS2 EdgeKey(int a, int b) {
    const unsigned int ua = static_cast<unsigned int>(a), ub = static_cast<unsigned int>(b);
    return DWORDS2{std::min(ua, ub), std::max(ua, ub)};
}

dVector Unit(dVector v) { return v.Normalize(); }

// The triangle with every corner equal to `from` replaced by `to`.
BasicTriangle Replaced(BasicTriangle t, unsigned int from, unsigned int to) {
    for (unsigned int* v : {&t.V0, &t.V1, &t.V2}) {
        if (*v == from) *v = to;
    }
    return t;
}

} // namespace

double BasicTriangle::getQ(BasicMesh& mesh, int a, int b) const {
    const BasicVertex *p0 = mesh.Vertex(V0), *p1 = mesh.Vertex(V1), *p2 = mesh.Vertex(V2);
    if (p0 == nullptr || p1 == nullptr || p2 == nullptr) return 0;
    if (a == -1 && b == -1) {
        const dVector e1 = Unit(p1->Pos - p0->Pos), e2 = Unit(p2->Pos - p0->Pos), e3 = Unit(p2->Pos - p1->Pos);
        // At V1 the edges run along -e1 and e3, so the cosine there is minus their product and the
        // sign flips. The smallest angle has the largest cosine and so gives the minimum: 0.50001
        // for an equilateral triangle.
        return std::min({1.00001 - dVector::Dot(e1, e2), 1.00001 + dVector::Dot(e1, e3), 1.00001 - dVector::Dot(e2, e3)});
    }
    const unsigned int ua = static_cast<unsigned int>(a), ub = static_cast<unsigned int>(b);
    unsigned int g = V0;
    for (unsigned int v : {V0, V1, V2}) {
        if (v != ua && v != ub) g = v;
    }
    const BasicVertex *pa = mesh.Vertex(ua), *pb = mesh.Vertex(ub), *pg = mesh.Vertex(g);
    if (pa == nullptr || pb == nullptr || pg == nullptr) return 0;
    return dVector::Cross(Unit(pa->Pos - pg->Pos), Unit(pb->Pos - pg->Pos)).Length();
}

int BasicMesh::collapse(int a, int b) {
    if (Edges[EdgeKey(a, b)] == nullptr) return 0;
    const unsigned int ua = static_cast<unsigned int>(a), ub = static_cast<unsigned int>(b);
    unsigned int gone[2];
    int goneCount = 0;
    // Copies with a already replaced by b, taken before anything is removed. Adding them back
    // after `RemoveVertex` gives them new normals and adjacency.
    std::vector<BasicTriangle> kept;
    for (unsigned int t : ValuesOf(VertTris, ua)) {
        const BasicTriangle* tri = Tris[t];
        if (tri == nullptr) continue;
        if (tri->Uses(ub)) {
            gone[goneCount == 0 ? 0 : 1] = t;
            goneCount = std::min(goneCount + 1, 2);
        } else {
            kept.push_back(Replaced(*tri, ua, ub));
        }
    }
    for (int i = 0; i < goneCount; ++i) RemoveTriangle(gone[i]);
    RemoveVertex(ua);
    for (const BasicTriangle& t : kept) AddTriangle(t.V0, t.V1, t.V2, t.Mtl);
    return 1;
}

double BasicMesh::check_collapse(int a, int b) {
    const int edge = Edges.get_i(EdgeKey(a, b), 0, false);
    if (edge < 0) return kForbidden;
    const unsigned int ua = static_cast<unsigned int>(a), ub = static_cast<unsigned int>(b);
    // Two ends with three neighbours each, as in a tetrahedron, leave too little surface to close
    // again.
    if (VertVerts.size(ua) == 3 && VertVerts.size(ub) == 3) return kForbidden;
    for (unsigned int t : ValuesOf(EdgeTris, static_cast<unsigned int>(edge))) {
        if (Tris[t] == nullptr) continue;
        // The two neighbours that meet once t is gone: those not across the edge (a, b).
        BasicTriangle* n[3] = {nullptr, nullptr, nullptr};
        for (int i = 0; i < 3; ++i) {
            const unsigned int* id = TriTris.get(t, i, false);
            if (id == nullptr) break;
            n[i] = Tris[*id];
        }
        if (n[0] == nullptr || n[1] == nullptr) continue;
        const auto acrossEdge = [&](const BasicTriangle* x) { return x->Uses(ua) && x->Uses(ub); };
        // The neighbour across (a, b) may stand at any index. The swaps move it to n[2], so that
        // n[0] and n[1] are the two that will touch.
        if (n[2] != nullptr && !acrossEdge(n[2])) {
            if (acrossEdge(n[1])) std::swap(n[1], n[2]);
            if (acrossEdge(n[0])) std::swap(n[0], n[2]);
        }
        // 0.9 is the cosine of about 26 degrees, so neighbours that would meet at a sharper fold
        // forbid the collapse.
        if (dVector::Dot(n[0]->N, n[1]->N) < 0.9) return kForbidden;
    }
    double q = 1, d = 1;
    for (unsigned int t : ValuesOf(VertTris, ua)) {
        BasicTriangle* tri = Tris[t];
        if (tri == nullptr) continue;
        if (tri->Uses(ub)) {
            q = std::min(q, tri->getQ(*this, a, b));
            continue;
        }
        const double turn = dVector::Dot(Replaced(*tri, ua, ub).CalcN(*this), tri->N);
        if (turn < 0) return kForbidden;
        d = std::min(d, turn);
    }
    // Small angles opposite the edge and little turning make a collapse cheap. With q = 0.5 and d
    // = 1 (nothing turns) the cost is 0.1 * 0.0625 = 0.00625; with q = 1 and d = 0 it is 1.1.
    return (1.1 - d) * q * q * q * q;
}
