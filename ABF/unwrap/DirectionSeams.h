/// The automatic seams of the retopology mesh, answering the direction class each face was
/// given (0 +y, 1 +z, 2 +x, 3 -y, 4 -z, 5 -x), which the islands' numbers no longer show.
#pragma once

#include <vector>

class ClusteredMesh;

/// `ClusteredMesh::AutoEdges(all)`: seams where the smoothed direction class changes, islands
/// renumbered; one class per face slot.
std::vector<int> AutoEdgesByDirection(ClusteredMesh& mesh, bool all);
