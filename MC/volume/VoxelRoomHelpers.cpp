/*
 * Finds free file names by probing the disk, steps a signed depth, and deletes the cache folder
 * after a confirmation; the functions share no state.
 */
#include "MC/volume/VoxelRoomHelpers.h"

#include "framework/platform/cIO.h"
#include "ui/widgets/MessageBoxes.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>

namespace {

// Folders count as existing too, so a folder's name is also taken.
bool Exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

} // namespace

void CheckUniqSuffix(comms::cStr& path) {
    const std::string full = path.ToCharPtr();
    if (!Exists(full)) return;
    // The extension is what follows the last dot of the file name (not of a folder).
    const size_t slash = full.find_last_of("/\\");
    const size_t dot = full.find_last_of('.');
    // In "a/b.c/pic" the last dot lies before the last slash, so the name has no extension.
    const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string stem = hasExt ? full.substr(0, dot) : full;
    const std::string ext = hasExt ? full.substr(dot + 1) : "";
    for (int n = 0; n < 1000; ++n) {
        char suffix[16];
        // The dot is part of the suffix: "pic" and "png" give "pic_000.png".
        std::snprintf(suffix, sizeof suffix, "_%03d.", n);
        const std::string candidate = stem + suffix + ext;
        if (Exists(candidate)) continue;
        path = candidate.c_str();
        return;
    }
}

float IncDepth(float d) { return d < 0 ? d - 1 : d + 1; }

void ClearAllCache() {
    if (Ask("SURE_CLEAR_CACHE", " ")) comms::cIO::RemoveFolder("Cache", true);
}
