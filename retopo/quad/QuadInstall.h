/// The install function of the automatic quadrangulation: the hooks through which the voxel
/// layer commands reach the remeshers and the hole closing.
#pragma once

void InstallQuadHooks();
