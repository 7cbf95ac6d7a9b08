/// `InstallClothAndLayerPanelHooks`: installs what the voxel tool's lower layers call of its cloth
/// commands and layer window (called from `InstallVoxSculptToolHooks`).
#pragma once

void InstallClothAndLayerPanelHooks();
