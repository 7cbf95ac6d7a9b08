/// `ChooseFile`: the open or save dialog of the voxel tool's commands, started in the folder
/// remembered under a key of the application options, which keeps the new folder on confirmation.
#pragma once

#include "ui/widgets/FileDialogHooks.h"

#include <cstddef>
#include <string>

/// Shows `dialog` in `folder` (a buffer of `size` bytes), first set to the folder remembered under
/// `key`; true with `chosen` holding the path when a file was chosen, and the new folder then
/// remembered. False (and nothing remembered) when cancelled or when no dialog is installed.
bool ChooseFile(const FileDialogRequest& dialog, const char* key, char* folder, int size, std::string& chosen);

/// The same for a folder buffer of fixed size.
template <std::size_t N>
bool ChooseFile(const FileDialogRequest& dialog, const char* key, char (&folder)[N], std::string& chosen) {
    return ChooseFile(dialog, key, folder, static_cast<int>(N), chosen);
}
