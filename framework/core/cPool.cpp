// Nothing here allocates while the pool's lock is held: the first out-of-memory failure logs,
// shows a box and saves, and any of that may come back into the pool on the same thread.
#include "framework/core/cPool.h"

#include <new>

namespace comms {

namespace {
constexpr int kBlocksPerChunk = 512;
constexpr int kLargestPooled = 128;

constexpr cPoolClass MakeClass(int blockSize) {
    return cPoolClass{blockSize, kBlocksPerChunk, {0, 0, nullptr}, {0, 0, nullptr}};
}

// The class serving `size` (sizes of 0 or less count as 8), or null above 128 bytes.
cPoolClass* ClassFor(int size) {
    for (cPoolClass& c : COMMS_POOL) {
        if (size <= c.BlockSize) return &c;
    }
    return nullptr;
}

bool HasRoom(const cPoolList& list, int extra) { return list.Count + extra < list.Capacity; }

// Called and returns with the lock held, which it drops while it allocates a larger array
// (growing to count + extra + capacity / 2 + 32 slots). False when no array could be had.
bool MakeRoom(cPoolList& list, int extra) {
    while (!HasRoom(list, extra)) {
        int capacity = list.Count + extra + list.Capacity / 2 + 32;
        COMMS_POOL_MUTEX.Unlock();
        unsigned char** array = new (std::nothrow) unsigned char*[capacity];
        COMMS_POOL_MUTEX.Lock();
        if (array == nullptr) return false;
        // Another thread may have grown or filled the list meanwhile.
        if (!HasRoom(list, extra) && list.Count + extra < capacity) {
            for (int i = 0; i < list.Count; ++i) array[i] = list.Array[i];
            unsigned char** old = list.Array;
            list.Array = array;
            list.Capacity = capacity;
            array = old;
        }
        COMMS_POOL_MUTEX.Unlock();
        delete[] array;
        COMMS_POOL_MUTEX.Lock();
    }
    return true;
}

// Records a fresh chunk and puts its blocks on the free list in ascending order; with the lock
// held. False (nothing recorded) when the lists cannot grow.
bool AddChunk(cPoolClass& c, unsigned char* chunk) {
    do {
        if (!MakeRoom(c.Chunks, 1) || !MakeRoom(c.FreeBlocks, c.BlocksPerChunk)) return false;
    } while (!HasRoom(c.Chunks, 1));
    c.Chunks.Array[c.Chunks.Count++] = chunk;
    for (int i = 0; i < c.BlocksPerChunk; ++i) {
        c.FreeBlocks.Array[c.FreeBlocks.Count++] = chunk + i * c.BlockSize;
    }
    return true;
}
} // namespace

cPoolClass COMMS_POOL[5] = {MakeClass(8), MakeClass(16), MakeClass(32), MakeClass(64),
                            MakeClass(kLargestPooled)};
cSpinLock COMMS_POOL_MUTEX;

unsigned char* cPool::Alloc(int size) {
    if (size < 1) return nullptr;
    cPoolClass* c = ClassFor(size);
    if (c == nullptr) return new (std::nothrow) unsigned char[size];
    COMMS_POOL_MUTEX.Lock();
    while (c->FreeBlocks.Count == 0) {
        COMMS_POOL_MUTEX.Unlock();
        unsigned char* chunk = new (std::nothrow) unsigned char[c->BlockSize * c->BlocksPerChunk];
        if (chunk != nullptr) {
            COMMS_POOL_MUTEX.Lock();
            if (AddChunk(*c, chunk)) continue;
            COMMS_POOL_MUTEX.Unlock();
            delete[] chunk;
        }
        // A heap block of the class's full size: freed with this size it joins the class's
        // free list and is handed out again as a whole block of the class.
        return new (std::nothrow) unsigned char[c->BlockSize];
    }
    unsigned char* block = c->FreeBlocks.Array[--c->FreeBlocks.Count];
    COMMS_POOL_MUTEX.Unlock();
    return block;
}

void cPool::Free(unsigned char* block, int size) {
    if (block == nullptr) return;
    cPoolClass* c = ClassFor(size);
    if (c == nullptr) {
        delete[] block;
        return;
    }
    COMMS_POOL_MUTEX.Lock();
    // Should the list fail to grow, the block is left unused: it cannot be recorded.
    if (MakeRoom(c->FreeBlocks, 1)) c->FreeBlocks.Array[c->FreeBlocks.Count++] = block;
    COMMS_POOL_MUTEX.Unlock();
}

} // namespace comms
