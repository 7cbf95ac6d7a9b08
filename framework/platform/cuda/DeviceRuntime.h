/// The graphics-device runtime that the voxel engine's kernels run on: device memory, constant
/// memory, 1-D and 2-D textures and kernel launches. Two implementations share this interface:
/// one over the CUDA runtime (the device program only) and one that emulates the device on the
/// processor (the tests and the benchmark), where a test can turn the device on and make chosen
/// calls fail.
#pragma once

#include "framework/platform/cuda/DeviceCode.h"

#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>

namespace devrt {

/// The outcome of a runtime call.
enum class Status { Ok, NoDevice, Allocation, Copy, LaunchConfig };

struct Dim2 {
    int x = 1, y = 1;
};

/// A texel format as textures are described to the runtime: bits per channel, channels, and
/// whether the channels are floats (else unsigned integers).
struct ChannelDesc {
    int Bits = 0, Channels = 0;
    bool Float = false;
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
/// Writes `bytes` at `offset` into the constant-memory variable `symbol` (the variable itself as
/// the kernel source declares it).
Status CopyToSymbol(void* symbol, std::size_t offset, const void* host, std::size_t bytes);

/// A 1-D texture over device memory, fetched by element index; outside the bound range a fetch
/// gives a zero element. Declared as a constant-memory variable of the kernel source and bound
/// through `BindTexture1D`.
template <class T>
struct Texture1D {
    const T* Data = nullptr;
    std::size_t Count = 0;
    unsigned long long Object = 0;
    /// Binds the emulated texture directly (host code that keeps its own texture).
    void Bind(const void* device, std::size_t bytes) {
        Data = static_cast<const T*>(device);
        Count = bytes / sizeof(T);
    }
    MORV_DEVICE T Fetch(long long i) const;
};

/// A 2-D float texture with normalised coordinates, linear filtering and wrap addressing.
struct Texture2D {
    const float* Data = nullptr;
    int Width = 0, Height = 0;
    unsigned long long Object = 0;
    /// The filtered value at (u, v); 0 while nothing is bound.
    MORV_DEVICE float Sample(float u, float v) const;
};

/// Binds the 1-D texture variable `symbol` to `bytes` of device memory read as `desc` texels;
/// a null `device` unbinds it. The previous binding is released.
Status BindTexture1D(void* symbol, const void* device, std::size_t bytes, const ChannelDesc& desc);

/// A 2-D array of float texels on the device.
struct Array2D;
/// Allocates a width x height float array into *a (null on failure).
Status MallocArray(Array2D** a, int width, int height);
/// Copies width x height floats into the array.
Status CopyToArray(Array2D* a, const float* host);
/// Frees the array; null is ignored. Unbind its texture first.
void FreeArray(Array2D* a);
/// Binds the 2-D texture variable `symbol` to the array (normalised coordinates, linear
/// filtering, wrap addressing); null unbinds it.
Status BindTexture2D(void* symbol, const Array2D* a);

/// Launches the kernel `func` (a `MORV_GLOBAL` function) over the grid with its arguments;
/// `emulated` runs its body once on the processor, where the device is emulated.
Status LaunchKernel(const void* func, Dim2 grid, Dim2 block, void** args, const std::function<void()>& emulated);

/// Launches `kernel` over the grid with `args` converted to its parameter types.
/// `LaunchConfig` without running anything when a dimension is not positive, a grid dimension
/// exceeds 65535 or a block holds more than 512 threads.
template <class... P, class... A>
Status Launch(Dim2 grid, Dim2 block, void (*kernel)(P...), A... args) {
    static_assert(sizeof...(P) == sizeof...(A), "a kernel takes each of its arguments");
    std::tuple<std::decay_t<P>...> values(args...);
    return std::apply(
        [&](auto&... v) {
            void* pointers[] = {static_cast<void*>(&v)..., nullptr};
            return LaunchKernel(reinterpret_cast<const void*>(kernel), grid, block, pointers, [&] { kernel(v...); });
        },
        values);
}

/// Runs a processor body once for every thread of the grid (the emulation only). Blocks that
/// share a grid x run one after another in launch order (y, then the threads x fastest);
/// different grid x run in parallel. Fails as `Launch` does.
Status Launch(Dim2 grid, Dim2 block, const std::function<void(const ThreadIndex&)>& kernel);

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

#ifdef __CUDACC__

/// The runtime's vector type that a texel of T is fetched as; element types of the kernel
/// source add theirs.
template <class T>
struct Texel;
template <>
struct Texel<unsigned short> {
    using Type = unsigned short;
};
template <>
struct Texel<unsigned int> {
    using Type = unsigned int;
};
template <>
struct Texel<float> {
    using Type = float;
};

template <class T>
__device__ inline T Texture1D<T>::Fetch(long long i) const {
    static_assert(sizeof(typename Texel<T>::Type) == sizeof(T), "a texel is fetched whole");
    // An unbound texture reads zeros, as in the emulation.
    T out{};
    if (Object == 0) return out;
    const typename Texel<T>::Type v = tex1Dfetch<typename Texel<T>::Type>(Object, int(i));
    memcpy(&out, &v, sizeof(T));
    return out;
}

__device__ inline float Texture2D::Sample(float u, float v) const {
    return Object != 0 ? tex2D<float>(Object, u, v) : 0.f;
}

#else

template <class T>
inline T Texture1D<T>::Fetch(long long i) const {
    return Data != nullptr && i >= 0 && std::size_t(i) < Count ? Data[i] : T{};
}

#endif

} // namespace devrt
