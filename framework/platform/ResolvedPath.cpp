/*
 * Resolves a path by hand, one component at a time, and tests containment on the result.
 * PathInside resolves only its folder, so the caller must pass a path that has been through
 * ResolvedPath.
 */
#include "framework/platform/ResolvedPath.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace comms {

std::filesystem::path ResolvedPath(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    constexpr int kMaxLinks = 40;
    if (!path.is_absolute()) return {};
    std::vector<fs::path> pending(path.begin(), path.end());
    // Reversed so that the back of the vector is the next component to take.
    std::reverse(pending.begin(), pending.end());
    pending.pop_back();  // the root
    fs::path resolved = path.root_path();
    int links = 0;
    while (!pending.empty()) {
        const fs::path component = pending.back();
        pending.pop_back();
        if (component.empty() || component == ".") continue;
        if (component == "..") {
            resolved = resolved.parent_path();
            continue;
        }
        const fs::path next = resolved / component;
        std::error_code error;
        const fs::file_status status = fs::symlink_status(next, error);
        // Tested before the error code, which may also be set for a missing component.
        if (status.type() == fs::file_type::not_found) {
            resolved = next;
            continue;
        }
        if (error) return {};
        if (status.type() != fs::file_type::symlink) {
            resolved = next;
            continue;
        }
        const fs::path target = fs::read_symlink(next, error);
        // The limit also ends link cycles: the 41st link gives an empty path.
        if (error || ++links > kMaxLinks) return {};
        // Pushed last to first, so the target's first component is taken next. For /a/link/b with
        // link pointing to ../c, resolved is still /a; ".." leads to /, then c and b give /c/b.
        for (auto it = target.end(); it != target.begin();) {
            --it;
            if (!it->empty() && *it != target.root_path() && *it != target.root_directory()) pending.push_back(*it);
        }
        if (target.is_absolute()) resolved = target.root_path();
    }
    return resolved;
}

bool PathInside(const std::filesystem::path& resolved, const char* folder) {
    if (folder == nullptr || resolved.empty()) return false;
    const std::filesystem::path root = ResolvedPath(folder);
    if (root.empty()) return false;
    auto r = root.begin();
    auto p = resolved.begin();
    for (; r != root.end() && !r->empty(); ++r, ++p) {  // an empty last component: a trailing separator
        // Whole components are compared, so /data/ab is not inside /data/a.
        if (p == resolved.end() || *p != *r) return false;
    }
    return true;
}

}  // namespace comms
