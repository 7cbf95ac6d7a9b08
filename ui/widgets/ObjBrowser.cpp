// The folder tree browser: reading the tree, its node and entry controls and its callbacks.
#include "ui/widgets/ObjBrowser.h"

#include "framework/core/MeshCodecLists.h"
#include "framework/core/cStr.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/cIO.h"
#include "ui/widgets/FileDialogHooks.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/MemberPanelButtons.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The last component of a path, without a final separator.
std::string LastComponent(std::string path) {
    while (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    // Stripping the final separators first makes "Samples\Cars\" yield "Cars" rather than an empty
    // name; a path without separators is returned whole.
    const size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Keeps the final separator, so a file name can be appended directly: "a/b/c.obj" gives "a/b/",
// and a bare file name gives an empty string.
std::string FolderOf(const std::string& path) {
    const size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

// Runs either search, for folders or for files, and puts both under the same path order. The
// stable sort leaves paths that compare equal in the order the search found them.
std::vector<std::string> Sorted(void (*search)(const char*, comms::cList<comms::cStr>*), const std::string& folder) {
    comms::cList<comms::cStr> found;
    search(folder.c_str(), &found);
    std::vector<std::string> paths;
    for (int i = 0; i < found.Count(); ++i) paths.emplace_back(found[i].ToCharPtr());
    std::stable_sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
        return comms::cStr::ComparePath(a.c_str(), b.c_str()) < 0;
    });
    return paths;
}

// The sub-item with exactly this path, or a new closed one appended to the list.
FolderRoot* TakeOrCreate(FolderRoot& parent, const std::string& path) {
    // Reusing the object is what preserves `Open` across a re-read and keeps entry pointers
    // already bound to callbacks pointing at the same entry. The comparison is exact, so a path
    // spelled with different case counts as new.
    for (int i = 0; i < parent.SubItems.NValues; ++i) {
        FolderRoot* item = parent.SubItems[i];
        if (item != nullptr && path == item->Path.GetText()) return item;
    }
    // The new entry has an empty path until `SetEntry` fills it, so the caller must do that before
    // anything looks the entry up or reads it.
    FolderRoot* item = new FolderRoot;
    parent.SubItems.Add(item);
    return item;
}

// Applied to reused entries as well as new ones. Setting `Seen` is what saves the entry from the
// removal pass in `FolderRoot::Read`.
void SetEntry(FolderRoot& parent, FolderRoot& item, const std::string& path, bool folder) {
    item.IsFolder = folder;
    item.Depth = parent.Depth + 1;
    item.Browser = parent.Browser;
    item.Path.Assign(path.c_str());
    item.Name.Assign(LastComponent(path).c_str());
    item.Seen = true;
}

// Re-reads the whole tree from the root, not just this branch. The entry itself may drop out of
// the tree during the call, so callers take what they need from it beforehand and leave it alone
// afterwards.
void RefreshOf(FolderRoot* entry) {
    if (entry != nullptr && entry->Browser != nullptr) entry->Browser->Refresh();
}

// Shows the model open dialog starting in the folder remembered under "OPENOBJ"; true with the
// chosen path.
bool ChooseModel(std::string& chosen) {
    // Without an installed dialog hook the result is the same as a cancelled dialog.
    if (FileDialogHooks::ShowFileDialog == nullptr) return false;
    char extensions[1024] = "", patterns[1024] = "";
    // The importable extensions are collected twice: comma-separated for the visible filter label,
    // then with "*." and ";" for the pattern itself.
    AddCodecsStringImport(extensions, sizeof(extensions), "", ",");
    AddCodecsStringImport(patterns, sizeof(patterns), "*.", ";");
    FileDialogRequest dialog;
    dialog.Filters = {{std::string(extensions) + " files", patterns}};
    dialog.DefaultExt = "obj";
    char folder[1024];
    const std::string start =
        FileDialogHooks::RememFolderState != nullptr ? FileDialogHooks::RememFolderState("OPENOBJ", "Samples\\") : "Samples\\";
    std::snprintf(folder, sizeof(folder), "%s", start.c_str());
    // The folder buffer goes in as the starting folder, and its content is remembered only after
    // acceptance, so cancelling leaves the "OPENOBJ" folder as it was.
    if (!FileDialogHooks::ShowFileDialog(dialog, folder, sizeof(folder), true, chosen)) return false;
    if (FileDialogHooks::MemFolderState != nullptr) FileDialogHooks::MemFolderState("OPENOBJ", folder);
    return true;
}

// `folder` must already end with a separator because the file name is joined straight on;
// `TargetFolder` provides that.
void CopyInto(const std::string& file, const std::string& folder) {
    __copyfile(file.c_str(), (folder + LastComponent(file)).c_str(), false);
}

// A callback runs only with an object: the widget that carries it.
WBaseCallback* Call(BaseWidget* owner, bool (*target)(FolderRoot*), FolderRoot* entry) {
    return new wpcallback<BaseWidget>(owner, target, entry);
}

} // namespace

