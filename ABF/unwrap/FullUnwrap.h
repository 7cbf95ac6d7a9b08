/// The automatic unwrap of a whole paint mesh (box projection per island, split where a
/// projection folds over itself, packing) into one new UV set.
#pragma once

#include <vector>

class ClusteredMesh;
class PolyMesh;

/// Gives `mesh` one new UV set with automatic UVs for a texture whose height divided by its
/// width is `aspect`; `smooth` smooths the surface copy whose face directions are used.
void PerformFullUnwrap(PolyMesh* mesh, bool smooth, float aspect);

/// `ClusteredMesh::UnwrapDirectly()`: projects every island of `mesh` onto the plane of its
/// faces' direction class (`directionClass`, one per face slot, as `AutoEdgesByDirection`
/// gives them), splits off the faces whose projection folds over the island, packs all islands
/// into a layout of the mesh's aspect and writes the mesh's UV vertices and face UV rings.
void UnwrapDirectly(ClusteredMesh& mesh, const std::vector<int>& directionClass);
