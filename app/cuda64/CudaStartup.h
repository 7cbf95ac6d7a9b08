/// The device program's start-up beside the common one: the device path of the voxel engine
/// and the voxel tool's device services.
#pragma once

/// Call after `InstallStartupHooks`: installs the voxel tool's clear hook and runs
/// `ReadyCudaDevice` at the end of the platform's initialisation, once the log file is written.
void InstallCudaHooks();
/// Readies the device (or logs that there is none and turns `UseCUDA` off) and installs the
/// hooks that reach it.
void ReadyCudaDevice();
