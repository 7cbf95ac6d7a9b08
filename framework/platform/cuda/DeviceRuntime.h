/// The graphics-device runtime that the voxel engine's kernels run on: device memory, 1-D and
/// 2-D textures and kernel launches. With no device runtime on the machine the device is emulated
/// on the processor; a test can turn the device on and make chosen calls fail.
#pragma once

#include <cstddef>
#include <functional>

namespace devrt {

/// The outcome of a runtime call.
enum class Status { Ok, NoDevice, Allocation, Copy, LaunchConfig };

struct Dim2 {
    int x = 1, y = 1;
};

/// The thread a kernel body runs as: its index in the block and the block's index in the grid.
struct ThreadIndex {
    int tx, ty, bx, by;
};

/// Whether a device answers; false on a machine without one.
bool DevicePresent();

/// Allocates `bytes` of device memory into *p (null on failure).
Status Malloc(void** p, std::size_t bytes);
/// Frees device memory; null is ignored.
void Free(void* p);
/// Host to device, device to host, device to device; `Copy` when an end is null.
Status CopyToDevice(void* device, const void* host, std::size_t bytes);
Status CopyToHost(void* host, const void* device, std::size_t bytes);
Status CopyOnDevice(void* dst, const void* src, std::size_t bytes);
/// Sets `bytes` of device memory to `value`.
Status Memset(void* device, int value, std::size_t bytes);
/// Writes constant memory (a host-side block the kernels read).
Status CopyToSymbol(void* symbol, const void* host, std::size_t bytes);

/// Runs `kernel` once for every thread of the grid. Blocks that share a grid x run one after
/// another in launch order (y, then the threads x fastest); different grid x run in parallel.
/// `LaunchConfig` without running anything when a dimension is not positive, a grid dimension
/// exceeds 65535 or a block holds more than 512 threads.
Status Launch(Dim2 grid, Dim2 block, const std::function<void(const ThreadIndex&)>& kernel);

/// A 1-D texture over device memory, fetched by element index; outside the bound range a fetch
/// gives a zero element.
template <class T>
struct Texture1D {
    const T* Data = nullptr;
    std::size_t Count = 0;
    void Bind(const void* device, std::size_t bytes) {
        Data = static_cast<const T*>(device);
        Count = bytes / sizeof(T);
    }
    void Unbind() { Bind(nullptr, 0); }
    T Fetch(long long i) const { return Data != nullptr && i >= 0 && std::size_t(i) < Count ? Data[i] : T{}; }
};

/// A 2-D float texture with normalised coordinates, linear filtering and wrap addressing.
struct Texture2D {
    const float* Data = nullptr;
    int Width = 0, Height = 0;
    /// The filtered value at (u, v); 0 while nothing is bound.
    float Sample(float u, float v) const;
};

/// Test seams of the emulation: the device appears or vanishes, and the n-th next call of a
/// kind (0 the very next) fails; -1 never. Each armed failure fires once.
struct Emulation {
    static void SetDevicePresent(bool present);
    static void FailAllocation(int n);
    static void FailCopy(int n);
    static void FailLaunch(int n);
    /// Disarms every failure.
    static void Reset();
};

} // namespace devrt
