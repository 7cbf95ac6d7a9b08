/// Hands the extracted surface of a volume's cells to the voxelizer, the corners moved along
/// their normals and mapped through a list of matrices: the offset extrusion and the axial
/// copies re-voxelize a volume from it.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "framework/core/cMat4.h"

class MeshMerger;
class VolumeObject;

/// For every cell with a surface mesh, every triangle of its current vertices (corners p - d n),
/// once per matrix (row vectors, divided by w unless it is 1). With `backup` each such cell is
/// backed up first.
void AddSurfaceTriangles(VolumeObject& v, MeshMerger& merger, const DynArray<comms::cMat4, 15>& matrices, float d,
                         bool backup);
