/// A stream that stores nothing and only counts the bytes written to it. Chunk writers save a
/// chunk into a counter first to learn the size they must put into the chunk header.
#pragma once

#include "ClassEngine/reflection/BinStream.h"

class BinStreamCounter : public BinStream {
public:
    BinStreamCounter() = default;
    ~BinStreamCounter() = default;

    /// Adds the low 32 bits of `length` to the count; `data` is not read.
    void Write(const void* data, long long length) override;
    /// Copies nothing and answers `length`.
    long long Read(void* data, long long length) override;
    void WriteToFile(const char* fileName) override;
    void ReadFromFile(const char* fileName) override;
    long long Size() override { return count; }
    void SetReadPos(long long position) override;
    void SetWritePos(long long position) override;
    long long GetReadPos() override { return 0; }
    long long GetWritePos() override { return count; }
    unsigned char* GetData() override { return nullptr; }
    void Clear() override { count = 0; }

private:
    int count = 0;
};
