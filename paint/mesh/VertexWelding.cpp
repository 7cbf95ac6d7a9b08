// Welding: vertices whose three coordinates are exactly equal become one; only the corners'
// vertex indices change, the merged vertices stay unused in the list.
#include "paint/mesh/PolyMesh.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/parallel_sort.h>

#include <cmath>
#include <numeric>
#include <vector>

namespace {

// Vertices in order of position, equal positions by index: the first of a run is the first
// vertex that had the position. Not-a-number never equals anything and stays alone.
bool Before(const VertexPos& a, unsigned ia, const VertexPos& b, unsigned ib) {
    if (a.x != b.x) return a.x < b.x;
    if (a.y != b.y) return a.y < b.y;
    if (a.z != b.z) return a.z < b.z;
    return ia < ib;
}

bool Same(const VertexPos& a, const VertexPos& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

bool HasNaN(const VertexPos& v) { return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z); }

} // namespace

void PolyMesh::WeldVertices() {
    const unsigned count = unsigned(Verts.NValues);
    if (count == 0) return;
    std::vector<unsigned> order;
    std::vector<unsigned> map(count);
    std::iota(map.begin(), map.end(), 0u);
    order.reserve(count);
    for (unsigned i = 0; i < count; ++i)
        if (!HasNaN(Verts[int(i)])) order.push_back(i);
    tbb::parallel_sort(order.begin(), order.end(),
                       [&](unsigned a, unsigned b) { return Before(Verts[int(a)], a, Verts[int(b)], b); });
    bool merged = false;
    for (size_t k = 1; k < order.size(); ++k) {
        const unsigned first = map[order[k - 1]];
        if (!Same(Verts[int(order[k])], Verts[int(first)])) continue;
        map[order[k]] = first;
        merged = true;
    }
    if (!merged) return;
    tbb::parallel_for(tbb::blocked_range<int>(0, UVVerts.NValues), [&](const tbb::blocked_range<int>& r) {
        for (int c = r.begin(); c != r.end(); ++c) {
            int& p = UVVerts[c].PosIndex;
            if (p >= 0 && unsigned(p) < count) p = int(map[unsigned(p)]);
        }
    });
    EdgeFaces.reset();
    for (int f = 0; f < Faces.NValues; ++f) FinalizeFace(unsigned(f));
}
