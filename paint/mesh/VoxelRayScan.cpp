// The voxel surface along a line through every visible volume.
#include "paint/mesh/VoxelRayScan.h"

#include "MC/volume/VolumeObject.h"
#include "ui/tools/ModificatorState.h"

#include <cfloat>

bool ScanVoxRay(comms::cVec3& point, const comms::cVec3& dir, float length) {
    // The volume scan also refreshes the pen frame; a query must not.
    const comms::cVec3 keep = SurfaceModificatorState::LastNormal;
    comms::cVec3 p = point;
    const bool hit = VolumeObject::OcScanRayAll(p, dir, length, false, FLT_MAX, nullptr, true);
    SurfaceModificatorState::LastNormal = keep;
    if (hit) point = p;
    return hit;
}
