/*
 * Reads a ZIP archive in two stages. Construction scans backwards for the end record, follows it
 * to the central directory and keeps the name and header of each file entry in two parallel lists.
 * Load looks a name up there, and ReadEntry opens the archive again, goes through the local header
 * to the data, copies or inflates it and compares the CRC-32. No file handle stays open between
 * calls, so the archive must remain at its stored path.
 */
#include "framework/images/SourceZip.h"

#include "framework/platform/CompatFiles.h"
#include "framework/platform/cFile.h"

#include <zlib.h>

#include <cstring>
#include <vector>

namespace comms {

namespace {

constexpr long SearchSpan = 65557;  // a 65535-byte comment plus the end record
constexpr int WindowSize = 1024;
constexpr int WindowStep = 1002;    // windows overlap by one end record
constexpr int MaxNameLength = 1023;
constexpr int InflatePiece = 2048;
// Deflate cannot expand its input more than about 1032 times; a claimed size beyond that is a lie.
constexpr double MaxDeflateRatio = 1032.0;

long FileSize(FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0) return -1;
    return std::ftell(file);
}

bool SeekTo(FILE* file, long position) {
    return std::fseek(file, position, SEEK_SET) == 0 && std::ftell(file) == position;
}

// Position of the end record, or -1.
long FindEndRecord(FILE* file, long size) {
    const long lower = size > SearchSpan - 1 ? size - SearchSpan : 0;
    unsigned char window[WindowSize];
    long start = size;
    while (lower < start) {
        start = start > WindowStep ? start - WindowStep : 0;
        if (!SeekTo(file, start)) return -1;
        const int got = static_cast<int>(std::fread(window, 1, WindowSize, file));
        if (got < static_cast<int>(sizeof(ZipEndRecord))) continue;
        // Going downwards finds the record nearest the end of the file first. A window's byte 0
        // comes up again in a window 1002 bytes earlier, as offset 1002, the last where 22 bytes
        // fit into 1024.
        for (int i = got - static_cast<int>(sizeof(ZipEndRecord)); i >= 1; i--) {
            uint32_t signature;
            std::memcpy(&signature, window + i, 4);
            if (signature == ZipEndSignature) return start + i;
        }
    }
    return -1;
}

// Reads the local header at the entry's offset and leaves the file at its data, whose position
// goes to *data; false when the header is not there.
bool SeekData(FILE* archive, const ZipCentralHeader& header, long size, long* data) {
    ZipLocalHeader local;
    // The size test comes first: a failed FileSize gives -1, which the unsigned cast would turn
    // into a huge limit. The lengths skipped are the local header's own, since they can differ
    // from the central ones.
    const bool ok = size >= 0 && header.LocalHeaderOffset <= static_cast<unsigned long>(size) &&
                    SeekTo(archive, header.LocalHeaderOffset) && std::fread(&local, sizeof(local), 1, archive) == 1 &&
                    local.Signature == ZipLocalSignature &&
                    std::fseek(archive, static_cast<long>(local.Entry.NameLength) + local.Entry.ExtraLength, SEEK_CUR) == 0;
    *data = ok ? std::ftell(archive) : -1;
    // fseek can move past the end of a file, so the position is tested too; ReadEntry subtracts it
    // from the size.
    return ok && *data >= 0 && *data <= size;
}

bool Inflate(FILE* file, const ZipCentralHeader& header, unsigned char* out) {
    z_stream stream{};
    // Negative window bits select a raw deflate stream, without the zlib header and checksum.
    if (inflateInit2(&stream, -15) != Z_OK) return false;
    stream.next_out = out;
    stream.avail_out = header.Entry.UncompressedSize;
    unsigned char piece[InflatePiece];
    uint32_t left = header.Entry.CompressedSize;
    int result = Z_OK;
    // Inflation ends once the declared size is out, whatever input is left.
    while (left > 0 && stream.avail_out > 0) {
        const uint32_t n = left < InflatePiece ? left : InflatePiece;
        if (std::fread(piece, 1, n, file) != n) {
            result = Z_DATA_ERROR;
            break;
        }
        left -= n;
        // Replacing the input loses nothing: inflate leaves part of a piece unread only once the
        // output is full or the stream has ended.
        stream.next_in = piece;
        stream.avail_in = n;
        result = inflate(&stream, Z_PARTIAL_FLUSH);
        if (result < 0 && result != Z_BUF_ERROR) break;
    }
    inflateEnd(&stream);
    // Success here does not prove that the declared size came out; the CRC-32 in ReadEntry, taken
    // over that whole size, settles it.
    return result >= 0 || result == Z_BUF_ERROR;
}

} // namespace

