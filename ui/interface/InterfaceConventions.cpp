// The small helpers that every handler of the interface shares: the file dialog entry, the
// comma list of names and the rebuild of the library lists.
#include "ui/interface/PenInterface.h"

#include "framework/core/cStr.h"
#include "framework/platform/FileDialogs.h"
#include "framework/platform/cLog.h"
#include "ui/options/AppOptions.h"
#include "ui/widgets/Widgets.h"

#include <cstring>

bool PenInterface::ShowFileDialog(BasicFileDialog& dialog, char* path, int pathSize, bool) {
    if (path == nullptr || pathSize <= 0) return false;
    dialog.SetDefaultName(path);
    if (!dialog.Show()) return false;
    const char* chosen = dialog.GetFilePath();
    if (chosen == nullptr) return false;
    if (std::strlen(chosen) >= static_cast<size_t>(pathSize)) {
        comms::cLog::Message("The chosen path is longer than %d characters and is not used: %s", pathSize - 1, chosen);
        return false;
    }
    std::memcpy(path, chosen, std::strlen(chosen) + 1);
    Widgets::lPressed = false;
    AppOpt.Write(true);
    return true;
}

void addst(comms::cStr& list, const char* name) {
    if (name == nullptr) return;
    if (list.Length() > 0) list.Append(',', 1);
    list.Append(name, 0, static_cast<int>(std::strlen(name)));
}

void KillHashes() { PrevPenHash = PrevShapeHash = PrevStripHash = PrevMaskHash = MTL_HASH = -1; }
