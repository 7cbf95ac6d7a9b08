#include "ClassEngine/reflection/MemoryBinStream.h"

#include "ClassEngine/reflection/TotalPool.h"

#include <climits>
#include <cstdio>
#include <cstring>

bool MemoryBinStream::CheckSize(long long need) {
    if (capacity >= need) return true;
    if (need > INT_MAX) return false;
    long long grown = 8;
    if (need <= TotalPool::kLargestBlock) {
        while (grown < need) grown *= 2;
    } else {
        grown = need + capacity / 2;
        if (grown > INT_MAX) grown = need;
    }
    TotalPool* pool = EnsurePOOL();
    if (pool == nullptr) return false;
    unsigned char* block = pool->Realloc(data, static_cast<int>(capacity), static_cast<int>(grown));
    if (block == nullptr) return false;
    data = block;
    capacity = grown;
    return true;
}

void MemoryBinStream::Write(const void* source, long long length) {
    if (length <= 0 || writePos < 0 || !CheckSize(writePos + length)) return;
    std::memcpy(data + writePos, source, static_cast<std::size_t>(length));
    writePos += length;
    if (writePos > size) size = writePos;
}

long long MemoryBinStream::Read(void* target, long long length) {
    if (readPos < 0) return 0;
    const long long count = length < size - readPos ? length : size - readPos;
    if (count <= 0) return 0;
    std::memcpy(target, data + readPos, static_cast<std::size_t>(count));
    readPos += count;
    return count;
}

void MemoryBinStream::WriteToFile(const char* fileName) {
    if (fileName == nullptr) return;
    std::FILE* file = std::fopen(fileName, "wb");
    if (file == nullptr) return;
    if (size > 0) std::fwrite(data, 1, static_cast<std::size_t>(size), file);
    std::fclose(file);
}

void MemoryBinStream::ReadFromFile(const char* fileName) {
    Clear();
    if (fileName == nullptr) return;
    std::FILE* file = std::fopen(fileName, "rb");
    if (file == nullptr) return;
    long length = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) length = std::ftell(file);
    if (length > 0 && length <= INT_MAX && std::fseek(file, 0, SEEK_SET) == 0 &&
        CheckSize(length)) {
        size = static_cast<long long>(std::fread(data, 1, static_cast<std::size_t>(length), file));
    }
    std::fclose(file);
}

void MemoryBinStream::Clear() {
    if (data != nullptr && _POOL != nullptr) _POOL->Free(data, static_cast<int>(capacity));
    data = nullptr;
    size = 0;
    capacity = 0;
    writePos = 0;
    readPos = 0;
}