// Compares the tail of the name with "." plus each importable codec's extension. For "Car.OBJ" and
// "obj" the four characters from index 3 are compared, and they match once lowered. A null name is
// not importable.
bool IsImportableModel(const char* name) {
    if (name == nullptr) return false;
    const size_t length = std::strlen(name);
    for (int i = 0; i < GetCodecsNum(); ++i) {
        if (!CodecCanImport(i)) continue;
        const std::string ext = std::string(".") + GetCodecExt(i);
        // A codec with an empty extension leaves just ".", which would match any name ending in a
        // dot. The length test also keeps the unsigned subtraction below from wrapping around on
        // short names.
        if (ext.size() < 2 || length < ext.size()) continue;
        bool same = true;
        for (size_t k = 0; k < ext.size() && same; ++k) {
            // The casts matter: `tolower` is undefined for negative values, which a plain `char`
            // can hold for non-ASCII letters.
            same = std::tolower(static_cast<unsigned char>(name[length - ext.size() + k])) ==
                   std::tolower(static_cast<unsigned char>(ext[k]));
        }
        if (same) return true;
    }
    return false;
}

// The count cuts off the member list in registration order, so `Name` must stay registered before
// `SubItems` for a closed entry to hide its children.
int FolderRoot::GetAmountOfEditableElements(void*, unsigned) { return Open ? 2 : 1; }

// For a file this is the folder containing it, so "m/car.obj" gives "m/"; the folder "m" also
// gives "m/".
std::string FolderRoot::TargetFolder() const {
    const std::string path = Path.GetText();
    if (!IsFolder) return FolderOf(path);
    return !path.empty() && (path.back() == '/' || path.back() == '\\') ? path : path + "/";
}

// Works by mark and sweep: clear every `Seen` mark, match the disk listing against the existing
// entries, remove what stayed unmarked, then restore the order with folders before files. The
// recursion also covers closed folders, so the cost grows with the whole tree, not with what is
// visible.
void FolderRoot::Read() {
    const std::string folder = Path.GetText();
    const std::vector<std::string> folders = Sorted(comms::cIO::SearchFolders, folder);
    for (int i = 0; i < SubItems.NValues; ++i) {
        if (SubItems[i] != nullptr) SubItems[i]->Seen = false;
    }
    std::vector<FolderRoot*> listed;
    for (const std::string& path : folders) {
        FolderRoot* item = TakeOrCreate(*this, path);
        SetEntry(*this, *item, path, true);
        // Must follow `SetEntry`, because the recursive read lists the item's `Path` and passes
        // its `Depth` and `Browser` on to its children.
        item->Read();
        listed.push_back(item);
    }
    for (const std::string& path : Sorted(comms::cIO::SearchFiles, folder)) {
        // A skipped file never gets its `Seen` mark, so an entry left from an earlier read is
        // removed below.
        if (!IsImportableModel(path.c_str())) continue;
        FolderRoot* item = TakeOrCreate(*this, path);
        SetEntry(*this, *item, path, false);
        listed.push_back(item);
    }
    // Runs backwards so that a removal does not shift the entries still to be checked.
    for (int i = SubItems.NValues - 1; i >= 0; --i) {
        if (SubItems[i] == nullptr || !SubItems[i]->Seen) SubItems.DelElement(i);
    }
    // New entries were appended: put every entry back into the listing's order.
    for (size_t i = 0; i < listed.size() && int(i) < SubItems.NValues; ++i) SubItems[int(i)] = listed[i];
}

