/// Install function of the voxel tool's options: points the picking code at the option storage
/// it reads (the stroke start, the pick plane, the right button, the normal sampling).
#pragma once

void InstallVoxelToolOptions();
