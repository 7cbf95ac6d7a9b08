// The extraction's polygon tables follow the renumbering that dropping short polygons makes.
#include "retopo/quad/PolygonNumbers.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Table = uni_hash<int, int, 3517, 512>;

// Groups the values by key, each group in the order the scan meets them; a negative node number
// ends the scan.
std::map<int, std::vector<int>> Contents(Table& t) {
    std::map<int, std::vector<int>> out;
    hash_context all;
    t.start_scan(all);
    for (int node; (node = t.next_i(all)) >= 0;) out[*t.key(node)].push_back(*t.elem(node));
    return out;
}

} // namespace

TEST(PolygonNumbers, KeptNumbersCloseUpOverShortPolygons) {
    Table faceList;
    for (int v : {0, 1, 2}) faceList.add(0, v);
    for (int v : {3, 4}) faceList.add(1, v);
    for (int v : {5, 6, 7, 8}) faceList.add(2, v);
    for (int v : {1, 2, 3}) faceList.add(4, v);
    // Polygon 1 has two corners and polygon 3 has no entry at all; both get -1. The others are
    // numbered on in order, so 0, 2 and 4 become 0, 1 and 2.
    EXPECT_EQ(KeptNumbers(faceList), (std::vector<int>{0, -1, 1, -1, 2}));
}

TEST(PolygonNumbers, ClusterAndMirrorTablesFollowTheNewNumbers) {
    // Polygons 0..3 of clusters 5, 6, 7, 8; polygon 1 is dropped; 2 and 3 mirror each other and
    // 1 mirrored 3.
    std::vector<int> faceCluster{5, 6, 7, 8};
    // The inverse of faceCluster: indexed by cluster, with -1 where a cluster has no polygon.
    std::vector<int> clusterFace{-1, -1, -1, -1, -1, 0, 1, 2, 3};
    Table faceSymm;
    for (int f = 0; f < 4; ++f) faceSymm.add(f, f);
    faceSymm.add(2, 3);
    faceSymm.add(3, 2);
    faceSymm.add(1, 3);
    faceSymm.add(3, 1);
    FollowPolygonNumbers({0, -1, 1, 2}, faceCluster, clusterFace, faceSymm);
    EXPECT_EQ(faceCluster, (std::vector<int>{5, 7, 8}));
    EXPECT_EQ(clusterFace, (std::vector<int>{-1, -1, -1, -1, -1, 0, -1, 1, 2}));
    // Entries under the dropped polygon vanish, but a reference to it stays as -1: old polygon 3
    // held 3, 2, 1 and is now polygon 2 with 2, 1, -1.
    EXPECT_EQ(Contents(faceSymm), (std::map<int, std::vector<int>>{{0, {0}}, {1, {1, 2}}, {2, {2, 1, -1}}}));

    // Nothing dropped: nothing changes.
    std::vector<int> same{1, 2};
    std::vector<int> faces{0, 1};
    Table symm;
    symm.add(0, 1);
    FollowPolygonNumbers({0, 1}, same, faces, symm);
    EXPECT_EQ(same, (std::vector<int>{1, 2}));
    EXPECT_EQ(Contents(symm), (std::map<int, std::vector<int>>{{0, {1}}}));
}
