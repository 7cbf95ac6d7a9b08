/// `AddMovedCells`: the cells that a cell's surface-mode vertices passed through on their way from
/// their pre-edit positions, the core of the region that the surface write-back voxelizes again.
#pragma once

#include "ClassEngine/containers/UniHashKeys.h"

class VolumeObject;
class VolumeBitSet;
struct VolumeCellAttrib;

/// Adds cell `key` and every cell on the sampled paths (at most 12 voxels apart) of the vertices
/// of `a` to `moved`; false, adding nothing, when no vertex moved farther than sqrt(0.1) and
/// `all` is not set. Vertex and pre-edit lists of different lengths compare the shorter one.
bool AddMovedCells(const VolumeObject& v, const VolumeCellAttrib& a, const tri_DWORD& key, bool all, VolumeBitSet& moved);
