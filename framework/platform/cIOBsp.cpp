/*
 * Reads and writes BSP trees as whole in-memory files, handling a three-byte header here and
 * leaving the rest to the tree's own Load and Save.
 */
#include "framework/core/cBsp.h"
#include "framework/platform/cFile.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"

namespace comms {

namespace {

constexpr unsigned short kBspMagic = 0x6263;  // "cb" little-endian
constexpr unsigned char kBspVersion = 0;

cStr WithDefaultExtension(const char* path) {
    cStr completed(path);
    completed.SetFileDefaultExtension("cBsp");
    return completed;
}

} // namespace

bool cIO::LoadBsp(const char* path, cBsp* bsp) {
    const cStr completed = WithDefaultExtension(path);
    cFile file;
    if (!LoadFile(completed.ToCharPtr(), &file, true)) {
        cLog::Warning("Can't load BSP file \"%s\"", path);
        return false;
    }
    unsigned char header[3];
    // Low byte first: 0x63 ('c') | 0x62 ('b') << 8 gives 0x6263. A file under three bytes fails on
    // the count, before the header is looked at.
    const bool headerOk = file.ReadBytes(header, 3) == 3 && (header[0] | header[1] << 8) == kBspMagic &&
                          header[2] == kBspVersion;
    if (headerOk && bsp->Load(file)) {
        cLog::Message("Loaded BSP file \"%s\"", completed.ToCharPtr());
        return true;
    }
    cLog::Warning("Can't decode BSP file \"%s\"", completed.ToCharPtr());
    // Drops whatever a failed Load left behind; a bad header empties the caller's tree too.
    bsp->Free();
    return false;
}

bool cIO::SaveBsp(const char* path, const cBsp& bsp) {
    const cStr completed = WithDefaultExtension(path);
    cFile file;
    const unsigned char header[3] = {kBspMagic & 0xFF, kBspMagic >> 8, kBspVersion};
    // The file is built in memory first, so a failure here leaves the one on disk untouched.
    if (!file.WriteBytes(header, 3) || !bsp.Save(&file)) {
        cLog::Warning("Can't save file \"%s\"", completed.ToCharPtr());
        return false;
    }
    return SaveFile(completed.ToCharPtr(), file, false, true);
}

} // namespace comms