// Sets up by hand what `SetEntry` does for other entries, since the root has no parent. The path
// is stored in absolute form, while the name comes from the path as given; a null path gives an
// empty name.
void ObjBrowser::Read(const char* path) {
    Root.IsFolder = true;
    Root.Browser = this;
    Root.Depth = 0;
    Root.Path.Assign(comms::cIO::EnsureAbsolutePath(path).ToCharPtr());
    Root.Name.Assign(LastComponent(path != nullptr ? path : "").c_str());
    Root.Open = true;
    Root.Read();
}

void ObjBrowser::Refresh() {
    // Children copy `Browser` from their parent, so the root's pointer has to be set before the
    // read hands it down.
    Root.Browser = this;
    Root.Read();
}

// An empty root path is the only sign that nothing was read yet. Once it is filled, later calls do
// nothing, even with a different path.
void ObjBrowser::EnsureRead(const char* path) {
    if (Root.Path.GetText()[0] == 0 && path != nullptr) Read(path);
}

void ObjBrowser::Save(xmlQuote&, void*, void*) {}

bool ObjBrowser::Load(xmlQuote&, void*, ErrorPager*, void*) { return true; }

// Only flips the flag, without touching the disk; the sub-items appear because
// `GetAmountOfEditableElements` then returns 2 instead of 1.
bool FolderTreeCallbacks::ClickTree(FolderRoot* entry) {
    if (entry != nullptr && entry->IsFolder) entry->Open = !entry->Open;
    return true;
}

bool FolderTreeCallbacks::DrawNode(FolderRoot* entry) {
    if (entry != nullptr) MemberButtons.DrawNodeB(&entry->Open);
    return false;
}

bool FolderTreeCallbacks::FileClick(FolderRoot* entry) {
    if (entry == nullptr || entry->IsFolder || entry->Browser == nullptr) return true;
    entry->Browser->FileClicked = true;
    // The path is copied before the refresh, which drops the entry if its file has since vanished
    // from disk. None of the browser's own methods clears `FileClicked` again.
    entry->Browser->SelectedFile.Assign(entry->Path.GetText());
    entry->Browser->Refresh();
    return true;
}

bool FolderTreeCallbacks::AddNewSubFolder(FolderRoot* entry) {
    if (entry == nullptr) return true;
    // 512 bytes is the smallest buffer `InputText` accepts; its initial content is offered as the
    // default name.
    char name[512] = "NewFolder";
    if (!InputText(Widgets::MouseX, Widgets::MouseY, name)) return true;
    // On a file entry the new folder is created beside the file, because `TargetFolder` then gives
    // the containing folder.
    comms::cIO::CreatePath((entry->TargetFolder() + name + "/").c_str());
    RefreshOf(entry);
    return true;
}

// A file is deleted without a question; only a folder asks first. The tree is re-read in either
// case, even after a "No".
bool FolderTreeCallbacks::RemoveSubFolder(FolderRoot* entry) {
    if (entry == nullptr) return true;
    if (!entry->IsFolder) {
        comms::cIO::RemoveFile(entry->Path.GetText());
    } else if (Ask("ARE_YOU_SURE_DELETE_FOLDER", "DELETING_FOLDER")) {
        comms::cIO::RemoveFolder(entry->Path.GetText(), true);
    }
    RefreshOf(entry);
    return true;
}

