// The offset extrusion: the volume re-voxelized from its surface moved along the normals, either
// in its place (extrude) or subtracted from it (a hollow shell).
#include "MC/picking/MeshMerger.h"
#include "MC/sculpt/SurfaceTriangles.h"
#include "MC/volume/VolumeObject.h"

void VolumeObject::ExtrudeVO(float distance, int mode, bool clear) {
    MeshMerger merger;
    DynArray<comms::cMat4, 15> identity;
    identity.Add(comms::cMat4::Identity);
    AddSurfaceTriangles(*this, merger, identity, distance, true);
    if (clear) ClearWithUndo();
    merger.Merge(this, mode, true);
}
