/*
 * Serves small blocks from five pools of doubling block size and larger ones from the heap. The
 * size passed back to `Free` or `Realloc` alone decides which of them a block is returned to, so
 * callers must remember it exactly.
 */
#include "ClassEngine/reflection/TotalPool.h"

#include "framework/core/ExMalloc.h"

#include <algorithm>
#include <cstring>
#include <new>

TotalPool* _POOL = nullptr;

TotalPool* EnsurePOOL() {
    // Never destroyed: text buffers of static objects may still be freed at exit.
    if (_POOL == nullptr) _POOL = new (std::nothrow) TotalPool;
    return _POOL;
}

namespace {

// Position of the pool serving a size: 0 for up to 8 bytes (negative sizes included) ... 4 for up
// to 128; 5 means the heap.
int SizeClass(int size) {
    int index = 0;
    // Size 20 passes limits 8 and 16 and stops at 32, giving index 2, the pool of 8 << 2 bytes;
    // 129 passes all five and gives 5.
    for (int limit = 8; size > limit && limit <= TotalPool::kLargestBlock; limit *= 2) ++index;
    return index;
}

} // namespace

TotalPool::TotalPool() { Init(); }

void TotalPool::Init() {
    if (m_Initialised) return;
    m_Initialised = true;
    for (int i = 0; i < 5; ++i) m_Pools[i].SetQuantSize(8 << i);
}

std_OnePoolType* TotalPool::PoolFor(int size) {
    const int index = SizeClass(size);
    return index < 5 ? &m_Pools[index] : nullptr;
}

unsigned char* TotalPool::Allocate(int size) {
    Init();
    if (size == 0) return nullptr;
    if (std_OnePoolType* pool = PoolFor(size)) return pool->Allocate();
    return static_cast<unsigned char*>(_ExMalloc(size));
}

void TotalPool::Free(void* block, int size) {
    if (block == nullptr) return;
    if (std_OnePoolType* pool = PoolFor(size)) {
        pool->Free(block);
    } else {
        _ExFree(block);
    }
}

unsigned char* TotalPool::Realloc(void* block, int oldSize, int newSize) {
    // Heap sizes all share class 5, yet the old block may be too small for the new size, so they
    // are excluded here.
    if (block != nullptr && SizeClass(oldSize) == SizeClass(newSize) && SizeClass(newSize) < 5) {
        return static_cast<unsigned char*>(block);
    }
    unsigned char* moved = Allocate(newSize);
    // Leaving before the old block is freed keeps the caller's data intact; a new size of 0 goes
    // on to the free below.
    if (moved == nullptr && newSize != 0) return nullptr;
    if (moved != nullptr && block != nullptr) {
        const int keep = std::min(oldSize, newSize);
        if (keep > 0) std::memcpy(moved, block, keep);
    }
    Free(block, oldSize);
    return moved;
}

void TotalPool::Free() {
    for (std_OnePoolType& pool : m_Pools) pool.Free();
}

void TotalPool::Cleanup() {
    for (std_OnePoolType& pool : m_Pools) pool.KillDirtyGarbage();
}
