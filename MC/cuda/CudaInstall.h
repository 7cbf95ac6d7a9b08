/// Start-up of the device path: asks for a device, readies it and installs the device twins of
/// the surface extraction, the shape edits and the smoothing; without a device the processor
/// paths stay and `UseCUDA` is turned off.
#pragma once

/// True when a device answered and was set up.
bool InstallCudaDevice();

/// The batch triangulation of the device: upload, status, marching cubes. A batch the device
/// fails or whose output does not fit goes to `CpuTriangulateBatch`.
struct OutTrangles* DeviceTriangulateBatch(int count);
