/*
 * Lists the sub-folders of a library root, fills the item list from the current one, and creates,
 * renames and deletes folders or moves items on disk. The virtual methods supply the root, the
 * file extensions and the item list, so the same steps serve different libraries. Entry 0 of
 * Folders stands for the root, which is why RenameFolder and DeleteFolder refuse index 0. After a
 * folder change the list is read again, because sorting may move entries. Folder paths and names
 * come back in one shared buffer, so a caller must copy a result it wants to keep.
 */
#include "paint/brush/ItemsFolder.h"

#include "paint/brush/LibraryHooks.h"
#include "paint/brush/LibraryPaths.h"
#include "framework/core/cStr.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/FileLists.h"
#include "framework/platform/cFile.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "framework/render/IRenderSystem.h"
#include "ui/widgets/MessageBoxes.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>

namespace {

// The shared result buffer of `GetFolder` and `GetFolderShortName`.
char stemp2[260];

// Cuts text to 259 characters and turns null into an empty string. text must not point into stemp2
// itself.
const char* ToBuffer(const char* text) {
    std::snprintf(stemp2, sizeof stemp2, "%s", text != nullptr ? text : "");
    return stemp2;
}

// The first entry equal to `path` ignoring case and separator kind; `fallback` when none.
int FindEntry(const ClassArray<_str>& folders, const comms::cStr& path, int fallback) {
    for (int i = 0; i < folders.NValues; ++i) {
        if (folders[i] == nullptr) continue;
        const comms::cStr entry(folders[i]->GetText());
        if (comms::cStr::EqualsPath(&entry, &path)) return i;
    }
    return fallback;
}

// Both files read back and hold the same bytes.
bool SameContent(const char* a, const char* b) {
    // A file that can't be read counts as different, so MoveFile keeps the source.
    comms::cFile first, second;
    if (!comms::cIO::LoadFile(a, &first, false) || !comms::cIO::LoadFile(b, &second, false)) return false;
    // The test for size zero keeps memcmp away from the data pointers of empty files.
    return first.GetCount() == second.GetCount() &&
           (first.GetCount() == 0 || std::memcmp(first.GetData(), second.GetData(), first.GetCount()) == 0);
}

// Copies source to target and deletes the source once the copy reads back equal; a source that
// does not exist is skipped. False when the source stays because the copy failed.
bool MoveFile(const char* source, const char* target) {
    if (!CheckIfFileExists(source)) return true;
    if (!__copyfile(source, target, false) || !SameContent(source, target)) {
        comms::cLog::Warning("Can't move \"%s\" to \"%s\"", source, target);
        return false;
    }
    comms::cIO::RemoveFile(source);
    return true;
}

void KillInterfaceHashes() {
    if (LibraryHooks::KillHashes != nullptr) LibraryHooks::KillHashes();
}

} // namespace

bool (*ItemsFolder::AskUser)(const char*, const char*) = Ask;

void ItemsFolder::ReadFolderInfo() {
    Folders.reset_class(&Folders);
    // This entry goes in first, because the other methods take index 0 for the root.
    _str* entry = new (std::nothrow) _str("default");
    if (entry != nullptr) Folders.Add(entry);
    const char* root = GetRootPath();
    if (root != nullptr) CreateSortedFoldersList(root, Folders);
}

void ItemsFolder::SetCurrentFolder(int index) {
    InitItems();
    CurrentFolder = index >= 0 && index < Folders.NValues ? index : 0;
    ClassArray<_str> files;
    // Copied out of the shared buffer, which a later GetFolder call would overwrite.
    const comms::cStr folder(GetCurrFolder());
    for (int i = 0; GetSearchExtension(i) != nullptr; ++i) {
        char mask[64];
        std::snprintf(mask, sizeof mask, "*.%s", GetSearchExtension(i));
        CreateSortedFileList(folder.ToCharPtr(), mask, files, false);
    }
    for (int i = 0; i < files.NValues; ++i)
        if (files[i] != nullptr) AddItem(files[i]->GetText());
    files.reset_class(&files);
    PostReadFolder();
}

void ItemsFolder::SetCurrentFolder(const char* name) {
    if (name == nullptr) return;
    int index = 0;
    for (int i = 0; i < Folders.NValues; ++i) {
        if (Folders[i] == nullptr) continue;
        const comms::cStr withSlash = comms::cStr::Format("%s\\", Folders[i]->GetText());
        if (std::strcmp(Folders[i]->GetText(), name) == 0 || std::strcmp(withSlash.ToCharPtr(), name) == 0) {
            index = i;
            break;
        }
    }
    // A folder that is already current isn't loaded again; the overload taking an index reloads in
    // any case.
    if (index != CurrentFolder) SetCurrentFolder(index);
}

const char* ItemsFolder::GetFolder(int index) {
    // An index out of range falls back to the root here, while GetFolderShortName answers with an
    // empty string.
    if (index <= 0 || index >= Folders.NValues || Folders[index] == nullptr) return ToBuffer(GetRootPath());
    return ToBuffer(comms::cStr::Format("%s\\", Folders[index]->GetText()).ToCharPtr());
}

const char* ItemsFolder::GetFolderShortName(int index) {
    if (index < 0 || index >= Folders.NValues || Folders[index] == nullptr) return ToBuffer("");
    if (index == 0) return ToBuffer(Folders[0]->GetText());
    return ToBuffer(comms::cStr(Folders[index]->GetText()).GetFileName().ToCharPtr());
}

