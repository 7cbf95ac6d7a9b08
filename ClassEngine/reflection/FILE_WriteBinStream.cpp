/*
 * Small writes gather in a buffer, and `Out` passes each batch on, either directly or through the
 * background queue. Finishing flushes first, because the last bytes must reach the file or the
 * queue ahead of the close. Without an open file `Write` only adds to `total`.
 */
#include "ClassEngine/reflection/FILE_WriteBinStream.h"

#include "ClassEngine/reflection/BinFile.h"
#include "ClassEngine/reflection/MT_ChunksWriter.h"
#include "framework/core/ExMalloc.h"

#include <cstring>

namespace {
// The background writer takes 32-bit lengths; larger transfers go in pieces of this size.
constexpr long long kLargestPiece = 1LL << 30;
} // namespace

FILE_WriteBinStream::FILE_WriteBinStream(const char* name, bool inBackground)
    : background(inBackground) {
    if (name != nullptr && std::strcmp(name, "none") == 0) {
        counting = true;
        return;
    }
    file.Open(name);
    buffer = static_cast<unsigned char*>(_ExMalloc(static_cast<int>(kBufferSize)));
    // Without a buffer every write goes straight out.
    capacity = buffer != nullptr ? kBufferSize : 0;
}

void FILE_WriteBinStream::Out(const void* data, long long length) {
    if (!background) {
        file.Write(data, length);
        return;
    }
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    while (length > 0) {
        const long long piece = length < kLargestPiece ? length : kLargestPiece;
        // The queue copies the bytes or writes them before returning, so the caller's buffer can
        // be filled again at once.
        MT_ChunksWriter::AddToQueue(bytes, static_cast<int>(piece), file.handle, nullptr, nullptr);
        bytes += piece;
        length -= piece;
    }
}

void FILE_WriteBinStream::Flush() {
    if (fill > 0) Out(buffer, fill);
    fill = 0;
}

void FILE_WriteBinStream::Write(const void* data, long long length) {
    if (length <= 0) return;
    if (file.IsOpen()) {
        // Reaching the capacity exactly also flushes first: with 8,388,600 bytes held, a write of
        // 8 goes into the emptied buffer.
        if (fill + length >= capacity) Flush();
        if (length <= capacity) {
            std::memcpy(buffer + fill, data, static_cast<std::size_t>(length));
            fill += length;
        } else {
            // The flush above has already sent the older bytes, so writing directly keeps the
            // order.
            Out(data, length);
        }
    }
    total += length;
}

void FILE_WriteBinStream::Finish(const char* target) {
    // After `WriteToFile` the destructor's `Clear` comes here again, finds no open file and leaves
    // `written` as it was.
    if (!file.IsOpen()) return;
    Flush();
    if (background) {
        file.FinishQueued(target);
        written = true;
    } else {
        written = file.Finish(target);
    }
}

// Drops whatever is still buffered, so `Finish` has to run before it.
void FILE_WriteBinStream::Release() {
    _ExFree(buffer);
    buffer = nullptr;
    capacity = 0;
    fill = 0;
    total = 0;
}

void FILE_WriteBinStream::Clear() {
    Finish(file.OwnTarget());
    Release();
}

void FILE_WriteBinStream::WriteToFile(const char* target) {
    // A counting stream returns before `Release`, so its total can still be read afterwards.
    if (target == nullptr || counting) return;
    if (!file.IsOpen()) {
        // The stream never had a file: the target keeps what it holds.
        BinFile::LogUnwritable(target);
        BinFile::ShowUnwritable(target);
        Release();
        return;
    }
    const comms::cStr absolute = BinFile::SystemName(target);
    Finish(absolute.ToCharPtr());
    Release();
}
