// Loading a presets file chosen by the user.
#include "ui/files/ExtensionPackages.h"

#include "framework/platform/FileDialogs.h"
#include "ui/files/CommandFolders.h"
#include "ui/options/PenPresets.h"

#include <string>

bool RestorePresetsFile() {
    // A fresh text each time: the remembered folder is the only state kept.
    char folder[512] = "UserData\\";
    OpenFileDialog dialog;
    dialog.AddFilter("preset-files", "*.preset");
    dialog.SetDefaultExtension("preset");
    std::string chosen;
    if (ShowCommandDialog(dialog, "PRESETS_FOLDER", folder, sizeof folder, chosen)) PrManager.LoadPresets(chosen.c_str(), false);
    return true;
}
