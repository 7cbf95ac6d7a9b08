/// How the extraction's polygon numbers follow `FaceList_to_raw`, which drops the polygons left
/// with fewer than three corners and closes up the numbers of those after them.
#pragma once

#include "ClassEngine/containers/uni_hash.h"

#include <vector>

/// For each polygon number 0 .. highest of faceList: its number once the short polygons are
/// dropped, or -1 for a dropped one.
std::vector<int> KeptNumbers(uni_hash<int, int, 3517, 512>& faceList);
/// Renumbers the cluster of each polygon, the polygon of each cluster (-1 for a dropped one) and
/// the mirror polygons (entries of a dropped polygon go, a dropped mirror becomes -1).
void FollowPolygonNumbers(const std::vector<int>& kept, std::vector<int>& faceCluster, std::vector<int>& clusterFace,
                          uni_hash<int, int, 3517, 512>& faceSymm);
