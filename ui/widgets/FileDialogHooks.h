/// The open and save dialogs of the main interface and the remembered start folders of the
/// application options, as the widgets and tools below them reach them. A null hook answers as a
/// cancelled dialog (and keeps no folder).
#pragma once

#include <string>
#include <utility>
#include <vector>

/// One dialog to show: its filters (description, patterns joined by ";"), default extension and
/// whether it saves.
struct FileDialogRequest {
    std::vector<std::pair<std::string, std::string>> Filters;
    std::string DefaultExt;
    bool Save = false;
};

struct FileDialogHooks {
    /// `PenInterface::ShowFileDialog(dialog, folder, flag)`: true when a file was chosen; then
    /// `chosen` holds its path and `folder` (a buffer of `folderSize` bytes) the path's folder.
    static inline bool (*ShowFileDialog)(const FileDialogRequest& dialog, char* folder, int folderSize, bool flag,
                                         std::string& chosen) = nullptr;
    /// `AppOptions::RememFolderState(key, initial)`: the start folder remembered under the key.
    static inline std::string (*RememFolderState)(const char* key, const char* initial) = nullptr;
    /// `AppOptions::MemFolderState(key, folder)`.
    static inline void (*MemFolderState)(const char* key, const char* folder) = nullptr;
};
