/// `comms::cPool`, the process-wide small-block pool: requests of up to 128 bytes come from
/// size classes of 8, 16, 32, 64 and 128 bytes carved out of 512-block chunks and recycled last
/// in, first out; larger requests go to the heap. Any thread may use it.
#pragma once

#include "framework/core/cSpinLock.h"

namespace comms {

class cPool {
public:
    /// A block of at least `size` bytes; null for a size of 0 or less or when memory is out.
    static unsigned char* Alloc(int size);
    /// Returns a block; `size` must fall in the same class as the size it was allocated with
    /// (1-8, 9-16, 17-32, 33-64, 65-128; above 128 a heap block). Null is ignored.
    static void Free(unsigned char* block, int size);
};

/// A list of block addresses, laid out as a framework list (count, capacity, array).
struct cPoolList {
    int Count;
    int Capacity;
    unsigned char** Array;
};

/// One size class: its chunks, never given back, and its free blocks (the last is handed out
/// next).
struct cPoolClass {
    int BlockSize;
    int BlocksPerChunk;
    cPoolList Chunks;
    cPoolList FreeBlocks;
};

/// The five size classes, smallest first. Read them only while holding `COMMS_POOL_MUTEX`.
extern cPoolClass COMMS_POOL[5];
extern cSpinLock COMMS_POOL_MUTEX;

} // namespace comms
