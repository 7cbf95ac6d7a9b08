#include "ui/files/PatternFileKinds.h"

#include <strings.h>

#include <cstring>

bool IsTiffPath(const char* path) {
    if (path == nullptr) return false;
    const char* name = path;
    for (const char* p = path; *p != 0; ++p)
        if (*p == '/' || *p == '\\') name = p + 1;
    const char* dot = std::strrchr(name, '.');
    return dot != nullptr && (strcasecmp(dot, ".tif") == 0 || strcasecmp(dot, ".tiff") == 0);
}
