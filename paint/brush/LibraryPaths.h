/// Checks that keep names read from disk or typed by the user inside their library root when
/// items and folders are moved, renamed or deleted.
#pragma once

#include <filesystem>

/// One plain file or folder name: not empty, no separator, not "." or "..", no drive colon.
bool IsPlainItemName(const char* name);
/// `path` is a relative path that begins with `folder` (ignoring case and separator kind) and
/// has no "." or ".." component.
bool LiesInFolder(const char* path, const char* folder);
/// The place on disk of a library path: the user's copy when there is one, else the path.
std::filesystem::path LibraryDiskPath(const char* path);
