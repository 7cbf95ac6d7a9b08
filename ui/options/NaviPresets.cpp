// Navigation presets: the XML form of a navigation system in "NavigationPresets/", stored and
// loaded through the file dialogs, and read so that a damaged file changes nothing.
#include "ui/options/NaviSystem.h"

#include "framework/platform/FileDialogs.h"
#include "framework/platform/cIO.h"
#include "ui/options/AppOptions.h"
#include "ui/options/OptionsFiles.h"
#include "ui/tools/InterfaceState.h"

#include <cstring>
#include <new>

namespace {

// Saves the navigation bindings to a file and loads them back, with the user choosing the file in
// a dialog. `tempnavi` is the shared path buffer: it supplies the starting path of both dialogs
// and receives the file chosen for loading. `LoadNaviPreset` reads into a scratch `NaviSystem` and
// changes the target only after the read succeeded.
void PrepareDialog(BasicFileDialog& dialog) {
    dialog.AddFilter("Navigation - files", "*.Navigation");
    dialog.SetDefaultExtension("Navigation");
}

void CopyToTempNavi(const char* path) {
    // `strncpy` writes no terminator when the path fills the buffer, hence the explicit zero after
    // it.
    std::strncpy(tempnavi, path, sizeof(tempnavi) - 1);
    tempnavi[sizeof(tempnavi) - 1] = 0;
}

} // namespace

bool LoadNaviPreset(NaviSystem& target, const char* fileName, bool resetZone) {
    NaviSystem* read = new (std::nothrow) NaviSystem;
    if (read == nullptr) return false;
    read->reset_class(read);
    // The copy back below overwrites the target's zone settings, so they are seeded here to
    // survive it unless the read replaces them.
    if (!resetZone) {
        read->NaviZoneWidth = target.NaviZoneWidth;
        read->DisplayNaviZone = target.DisplayNaviZone;
        read->NaviZoneOpacity = target.NaviZoneOpacity;
    }
    const bool ok = ReadOptionsFile(*read, fileName);
    if (ok) {
        target.Events.reset_class(&target.Events);
        for (int i = 0; i < read->Events.NValues; ++i) {
            if (read->Events[i] != nullptr) target.Events.Add(read->Events[i]);
        }
        // The target now holds these same event pointers, so the scratch list has to let go of
        // them before `read` is deleted.
        read->Events.Clear();
        target.NaviZoneWidth = read->NaviZoneWidth;
        target.DisplayNaviZone = read->DisplayNaviZone;
        target.NaviZoneOpacity = read->NaviZoneOpacity;
    }
    delete read;
    return ok;
}

void NaviSystem::StoreNaviPreset() {
    comms::cStr folder = comms::cIO::EnsureAbsolutePath(tempnavi);
    comms::cIO::ReplaceReadPath(&folder);
    // The folder is created before the dialog is opened on it.
    comms::cIO::CreatePath(folder.ToCharPtr());
    CopyToTempNavi(folder.ToCharPtr());
    SaveFileDialog dialog;
    PrepareDialog(dialog);
    if (!ShowOptionsFileDialog(dialog, tempnavi)) return;
    // Writes the shared `AppOptions::Navi`, whichever object the method was called on.
    AppOptions::Navi.WriteToFile(dialog.GetFilePath());
    PenInterfaceFrameState::NeedRecreate = true;
}

void NaviSystem::UseExistingNavi() {
    comms::cIO::CreatePath("NavigationPresets/");
    OpenFileDialog dialog;
    PrepareDialog(dialog);
    // A remembered path wins over the current `tempnavi`, which only serves as the first value
    // when nothing was remembered yet.
    CopyToTempNavi(AppOpt.RememFolderState("Navigation", tempnavi).c_str());
    if (!ShowOptionsFileDialog(dialog, tempnavi)) return;
    CopyToTempNavi(dialog.GetFilePath());
    // Remembered before loading, so the next dialog starts from this choice even if the file
    // cannot be read.
    AppOpt.MemFolderState("Navigation", tempnavi);
    LoadNaviPreset(AppOptions::Navi, tempnavi, true);
}
