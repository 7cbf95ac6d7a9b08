/*
 * Keeps a stream's bytes in one pool block with separate read and write positions. Writes reserve
 * room through CheckSize, and loading a file does the same after Clear has dropped the old
 * contents. File traffic goes through BinFile in one piece. The invariant is that size never
 * exceeds capacity.
 */
#include "ClassEngine/reflection/MemoryBinStream.h"

#include "ClassEngine/reflection/BinFile.h"
#include "ClassEngine/reflection/MT_ChunksWriter.h"
#include "ClassEngine/reflection/TotalPool.h"

#include <climits>
#include <cstring>

bool MemoryBinStream::CheckSize(long long need) {
    if (capacity >= need) return true;
    if (need > INT_MAX) return false;
    // Sizes within the pool's classes double from 8, so a need of 20 reserves 32.
    long long grown = 8;
    if (need <= TotalPool::kLargestBlock) {
        while (grown < need) grown *= 2;
    } else {
        // A need of 300 with capacity 200 reserves 400; a first large block gets exactly what was
        // asked. The pool takes int sizes, hence the fallback to the bare need near INT_MAX.
        grown = need + capacity / 2;
        if (grown > INT_MAX) grown = need;
    }
    TotalPool* pool = EnsurePOOL();
    if (pool == nullptr) return false;
    unsigned char* block = pool->Realloc(data, static_cast<int>(capacity), static_cast<int>(grown));
    if (block == nullptr) return false;
    // Members change only after Realloc succeeds, so a failed growth leaves the block and its
    // contents usable.
    data = block;
    capacity = grown;
    return true;
}

void MemoryBinStream::Write(const void* source, long long length) {
    if (length <= 0 || writePos < 0 || !CheckSize(writePos + length)) return;
    std::memcpy(data + writePos, source, static_cast<std::size_t>(length));
    writePos += length;
    // Overwriting earlier bytes must not shorten the stream, so size only rises here.
    if (writePos > size) size = writePos;
}

long long MemoryBinStream::Read(void* target, long long length) {
    if (readPos < 0) return 0;
    // With size 10 and readPos 7, a request for 5 copies 3; a position at or past the end gives 0.
    const long long count = length < size - readPos ? length : size - readPos;
    if (count <= 0) return 0;
    std::memcpy(target, data + readPos, static_cast<std::size_t>(count));
    readPos += count;
    return count;
}

void MemoryBinStream::WriteToFile(const char* fileName) {
    BinFile::SaveWhole(fileName, data, size);
}

void MemoryBinStream::ReadFromFile(const char* fileName) {
    Clear();
    if (fileName == nullptr) return;
    // A file written a moment ago may still have bytes or its rename in the queue.
    MT_ChunksWriter::EndAll();
    const long long file = BinFile::Open(fileName);
    const long long length = BinFile::Size(file);
    // Taking size from Read's result, not from the expected length, keeps a short read from
    // exposing unread bytes.
    if (length > 0 && CheckSize(length)) size = BinFile::Read(file, data, length);
    BinFile::Close(file);
}

void MemoryBinStream::Clear() {
    // The pool is handed the reserved capacity, not size, matching what CheckSize obtained.
    if (data != nullptr && _POOL != nullptr) _POOL->Free(data, static_cast<int>(capacity));
    data = nullptr;
    size = 0;
    capacity = 0;
    writePos = 0;
    readPos = 0;
}
