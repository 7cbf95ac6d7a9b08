// Splitting the ring of selected edges through a clicked edge: every edge of it at the same
// relative place, each face between two split edges cut by a new edge.
#include "retopo/mesh/ClusteredMesh.h"

#include <utility>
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
    std::vector<std::pair<DWORDS2, float>> stack{{e0, t}};
    EdgeSet visited, candidates;
    for (int i = 0; i < SelEdges.NValues; ++i) candidates.add_once(SelEdges[i], 1);
    std::vector<SplitPair> pairs;
    while (!stack.empty()) {
        const auto [e, te] = stack.back();
        stack.pop_back();
        visited.add_once(e, 1);
        for (int side = 0; side < 2; ++side) {
            DWORDS2 out{0xFFFFFFFFu, 0xFFFFFFFFu};
            const int s = FindConnectiveEdge(e, out, side, candidates, visited);
            if (s == 0) continue;
            const float t2 = s > 0 ? te : 1 - te;
            if (visited.get(out, 0, false) == nullptr) stack.push_back({out, t2});
            pairs.push_back(SplitPair{out, t2, e, te});
        }
    }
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
