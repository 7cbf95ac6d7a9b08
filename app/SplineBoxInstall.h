/// The curve sets' services from the layers above them: the model merge, the voxel tool, the
/// scene mesh and the pen library.
#pragma once

void InstallSplineBoxHooks();
