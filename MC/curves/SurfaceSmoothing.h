/// Whole-object operations on the extracted surface of a volume in surface mode: `SmoothMesh`
/// moves every surface vertex to the average of its neighbours once, `SubdivideMesh` splits every
/// triangle into four at its edge midpoints. Both treat the cells' surfaces as one mesh through
/// the volume's global vertex ids.
#pragma once

#include "ClassEngine/containers/UniHashKeys.h"
#include "ClassEngine/containers/uni_hash.h"

class VolumeObject;
struct VolumeCellAttrib;

namespace samp {

/// Sums of neighbour positions of one vertex and their count.
struct SmoothSums {
    float x, y, z, count;
};

/// Global vertex id (bit 31 cleared) -> its sums. Sized to the vertex count at the first
/// smoothing and kept, empty, between smoothings.
extern uni_hash<SmoothSums, int, 3517, 512> SmoothHash;

} // namespace samp

/// Builds the volume's global vertex ids and returns the bucket count of a table keyed by them:
/// the cells' vertex count plus one, at most 2^28.
int IndexSurfaceVertices(VolumeObject& v);
/// Smooths the volume's surface once: records an undo step first, keeps each cell's first saved
/// vertex list, moves every vertex to the mean of its neighbours (counted once per triangle they
/// share) and marks the surface as changed.
void SmoothMesh(VolumeObject* volume);
/// Splits every surface triangle of the volume into four, sharing midpoints across cells.
void SubdivideMesh(VolumeObject* volume);
/// Splits the triangles of one cell's surface, taking the midpoints' global ids from `midpoints`
/// (ordered pair of corner ids -> midpoint id) or from the volume's id allocator. A cell without
/// global ids, or whose split would pass 65536 vertices, is left unchanged.
void SubdivideFace(VolumeObject* volume, VolumeCellAttrib* cell, uni_hash<int, bi_DWORD, 3517, 512>& midpoints);
