/// `InstallVoxelCurveHooks`: the voxel tool's curve sets as the frame step, the tool's clear and
/// its option panel reach them (called by `InstallVoxSculptToolHooks`).
#pragma once

void InstallVoxelCurveHooks();
