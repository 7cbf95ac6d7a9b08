/// The device program's start-up beside the common one: the device path of the voxel engine
/// and the voxel tool's device services.
#pragma once

/// Call after `InstallStartupHooks`: readies the device (or logs that there is none and turns
/// `UseCUDA` off) and installs the hooks that reach it.
void InstallCudaHooks();
