/// `MemoryBinStream`: a stream over one growable block of `_POOL` memory. Binary records are
/// built in it before they are compared or copied elsewhere; it can also be written to and
/// read from a file in one piece.
#pragma once

#include "ClassEngine/reflection/BinStream.h"

class MemoryBinStream : public BinStream {
public:
    MemoryBinStream() = default;
    ~MemoryBinStream() { Clear(); }
    MemoryBinStream(const MemoryBinStream&) = delete;
    MemoryBinStream& operator=(const MemoryBinStream&) = delete;

    /// Writes at the write position, growing the block; when no memory can be had the bytes are
    /// dropped and the stream stays as it was.
    void Write(const void* data, long long length) override;
    /// Copies what remains from the read position, at most `length` bytes.
    long long Read(void* data, long long length) override;
    /// Writes the first `Size()` bytes to a file beside `fileName` that then replaces it; when
    /// that fails the old file stays and the failure is reported.
    void WriteToFile(const char* fileName) override;
    /// Replaces the contents by the whole file (both positions 0); an unreadable file leaves the
    /// stream empty.
    void ReadFromFile(const char* fileName) override;
    long long Size() override { return size; }
    void SetReadPos(long long position) override { readPos = position; }
    void SetWritePos(long long position) override { writePos = position; }
    long long GetReadPos() override { return readPos; }
    long long GetWritePos() override { return writePos; }
    unsigned char* GetData() override { return data; }
    /// Returns the block to the pool; the stream is empty again.
    void Clear() override;

    /// Makes room for `need` bytes: up to 128 bytes in the pool's size classes, beyond that
    /// `need` plus half the old capacity. False when the memory cannot be had (nothing changes).
    bool CheckSize(long long need);
    /// Bytes reserved in the block.
    long long GetCapacity() const { return capacity; }

private:
    unsigned char* data = nullptr;
    long long size = 0;
    long long capacity = 0;
    long long writePos = 0;
    long long readPos = 0;
};
