// The emulated device: device memory in host memory, kernels run per thread over TBB.
#include "framework/platform/cuda/DeviceRuntime.h"

#include <tbb/parallel_for.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

namespace devrt {

namespace {

std::atomic<bool> g_Present{false};
// One per host thread, so kernel bodies running in parallel each see their own index.
thread_local ThreadIndex g_Thread{0, 0, 0, 0};
std::atomic<int> g_FailAlloc{-1}, g_FailCopy{-1}, g_FailLaunch{-1};

// Counts an armed failure down; true when this call is the one that fails.
bool Fires(std::atomic<int>& armed) {
    // Counts calls from 0: armed with 2, two calls pass and the third fails, leaving -1, which is
    // disarmed. A failed exchange reloads n, so threads that race each take a different count and
    // exactly one of them sees 0.
    int n = armed.load();
    while (n >= 0) {
        if (armed.compare_exchange_weak(n, n - 1)) return n == 0;
    }
    return false;
}

Status Copy(void* dst, const void* src, std::size_t bytes) {
    if (!g_Present) return Status::NoDevice;
    // The countdown is tested first, so a copy with null pointers also uses up a step. A null
    // pointer is accepted when there are no bytes to copy.
    if (Fires(g_FailCopy) || ((dst == nullptr || src == nullptr) && bytes > 0)) return Status::Copy;
    // memmove allows the two ranges to overlap.
    if (bytes > 0) std::memmove(dst, src, bytes);
    return Status::Ok;
}

int Wrap(int i, int n) {
    // The remainder takes the sign of i, so -1 with n = 4 gives -1 and then 3. The size n must be
    // positive.
    const int m = i % n;
    return m < 0 ? m + n : m;
}

} // namespace

bool DevicePresent() { return g_Present; }

Status Malloc(void** p, std::size_t bytes) {
    *p = nullptr;
    // Without a device the call returns before the countdown, so an armed failure stays armed.
    if (!g_Present) return Status::NoDevice;
    if (Fires(g_FailAlloc)) return Status::Allocation;
    *p = std::calloc(bytes > 0 ? bytes : 1, 1);
    return *p != nullptr ? Status::Ok : Status::Allocation;
}

void Free(void* p) { std::free(p); }

Status CopyToDevice(void* device, const void* host, std::size_t bytes) { return Copy(device, host, bytes); }
Status CopyToHost(void* host, const void* device, std::size_t bytes) { return Copy(host, device, bytes); }
Status CopyOnDevice(void* dst, const void* src, std::size_t bytes) { return Copy(dst, src, bytes); }
Status CopyToSymbol(void* symbol, std::size_t offset, const void* host, std::size_t bytes) {
    // The offset is added only to a real symbol; null plus an offset would get past the null check
    // in Copy.
    return Copy(symbol != nullptr ? static_cast<char*>(symbol) + offset : nullptr, host, bytes);
}

Status Memset(void* device, int value, std::size_t bytes) {
    if (!g_Present) return Status::NoDevice;
    // Shares the countdown with the copies, so FailCopy counts fills as well.
    if (Fires(g_FailCopy) || (device == nullptr && bytes > 0)) return Status::Copy;
    if (bytes > 0) std::memset(device, value, bytes);
    return Status::Ok;
}

Status Launch(Dim2 grid, Dim2 block, const std::function<void(const ThreadIndex&)>& kernel) {
    if (!g_Present) return Status::NoDevice;
    // A grid side may be 1 to 65535, and a block holds at most 512 threads: 16 by 32 passes and 32
    // by 32 is refused. A refused shape does not use up an armed launch failure.
    const bool bad = grid.x < 1 || grid.y < 1 || grid.x > 65535 || grid.y > 65535 || block.x < 1 || block.y < 1 ||
                     block.x * block.y > 512;
    if (bad || Fires(g_FailLaunch)) return Status::LaunchConfig;
    // Blocks with different bx may run at the same time, while those of one bx run in order on one
    // host thread. A block's threads run one after another to completion, so a kernel cannot wait
    // for another thread of its block.
    tbb::parallel_for(0, grid.x, [&](int bx) {
        for (int by = 0; by < grid.y; ++by)
            for (int ty = 0; ty < block.y; ++ty)
                for (int tx = 0; tx < block.x; ++tx) kernel(ThreadIndex{tx, ty, bx, by});
    });
    return Status::Ok;
}

Status LaunchKernel(const void*, Dim2 grid, Dim2 block, void**, const std::function<void()>& emulated) {
    return Launch(grid, block, [&emulated](const ThreadIndex& t) {
        // Set before each body, because the body takes no argument and learns its index from
        // ThisThread.
        g_Thread = t;
        emulated();
    });
}

ThreadIndex ThisThread() { return g_Thread; }

Status BindTexture1D(void* symbol, const void* device, std::size_t bytes, const ChannelDesc& desc) {
    // Bytes per texel: 32 bits and 4 channels give 16, so 100 bytes hold 6 whole texels and the
    // rest is left out.
    const std::size_t texel = std::size_t(desc.Bits / 8 * desc.Channels);
    Texture1D<unsigned char> t;
    if (device != nullptr && texel > 0) {
        t.Data = static_cast<const unsigned char*>(device);
        t.Count = bytes / texel;
    }
    // The symbol receives a view and not a copy of the texels, so the device memory must outlive
    // its use. A null device writes an empty view, which unbinds the symbol.
    std::memcpy(symbol, &t, sizeof t);
    return Status::Ok;
}

struct Array2D {
    float* Data;
    int Width, Height;
};

Status MallocArray(Array2D** a, int width, int height) {
    *a = nullptr;
    void* data = nullptr;
    // Sizes are checked before Malloc, so a rejected one uses up no armed allocation failure.
    if (width < 1 || height < 1) return Status::Allocation;
    const Status s = Malloc(&data, std::size_t(width) * std::size_t(height) * sizeof(float));
    if (s != Status::Ok) return s;
    *a = new (std::nothrow) Array2D{static_cast<float*>(data), width, height};
    if (*a != nullptr) return Status::Ok;
    // The array header could not be allocated, so its texels are released and the caller's pointer
    // stays null.
    Free(data);
    return Status::Allocation;
}

Status CopyToArray(Array2D* a, const float* host) {
    if (a == nullptr) return Status::Copy;
    return CopyToDevice(a->Data, host, std::size_t(a->Width) * std::size_t(a->Height) * sizeof(float));
}

void FreeArray(Array2D* a) {
    if (a == nullptr) return;
    Free(a->Data);
    delete a;
}

Status BindTexture2D(void* symbol, const Array2D* a) {
    Texture2D t;
    // The texture borrows the array's data, so FreeArray must wait until sampling is over. A null
    // array binds an empty texture, which samples as 0.
    if (a != nullptr) t = Texture2D{a->Data, a->Width, a->Height, 0};
    std::memcpy(symbol, &t, sizeof t);
    return Status::Ok;
}

float Texture2D::Sample(float u, float v) const {
    if (Data == nullptr || Width < 1 || Height < 1) return 0;
    // Keeps only the fraction, so coordinates repeat: 1.25 and -0.75 both become 0.25.
    u -= std::floor(u);
    v -= std::floor(v);
    // Texel centres lie at half steps. With width 4, u = 0.375 gives x = 1 and reads texel 1
    // alone, while u = 0 gives x = -0.5 and blends texels 3 and 0 equally across the edge.
    const float x = u * float(Width) - 0.5f, y = v * float(Height) - 0.5f;
    const float fx = std::floor(x), fy = std::floor(y);
    const float a = x - fx, b = y - fy;
    const int x0 = Wrap(int(fx), Width), x1 = Wrap(int(fx) + 1, Width);
    const int y0 = Wrap(int(fy), Height), y1 = Wrap(int(fy) + 1, Height);
    const float top = Data[y0 * Width + x0] * (1 - a) + Data[y0 * Width + x1] * a;
    const float bottom = Data[y1 * Width + x0] * (1 - a) + Data[y1 * Width + x1] * a;
    return top * (1 - b) + bottom * b;
}

void Emulation::SetDevicePresent(bool present) { g_Present = present; }
void Emulation::FailAllocation(int n) { g_FailAlloc = n; }
void Emulation::FailCopy(int n) { g_FailCopy = n; }
void Emulation::FailLaunch(int n) { g_FailLaunch = n; }
// Disarms the three failures but leaves the device's presence as it was.
void Emulation::Reset() {
    g_FailAlloc = -1;
    g_FailCopy = -1;
    g_FailLaunch = -1;
}

} // namespace devrt
