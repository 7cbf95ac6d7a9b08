/*
 * Settles who owns a right-button drag: an active extension answers alone, then a spline under the
 * mouse refuses it, then the background surface or the volume pick decides.
 */
#include "MC/sculpt/RadiusRMBControl.h"

#include "MC/picking/VoxelPickHooks.h"
#include "MC/sculpt/PolynomeBackground.h"
#include "MC/sculpt/SculptHooks.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/tool/ext/VoxelExtension.h"

namespace {

bool OnPlaneAnswer() { return !PlaneMode() || VoxelSculptToolState::WhatToDoWithRMB == 4; }

} // namespace

bool VoxelToolAllowRadisRMBControl() {
    if (VoxelExtension::Current != nullptr) return VoxelExtension::Current->AllowRadisRMBControl();
    const int mode = VoxelSculptToolState::CurrentMode;
    if ((mode == 32 || mode == 38) && SculptHooks::SplineUnderMouse != nullptr && SculptHooks::SplineUnderMouse()) return false;
    const bool picked = VoxelPickHooks::Picked != nullptr && *VoxelPickHooks::Picked;
    if (PlaneMode() || PBG.Editing) {
        // With a fitted surface only the handles count: index -1, no base point near the mouse,
        // allows the drag whatever the pick holds.
        if (PolyBasePoints != 0) return PBG.GetHighlightIndex() == -1;
        if (!picked) return true;
        if (VoxelSculptToolState::WhatToDoWithRMB != 4) return false;
        return OnPlaneAnswer();
    }
    return !picked || OnPlaneAnswer();
}
