/*
 * Translates four forms of file dialog request into dialogs of the interface. Two go straight to
 * PenInterface with a local path buffer, the volume form goes through the command dialog with its
 * folder key, and the layer tree form uses the scene file chooser. Output arguments are written
 * only after the user has accepted, so a false result leaves them as they were.
 */
#include "ui/files/FileDialogBridges.h"

#include "ClassEngine/reflection/DString.h"
#include "framework/platform/FileDialogs.h"
#include "ui/files/CommandFolders.h"
#include "ui/files/SceneNames.h"
#include "ui/interface/PenInterface.h"
#include "ui/widgets/FileDialogHooks.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// The dialog leaves the chosen path in the buffer it started from, so the callers' own smaller
// buffers never take it whole.
constexpr int kPathSize = 4096;

// The caller owns the dialog and deletes it through the base type, which therefore needs a virtual
// destructor.
std::unique_ptr<BasicFileDialog> MakeDialog(bool save) {
    if (save) return std::make_unique<SaveFileDialog>();
    return std::make_unique<OpenFileDialog>();
}

} // namespace

bool ShowRequestedDialog(const FileDialogRequest& request, char* folder, int folderSize, bool flag,
                         std::string& chosen) {
    // A negative size has to stop here, because the cast to size_t further down would turn it into
    // a huge limit.
    if (folder == nullptr || folderSize <= 0) return false;
    std::unique_ptr<BasicFileDialog> dialog = MakeDialog(request.Save);
    for (const auto& [description, patterns] : request.Filters) dialog->AddFilter(description.c_str(), patterns.c_str());
    dialog->SetDefaultExtension(request.DefaultExt.c_str());
    char path[kPathSize];
    std::snprintf(path, sizeof path, "%s", folder);
    if (!PenInterface::instance()->ShowFileDialog(*dialog, path, kPathSize, flag)) return false;
    chosen = path;
    // Either separator counts, and it stays in the folder: "C:/work/cat.obj" gives "C:/work/". A
    // path without a separator gives an empty folder.
    const size_t slash = chosen.find_last_of("/\\");
    const std::string parent = slash == std::string::npos ? std::string() : chosen.substr(0, slash + 1);
    // The strict comparison leaves room for the terminator: "C:/work/" has 8 characters and needs
    // a folderSize of at least 9. If it does not fit, the call still succeeds through chosen.
    if (parent.size() < size_t(folderSize)) std::memcpy(folder, parent.c_str(), parent.size() + 1);
    return true;
}

bool ShowMemberDialog(BasicFileDialog& dialog, const char* startPath) {
    char path[kPathSize];
    // A null start path becomes an empty one. The buffer is local, so the caller gets only the yes
    // or no from this function, besides the dialog object it passed in.
    std::snprintf(path, sizeof path, "%s", startPath != nullptr ? startPath : "");
    return PenInterface::instance()->ShowFileDialog(dialog, path, kPathSize, true);
}

bool ShowVolumeDialog(bool save, const char* const* filters, int filterCount, const char* defaultExt,
                      const char* folderKey, const char* initial, DString& path) {
    std::unique_ptr<BasicFileDialog> dialog = MakeDialog(save);
    // Pair i occupies entries 2i and 2i + 1, so a filterCount of 2 reads entries 0 to 3. A null
    // array adds no filters, whatever the count says.
    for (int i = 0; filters != nullptr && i < filterCount; ++i) dialog->AddFilter(filters[2 * i], filters[2 * i + 1]);
    dialog->SetDefaultExtension(defaultExt != nullptr ? defaultExt : "");
    char folder[kPathSize];
    std::snprintf(folder, sizeof folder, "%s", initial != nullptr ? initial : "");
    std::string chosen;
    if (!ShowCommandDialog(*dialog, folderKey, folder, sizeof folder, chosen)) return false;
    path.Assign(chosen.c_str());
    return true;
}

bool ShowLayerTreeDialog(bool save, DString& path) {
    std::string chosen;
    if (!ChooseSceneFile(save, chosen)) return false;
    path.Assign(chosen.c_str());
    return true;
}
