/// The few words in which device code reads differently for the graphics device's compiler and
/// for the host compiler that emulates it: the function and constant markers and the thread index.
/// Kernel sources written with them compile unchanged for both.
#pragma once

namespace devrt {

/// The thread a kernel body runs as: its index in the block and the block's index in the grid.
struct ThreadIndex {
    int tx, ty, bx, by;
};

} // namespace devrt

#ifdef __CUDACC__

#define MORV_DEVICE __device__
#define MORV_GLOBAL __global__
#define MORV_CONSTANT __constant__

namespace devrt {
__device__ inline ThreadIndex ThisThread() {
    return ThreadIndex{int(threadIdx.x), int(threadIdx.y), int(blockIdx.x), int(blockIdx.y)};
}
} // namespace devrt

#else

#define MORV_DEVICE
#define MORV_GLOBAL
#define MORV_CONSTANT

namespace devrt {
/// The emulated thread that the calling kernel body runs as, set by the emulated launch.
ThreadIndex ThisThread();
} // namespace devrt

#endif
