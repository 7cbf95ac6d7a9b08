// Installing and creating extension packages.
#include "ui/files/ExtensionPackages.h"

#include "framework/images/ZipArchives.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/FileDialogs.h"
#include "framework/platform/cIO.h"
#include "ui/files/CommandFolders.h"
#include "ui/interface/DropHandlers.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/StdButtons.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <string>

namespace {

constexpr const char* kPackageFilter = "Morvane extension";
constexpr const char* kPackagePattern = "*.mrvpack";

// The folder both package commands start in, kept for the run.
char PackageDir[512] = "";

// Fills the shared button lists on first use. `buttons` is a reference to one of them, so it shows
// the filled list even though it was passed while still empty.
int Box(const char* text, ClassArray<_str>& buttons) {
    if (OkCancel.NValues == 0) InitStdButtons();
    return ShowModalMessageBox(text, " ", buttons, 0, nullptr, nullptr, nullptr);
}

// Only the first button, answer 1, confirms; any other result counts as a refusal.
bool Confirmed(const char* textId) { return Box(TextManager::GetText(textId), OkCancel) == 1; }

} // namespace

// The package is extracted over the data folder, whose tree it mirrors. Cancelling the dialog
// leaves before anything is written, and the result of the extraction alone decides which of the
// two boxes appears.
void InstallExtPackage() {
    OpenFileDialog dialog;
    dialog.AddFilter(kPackageFilter, kPackagePattern);
    dialog.SetDefaultExtension("mrvpack");
    std::string package;
    if (!ShowCommandDialog(dialog, "ADD_EXT_FOLDER", PackageDir, sizeof PackageDir, package)) return;
    if (comms::cIO_ExtractZip(package.c_str(), comms::cIO::GetDefaultSourceFolder().m_Str, _ZipProgress)) {
        Box(TextManager::GetText("REBOOT_MRV"), Ok);
        return;
    }
    // A restart notice would pass a refused package off as installed; nothing was written.
    Box((std::string(TextManager::GetText("EXTPACK_NOT_INSTALLED")) + "\n" + package).c_str(), Ok);
}

// The first dialog picks any file merely to name the folder it lies in; the second names the
// package to write. Each question or dialog that is cancelled returns before the archive is
// created.
void CreateExtPackage() {
    if (!Confirmed("CREATE_EXTPACK")) return;
    OpenFileDialog pick;
    pick.AddFilter("Any file", "*.txt");
    pick.SetDefaultExtension("*.txt");
    // The folder is remembered only once the package has been asked for too.
    const std::string remembered = AppOpt.RememFolderState("ADD_EXT_FOLDER", PackageDir);
    std::string inside;
    if (!ShowCommandDialog(pick, "ADD_EXT_FOLDER", PackageDir, sizeof PackageDir, inside)) return;
    // Puts back the folder stored before the first dialog, so cancelling from here on does not
    // leave the content folder remembered as the package folder.
    AppOpt.MemFolderState("ADD_EXT_FOLDER", remembered.c_str());
    if (!Confirmed("CHOOSE_EXTPACK")) return;
    SaveFileDialog save;
    save.AddFilter(kPackageFilter, kPackagePattern);
    save.SetDefaultExtension("mrvpack");
    std::string package;
    if (!ShowCommandDialog(save, "ADD_EXT_FOLDER", PackageDir, sizeof PackageDir, package)) return;
    char folder[kSplitPathBufferSize] = "";
    // Only the directory part is wanted, so the other parts are passed as null: "/a/b/x.txt" gives
    // "/a/b/", and all of that folder is packed, not just the chosen file.
    _splitpath(inside.c_str(), nullptr, folder, nullptr, nullptr);
    comms::cIO_CreateZip(folder, package.c_str(), false, _ZipProgress);
}
