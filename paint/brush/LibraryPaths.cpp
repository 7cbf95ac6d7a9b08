/*
 * Decides from the text of a name or path whether a library may act on it, and finds where a
 * library path lies on disk. LiesInFolder rests on a prefix comparison, so it first turns down
 * rooted paths, colons and dot components, which could lead elsewhere despite a matching prefix.
 * LibraryDiskPath is separate and does ask the file system.
 */
#include "paint/brush/LibraryPaths.h"

#include "framework/core/cStr.h"
#include "framework/platform/cIO.h"

#include <cstring>

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Some component of the path is "." or "..".
bool HasDotComponent(const char* path) {
    const char* start = path;
    // The terminating zero closes the last component too, so "a/.." is caught, while "a..b"
    // passes.
    for (const char* c = path;; ++c) {
        if (*c == 0 || IsSeparator(*c)) {
            const size_t length = size_t(c - start);
            if ((length == 1 && start[0] == '.') || (length == 2 && start[0] == '.' && start[1] == '.')) return true;
            if (*c == 0) return false;
            start = c + 1;
        }
    }
}

} // namespace

bool IsPlainItemName(const char* name) {
    if (name == nullptr || name[0] == 0) return false;
    if (std::strpbrk(name, "/\\:") != nullptr) return false;
    return std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
}

bool LiesInFolder(const char* path, const char* folder) {
    if (path == nullptr || folder == nullptr || folder[0] == 0) return false;
    if (IsSeparator(path[0]) || std::strchr(path, ':') != nullptr || HasDotComponent(path)) return false;
    const int length = int(std::strlen(folder));
    // After this check path[length] is at worst the terminating zero.
    if (int(std::strlen(path)) < length) return false;
    if (comms::cStr::ComparePath(path, folder, length) != 0) return false;
    // "textures\patterns2" does not lie in "textures\patterns".
    return IsSeparator(folder[length - 1]) || path[length] == 0 || IsSeparator(path[length]);
}

std::filesystem::path LibraryDiskPath(const char* path) {
    comms::cStr redirected(path);
    if (comms::cIO::ReplaceReadPath(&redirected)) {
        const std::filesystem::path user = comms::cIO::EnsureAbsolutePath(redirected.ToCharPtr()).ToCharPtr();
        // With an error code exists does not throw; an error counts as no user copy.
        std::error_code ignored;
        if (std::filesystem::exists(user, ignored)) return user;
    }
    return comms::cIO::EnsureAbsolutePath(path).ToCharPtr();
}
