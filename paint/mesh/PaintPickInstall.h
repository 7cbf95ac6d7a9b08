/// Installs the services of the scene mesh's pick (the per-frame pick, its record, dropping a
/// point onto the surface) in the frame step, the selection input, the pen and the voxel tools.
#pragma once

void InstallPaintPickHooks();