void SourceZip::Ctor(const char* path) {
    Loaded = false;
    Path = cIO::EnsureAbsolutePath(path);
    FILE* file = OpenFILE(Path.m_Str, "rb");
    if (!file) return;
    Loaded = ReadDirectory(file);
    CloseFILE(file);
    if (!Loaded) {
        // ReadDirectory may have added entries before it failed.
        Names.Free();
        Headers.Free();
    }
}

bool SourceZip::ReadDirectory(FILE* file) {
    const long size = FileSize(file);
    if (size < static_cast<long>(sizeof(ZipEndRecord))) return false;
    const long at = FindEndRecord(file, size);
    if (at < 0) return false;
    ZipEndRecord end;
    if (!SeekTo(file, at) || std::fread(&end, sizeof(end), 1, file) != 1) return false;
    if (end.DirectoryOffset > static_cast<unsigned long>(size) || !SeekTo(file, end.DirectoryOffset)) return false;
    DirectoryStart = static_cast<long>(end.DirectoryOffset);
    DirectoryEnd = at + static_cast<long>(sizeof(ZipEndRecord));
    char name[MaxNameLength + 1];
    for (;;) {
        ZipCentralHeader header;
        // A short read ends the list with success: in an archive without a comment only the
        // 22-byte end record follows the last header, less than the 46 bytes asked for.
        if (std::fread(&header, sizeof(header), 1, file) != 1) return true;
        // The limit leaves room for the terminator: a 1023-byte name puts it at name[1023], the
        // last element.
        if (header.Signature != ZipCentralSignature || header.Entry.NameLength > MaxNameLength) return false;
        if (std::fread(name, 1, header.Entry.NameLength, file) != header.Entry.NameLength) return false;
        name[header.Entry.NameLength] = 0;
        if (std::fseek(file, static_cast<long>(header.Entry.ExtraLength) + header.CommentLength, SEEK_CUR) != 0) return false;
        if (header.Entry.NameLength > 0 && name[header.Entry.NameLength - 1] == '/') continue;
        Names.Add(cStr(name));
        Headers.Add(header);
    }
}

bool SourceZip::Load(const char* name, cFile* file) const {
    if (!Loaded || !name) return false;
    for (int i = 0; i < Names.Count(); i++) {
        if (cStr::ComparePath(Names[i].m_Str, name) == 0) return ReadEntry(Headers[i], file);
    }
    return false;
}

bool SourceZip::ReadEntry(const ZipCentralHeader& header, cFile* file) const {
    FILE* archive = OpenFILE(Path.m_Str, "rb");
    if (!archive) return false;
    const long size = FileSize(archive);
    long data = -1;
    // Sizes are weighed against the bytes the archive still holds before anything is allocated.
    bool ok = SeekData(archive, header, size, &data) &&
              header.Entry.CompressedSize <= static_cast<unsigned long>(size - data) &&
              header.Entry.UncompressedSize < 0x7fffffffu;
    // Equal sizes keep the stored read, which takes CompressedSize bytes, inside a buffer made for
    // UncompressedSize. For deflate, 10 compressed bytes allow at most 10320, and 0 allow only 0,
    // so Inflate can be skipped then.
    if (ok && header.Entry.Method == 0) ok = header.Entry.CompressedSize == header.Entry.UncompressedSize;
    else if (ok && header.Entry.Method == 8)
        ok = header.Entry.UncompressedSize <= header.Entry.CompressedSize * MaxDeflateRatio;
    else ok = false;
    std::vector<unsigned char> buffer;
    if (ok) {
        buffer.assign(static_cast<size_t>(header.Entry.UncompressedSize) + 1, 0);
        if (header.Entry.Method == 0)
            ok = std::fread(buffer.data(), 1, header.Entry.CompressedSize, archive) == header.Entry.CompressedSize;
        else if (header.Entry.CompressedSize > 0)
            ok = Inflate(archive, header, buffer.data());
    }
    CloseFILE(archive);
    ok = ok && crc32(crc32(0, nullptr, 0), buffer.data(), header.Entry.UncompressedSize) == header.Entry.Crc32;
    return ok && file->Copy(buffer.data(), static_cast<int>(header.Entry.UncompressedSize), nullptr);
}

bool SourceZip::EntrySpan(const ZipCentralHeader& header, long* begin, long* end) const {
    FILE* archive = OpenFILE(Path.m_Str, "rb");
    if (!archive) return false;
    long data = -1;
    // With a local header at 100, a 5-byte name, no extra field and 20 compressed bytes, the data
    // start at 135 and the span is [100, 155).
    const bool ok = SeekData(archive, header, FileSize(archive), &data);
    CloseFILE(archive);
    *begin = static_cast<long>(header.LocalHeaderOffset);
    *end = data + static_cast<long>(header.Entry.CompressedSize);
    return ok;
}

} // namespace comms
