/// The pen shape's answers to the voxel tool, which cannot see the brush engine built after it:
/// whether the current shape is sharp.
#pragma once

void InstallPenShapeHooks();
