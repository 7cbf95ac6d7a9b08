/*
 * Reads and skips are served from a block buffer in which the bytes from `cursor` up to `fill` are
 * loaded but not yet consumed. The file's own position is therefore ahead of the caller's by `fill
 * - cursor`. A request that outruns the buffer first uses up those bytes, then either refills the
 * buffer or goes to the file directly and leaves the buffer empty.
 */
#include "ClassEngine/reflection/FILE_ReadBinStream.h"

#include "ClassEngine/reflection/BinFile.h"
#include "ClassEngine/reflection/MT_ChunksWriter.h"
#include "framework/core/ExMalloc.h"

#include <cstring>

FILE_ReadBinStream::FILE_ReadBinStream(const char* name) {
    MT_ChunksWriter::EndAll();
    buffer = static_cast<unsigned char*>(_ExMalloc(static_cast<int>(kBufferSize)));
    // Without a buffer every read goes straight to the file.
    capacity = buffer != nullptr ? kBufferSize : 0;
    ReadFromFile(name);
}

void FILE_ReadBinStream::ReadFromFile(const char* name) {
    BinFile::Close(file);
    file = BinFile::kNoFile;
    size = 0;
    readPos = 0;
    cursor = 0;
    fill = 0;
    if (name == nullptr) return;
    MT_ChunksWriter::EndAll();
    file = BinFile::Open(name);
    size = BinFile::Size(file);
}

void FILE_ReadBinStream::Refill() {
    fill = capacity > 0 ? BinFile::Read(file, buffer, capacity) : 0;
    cursor = 0;
}

long long FILE_ReadBinStream::Read(void* data, long long length) {
    if (length <= 0) return 0;
    unsigned char* out = static_cast<unsigned char*>(data);
    if (cursor + length <= fill) {
        std::memcpy(out, buffer + cursor, static_cast<std::size_t>(length));
        cursor += length;
        readPos += length;
        return length;
    }
    // With 100 bytes buffered, a request for 300 copies those 100, refills, and takes the other
    // 200 from the start of the new block.
    const long long buffered = fill - cursor;
    if (buffered > 0) std::memcpy(out, buffer + cursor, static_cast<std::size_t>(buffered));
    readPos += buffered;
    length -= buffered;
    out += buffered;
    if (length > capacity) {
        const long long got = BinFile::Read(file, out, length);
        readPos += got;
        cursor = 0;
        fill = 0;
        return buffered + got;
    }
    Refill();
    // A refill shorter than the request means the file has ended, so only what came is delivered.
    if (length > fill) length = fill;
    if (length > 0) std::memcpy(out, buffer, static_cast<std::size_t>(length));
    cursor = length;
    readPos += length;
    return buffered + length;
}

long long FILE_ReadBinStream::Skip(long long count) {
    if (count <= 0) return 0;
    if (cursor + count <= fill) {
        cursor += count;
        readPos += count;
        return count;
    }
    const long long buffered = fill - cursor;
    readPos += buffered;
    const long long beyond = count - buffered;
    if (beyond > capacity) {
        // The file already stands behind the buffered bytes, so only the part beyond them is
        // passed to this relative seek.
        BinFile::SeekBy(file, beyond);
        cursor = 0;
        fill = 0;
    } else {
        Refill();
        cursor = beyond < fill ? beyond : fill;
    }
    readPos += beyond;
    return beyond;
}

// The buffer is not allocated again: after a later `ReadFromFile`, `capacity` is still 0 and reads
// go straight to the file.
void FILE_ReadBinStream::Clear() {
    _ExFree(buffer);
    buffer = nullptr;
    capacity = 0;
    ReadFromFile(nullptr);
}
