/// A ZIP archive built byte by byte with stored (uncompressed) entries, so that tests can hand
/// the readers names no packer would write ("../x", "/etc/x").
#pragma once

#include "framework/images/SourceZip.h"

#include <zlib.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A stored (uncompressed) archive of the entries, in order.
inline std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string out, directory;
    for (const auto& [name, content] : entries) {
        const auto crc = static_cast<uint32_t>(
            crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(content.data()), static_cast<uInt>(content.size())));
        comms::ZipLocalHeader local{};
        local.Signature = comms::ZipLocalSignature;
        local.Entry.Crc32 = crc;
        local.Entry.CompressedSize = local.Entry.UncompressedSize = static_cast<uint32_t>(content.size());
        local.Entry.NameLength = static_cast<uint16_t>(name.size());
        comms::ZipCentralHeader central{};
        central.Signature = comms::ZipCentralSignature;
        central.Entry = local.Entry;
        central.LocalHeaderOffset = static_cast<uint32_t>(out.size());
        out.append(reinterpret_cast<const char*>(&local), sizeof local);
        out += name + content;
        directory.append(reinterpret_cast<const char*>(&central), sizeof central);
        directory += name;
    }
    comms::ZipEndRecord end{};
    end.Signature = comms::ZipEndSignature;
    end.DiskEntries = end.TotalEntries = static_cast<uint16_t>(entries.size());
    end.DirectorySize = static_cast<uint32_t>(directory.size());
    end.DirectoryOffset = static_cast<uint32_t>(out.size());
    out += directory;
    out.append(reinterpret_cast<const char*>(&end), sizeof end);
    return out;
}

