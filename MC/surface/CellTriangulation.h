/// Marching cubes over one cell's 9 x 9 x 9 block: the vertices (one per cut lattice edge,
/// shared by the cubes of the block) and three indices per triangle. Cells with a negative
/// coordinate are walked mirrored along that axis so that mirror-symmetric volumes give
/// mirror-symmetric surfaces; the winding stays outward.
#pragma once

#include "MC/volume/MCVertex.h"

#include <vector>

class VolumeObject;
struct VolumeCell;

/// Number of lattice edge (x, y, z, axis d) of a block: x + 9y + 81z + 729d.
inline int BlockEdgeNumber(int x, int y, int z, int d) { return x + 9 * y + 81 * z + 729 * d; }

/// Triangulates `block` (densities of cell (cx, cy, cz)) into `vertices` and `indices`, which are
/// emptied first. Normals come from `normals`'s interpolated edge normal, or stay zero when it is
/// null (the device path computes them afterwards). Reads only; safe on many cells at once.
void TriangulateBlock(const unsigned short* block, int cx, int cy, int cz, VolumeObject* normals,
                      std::vector<MCVertex>& vertices, std::vector<unsigned short>& indices);

/// The body of `VolumeObject::AddIndexedCellTriangulation` for a cell already found at cell
/// coordinates (x, y, z) of v: replaces its vertices and indices by a fresh triangulation of its
/// block (empties them without a surface). Runs on many cells at once; a cell holding a surface
/// should have its attribute record already, the pool being shared.
void TriangulateCell(VolumeObject& v, VolumeCell& cell, int x, int y, int z);
