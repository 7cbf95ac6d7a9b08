/// `FileReadBinStream`: the unbuffered file reader; every `Read` and `Skip` goes to the file.
/// Readers move only forward.
#pragma once

#include "ClassEngine/reflection/BinStream.h"

class FileReadBinStream : public BinStream {
public:
    /// Opens the file once the background writer has finished every queued request; a file
    /// that cannot be opened leaves the stream empty (size 0, reads deliver nothing).
    explicit FileReadBinStream(const char* name);
    ~FileReadBinStream() { Clear(); }
    FileReadBinStream(const FileReadBinStream&) = delete;
    FileReadBinStream& operator=(const FileReadBinStream&) = delete;

    void Write(const void*, long long) override {}
    /// Returns the number of bytes the file delivered; the position advances by that many.
    long long Read(void* data, long long length) override;
    void WriteToFile(const char*) override {}
    /// Closes the current file and opens this one.
    void ReadFromFile(const char* name) override;
    long long Size() override { return size; }
    void SetReadPos(long long) override {}
    void SetWritePos(long long) override {}
    long long GetReadPos() override { return readPos; }
    long long GetWritePos() override { return 0; }
    unsigned char* GetData() override { return nullptr; }
    void Clear() override;
    /// Moves forward by `count` bytes (a seek) and returns `count`.
    long long Skip(long long count) override;

    bool Valid() const { return file != -1; }

private:
    long long file = -1;
    long long readPos = 0;
    long long size = 0;
};
