/// `std_OnePoolType`: a pool of fixed-size blocks cut from chunks of 256 and recycled last in, first
/// out. Blocks carry no header; while the pool owns a block its first word holds a tag.
#pragma once

#include <cstdint>

/// Four characters packed with the first one in the most significant byte ("FOOD" -> 0x464F4F44).
constexpr std::uint32_t PoolTag(const char (&text)[5]) {
    return (std::uint32_t(std::uint8_t(text[0])) << 24) | (std::uint32_t(std::uint8_t(text[1])) << 16) |
           (std::uint32_t(std::uint8_t(text[2])) << 8) | std::uint32_t(std::uint8_t(text[3]));
}

/// Written into every block handed out.
constexpr std::uint32_t kPoolTagFood = PoolTag("FOOD");
/// Written into every block taken back.
constexpr std::uint32_t kPoolTagBaad = PoolTag("BAAD");

class std_OnePoolType {
public:
    std_OnePoolType() = default;
    ~std_OnePoolType();
    std_OnePoolType(const std_OnePoolType&) = delete;
    std_OnePoolType& operator=(const std_OnePoolType&) = delete;

    /// Sets the block size (256 blocks per chunk) and discards every chunk: all blocks of the
    /// pool become invalid.
    void SetQuantSize(int quantum);
    /// As `SetQuantSize`, but only while the pool holds no chunk and no free block.
    void SetQuantSize2(int quantum);

    /// One block tagged "FOOD"; null when memory is out or the block size cannot hold the tag.
    unsigned char* Allocate();
    /// Takes a block back (tagged "BAAD"); null is ignored.
    void Free(void* block);
    /// Releases every chunk and both lists; the block size stays.
    void Free();
    /// Releases the chunks all of whose blocks are free, and trims the lists. Blocks in use are
    /// only read, never written.
    void KillDirtyGarbage();
    /// Bytes held: the chunks plus 8 bytes per slot of the two lists.
    int GetMemoryUsed() const;

    int GetQuantSize() const { return m_Quantum; }
    int GetChunkCount() const { return m_Chunks.count; }
    int GetFreeCount() const { return m_FreeList.count; }
    /// Free block at a position of the free list (the last one is handed out next).
    unsigned char* GetFreeBlock(int index) const { return m_FreeList.items[index]; }
    unsigned char* GetChunk(int index) const { return m_Chunks.items[index]; }

    static constexpr int kBlocksPerChunk = 256;

private:
    // A list of block addresses whose capacity can also be trimmed exactly, which the general
    // array template does not offer.
    struct BlockList {
        unsigned char** items = nullptr;
        int count = 0;
        int capacity = 0;

        bool Push(unsigned char* block);
        void Resize(int newCapacity);
        void Release();
    };

    int ChunkBytes() const { return m_Quantum * m_BlocksPerChunk; }
    bool AddChunk();

    int m_Quantum = 0;
    int m_BlocksPerChunk = kBlocksPerChunk;
    BlockList m_Chunks;
    BlockList m_FreeList;
};
