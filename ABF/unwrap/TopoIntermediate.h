/// The UV topology of a whole retopology mesh for one paste of UVs between islands: directed
/// UV edges with their faces, and UV vertex adjacency in order of first appearance.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

class ClusteredMesh;

struct TopoVertex {
    int vertex = 0;
    int valence = 0;
};

class TopoIntermediate {
public:
    void Create(ClusteredMesh* mesh);
    /// The face with the directed UV edge (a, b), the last one listed; -1 when none.
    int FaceOf(int a, int b) const;
    const std::vector<int>& Adjacent(int a) const;

    std::unordered_map<std::uint64_t, int> edgeFaces;
    std::unordered_map<int, std::vector<int>> adjacency;
    /// Every adjacency entry (x, y) in the order they were made.
    std::vector<std::pair<int, int>> entries;
};
