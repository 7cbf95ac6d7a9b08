// Loading a presets file chosen by the user, and saving the presets to one.
#include "ui/files/ExtensionPackages.h"

#include "framework/platform/FileDialogs.h"
#include "ui/files/CommandFolders.h"
#include "ui/files/FileProblems.h"
#include "ui/options/PenPresets.h"

#include <string>

namespace {

// The presets dialog of either direction; true with the chosen path.
bool AskPresetsFile(BasicFileDialog& dialog, std::string& chosen) {
    // A fresh text each time: the remembered folder is the only state kept.
    char folder[512] = "UserData\\";
    dialog.AddFilter("preset-files", "*.preset");
    dialog.SetDefaultExtension("preset");
    return ShowCommandDialog(dialog, "PRESETS_FOLDER", folder, sizeof folder, chosen);
}

} // namespace

bool RestorePresetsFile() {
    OpenFileDialog dialog;
    std::string chosen;
    if (AskPresetsFile(dialog, chosen)) PrManager.LoadPresets(chosen.c_str(), false);
    return true;
}

bool StorePresetsFile() {
    SaveFileDialog dialog;
    std::string chosen;
    if (AskPresetsFile(dialog, chosen) && !PrManager.SavePresets(chosen.c_str()))
        ReportFileProblem("Unable_to_write_file", chosen.c_str());
    return true;
}
