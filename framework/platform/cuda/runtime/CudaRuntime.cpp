// The device runtime over the CUDA runtime API: memory, constant memory, texture objects and
// launches on the current device, each error mapped to a `devrt::Status`.
#include "framework/platform/cuda/DeviceRuntime.h"

#include <cuda_runtime_api.h>

#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>

namespace devrt {

namespace {

// What failed, from a runtime error: no usable device, no memory, else the kind of call.
Status Map(cudaError_t e, Status failure) {
    // Success returns before the error state is touched; only a failure goes on to clear it.
    if (e == cudaSuccess) return Status::Ok;
    // Clears the error, so that the next call reports its own.
    cudaGetLastError();
    // The code of the error outranks the kind of call: a copy that fails with
    // cudaErrorMemoryAllocation gives Allocation, not the Copy its caller passed as `failure`.
    switch (e) {
    case cudaErrorNoDevice:
    case cudaErrorInsufficientDriver:
    case cudaErrorInitializationError:
    case cudaErrorDevicesUnavailable:
    case cudaErrorCallRequiresNewerDriver:
        return Status::NoDevice;
    case cudaErrorMemoryAllocation:
        return Status::Allocation;
    default:
        return failure;
    }
}

// CUDA takes a bit width for each of four channels and reads 0 as an absent one. {32, 1, true}
// becomes 32, 0, 0, 0 of floats, and {8, 4, false} becomes 8, 8, 8, 8 of unsigned integers.
cudaChannelFormatDesc Channels(const ChannelDesc& d) {
    const int b = d.Bits;
    return cudaCreateChannelDesc(b, d.Channels > 1 ? b : 0, d.Channels > 2 ? b : 0, d.Channels > 3 ? b : 0,
                                 d.Float ? cudaChannelFormatKindFloat : cudaChannelFormatKindUnsigned);
}

// The texture object each texture variable is bound to, so that a new binding releases the old.
std::mutex g_ObjectsLock;
// Keyed by the address of the texture variable. A variable has an entry only while an object
// exists for it; g_ObjectsLock guards the map.
std::unordered_map<const void*, cudaTextureObject_t> g_Objects;

// Releases the object `symbol` is bound to; kernels still reading it finish first.
void Release(const void* symbol) {
    // Takes no lock itself: the caller holds g_ObjectsLock, as Bind does.
    const auto it = g_Objects.find(symbol);
    if (it == g_Objects.end()) return;
    // The wait must come before the destroy, or a running kernel could fetch through a dead
    // handle. The entry goes last because the iterator supplies the handle.
    cudaDeviceSynchronize();
    cudaDestroyTextureObject(it->second);
    g_Objects.erase(it);
}

// Gives `symbol` a new texture object, or none when `res` is null. `object` points at the Object
// field inside `value`, so storing the handle there before the copy is what carries it to the
// device.
Status Bind(void* symbol, const cudaResourceDesc* res, const cudaTextureDesc* tex, const void* value,
            unsigned long long* object, std::size_t bytes) {
    // Held to the end, so that the release, the new map entry and the copy to the symbol form one
    // step for other threads that bind.
    std::lock_guard<std::mutex> lock(g_ObjectsLock);
    Release(symbol);
    Status s = Status::Ok;
    if (res != nullptr) {
        cudaTextureObject_t o = 0;
        s = Map(cudaCreateTextureObject(&o, res, tex, nullptr), Status::Copy);
        if (s == Status::Ok) {
            // Recorded before the copy to the symbol: should that copy fail, the next Bind of this
            // symbol still finds the object and releases it.
            g_Objects[symbol] = o;
            *object = o;
        }
    }
    // A binding that failed leaves the texture unbound, never bound to a released object.
    const unsigned char unbound[sizeof(Texture2D) > sizeof(Texture1D<char>) ? sizeof(Texture2D) : sizeof(Texture1D<char>)] = {};
    // The zeros have Object 0, which Fetch and Sample answer with zero. The array is as large as
    // the bigger texture struct, so `bytes`, the size of either, stays inside it.
    const Status copied =
        Map(cudaMemcpyToSymbol(symbol, s == Status::Ok ? value : unbound, bytes, 0, cudaMemcpyHostToDevice), Status::Copy);
    // A failed creation is reported ahead of the result of the copy that followed it.
    return s != Status::Ok ? s : copied;
}

} // namespace

bool DevicePresent() {
    int n = 0, device = 0, major = 0, minor = 0;
    if (Map(cudaGetDeviceCount(&n), Status::NoDevice) != Status::Ok || n < 1) return false;
    // A device older than every architecture the kernels were built for cannot run them.
    const bool known = cudaGetDevice(&device) == cudaSuccess &&
                       cudaDeviceGetAttribute(&major, cudaDevAttrComputeCapabilityMajor, device) == cudaSuccess &&
                       cudaDeviceGetAttribute(&minor, cudaDevAttrComputeCapabilityMinor, device) == cudaSuccess;
    // These calls are compared directly instead of going through Map, so their error has to be
    // cleared here.
    if (!known) cudaGetLastError();
    // Major and minor version fold into one number in the form of the lowest architecture: compute
    // capability 7.5 becomes 75.
    return known && 10 * major + minor >= MORV_CUDA_LOWEST_ARCH;
}

Status Malloc(void** p, std::size_t bytes) {
    *p = nullptr;
    // A request for 0 bytes is raised to 1, so a successful call has memory behind its pointer.
    const Status s = Map(cudaMalloc(p, bytes > 0 ? bytes : 1), Status::Allocation);
    if (s != Status::Ok) *p = nullptr;
    return s;
}

void Free(void* p) {
    if (p != nullptr) cudaFree(p);
}

Status CopyToDevice(void* device, const void* host, std::size_t bytes) {
    // Null ends are accepted when there is nothing to copy; a copy of 0 bytes is Ok without a
    // runtime call. The other copies and Memset keep the same rule.
    if ((device == nullptr || host == nullptr) && bytes > 0) return Status::Copy;
    return bytes == 0 ? Status::Ok : Map(cudaMemcpy(device, host, bytes, cudaMemcpyHostToDevice), Status::Copy);
}

Status CopyToHost(void* host, const void* device, std::size_t bytes) {
    if ((device == nullptr || host == nullptr) && bytes > 0) return Status::Copy;
    return bytes == 0 ? Status::Ok : Map(cudaMemcpy(host, device, bytes, cudaMemcpyDeviceToHost), Status::Copy);
}

Status CopyOnDevice(void* dst, const void* src, std::size_t bytes) {
    if ((dst == nullptr || src == nullptr) && bytes > 0) return Status::Copy;
    return bytes == 0 ? Status::Ok : Map(cudaMemcpy(dst, src, bytes, cudaMemcpyDeviceToDevice), Status::Copy);
}

Status Memset(void* device, int value, std::size_t bytes) {
    if (device == nullptr && bytes > 0) return Status::Copy;
    return bytes == 0 ? Status::Ok : Map(cudaMemset(device, value, bytes), Status::Copy);
}

Status CopyToSymbol(void* symbol, std::size_t offset, const void* host, std::size_t bytes) {
    // A null symbol is refused even for 0 bytes, unlike the null pointers of the plain copies.
    if (symbol == nullptr || (host == nullptr && bytes > 0)) return Status::Copy;
    return bytes == 0 ? Status::Ok
                      : Map(cudaMemcpyToSymbol(symbol, host, bytes, offset, cudaMemcpyHostToDevice), Status::Copy);
}

Status BindTexture1D(void* symbol, const void* device, std::size_t bytes, const ChannelDesc& desc) {
    // Bytes per texel: 16 bits in 4 channels give 16 / 8 * 4 = 8.
    const std::size_t texel = std::size_t(desc.Bits / 8 * desc.Channels);
    Texture1D<unsigned char> t;
    // A buffer shorter than one texel unbinds like a null device does. `t` is still in its default
    // state here, so the symbol receives a null Data and Object 0.
    if (device == nullptr || texel == 0 || bytes < texel) return Bind(symbol, nullptr, nullptr, &t, &t.Object, sizeof t);
    t.Data = static_cast<const unsigned char*>(device);
    // Only whole texels are bound: 10 bytes of 4-byte texels give Count 2 and a resource of 8
    // bytes.
    t.Count = bytes / texel;
    cudaResourceDesc res;
    std::memset(&res, 0, sizeof res);
    res.resType = cudaResourceTypeLinear;
    res.res.linear.devPtr = const_cast<void*>(device);
    res.res.linear.desc = Channels(desc);
    res.res.linear.sizeInBytes = t.Count * texel;
    cudaTextureDesc tex;
    std::memset(&tex, 0, sizeof tex);
    // Texels arrive as they are stored, not scaled to floats, which Fetch relies on when it copies
    // their bytes into a T.
    tex.readMode = cudaReadModeElementType;
    tex.filterMode = cudaFilterModePoint;
    return Bind(symbol, &res, &tex, &t, &t.Object, sizeof t);
}

// Callers see only the forward declaration. The size is kept beside the handle because CopyToArray
// and BindTexture2D need it.
struct Array2D {
    cudaArray_t Array;
    int Width, Height;
};

Status MallocArray(Array2D** a, int width, int height) {
    *a = nullptr;
    if (width < 1 || height < 1) return Status::Allocation;
    const cudaChannelFormatDesc f = Channels(ChannelDesc{32, 1, true});
    cudaArray_t array = nullptr;
    const Status s = Map(cudaMallocArray(&array, &f, std::size_t(width), std::size_t(height)), Status::Allocation);
    if (s != Status::Ok) return s;
    *a = new (std::nothrow) Array2D{array, width, height};
    if (*a != nullptr) return Status::Ok;
    // Without a host record nobody could free the CUDA array later, so it is released before the
    // failure is reported.
    cudaFreeArray(array);
    return Status::Allocation;
}

Status CopyToArray(Array2D* a, const float* host) {
    if (a == nullptr || host == nullptr) return Status::Copy;
    // Serves as both the pitch and the width of the copy, so host rows must be packed without
    // gaps: 100 texels make 400 bytes a row.
    const std::size_t row = std::size_t(a->Width) * sizeof(float);
    return Map(cudaMemcpy2DToArray(a->Array, 0, 0, host, row, row, std::size_t(a->Height), cudaMemcpyHostToDevice),
               Status::Copy);
}

void FreeArray(Array2D* a) {
    if (a == nullptr) return;
    cudaFreeArray(a->Array);
    delete a;
}

Status BindTexture2D(void* symbol, const Array2D* a) {
    Texture2D t;
    if (a == nullptr) return Bind(symbol, nullptr, nullptr, &t, &t.Object, sizeof t);
    t.Width = a->Width;
    t.Height = a->Height;
    cudaResourceDesc res;
    std::memset(&res, 0, sizeof res);
    res.resType = cudaResourceTypeArray;
    res.res.array.array = a->Array;
    cudaTextureDesc tex;
    std::memset(&tex, 0, sizeof tex);
    // CUDA wraps only normalised coordinates, so this depends on normalizedCoords below. A u of
    // 1.25 then reads the same place as 0.25.
    tex.addressMode[0] = tex.addressMode[1] = cudaAddressModeWrap;
    tex.filterMode = cudaFilterModeLinear;
    tex.readMode = cudaReadModeElementType;
    tex.normalizedCoords = 1;
    return Bind(symbol, &res, &tex, &t, &t.Object, sizeof t);
}

// The last argument, the processor body, is ignored here: the kernel runs on the device from
// `func` and `args`.
Status LaunchKernel(const void* func, Dim2 grid, Dim2 block, void** args, const std::function<void()>&) {
    // The limits are checked before the casts to unsigned, which would turn a negative size into a
    // huge one. A 32 x 16 block holds 512 threads and passes; 32 x 17 holds 544 and is refused.
    const bool bad = grid.x < 1 || grid.y < 1 || grid.x > 65535 || grid.y > 65535 || block.x < 1 || block.y < 1 ||
                     block.x * block.y > 512;
    if (bad) return Status::LaunchConfig;
    const dim3 g(unsigned(grid.x), unsigned(grid.y)), b(unsigned(block.x), unsigned(block.y));
    // No dynamic shared memory and the default stream. The call does not wait for the kernel to
    // end, so Ok means that it was launched.
    return Map(cudaLaunchKernel(func, g, b, args, 0, nullptr), Status::LaunchConfig);
}

} // namespace devrt
