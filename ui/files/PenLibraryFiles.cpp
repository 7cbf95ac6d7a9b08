/*
 * Carries out two library commands: renaming an item together with its preview image, and zipping
 * a library's current folder into a package. The rename works out the new names as text, refuses
 * bad or taken ones, moves the model, then the preview, and only last changes the item in memory,
 * so a refusal leaves the list as it was. Both commands return true on every path; problems reach
 * the user as messages.
 */
#include "ui/files/PenLibraryFiles.h"

#include "framework/core/cStr.h"
#include "framework/images/ZipArchives.h"
#include "framework/platform/FileDialogs.h"
#include "framework/platform/cLog.h"
#include "paint/brush/ItemsFolder.h"
#include "paint/brush/LibraryPaths.h"
#include "ui/files/CommandFolders.h"
#include "ui/files/FileProblems.h"
#include "ui/interface/PenInterface.h"
#include "ui/interface/PenLibraryScheme.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/MessageBoxes.h"

#include <strings.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

bool NameInUse(ModelsFolder& library, int index, const std::string& name) {
    // Letter case is ignored, so "Rock" is taken when "rock" exists. The item at index is skipped,
    // as its own name is no clash.
    for (int i = 0; i < library.Items.NValues; ++i)
        if (i != index && strcasecmp(LibraryItemName(library.GetItemName(i)).c_str(), name.c_str()) == 0) return true;
    return false;
}

// Renames the file on disk without replacing one that is there; false when it did not move.
bool MoveWithin(const fs::path& from, const fs::path& to) {
    std::error_code error;
    if (fs::exists(to, error)) return false;
    // On POSIX systems a rename replaces an existing target, hence the test before it. This call
    // sets error afresh, so the result tells of the move alone.
    fs::rename(from, to, error);
    return !error;
}

// The new name typed in the box at the centre of the current widget; false when cancelled.
bool AskItemName(const std::string& current, char (&name)[512]) {
    // The box opens with the current name, cut to 511 characters if longer; without a current
    // widget it opens at 0, 0.
    std::snprintf(name, sizeof name, "%s", current.c_str());
    const BaseWidget* widget = BaseWidget::CurrentWidget;
    const int x = widget != nullptr ? int(widget->ScreenX + widget->Width / 2) : 0;
    const int y = widget != nullptr ? int(widget->ScreenY + widget->Height / 2) : 0;
    return InputText(x, y, name);
}

} // namespace

bool RenameLibraryItem(long long index, long long kind) {
    auto* library = dynamic_cast<ModelsFolder*>(LibraryFolder(kind));
    if (library == nullptr || index < 0 || index >= library->Items.NValues || library->Items[int(index)] == nullptr)
        return true;
    ModelItem& item = *library->Items[int(index)];
    const std::string old = item.FileName.GetText();
    const std::string stem = LibraryItemName(old.c_str());
    char typed[512];
    if (!AskItemName(stem, typed) || stem == typed) return true;
    const std::string name = typed;
    const comms::cStr oldPath(old.c_str());
    const std::string folder = oldPath.GetFilePath().ToCharPtr();
    // A file without extension keeps none: no lone period is added to its new name.
    const std::string extension = oldPath.GetFileExtension().ToCharPtr();
    // With stem "a", extension "obj" and "b" typed, the file becomes "b.obj" and the preview goes
    // from "a_preview.png" to "b_preview.png".
    const std::string file = extension.empty() ? name : name + "." + extension;
    const std::string renamed = folder + file;
    const std::string preview = folder + stem + "_preview.png";
    const std::string newPreview = folder + name + "_preview.png";
    if (!IsPlainItemName(name.c_str())) {
        ReportFileProblem("ITEM_NAME_REFUSED", name.c_str());
        return true;
    }
    // Another item's model or preview must never be replaced, wherever the library keeps it.
    if (NameInUse(*library, int(index), name) || CheckIfFileExists(renamed.c_str()) || CheckIfFileExists(newPreview.c_str())) {
        ReportFileProblem("ITEM_NAME_TAKEN", renamed.c_str());
        return true;
    }
    const fs::path model = LibraryDiskPath(old.c_str());
    // The target is built from the model's own parent on disk, so the file stays in the directory
    // where it was found.
    const fs::path movedModel = model.parent_path() / file;
    if (!MoveWithin(model, movedModel)) {
        ReportFileProblem("ITEM_NOT_RENAMED", old.c_str());
        return true;
    }
    const fs::path image = LibraryDiskPath(preview.c_str());
    std::error_code error;
    // A missing preview is no failure: the model is then renamed alone.
    if (fs::exists(image, error) && !MoveWithin(image, image.parent_path() / (name + "_preview.png"))) {
        // The model and its preview keep one name.
        if (!MoveWithin(movedModel, model)) comms::cLog::Warning("Can't rename \"%s\" back", movedModel.c_str());
        ReportFileProblem("ITEM_NOT_RENAMED", preview.c_str());
        return true;
    }
    // The item takes its new name only after the moves on disk have succeeded.
    item.FileName.Assign(renamed.c_str());
    PenInterface::PrevModHash[0] = PenInterface::PrevModHash[1] = -1;
    return true;
}

bool CreatePenPackage(long long kind, long long) {
    static char folder[512] = "";
    SaveFileDialog dialog;
    dialog.AddFilter("pens package (penpack)", "*.penpack");
    dialog.SetDefaultExtension("penpack");
    std::string package;
    if (!ShowCommandDialog(dialog, "ADD_PEN_FOLDER", folder, sizeof folder, package)) return true;
    // Separators at the end are stripped, so "Pens\Oil\" becomes "Pens\Oil" and the path ends in
    // the folder's name, with which the package entries begin.
    std::string current = LibraryFolderOrMasks(kind).GetCurrFolder();
    while (!current.empty() && (current.back() == '\\' || current.back() == '/')) current.pop_back();
    if (!comms::cIO_CreateZip(LibraryDiskPath(current.c_str()).c_str(), package.c_str(), true, nullptr))
        ReportFileProblem("PENPACK_NOT_CREATED", package.c_str());
    return true;
}
