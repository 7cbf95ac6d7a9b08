// Ordering the selected UV edges into strips for the commands that straighten and space them.
#include "retopo/tools/UV_map_Tool.h"

#include <algorithm>
#include <cmath>

// Takes one strip per call. The edges it consumes stay marked in `used`, so calling again with the
// same bitset yields the next strip, until no free edge is left and the result is false.
bool UV_map_Tool::ExtractStripFromEdges(UnlimitedBitset& used, DynArray<int, 15>& strip) {
    ClusteredMesh& m = Mesh;
    const DynArray<DWORDS2, 15>& edges = m.SelUVEdges;
    strip.Clear();
    int start = -1;
    for (int i = 0; i < edges.NValues && start == -1; ++i)
        if (!used.get(i)) start = i;
    if (start == -1) return false;
    used.set(start, true);
    strip.Add(int(edges[start].a));
    strip.Add(int(edges[start].b));
    // Passes repeat until one attaches nothing, since an edge may fit only after a later one. From
    // (1,2), (3,4), (2,3) the first pass gives 1 2 3 and the second adds 4.
    for (bool attached = true; attached;) {
        attached = false;
        for (int i = 0; i < edges.NValues; ++i) {
            if (used.get(i)) continue;
            const int a = int(edges[i].a), b = int(edges[i].b);
            const int head = strip[0], tail = strip[strip.NValues - 1];
            // The head is tested before the tail. In a closed loop the last edge therefore goes to
            // the front and repeats a vertex: (1,2), (2,3), (3,1) gives 3 1 2 3.
            if (a == head || b == head) {
                strip.Insert(0, a == head ? b : a);
            } else if (a == tail || b == tail) {
                strip.Add(a == tail ? b : a);
            } else {
                continue;
            }
            used.set(i, true);
            attached = true;
        }
    }
    if (strip.NValues > 1) {
        const int first = strip[0], last = strip[strip.NValues - 1];
        const bool valid = first >= 0 && last >= 0 && first < m.UVVerts.NValues && last < m.UVVerts.NValues;
        const comms::cVec2 d = valid ? m.UVVerts[last].UV - m.UVVerts[first].UV : comms::cVec2(0, 0);
        // The strip is turned to run towards growing UV along its longer axis: an end-to-end
        // offset of (-0.5, 0.2) reverses it. A closed loop or an invalid end vertex gives a zero
        // offset and keeps the order.
        const float dominant = std::fabs(d.x) > std::fabs(d.y) ? d.x : d.y;
        if (dominant < 0)
            for (int i = 0, j = strip.NValues - 1; i < j; ++i, --j) std::swap(strip[i], strip[j]);
    }
    return strip.NValues > 0;
}
