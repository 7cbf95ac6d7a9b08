/// `comms::SourceZip`, a ZIP archive read as a read-only file source: its central directory is
/// read once, and every entry is read from the archive anew when it is loaded.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cStr.h"
#include "framework/platform/cIO.h"

#include <cstdint>
#include <cstdio>

namespace comms {

#pragma pack(push, 1)
/// The fields that the local and the central header of an entry share, in their order.
struct ZipEntryFields {
    uint16_t VersionNeeded;
    uint16_t Flags;
    uint16_t Method;
    uint16_t Time;
    uint16_t Date;
    uint32_t Crc32;
    uint32_t CompressedSize;
    uint32_t UncompressedSize;
    uint16_t NameLength;
    uint16_t ExtraLength;
};

/// The 46-byte central directory file header, little-endian, kept exactly as read.
struct ZipCentralHeader {
    uint32_t Signature;
    uint16_t VersionMadeBy;
    ZipEntryFields Entry;
    uint16_t CommentLength;
    uint16_t DiskNumberStart;
    uint16_t InternalAttributes;
    uint32_t ExternalAttributes;
    uint32_t LocalHeaderOffset;
};

/// The 30-byte local file header.
struct ZipLocalHeader {
    uint32_t Signature;
    ZipEntryFields Entry;
};

/// The 22-byte end of central directory record.
struct ZipEndRecord {
    uint32_t Signature;
    uint16_t DiskNumber;
    uint16_t DirectoryDisk;
    uint16_t DiskEntries;
    uint16_t TotalEntries;
    uint32_t DirectorySize;
    uint32_t DirectoryOffset;
    uint16_t CommentLength;
};
#pragma pack(pop)
static_assert(sizeof(ZipCentralHeader) == 46 && sizeof(ZipLocalHeader) == 30 && sizeof(ZipEndRecord) == 22,
              "ZIP records are packed");

constexpr uint32_t ZipCentralSignature = 0x02014b50;
constexpr uint32_t ZipLocalSignature = 0x04034b50;
constexpr uint32_t ZipEndSignature = 0x06054b50;

class SourceZip : public cIO::Source {
public:
    SourceZip() = default;
    explicit SourceZip(const char* path) { Ctor(path); }
    SourceZip(const SourceZip&) = delete;
    SourceZip& operator=(const SourceZip&) = delete;

    /// Stores the absolute path and reads the directory; an unreadable archive stays unloaded.
    void Ctor(const char* path);
    /// Finds the end record and reads the central directory; false (unloaded) when damaged.
    bool ReadDirectory(FILE* file);
    /// The first entry whose name equals the path (case-insensitive, '/' equal to '\').
    bool Load(const char* name, cFile* file) const override;
    /// Extracts one entry into the memory file; false, with the memory file untouched, for a
    /// damaged entry (bad header, sizes beyond the archive, more uncompressed bytes than its
    /// compressed ones can give, unknown method, inflate error, a CRC-32 that does not match).
    bool ReadEntry(const ZipCentralHeader& header, cFile* file) const;
    /// The bytes of the archive the entry occupies, from its local header to the end of its
    /// data: [*begin, *end). False when its local header cannot be read.
    bool EntrySpan(const ZipCentralHeader& header, long* begin, long* end) const;
    /// The source is read-only.
    bool Save(const char*, const void*, unsigned long, bool) const override { return false; }
    const cStr& GetPath() const override { return Path; }

    bool Loaded = false;
    /// Where the central directory starts and where the end record ends, once loaded.
    long DirectoryStart = 0;
    long DirectoryEnd = 0;
    cStr Path;
    cList<cStr> Names;
    cList<ZipCentralHeader> Headers;
};

} // namespace comms
