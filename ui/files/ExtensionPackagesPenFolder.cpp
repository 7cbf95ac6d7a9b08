// Adding an existing folder of images on disk as a new folder of a pen library.
#include "ui/files/ExtensionPackages.h"

#include "framework/platform/CompatFiles.h"
#include "framework/platform/FileDialogs.h"
#include "framework/platform/FileLists.h"
#include "framework/platform/cLog.h"
#include "paint/brush/ItemsFolder.h"
#include "ui/files/CommandFolders.h"
#include "ui/interface/PenLibraryScheme.h"
#include "ui/interface/PenShapeImport.h"
#include "ui/tools/BasicTool.h"

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// Start folder of this dialog, kept for the run and separate from the one the package commands
// use.
char PenFolderDir[512] = "";

// Only the pen, strip and mask libraries take a folder of images.
ItemsFolder* LibraryOfKind(long long kind) { return kind == 0 || kind == 1 || kind == 3 ? LibraryFolder(kind) : nullptr; }

// The last component of a folder path that ends with its separator.
std::string LastComponent(const std::string& folder) {
    // Drops the closing separator first, since otherwise the search would find it and return an
    // empty name: "/a/brushes/" becomes "/a/brushes" and then "brushes".
    const std::string trimmed = folder.substr(0, folder.size() - 1);
    const size_t cut = trimmed.find_last_of("\\/");
    return cut == std::string::npos ? trimmed : trimmed.substr(cut + 1);
}

// The folder's images, grouped by extension in the order the library prefers, each once.
std::vector<std::string> ImagesOf(const char* folder) {
    ClassArray<_str> found;
    for (const char* ext : {"mclp", "tga", "bmp", "png", "jpg", "psd", "tif"}) {
        CreateSortedFileList(folder, (std::string("*.") + ext).c_str(), found, false);
    }
    std::vector<std::string> listed;
    std::set<std::string> seen;
    for (int i = 0; i < found.NValues; ++i) {
        // The set only tells whether a path was met before; the vector keeps the order of
        // discovery, which the set would lose by sorting.
        if (seen.insert(found[i]->GetText()).second) listed.push_back(found[i]->GetText());
    }
    return listed;
}

// Shapes and strips are imported straight from the source file. A mask is first copied into the
// library's current folder and registered under the copy's path, so the caller must select the
// destination folder beforehand. For "/a/b/leaf.png" the copy is that folder followed by
// "leaf.png".
void ImportInto(long long kind, ItemsFolder& library, const char* file) {
    if (kind == 0) {
        AddNewPenShape(file, false);
    } else if (kind == 1) {
        AddNewPenStrip(file);
    } else {
        char name[kSplitPathBufferSize] = "", ext[kSplitPathBufferSize] = "";
        _splitpath(file, nullptr, nullptr, name, ext);
        const std::string copy = std::string(library.GetCurrFolder()) + name + ext;
        __copyfile(file, copy.c_str(), false);
        AddNewMask(copy.c_str());
    }
}

} // namespace

// Returns true in every case, also when the user cancels or the folder is refused, so the result
// does not tell whether anything was added.
bool AddExistPenFolder(long long kind, long long) {
    OpenFileDialog dialog;
    dialog.AddFilter(kPenShapeFiles.Description, kPenShapeFiles.Masks);
    dialog.SetDefaultExtension("tga");
    std::string chosen;
    if (!ShowCommandDialog(dialog, "ADD_PEN_FOLDER", PenFolderDir, sizeof PenFolderDir, chosen)) return true;
    comms::cLog::Message("PenInterface::AddExistPenFolder : %s", chosen.c_str());
    char folder[kSplitPathBufferSize] = "";
    _splitpath(chosen.c_str(), nullptr, folder, nullptr, nullptr);
    ItemsFolder* library = LibraryOfKind(kind);
    // Tested before AddFolder, so a refused choice leaves no empty folder behind. "/a/" has 3
    // characters and is refused; "/ab/" has 4 and is taken.
    if (std::strlen(folder) <= 3 || library == nullptr) return true;
    const int added = library->AddFolder(LastComponent(folder).c_str());
    // The list is complete before the first import, so mask copies written during the loop cannot
    // join it. A folder without images still adds an empty library folder.
    const std::vector<std::string> images = ImagesOf(folder);
    library->SetCurrentFolder(added);
    for (size_t k = 0; k < images.size(); ++k) {
        ImportInto(kind, *library, images[k].c_str());
        BasicTool::ShowProgress(int(k), int(images.size()), nullptr);
    }
    // Selected again so that the new folder is current when the set is invalidated, whatever the
    // imports selected.
    library->SetCurrentFolder(added);
    InvalidateSet(kind);
    return true;
}
