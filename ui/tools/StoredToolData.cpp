/*
 * Saves and loads a tool's data through file dialogs and keeps the files used in this run on
 * offer. STORE_DATA and RESTORE_DATA get the kind and extension from the tool, prepare the kind's
 * folder, ask for a path and pass it to RefineToolEnumerator. That function appends the path to
 * FileHistory and adds an entry to the kind's enumerator whose value is the 1-based place of the
 * path. RestoreChosenData turns the chosen value back into a path. All kinds share FileHistory, so
 * removing or reordering its entries would make existing values point at other files.
 */
#include "ui/tools/StoredToolData.h"

#include "ClassEngine/reflection/Enumerators.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/FileDialogs.h"
#include "framework/platform/FileLists.h"
#include "framework/platform/cIO.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/FrameStep.h"
#include "ui/tools/SceneFileHooks.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

DynArray<char*, 15> BasicTool::FileHistory;

namespace {

// One filter "<ext> - files" / "*.<ext>", the default extension, and the kind's folder as the
// place the dialog opens in.
void PrepareDialog(BasicFileDialog& dialog, const char* folder, const char* extension) {
    char label[256];
    char pattern[256];
    std::snprintf(label, sizeof label, "%s - files", extension);
    std::snprintf(pattern, sizeof pattern, "*.%s", extension);
    dialog.AddFilter(label, pattern);
    dialog.SetDefaultExtension(extension);
    dialog.SetDefaultName(comms::cIO::EnsureAbsolutePath(folder).ToCharPtr());
}

// When the dialog is cancelled, path is left untouched and false tells the caller to stop.
bool RunDialog(BasicFileDialog& dialog, _str& path, const char* folder, const char* extension) {
    PrepareDialog(dialog, folder, extension);
    if (!dialog.Show()) return false;
    path.Assign(dialog.GetFilePath());
    return true;
}

bool FileExists(const char* path) {
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    std::fclose(file);
    return true;
}

} // namespace

// Appends an s to the kind, so a kind "Pose" gets a folder ending in "UserData/StoreData/Poses/".
// The folder is created before the dialog opens, so it exists even if the user cancels.
void BasicTool::StoreFolder(_str& folder, const char* kind) {
    folder.Assign(GetSafeUserFolder("UserData/StoreData/"));
    folder.Add(kind);
    folder.Add("s/");
    comms::cIO::CreatePath(folder.GetText());
}

void BasicTool::STORE_DATA() {
    _str kind, extension, path, folder;
    GetAutostoreData(kind, extension);
    StoreFolder(folder, kind.GetText());
    if (!ShowSaveDialog(path, folder.GetText(), kind.GetText(), extension.GetText())) return;
    StoreData(path.GetText());
    RefineToolEnumerator(kind, path);
}

void BasicTool::RESTORE_DATA() {
    _str kind, extension, path, folder;
    GetAutostoreData(kind, extension);
    StoreFolder(folder, kind.GetText());
    if (!ShowOpenDialog(path, folder.GetText(), kind.GetText(), extension.GetText())) return;
    // Only a file that was restored successfully enters the list.
    if (RestoreData(path.GetText())) RefineToolEnumerator(kind, path);
}

bool BasicTool::ShowSaveDialog(_str& path, const char* folder, const char*, const char* extension) {
    SaveFileDialog dialog;
    return RunDialog(dialog, path, folder, extension);
}

bool BasicTool::ShowOpenDialog(_str& path, const char* folder, const char*, const char* extension) {
    OpenFileDialog dialog;
    return RunDialog(dialog, path, folder, extension);
}

// Proposes the first free numbered name: with the base "head", kind "Pose" and extension "dat" it
// tries head_Pose0.dat, then head_Pose1.dat. The folder takes part only in the existence test; the
// name is then rebuilt without it.
void BasicTool::CreateDefaultName(_str& name, const char* folder, const char* kind, const char* extension) {
    _str base;
    const char* own = SceneFileHooks::PaintMeshFileName ? SceneFileHooks::PaintMeshFileName() : nullptr;
    base.Assign(own != nullptr && own[0] != '\0' ? own : LastMeshName);
    ConvToFileName(base);
    CutOffExt(base);
    base.Add("_");
    base.Add(kind);
    for (int k = 0; k < 10000; ++k) {
        name.Assign(folder);
        name.Add(base.GetText());
        name.Add(k);
        name.Add(".");
        name.Add(extension);
        if (FileExists(name.GetText())) continue;
        name.Assign(base.GetText());
        name.Add(k);
        name.Add(".");
        name.Add(extension);
        return;
    }
}

namespace {

// Made at the first entry, so destroyed before the list it empties: the remembered paths go
// when the process ends.
struct FileHistoryRelease {
    ~FileHistoryRelease() {
        // The paths come from strdup, so they are released with free.
        for (int i = 0; i < BasicTool::FileHistory.NValues; ++i) free(BasicTool::FileHistory[i]);
        BasicTool::FileHistory.Clear();
    }
};

} // namespace

void RefineToolEnumerator(_str& kind, _str& path) {
    _str label;
    label.Assign(path.GetText());
    ConvToFileName(label);
    CutOffExt(label);
    _str entry;
    entry.Assign("#");
    entry.Add(label.GetText());
    Enumerator* list = ENUM.Get(kind.GetText());
    // 0xFFFFFFFF means that the entry was not found. The label has neither folder nor extension,
    // so a second file with the same name keeps the first one's entry.
    if (list == nullptr || list->FindVal(entry.GetText()) != 0xFFFFFFFFu) return;
    if (list->GetAmount() == 0) list->Add("SELECT_FILE", 0);
    static FileHistoryRelease release;
    BasicTool::FileHistory.Add(strdup(path.GetText()));
    // The path is already in the history, so the count is its 1-based place: the first file gets 1
    // and lies at index 0.
    list->Add(entry.GetText(), static_cast<unsigned>(BasicTool::FileHistory.NValues));
    BasicTool::RecreateInterface();
}

void BasicTool::RestoreChosenData() {
    const int chosen = CURR_STORE_IDX;
    // Reset before anything else, so the drop-down returns to SELECT_FILE and one choice triggers
    // one restore.
    CURR_STORE_IDX = 0;
    // 0 is the SELECT_FILE entry; valid choices run from 1 to the length of the history.
    if (chosen <= 0 || chosen > FileHistory.NValues) return;
    _str kind, extension;
    BasicTool* tool = ActiveTool();
    tool->GetAutostoreData(kind, extension);
    if (kind.GetLength() > 0) tool->RestoreData(FileHistory[chosen - 1]);
}
