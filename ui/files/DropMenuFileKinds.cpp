// The file kinds of dropped and opened files, told by their extension alone.
#include "ui/interface/PenInterface.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <string>

bool PenInterface::CheckExtensions(const char* path, const char* extensions) {
    if (path == nullptr || extensions == nullptr) return false;
    // The extension is what follows the last dot of the last path component: a folder named
    // "a.hrb" does not make the files in it scenes.
    const char* name = path;
    for (const char* p = path; *p != 0; ++p) {
        if (*p == '/' || *p == '\\') name = p + 1;
    }
    const char* dot = std::strrchr(name, '.');
    if (dot == nullptr || dot[1] == 0) return false;
    const std::string list = extensions;
    size_t start = 0;
    while (start <= list.size()) {
        const size_t end = std::min(list.find_first_of(",;", start), list.size());
        const std::string one = list.substr(start, end - start);
        if (!one.empty() && strcasecmp(one.c_str(), dot + 1) == 0) return true;
        start = end + 1;
    }
    return false;
}
