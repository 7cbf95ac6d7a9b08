/// Voxel retopology: a coarse polygon mesh along the voxel grid, built from the marching-cubes
/// surface of the visible volumes and loaded into the retopology mesh.
#pragma once

#include "framework/core/cMat4.h"
#include "framework/core/cVec3.h"

#include <vector>

class VolumeObject;
namespace comms {
class cMeshConatainer;
}

/// Builds one container from every visible volume of the last frame and places it into the
/// retopology mesh of the active tool of the family as a new piece, accepted at once. A file
/// that cannot be written or read back stops it with a message.
void RtpVox();

/// Appends the grid-following mesh of `volume` to `out`: one object and one surface named
/// `name`, polygons of 3 to 9 corners, positions through `transform`. A volume without surface
/// adds nothing.
void MakeVoxRtp(VolumeObject* volume, comms::cMeshConatainer* out, const char* name, const comms::cMat4& transform);

// The steps of `MakeVoxRtp` on its edge network, one adjacency list per vertex.
using VoxGraph = std::vector<std::vector<int>>;

/// Until a full pass changes nothing: a vertex of one neighbour goes with its edge, a vertex of
/// two goes and its neighbours are joined.
void SimplifyVoxGraph(VoxGraph& graph);

/// A directed edge and the normal that the loop starting on it turns about.
struct VoxDirectedEdge {
    int from, to;
    comms::cVec3 normal;
};

/// The closed loops of the graph, traced from each record in order, taking at every vertex the
/// sharpest turn about the current normal (then the normal of the vertex reached); a loop that
/// reaches 10 vertices, or finds no way on, is given up and its edges stay free.
std::vector<std::vector<int>> TraceVoxLoops(const VoxGraph& graph, const std::vector<VoxDirectedEdge>& records,
                                            const std::vector<comms::cVec3>& positions,
                                            const std::vector<comms::cVec3>& normals);