int ItemsFolder::AddFolder(const char* name) {
    const char* root = GetRootPath();
    if (root == nullptr || !IsPlainItemName(name)) {
        comms::cLog::Warning("ItemsFolder::AddFolder : refused folder name \"%s\"", name != nullptr ? name : "");
        return 0;
    }
    const comms::cStr path = comms::cStr::Format("%s%s", root, name);
    const bool made = comms::cIO::CreatePath(path.ToCharPtr());
    comms::cLog::Message("ItemsFolder::AddFolder : %s : %d", path.ToCharPtr(), made ? 1 : 0);
    ReadFolderInfo();
    const int index = FindEntry(Folders, path, 0);
    KillInterfaceHashes();
    return index;
}

int ItemsFolder::RenameFolder(int index, const char* newName) {
    if (index <= 0 || index >= Folders.NValues || Folders[index] == nullptr) return 0;
    const char* root = GetRootPath();
    // Both ends are checked: the new name must be one plain name and the old path must lie under
    // the root.
    if (root == nullptr || !IsPlainItemName(newName) || !LiesInFolder(Folders[index]->GetText(), root)) {
        comms::cLog::Warning("ItemsFolder::RenameFolder : refused \"%s\"", newName != nullptr ? newName : "");
        return index;
    }
    const comms::cStr target = comms::cStr::Format("%s%s", root, newName);
    const std::filesystem::path from = LibraryDiskPath(Folders[index]->GetText());
    const std::filesystem::path to = from.parent_path() / newName;
    std::error_code failed;
    // The error_code form reports failure without an exception.
    std::filesystem::rename(from, to, failed);
    if (failed) comms::cLog::Warning("Can't rename \"%s\" to \"%s\"", from.c_str(), to.c_str());
    ReadFolderInfo();
    return FindEntry(Folders, target, index);
}

void ItemsFolder::DeleteFolder(int index) {
    if (!AskUser("ARE_YOU_SURE_DELETE_FOLDER", "DELETING_FOLDER")) return;
    if (index <= 0 || index >= Folders.NValues || Folders[index] == nullptr) return;
    const char* root = GetRootPath();
    if (root == nullptr || !LiesInFolder(Folders[index]->GetText(), root)) return;
    const comms::cStr path(Folders[index]->GetText());
    ClassArray<_str> files;
    CreateSortedFileList(comms::cStr::Format("%s\\", path.ToCharPtr()).ToCharPtr(), "*.*", files, false);
    // Each path is checked against the folder before removal, so a listed file from elsewhere is
    // left alone.
    for (int i = 0; i < files.NValues; ++i)
        if (files[i] != nullptr && LiesInFolder(files[i]->GetText(), path.ToCharPtr()))
            comms::cIO::RemoveFile(files[i]->GetText());
    files.reset_class(&files);
    comms::cIO::RemoveFolder(path.ToCharPtr(), true);
    ReadFolderInfo();
    // With 5 entries and the last one current at 4, a deletion leaves 4 entries and moves the
    // index to 3. The reload is needed even when the index stays, since it may now name another
    // folder.
    if (CurrentFolder >= Folders.NValues) CurrentFolder = Folders.NValues - 1;
    SetCurrentFolder(CurrentFolder);
    KillInterfaceHashes();
}

void ItemsFolder::MoveToFolder(int item, int folder) {
    const char* itemName = GetItemName(item);
    const char* root = GetRootPath();
    if (itemName == nullptr || itemName[0] == 0 || root == nullptr) return;
    if (folder < 0 || folder >= Folders.NValues || !LiesInFolder(itemName, root)) return;
    _str source(itemName), fileName(itemName);
    ConvToFileName(fileName);
    const comms::cStr target = comms::cStr::Format("%s%s", GetFolder(folder), fileName.GetText());
    const comms::cStr from(itemName);
    // Without this a file could be copied onto itself and then deleted as the source.
    if (comms::cStr::EqualsPath(&target, &from)) return;
    // The item's own file goes first: if that fails, companions and list entry stay as they were.
    if (!MoveFile(source.GetText(), target.ToCharPtr())) return;
    comms::cStr sourceBase(source.GetText()), targetBase(target);
    sourceBase.RemoveFileExtension();
    targetBase.RemoveFileExtension();
    // Companions share the item's path up to the extension. A failure here is logged by MoveFile
    // and doesn't stop the rest.
    for (int i = 0; GetCopyExtension(i) != nullptr; ++i) {
        const char* ext = GetCopyExtension(i);
        MoveFile(comms::cStr::Format("%s.%s", sourceBase.ToCharPtr(), ext).ToCharPtr(),
                 comms::cStr::Format("%s.%s", targetBase.ToCharPtr(), ext).ToCharPtr());
    }
    // The item now lies in another folder, and the list holds the current folder's items alone.
    RemoveItem(item);
}

bool CheckIfFileExists(const char* path) {
    if (path == nullptr || path[0] == 0) return false;
    FILE* f = OpenFILE(path, "rb");
    if (f == nullptr) return false;
    CloseFILE(f);
    return true;
}

bool CheckFilesDependency(const char* source, const char* derived) {
    return comms::cIO::CompareFileChangeTimes(source, derived);
}

bool CheckTex(const char* path) {
    const int id = IRS->GetTextureID(path, false);
    // -1 is ruled out first, so the width is asked for a found texture alone.
    return id != -1 && IRS->GetTextureWidth(id) != 0;
}
