/// `FileWriteBinStream`: the unbuffered file writer; every `Write` goes to the file at once on
/// the caller's thread. Opened without a name it fills the shared temporary file, which
/// `WriteToFile` then makes the target.
#pragma once

#include "ClassEngine/reflection/BinStream.h"
#include "ClassEngine/reflection/BinWriteFile.h"

class FileWriteBinStream : public BinStream {
public:
    /// Null `name`: the shared temporary file. Otherwise that file, replaced only once the
    /// stream is complete; when it cannot be created the user is told and the stream counts.
    explicit FileWriteBinStream(const char* name);
    ~FileWriteBinStream() { Clear(); }
    FileWriteBinStream(const FileWriteBinStream&) = delete;
    FileWriteBinStream& operator=(const FileWriteBinStream&) = delete;

    /// The total grows by `length` even when there is no file.
    void Write(const void* data, long long length) override;
    long long Read(void*, long long) override { return 0; }
    /// Closes the file and makes it `target` at once, when every byte was written; otherwise
    /// the target keeps its contents and the failure is reported. The stream is left empty.
    void WriteToFile(const char* target) override;
    void ReadFromFile(const char*) override {}
    long long Size() override { return total; }
    void SetReadPos(long long) override {}
    void SetWritePos(long long) override {}
    long long GetReadPos() override { return 0; }
    long long GetWritePos() override { return total; }
    unsigned char* GetData() override { return nullptr; }
    /// Closes the file (a stream opened on a name of its own then replaces that file).
    void Clear() override;

    bool Valid() const { return file.IsOpen(); }

private:
    BinWriteFile file;
    long long total = 0;
};
