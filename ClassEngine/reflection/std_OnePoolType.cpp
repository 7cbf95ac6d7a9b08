/*
 * Hands out blocks of one size, cut from larger chunks and recycled through a free list. Allocate
 * takes the last free block, adding a chunk when there is none, and Free puts a block back; both
 * overwrite its first four bytes with a tag. Single chunks are given back only by
 * KillDirtyGarbage; the Free without arguments, which SetQuantSize and the destructor also use,
 * drops them all.
 */
#include "ClassEngine/reflection/std_OnePoolType.h"

#include "framework/core/ExMalloc.h"

#include <cstring>
#include <initializer_list>

namespace {

// Tags of the two marking passes of the garbage collection. A block in use can hold one of them
// by chance, never both, so a chunk is taken for free only when all its blocks carry both in turn.
constexpr std::uint32_t kPoolTagBook = PoolTag("BOOK");
constexpr std::uint32_t kPoolTagGluk = PoolTag("GLUK");

// Copying the bytes avoids any demand on the block's alignment, which depends on the block size.
std::uint32_t ReadTag(const unsigned char* block) {
    std::uint32_t tag;
    std::memcpy(&tag, block, sizeof tag);
    return tag;
}

void WriteTag(unsigned char* block, std::uint32_t tag) { std::memcpy(block, &tag, sizeof tag); }

} // namespace

bool std_OnePoolType::BlockList::Push(unsigned char* block) {
    // Grows while one slot is still spare: the first push makes 16 slots, and the push at 15
    // entries makes 15 + 8 + 16 = 39. On failure the old list is intact.
    if (count + 1 >= capacity) {
        const int grown = capacity == 0 ? count + 16 : count + capacity / 2 + 16;
        unsigned char** bigger = static_cast<unsigned char**>(_ExMalloc(grown * int(sizeof(unsigned char*))));
        if (bigger == nullptr) return false;
        if (items != nullptr) std::memcpy(bigger, items, count * sizeof(unsigned char*));
        _ExFree(items);
        items = bigger;
        capacity = grown;
    }
    items[count++] = block;
    return true;
}

void std_OnePoolType::BlockList::Resize(int newCapacity) {
    if (newCapacity <= 0) {
        Release();
        return;
    }
    // The new capacity must not be below `count`, because all entries are copied over.
    unsigned char** resized = static_cast<unsigned char**>(_ExMalloc(newCapacity * int(sizeof(unsigned char*))));
    if (resized == nullptr) return;  // keeping the larger list is harmless
    std::memcpy(resized, items, count * sizeof(unsigned char*));
    _ExFree(items);
    items = resized;
    capacity = newCapacity;
}

void std_OnePoolType::BlockList::Release() {
    _ExFree(items);
    items = nullptr;
    count = 0;
    capacity = 0;
}

std_OnePoolType::~std_OnePoolType() { Free(); }

void std_OnePoolType::SetQuantSize(int quantum) {
    // Every block handed out so far becomes invalid, as its chunk is freed.
    Free();
    m_Quantum = quantum;
    m_BlocksPerChunk = kBlocksPerChunk;
}

void std_OnePoolType::SetQuantSize2(int quantum) {
    if (m_Chunks.count == 0 && m_FreeList.count == 0) SetQuantSize(quantum);
}

bool std_OnePoolType::AddChunk() {
    const long long bytes = static_cast<long long>(m_Quantum) * m_BlocksPerChunk;
    // A block must have room for its four-byte tag, and the whole chunk must fit the int size that
    // _ExMalloc takes.
    if (m_Quantum < int(sizeof(std::uint32_t)) || bytes > 0x7FFFFFFF) return false;
    unsigned char* chunk = static_cast<unsigned char*>(_ExMalloc(static_cast<int>(bytes)));
    if (chunk == nullptr) return false;
    if (!m_Chunks.Push(chunk)) {
        _ExFree(chunk);
        return false;
    }
    // Lowest address first, so a fresh chunk hands out its highest block first.
    for (int i = 0; i < m_BlocksPerChunk; ++i) {
        if (!m_FreeList.Push(chunk + i * m_Quantum)) {
            // The blocks of this chunk pushed so far are the last `i` entries, so shortening the
            // list removes exactly those before the chunk is freed.
            m_FreeList.count -= i;
            --m_Chunks.count;
            _ExFree(chunk);
            return false;
        }
    }
    return true;
}

