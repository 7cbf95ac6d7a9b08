#include "ui/files/PaletteFiles.h"

#include "framework/platform/FileDialogs.h"
#include "framework/platform/cIO.h"
#include "paint/brush/GeneralPen.h"
#include "ui/files/CommandFolders.h"
#include "ui/files/FileProblems.h"

#include <string>

char AcoDir[512] = "Palette\\";

namespace {

// Both dialogs share their filter and their remembered folder.
bool ChooseSwatchFile(BasicFileDialog& dialog, std::string& chosen) {
    dialog.AddFilter("aco files", "*.aco");
    dialog.SetDefaultExtension("aco");
    return ShowCommandDialog(dialog, "ACODIR", AcoDir, sizeof AcoDir, chosen);
}

} // namespace

bool LoadPaletteFile() {
    OpenFileDialog dialog;
    std::string chosen;
    if (!ChooseSwatchFile(dialog, chosen)) return false;
    if (GeneralPen::LoadPalette(chosen.c_str())) return true;
    ReportFileProblem("PALETTE_NOT_LOADED", chosen.c_str());
    return false;
}

bool SavePaletteFile() {
    SaveFileDialog dialog;
    std::string chosen;
    if (!ChooseSwatchFile(dialog, chosen)) return false;
    // A name in the program's "Palette" folder goes to the user's copy of it, which may not
    // exist yet.
    comms::cIO::CreatePath(chosen.c_str());
    if (GeneralPen::SavePalette(chosen.c_str())) return true;
    ReportFileProblem("PALETTE_NOT_SAVED", chosen.c_str());
    return false;
}