bool FolderTreeCallbacks::AddSubObject(FolderRoot* entry) {
    std::string chosen;
    if (entry == nullptr || !ChooseModel(chosen)) return false;
    CopyInto(chosen, entry->TargetFolder());
    RefreshOf(entry);
    return true;
}

// The chosen model only identifies the source folder. Every file the search lists there is copied
// without the `IsImportableModel` test, so files that accompany the models come along, although
// the tree does not show them.
bool FolderTreeCallbacks::AddExFolder(FolderRoot* entry) {
    std::string chosen;
    if (entry == nullptr || !ChooseModel(chosen)) return false;
    const std::string target = entry->TargetFolder();
    comms::cList<comms::cStr> files;
    comms::cIO::SearchFiles(FolderOf(chosen).c_str(), &files);
    for (int i = 0; i < files.Count(); ++i) CopyInto(files[i].ToCharPtr(), target);
    RefreshOf(entry);
    return true;
}

void AddFolderTreeNode(BaseWidget* parent, float rowX, float rowY, int depth, FolderRoot* entry) {
    if (parent == nullptr || entry == nullptr || !entry->IsFolder) return;
    FrameWidget* node = new FrameWidget;
    // The indent uses the caller's `depth`, not `entry->Depth`: at depth 2 the node starts 16 * 2
    // + 5 = 37 to the right of the row.
    node->X = rowX + 16.0f * depth + 5;
    node->Y = rowY + 5;
    node->Width = node->Height = 10;
    node->AddCallback(EV_LBUTTONDOWN, Call(node, &FolderTreeCallbacks::ClickTree, entry), false);
    node->AddCallback(EV_DRAW, Call(node, &FolderTreeCallbacks::DrawNode, entry), false);
    parent->AddSubWidget(node);
}

float AddFolderEntryLine(BaseWidget* parent, float rowX, float rowY, float rowWidth, int depth, FolderRoot* entry) {
    // Computed before the null test, so the caller can advance to the next row even when nothing
    // was added.
    const float height = rowWidth >= 250 ? 20.0f : 18.0f;
    if (parent == nullptr || entry == nullptr) return height;
    FrameWidget* line = new FrameWidget;
    line->X = rowX + 16.0f * depth;
    line->Y = rowY;
    // The width shrinks by the indent, which keeps the right edges aligned: a row 300 wide at
    // depth 2 starts at 32 and is 268 wide.
    line->Width = rowWidth - 16.0f * depth;
    line->Height = height;
    line->Text.Assign(entry->Name.GetText());
    line->TextSize = 12;
    line->Align = 0;
    line->Color = 0;
    // Keeps the low 24 bits of the button colour and replaces the top byte, so 0xFF336699 becomes
    // 0x60336699.
    line->HoverColor = (WidgetOptionsHooks::ButtonsColor & 0x00FFFFFFu) | 0x60000000u;
    // Also bound for folders, where `FileClick` returns without selecting anything.
    line->AddCallback(EV_LBUTTONDOWN, Call(line, &FolderTreeCallbacks::FileClick, entry), false);
    parent->AddSubWidget(line);
    if (FrameWidget* menu = line->AssignPropPanel(true)) {
        // Only the label depends on the kind of entry; `RemoveSubFolder` makes the same
        // distinction itself.
        const char* remove = entry->IsFolder ? "REMOVE_FOLDER" : "REMOVE_FILE";
        const std::pair<const char*, bool (*)(FolderRoot*)> lines[] = {{"ADD_NEW_FOLDER", &FolderTreeCallbacks::AddNewSubFolder},
                                                                       {remove, &FolderTreeCallbacks::RemoveSubFolder},
                                                                       {"ADD_OBJECT", &FolderTreeCallbacks::AddSubObject},
                                                                       {"ADD_EX_FILDER", &FolderTreeCallbacks::AddExFolder}};
        for (const auto& [id, callback] : lines) {
            if (FrameWidget* item = menu->AddLine(id, "", true)) item->AddCallback(EV_LBUTTONDOWN, Call(item, callback, entry), false);
        }
    }
    return height;
}
