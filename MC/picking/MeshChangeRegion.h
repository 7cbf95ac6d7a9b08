/// The region that a surface write-back voxelizes again: `AddMovedCells`, the cells that a cell's
/// surface-mode vertices passed through on their way from their pre-edit positions, and the
/// helpers that close the region against the cells that keep their densities.
#pragma once

#include "ClassEngine/containers/UniHashKeys.h"

class MeshMerger;
class VolumeObject;
class VolumeBitSet;
struct VOCellCash;
struct VolumeCellAttrib;

/// Adds cell `key` and every cell on the sampled paths (at most 12 voxels apart) of the vertices
/// of `a` to `moved`; false, adding nothing, when no vertex moved farther than sqrt(0.1) and
/// `all` is not set. Vertex and pre-edit lists of different lengths compare the shorter one.
bool AddMovedCells(const VolumeObject& v, const VolumeCellAttrib& a, const tri_DWORD& key, bool all, VolumeBitSet& moved);

/// The neighbour of cell c across face 0 .. 5 (-x, +x, -y, +y, -z, +z).
tri_DWORD FaceNeighbour(const tri_DWORD& c, int face);
/// True when a present cell of the 3 x 3 x 3 block around c has any of the flag bits.
bool NeighbourhoodHas(const VolumeObject& v, const tri_DWORD& c, unsigned char bits);
/// Queues in `m` the cap of face `face` of cell c: its 8 x 8 voxel squares triangulated where
/// the densities cross the iso level, with the face's direction code (256 on -x, -y, -z, 255 on
/// +x, +y, +z).
void AddRegionCap(VolumeObject& v, MeshMerger& m, const tri_DWORD& c, int face, VOCellCash& cache);
/// Sizes the merger's scan-line tables for `cells` cells when not yet made and rasterizes its queue.
void RasterizeQueued(MeshMerger& m, int cells);
/// Queues the cell's triangles in `m` in their own (outward) winding, skipping any that name a
/// missing vertex.
void QueueCellTriangles(MeshMerger& m, const VolumeCellAttrib& a);
