/*
 * Each read and skip goes straight to the file; the stream itself keeps only the position and the
 * size taken at opening. Opening starts with `Clear`, so a null name just closes the old file.
 */
#include "ClassEngine/reflection/FileReadBinStream.h"

#include "ClassEngine/reflection/BinFile.h"
#include "ClassEngine/reflection/MT_ChunksWriter.h"

FileReadBinStream::FileReadBinStream(const char* name) { ReadFromFile(name); }

void FileReadBinStream::ReadFromFile(const char* name) {
    Clear();
    if (name == nullptr) return;
    // A file written a moment ago may still have bytes or its rename in the queue.
    MT_ChunksWriter::EndAll();
    file = BinFile::Open(name);
    size = BinFile::Size(file);
}

long long FileReadBinStream::Read(void* data, long long length) {
    const long long got = BinFile::Read(file, data, length);
    readPos += got;
    return got;
}

long long FileReadBinStream::Skip(long long count) {
    // The seek goes to a place worked out from `readPos`: at 100, skipping 20 seeks to 120.
    if (file != BinFile::kNoFile) BinFile::Seek(file, readPos + count);
    readPos += count;
    return count;
}

void FileReadBinStream::Clear() {
    BinFile::Close(file);
    file = BinFile::kNoFile;
    readPos = 0;
    size = 0;
}
