/// `TotalPool`: block pools of 8, 16, 32, 64 and 128 bytes behind one allocator, the heap above;
/// `_POOL` is the class engine's shared instance (texts, XML elements, name lists, streams).
#pragma once

#include "ClassEngine/reflection/std_OnePoolType.h"

class TotalPool {
public:
    TotalPool();
    ~TotalPool() = default;
    TotalPool(const TotalPool&) = delete;
    TotalPool& operator=(const TotalPool&) = delete;

    /// Sets the block sizes of the five pools on the first call; later calls do nothing.
    void Init();
    /// A block for `size` bytes from the smallest pool that fits (a negative size counts as 8),
    /// from the heap above 128 bytes; null for size 0 or when memory is out.
    unsigned char* Allocate(int size);
    /// Returns a block; `size` must be the size it was allocated with. Null is ignored.
    void Free(void* block, int size);
    /// Moves a block to the pool of `newSize`, keeping the first min(oldSize, newSize) bytes. A
    /// block whose two sizes share a pool comes back unchanged; heap blocks always move. A new
    /// size of 0 frees the block and gives null. When memory is out, null comes back and the old
    /// block is left as it was.
    unsigned char* Realloc(void* block, int oldSize, int newSize);
    /// Releases every chunk of the five pools (all their blocks become invalid).
    void Free();
    /// Gives the chunks without used blocks back to the heap.
    void Cleanup();

    /// The pool serving `size`, or null for sizes above 128 (heap blocks).
    std_OnePoolType* PoolFor(int size);

    /// Largest block the pools serve; larger requests are heap blocks.
    static constexpr int kLargestBlock = 128;

private:
    std_OnePoolType m_Pools[5];
    bool m_Initialised = false;
};

/// The class engine's shared pool; null until `EnsurePOOL` creates it.
extern TotalPool* _POOL;

/// `_POOL`, created on the first call; null only when that creation runs out of memory.
TotalPool* EnsurePOOL();