unsigned char* std_OnePoolType::Allocate() {
    if (m_FreeList.count == 0 && !AddChunk()) return nullptr;
    // Last in, first out: the block freed most recently is reused first.
    unsigned char* block = m_FreeList.items[--m_FreeList.count];
    WriteTag(block, kPoolTagFood);
    return block;
}

void std_OnePoolType::Free(void* block) {
    if (block == nullptr) return;
    unsigned char* bytes = static_cast<unsigned char*>(block);
    WriteTag(bytes, kPoolTagBaad);
    // Without room in the free list the block stays out of circulation; its chunk then simply
    // never counts as free.
    m_FreeList.Push(bytes);
}

void std_OnePoolType::Free() {
    for (int i = 0; i < m_Chunks.count; ++i) _ExFree(m_Chunks.items[i]);
    m_Chunks.Release();
    m_FreeList.Release();
}

// Finds chunks with no block in use without searching the free list for each address. Every free
// block gets a tag, and a block that lacks it must be in use; blocks in use are only read. If the
// work array cannot be had, nothing changes.
void std_OnePoolType::KillDirtyGarbage() {
    const int chunkCount = m_Chunks.count;
    if (chunkCount == 0) return;
    // Per chunk: bit 0 set when the first pass saw a block in use, bit 1 for the second pass.
    unsigned char* inUse = static_cast<unsigned char*>(_ExMalloc(chunkCount));
    if (inUse == nullptr) return;
    std::memset(inUse, 0, chunkCount);

    for (int i = 0; i < m_FreeList.count; ++i) WriteTag(m_FreeList.items[i], kPoolTagBaad);

    const std::uint32_t passTags[2] = {kPoolTagBook, kPoolTagGluk};
    for (int pass = 0; pass < 2; ++pass) {
        const std::uint32_t tag = passTags[pass];
        for (int i = 0; i < m_FreeList.count; ++i) WriteTag(m_FreeList.items[i], tag);
        for (int c = 0; c < chunkCount; ++c) {
            unsigned char* chunk = m_Chunks.items[c];
            for (int b = 0; b < m_BlocksPerChunk; ++b) {
                if (ReadTag(chunk + b * m_Quantum) != tag) {
                    // An ordinary chunk in use ends with 3. If its blocks in use all happen to
                    // hold the first tag it ends with 2, which still keeps it.
                    inUse[c] |= 1 << pass;
                    break;
                }
            }
            if (pass == 1 && inUse[c] == 0) {
                // Zero marks the blocks of a chunk about to go; free blocks elsewhere still hold
                // the second tag, which is not zero.
                for (int b = 0; b < m_BlocksPerChunk; ++b) WriteTag(chunk + b * m_Quantum, 0);
            }
        }
    }

    int kept = 0;
    // Has to run before the chunks are freed, because it reads the tags inside them. The list is
    // compacted in place and keeps its order.
    for (int i = 0; i < m_FreeList.count; ++i) {
        unsigned char* block = m_FreeList.items[i];
        if (ReadTag(block) == 0) continue;
        WriteTag(block, kPoolTagBaad);
        m_FreeList.items[kept++] = block;
    }
    m_FreeList.count = kept;

    kept = 0;
    for (int c = 0; c < chunkCount; ++c) {
        if (inUse[c] == 0) {
            _ExFree(m_Chunks.items[c]);
        } else {
            m_Chunks.items[kept++] = m_Chunks.items[c];
        }
    }
    m_Chunks.count = kept;
    _ExFree(inUse);

    for (BlockList* list : {&m_Chunks, &m_FreeList}) {
        // With 10 entries a capacity of 39 shrinks to 20; an empty list is released altogether.
        if (list->capacity > 2 * list->count) list->Resize(2 * list->count);
    }
}

int std_OnePoolType::GetMemoryUsed() const {
    // Counts whole chunks, free blocks included, and 8 bytes for each slot of the two lists, used
    // or not.
    return ChunkBytes() * m_Chunks.count + 8 * m_FreeList.capacity + 8 * m_Chunks.capacity;
}
