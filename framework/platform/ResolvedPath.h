/// Where a write through a path really lands, and whether that lies inside a folder: the checks
/// that keep writes named by outside input (archives, requests, old user folders) where they
/// belong, whatever links stand on the way.
#pragma once

#include <filesystem>

namespace comms {

/// The absolute path with every "." and ".." component and every link resolved one component at
/// a time, the way a write through it would go: a link is followed whether its target exists or
/// not, and a missing component is taken as it stands. Empty when it cannot be resolved (a
/// relative path, a component that cannot be read, or more links than a path may take).
std::filesystem::path ResolvedPath(const std::filesystem::path& path);

/// Whether `resolved` (a `ResolvedPath`) is the folder or lies below it, the folder resolved the
/// same way; false when the folder is null or cannot be resolved.
bool PathInside(const std::filesystem::path& resolved, const char* folder);

}  // namespace comms
