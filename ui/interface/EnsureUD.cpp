#include "ui/interface/EnsureUD.h"

#include "framework/platform/CompatFiles.h"

#include <cstdio>
#include <cstring>

void EnsureUD(char* path, std::size_t size) {
    if (path == nullptr || std::strcmp(path, "UserData\\") != 0) return;
    const char* folder = GetSafeUserFolder("UserData/");
    // A user folder too long for the buffer leaves the text as it was rather than cut.
    if (folder == nullptr || std::strlen(folder) >= size) return;
    std::snprintf(path, size, "%s", folder);
}
