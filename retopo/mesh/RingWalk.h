/// The walk of the selected edges connected across faces to a start edge, shared by the ring
/// split and its preview: each connection found is handed over with the places on both edges.
#pragma once

#include "retopo/mesh/ClusteredMesh.h"

#include <utility>
#include <vector>

/// Calls connect(found, tFound, edge, tEdge) for every selected edge found across a face of an
/// edge taken off the stack; places count from each edge's smaller index.
template <class F>
void WalkSelectedRing(ClusteredMesh& m, DWORDS2 start, float t, F connect) {
    EdgeSet selected, visited;
    for (int i = 0; i < m.SelEdges.NValues; ++i) selected.add_once(m.SelEdges[i], 1);
    std::vector<std::pair<DWORDS2, float>> stack{{start, t}};
    while (!stack.empty()) {
        const auto [e, te] = stack.back();
        stack.pop_back();
        visited.add_once(e, 1);
        for (int side = 0; side < 2; ++side) {
            DWORDS2 out{0xFFFFFFFFu, 0xFFFFFFFFu};
            const int s = m.FindConnectiveEdge(e, out, side, selected, visited);
            if (s == 0) continue;
            const float t2 = s > 0 ? te : 1 - te;
            if (visited.get(out, 0, false) == nullptr) stack.push_back({out, t2});
            connect(out, t2, e, te);
        }
    }
}
