/// `FILE_ReadBinStream`: the buffered file reader: the file is read in 8 MiB blocks and
/// requests are served from the buffer; a request larger than the buffer goes straight to the
/// destination. Readers move only forward, through `Read` and `Skip`.
#pragma once

#include "ClassEngine/reflection/BinStream.h"

class FILE_ReadBinStream : public BinStream {
public:
    static constexpr long long kBufferSize = 8388608;

    /// Waits until the background writer has carried out every queued request, then opens the
    /// file; a file that cannot be opened leaves the stream empty.
    explicit FILE_ReadBinStream(const char* name);
    ~FILE_ReadBinStream() { Clear(); }
    FILE_ReadBinStream(const FILE_ReadBinStream&) = delete;
    FILE_ReadBinStream& operator=(const FILE_ReadBinStream&) = delete;

    void Write(const void*, long long) override {}
    /// Returns the number of bytes delivered: fewer than `length` only at the end of the file.
    long long Read(void* data, long long length) override;
    void WriteToFile(const char*) override {}
    /// Closes the current file and opens this one (null: none).
    void ReadFromFile(const char* name) override;
    long long Size() override { return size; }
    void SetReadPos(long long) override {}
    void SetWritePos(long long) override {}
    long long GetReadPos() override { return readPos; }
    long long GetWritePos() override { return 0; }
    unsigned char* GetData() override { return nullptr; }
    /// Releases the buffer and closes the file.
    void Clear() override;
    /// Moves forward by `count` bytes. Returns `count` when the buffer held them all, else the
    /// part skipped beyond the bytes that were buffered.
    long long Skip(long long count) override;

    bool Valid() const { return file != -1; }
    /// Bytes read from the file that the caller has not consumed yet.
    long long Buffered() const { return fill - cursor; }

private:
    void Refill();

    long long file = -1;
    long long readPos = 0;
    long long size = 0;
    unsigned char* buffer = nullptr;
    long long capacity = 0;
    long long cursor = 0;
    long long fill = 0;
};
