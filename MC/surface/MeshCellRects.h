/// `upr`: the work list of the renderer's parallel pass that refreshes stale mesh-cell
/// rectangles (one entry per mesh cell: its table entry and coordinates) and the pass body.
#pragma once

#include "ClassEngine/containers/DynArray.h"

class VolumeObject;
struct MCMeshInCell;

struct MeshCellJob {
    MCMeshInCell* Entry;
    int x, y, z;
};

namespace upr {

/// Filled by the renderer with every mesh cell of `VO` before it runs `UpdateRct` over 0 .. count - 1.
extern DynArray<MeshCellJob, 15> List;
extern VolumeObject* VO;
/// Refreshes the rectangle of entry i unless it is current.
void UpdateRct(int i);

} // namespace upr
