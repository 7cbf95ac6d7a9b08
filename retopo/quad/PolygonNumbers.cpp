// Renumbering of the extraction's polygon tables after short polygons are dropped.
#include "retopo/quad/PolygonNumbers.h"

#include <algorithm>

namespace {

// Builds a map from old to new polygon numbers and then carries three tables over to it, so
// cluster and mirror data still refer to the same polygons once the short ones are gone. The map
// has to be built while the face list still has its old numbers. A number outside the map is
// treated like a dropped polygon and gives -1.
int MapNumber(const std::vector<int>& map, int p) { return p >= 0 && p < int(map.size()) ? map[size_t(p)] : -1; }

} // namespace

std::vector<int> KeptNumbers(uni_hash<int, int, 3517, 512>& faceList) {
    int last = -1;
    hash_context all;
    faceList.start_scan(all);
    for (int node; (node = faceList.next_i(all)) >= 0;) last = std::max(last, *faceList.key(node));
    std::vector<int> map(size_t(last + 1), -1);
    int next = 0;
    // Corner counts 4, 2, 5 give the map 0, -1, 1.
    for (int p = 0; p <= last; ++p)
        if (faceList.size(p) >= 3) map[size_t(p)] = next++;
    return map;
}

void FollowPolygonNumbers(const std::vector<int>& kept, std::vector<int>& faceCluster, std::vector<int>& clusterFace,
                          uni_hash<int, int, 3517, 512>& faceSymm) {
    bool identity = true;
    for (int f = 0; f < int(kept.size()); ++f) identity = identity && kept[size_t(f)] == f;
    // An empty map also counts as unchanged and leaves the three tables alone.
    if (identity) return;
    std::vector<int> moved;
    for (int f = 0; f < int(faceCluster.size()); ++f) {
        const int to = MapNumber(kept, f);
        if (to < 0) continue;
        if (to >= int(moved.size())) moved.resize(size_t(to + 1), -1);
        moved[size_t(to)] = faceCluster[size_t(f)];
    }
    faceCluster.swap(moved);
    for (int& f : clusterFace) f = MapNumber(kept, f);
    // Node order is insertion order here, so the values of each key keep their order.
    uni_hash<int, int, 3517, 512> renumbered;
    hash_context all;
    faceSymm.start_scan(all);
    for (int node; (node = faceSymm.next_i(all)) >= 0;) {
        const int a = MapNumber(kept, *faceSymm.key(node));
        if (a >= 0) renumbered.add(a, MapNumber(kept, *faceSymm.elem(node)));
    }
    // The old entries go first, or old and new numbers would mix under the same keys.
    faceSymm.reset();
    renumbered.start_scan(all);
    for (int node; (node = renumbered.next_i(all)) >= 0;) faceSymm.add(*renumbered.key(node), *renumbered.elem(node));
}
