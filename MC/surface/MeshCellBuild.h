/// `BuildMeshCells`: makes the mesh-cell table entries (render meshes) of a list of mesh cells,
/// gathering and copying the cells' surfaces on TBB workers while the renderer is called from the
/// calling (main) thread only.
#pragma once

#include "ClassEngine/containers/UniHashKeys.h"

#include <vector>

class VolumeObject;
struct MCMeshInCell;

/// One new entry per mesh cell of `keys` (render mesh, rectangle, box and `stamp`; the caller
/// owns it), null where the cells hold no triangles or there is no render device. The meshes and
/// the order in which their buffers reach the renderer do not depend on the number of threads.
std::vector<MCMeshInCell*> BuildMeshCells(VolumeObject& v, const std::vector<tri_DWORD>& keys, unsigned short stamp);
