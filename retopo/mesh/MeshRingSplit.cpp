// Splitting the ring of selected edges through a clicked edge: every edge of it at the same
// relative place, each face between two split edges cut by a new edge.
#include "retopo/mesh/ClusteredMesh.h"

#include "retopo/mesh/RingWalk.h"

#include <vector>

namespace {

struct SplitPair {
    DWORDS2 A;
    float tA;
    DWORDS2 B;
    float tB;
};

// The halves of edge e at the new vertex v replace e in the list (appended at the end).
void ReplaceByHalves(DynArray<DWORDS2, 15>& list, DWORDS2 e, unsigned int v) {
    const int i = list.find(e);
    if (i < 0) return;
    list.Del(i, 1);
    list.Add(EdgeKey(e.a, v));
    list.Add(EdgeKey(v, e.b));
}

} // namespace

void ClusteredMesh::SplitSelEdges(unsigned int a, unsigned int b, float t) {
    const DWORDS2 e0 = EdgeKey(a, b);
    if (SelEdges.find(e0) < 0) return;
    if (b < a) t = 1 - t;
    std::vector<SplitPair> pairs;
    WalkSelectedRing(*this, e0, t, [&](DWORDS2 out, float t2, DWORDS2 e, float te) { pairs.push_back(SplitPair{out, t2, e, te}); });
    DynArray<DWORDS2, 15> working;
    for (int i = 0; i < SelEdges.NValues; ++i) working.Add(SelEdges[i]);
    uni_hash<unsigned int, DWORDS2, 3517, 512> made;
    const auto vertexOn = [&](DWORDS2 edge, float place) {
        if (unsigned int* v = made.get(edge, 0, false)) return *v;
        const unsigned int v = SplitEdge(edge.a, edge.b, place).a;
        if (v != 0xFFFFFFFFu) made.add(edge, v);
        return v;
    };
    for (const SplitPair& pair : pairs) {
        const unsigned int p = vertexOn(pair.A, pair.tA);
        const unsigned int q = vertexOn(pair.B, pair.tB);
        if (p == 0xFFFFFFFFu || q == 0xFFFFFFFFu) continue;
        ConnectVerts(p, q, false);
        ReplaceByHalves(working, pair.A, p);
        ReplaceByHalves(working, pair.B, q);
    }
    SelEdges.NValues = 0;
    for (int i = 0; i < working.NValues; ++i) SelEdges.Add(working[i]);
}
