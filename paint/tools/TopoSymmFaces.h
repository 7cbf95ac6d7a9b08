/// Reading faces of the paint mesh the way the topological symmetry walks them: a face's corner
/// entries in the face-to-corner table (the first repeated at the end), the vertex behind an
/// entry, world positions, and whether a face holds paint at all.
#pragma once

#include "framework/core/cVec3.h"

#include <vector>

class PolyMesh;
struct OneFace;

namespace topo {

/// The corner entries of `face` in table order; empty for a face the table does not hold.
std::vector<unsigned> Entries(PolyMesh& mesh, unsigned face);
/// The vertices of the entries; -1 for an entry whose corner record is missing.
std::vector<int> EntryVertices(PolyMesh& mesh, unsigned face);
/// The face has a full texel grid or a texel list.
bool HasTexels(const OneFace& face);
/// The face exists and is shown.
bool Visible(PolyMesh& mesh, int face);
/// Stored position of a vertex times the mesh scale; the origin for a missing vertex.
comms::cVec3 WorldPos(PolyMesh& mesh, int vertex);
/// The stored position of a vertex; the origin for a missing vertex.
comms::cVec3 StoredPos(PolyMesh& mesh, int vertex);

} // namespace topo
