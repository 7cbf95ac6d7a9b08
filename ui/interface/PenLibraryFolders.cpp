// The folder commands that every library panel binds: add, rename, remove, select and move to a
// folder, the removal of a model or curve item, and the hash reset of the panel that shows it.
#include "ui/interface/PenLibraryScheme.h"

#include "ui/interface/InterfaceWidgets.h"

#include "paint/brush/ItemsFolder.h"
#include "ui/widgets/MessageBoxes.h"

#include <cstring>

namespace {

// The name box at the centre of the menu line; false when cancelled. `text` holds 512 bytes.
bool AskFolderName(long long element, char* text) {
    auto* line = reinterpret_cast<BaseWidget*>(static_cast<std::intptr_t>(element));
    const int x = line != nullptr ? static_cast<int>(line->ScreenX + line->Width / 2) : 0;
    const int y = line != nullptr ? static_cast<int>(line->ScreenY + line->Height / 2) : 0;
    return InputText(x, y, text);
}

} // namespace

void InvalidateSet(long long kind) {
    if (kind == 0) PrevPenHash = -1;
    else if (kind == 1) PrevStripHash = -1;
    else if (kind == 2) MTL_HASH = -1;
}

bool PenInterface::AddPenFolder(long long kind, long long element) {
    ItemsFolder* folder = LibraryFolder(kind);
    if (folder == nullptr) return true;
    char name[512] = "NewFolder";
    if (AskFolderName(element, name)) folder->SetCurrentFolder(folder->AddFolder(name));
    InvalidateSet(kind);
    return true;
}

bool PenInterface::RenamePenFolder(long long kind, long long element, long long index) {
    ItemsFolder* folder = LibraryFolder(kind);
    if (folder == nullptr || index < 0 || index >= folder->Folders.NValues) return true;
    char name[512] = {};
    std::strncpy(name, folder->GetFolderShortName(static_cast<int>(index)), sizeof name - 1);
    if (AskFolderName(element, name)) folder->SetCurrentFolder(folder->RenameFolder(static_cast<int>(index), name));
    InvalidateSet(kind);
    return true;
}

bool PenInterface::RemovePenFolder(long long kind, long long index) {
    if (ItemsFolder* folder = LibraryFolder(kind)) folder->DeleteFolder(static_cast<int>(index));
    InvalidateSet(kind);
    return true;
}

bool PenInterface::SelectPenFolder(long long kind, long long index) {
    if (ItemsFolder* folder = LibraryFolder(kind)) folder->SetCurrentFolder(static_cast<int>(index));
    InvalidateSet(kind);
    return true;
}

bool PenInterface::MoveBrushTo(long long kind, long long item, long long index) {
    if (ItemsFolder* folder = LibraryFolder(kind)) folder->MoveToFolder(static_cast<int>(item), static_cast<int>(index));
    InvalidateSet(kind);
    return true;
}

bool PenInterface::DeleteSetItem(long long item, long long kind) {
    if (ItemsFolder* folder = LibraryFolder(kind)) folder->RemoveItem(static_cast<int>(item));
    return true;
}
