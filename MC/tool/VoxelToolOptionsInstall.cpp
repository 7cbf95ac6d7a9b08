/*
 * Hands out the addresses of the options, not their values, so the picking code sees later changes
 * without a second install.
 */
#include "MC/tool/VoxelToolOptionsInstall.h"

#include "MC/picking/VoxelPickHooks.h"
#include "MC/sculpt/VoxelSculptToolState.h"

void InstallVoxelToolOptions() {
    using S = VoxelSculptToolState;
    using H = VoxelPickHooks;
    H::ContinueFromFirstPoint = &S::ContinueFromFirstPoint;
    H::DrawOnPlane = &S::mDrawOnPlane;
    H::WhatToDoWithRMB = &S::WhatToDoWithRMB;
    H::AutoMoveForward = &S::AutoMoveForward;
    H::NormalsSampling = &S::NormalsSampling;
}
