/// The limit-stencil rings of a paint mesh, shared by its limit projection and its coarsening.
#pragma once

#include <vector>

class LimitRings;
class PolyMesh;

/// The corner loop of a face: its corner records in order, the first repeated at the end.
void FaceLoop(PolyMesh& mesh, unsigned face, std::vector<unsigned>& loop);

/// Adds the quads' edges (keyed by the sorted normal slots of their corners) and diagonals,
/// and with `otherFaces` the edges of the other faces too, then separates the open edges.
void AddPaintMeshRings(PolyMesh& mesh, LimitRings& rings, bool otherFaces);
