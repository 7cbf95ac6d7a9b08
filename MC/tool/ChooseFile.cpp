// The voxel tool's file dialog with its remembered start folder.
#include "MC/tool/ChooseFile.h"

#include <cstdio>

bool ChooseFile(const FileDialogRequest& dialog, const char* key, char* folder, int size, std::string& chosen) {
    if (FileDialogHooks::ShowFileDialog == nullptr || folder == nullptr || size <= 0) return false;
    // The remembered folder is copied over the caller's buffer before the dialog opens; a path
    // longer than the buffer is cut to size - 1 characters.
    if (FileDialogHooks::RememFolderState != nullptr)
        std::snprintf(folder, static_cast<size_t>(size), "%s", FileDialogHooks::RememFolderState(key, folder).c_str());
    if (!FileDialogHooks::ShowFileDialog(dialog, folder, size, true, chosen)) return false;
    // Stores the buffer as it stands once the dialog has been confirmed.
    if (FileDialogHooks::MemFolderState != nullptr) FileDialogHooks::MemFolderState(key, folder);
    return true;
}
