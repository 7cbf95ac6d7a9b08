/// The file dialogs that the layers below the interface ask for, each in the form its hook
/// takes, all shown through the interface's one dialog entry.
#pragma once

#include <string>
#include <utility>
#include <vector>

class BasicFileDialog;
class DString;
struct FileDialogRequest;

/// `FileDialogHooks::ShowFileDialog`: true with the chosen path in `chosen` and its folder in
/// `folder` (left as it was when the folder does not fit its `folderSize` bytes).
bool ShowRequestedDialog(const FileDialogRequest& request, char* folder, int folderSize, bool flag,
                         std::string& chosen);
/// `WidgetMemberHooks::ShowFileDialog`: the dialog from `startPath`.
bool ShowMemberDialog(BasicFileDialog& dialog, const char* startPath);
/// `VolumeExportHooks::ShowFileDialog`: `filterCount` pairs of description and pattern.
bool ShowVolumeDialog(bool save, const char* const* filters, int filterCount, const char* defaultExt,
                      const char* folderKey, const char* initial, DString& path);
/// `LayerTreeHooks::FileDialog`: the scene file dialog.
bool ShowLayerTreeDialog(bool save, DString& path);
