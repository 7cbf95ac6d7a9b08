// The carve mode's point correction: the stroke point is put on the carved surface, then on
// the plane the carve works down to.
#include "MC/tool/VoxelSculptTool.h"

#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/platform/KeyState.h"
#include "ui/tools/ModificatorState.h"

namespace {
constexpr int kCarveMode = 4;
}

void VoxelSculptTool::CorrectPointOnSurfacePos(comms::cVec3& p) {
    if (CurrentMode != kCarveMode || CurVObj == nullptr) return;
    const comms::cVec3 prevN = SurfaceModificatorState::PrevN;
    // The scan leaves the origin in its point after a miss; the stroke point must not jump there.
    comms::cVec3 hit = p;
    if (CurVObj->OcScanRay(hit, SurfaceModificatorState::LastNormal, 10, false)) p = hit;
    const float offset = CurVObj->PlaneOffsets[_CTRL() == InvertAtoolAction[kCarveMode] ? 0 : 1];
    const comms::cVec3 n = SurfaceModificatorState::LastNormal;
    p -= n * (comms::cVec3::Dot(n, p) + offset);
    SurfaceModificatorState::PrevN = prevN;
}
