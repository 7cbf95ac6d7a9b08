/// Storing a device triangulation batch into the cells of a volume, the normal pass for the
/// vertices it delivered without a usable normal, and the processor stand-in of the device:
/// marching cubes over the staged host records under the same batch contract.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "MC/surface/OutTrangles.h"

class VolumeObject;

/// Vertices whose normal must still be computed (filled by `AddTriangulationToVO`).
extern DynArray<MCVertex*, 15> FreshNormals;

/// Computes the normal of every queued vertex from `volume`'s densities, then empties the queue.
void FinalizeTriangulation(VolumeObject* volume);
/// Stores cells 0 .. count - 1 of the batch (staged in the host records) from `result`; a cell
/// with no vertex, more than 32767 vertices or more than 65535 indices keeps no triangles.
/// `first` and the flag are not used.
void AddTriangulationToVO(VolumeObject* volume, OutTrangles* result, int first, int count, bool);

/// Marching cubes over the first `count` staged host records; vertex normals are left zero.
/// Null when no host buffer exists.
OutTrangles* CpuTriangulateBatch(int count);
/// Gives the host buffer its storage when the device did not, and installs `CpuTriangulateBatch`
/// as the batch triangulation.
void InitCpuCellDevice();
