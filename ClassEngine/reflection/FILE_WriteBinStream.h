/// `FILE_WriteBinStream`: the buffered file writer under the scene file and the undo records.
/// Bytes gather in an 8 MiB buffer that goes to the file in one piece, on the caller's thread or
/// through the background writer; `WriteToFile` then gives the finished file its final name.
#pragma once

#include "ClassEngine/reflection/BinStream.h"
#include "ClassEngine/reflection/BinWriteFile.h"

class FILE_WriteBinStream : public BinStream {
public:
    static constexpr long long kBufferSize = 8388608;

    /// Null `name`: the shared temporary file. "none": counts the bytes and writes nothing.
    /// Any other name: that file, which is replaced only once the stream is complete; when it
    /// cannot be created the user is told and the stream only counts. With `background` the
    /// buffer flushes and the close go through the background writer.
    FILE_WriteBinStream(const char* name, bool background);
    ~FILE_WriteBinStream() { Clear(); }
    FILE_WriteBinStream(const FILE_WriteBinStream&) = delete;
    FILE_WriteBinStream& operator=(const FILE_WriteBinStream&) = delete;

    void Write(const void* data, long long length) override;
    long long Read(void*, long long) override { return 0; }
    /// Finishes the file and makes it `target`: the target is replaced only when every byte was
    /// written, else it keeps its old contents and the failure is reported. The stream is left
    /// empty and without a file.
    void WriteToFile(const char* target) override;
    void ReadFromFile(const char*) override {}
    long long Size() override { return total; }
    void SetReadPos(long long) override {}
    void SetWritePos(long long) override {}
    long long GetReadPos() override { return 0; }
    long long GetWritePos() override { return total; }
    unsigned char* GetData() override { return nullptr; }
    /// Flushes and closes the file; a stream opened on a name of its own then replaces that
    /// file. The stream is left empty and without a file.
    void Clear() override;

    bool Valid() const { return file.IsOpen(); }
    /// After `Clear` or `WriteToFile` of a stream written on the caller's thread: whether its
    /// file was written whole and took its name (a background stream's close is not waited for).
    bool Written() const { return written; }

private:
    void Flush();
    void Out(const void* data, long long length);
    void Finish(const char* target);
    void Release();

    BinWriteFile file;
    long long total = 0;
    bool background;
    bool counting = false;
    unsigned char* buffer = nullptr;
    long long capacity = 0;
    long long fill = 0;
    bool written = false;
};
