// The interface state the options remember: window records, toolset group states, dialog
// folders and the recent files.
#include "ui/options/InterfaceStates.h"

#include "ui/options/AppOptions.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/BaseWidget.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace {

// Looks up and creates the small records in which the options remember windows, sliders and
// folders, and keeps the recent files in order. The records are found by a string key in linear
// lists through `FindRecord` and `FindOrAdd`, where a null name counts as an empty one.
// `AddWidget` feeds the window records from a widget tree, and `getPos` reads them back.
bool SameKey(const _str& key, const char* name) { return std::strcmp(key.GetText(), name != nullptr ? name : "") == 0; }

template <class R, class Key>
R* FindRecord(ClonesArray<R>& list, Key R::*key, const char* name) {
    for (int i = 0; i < list.NValues; ++i) {
        if (list[i] != nullptr && SameKey(list[i]->*key, name)) return list[i];
    }
    return nullptr;
}

/// The record of the name, appended when missing; null only when out of memory.
template <class R, class Key>
R* FindOrAdd(ClonesArray<R>& list, Key R::*key, const char* name) {
    if (R* record = FindRecord(list, key, name)) return record;
    R* record = new (std::nothrow) R;
    if (record == nullptr) return nullptr;
    (record->*key).Assign(name != nullptr ? name : "");
    return list.Add(record) >= 0 ? record : nullptr;
}

void RecordWindow(BaseWidget* w) {
    const char* name = w->Name.GetText();
    // Skipping a widget here does not skip its children, since `AddWidget` descends into them
    // regardless.
    if (name[0] == 0 || name[0] == '$') return;
    // Widgets sharing a name share one record, so the one visited last leaves its values in it.
    WindowPos* record = FindOrAdd(AppOptions::WPos, &WindowPos::WndName, name);
    if (record == nullptr) return;
    record->x = static_cast<int>(w->X);
    record->y = static_cast<int>(w->Y);
    record->tpX = static_cast<int>(w->FloatX);
    record->tpY = static_cast<int>(w->FloatY);
    record->EnableTopmost = w->Pinned;
    record->EnablePopup = w->Floating;
    record->EnableSize = w->Resizable;
    record->Width = static_cast<int>(w->Width);
    // A collapsed window keeps its open height as its bottom margin.
    record->Height = static_cast<int>(w->Height > 4 ? w->Height : w->MarginBottom);
}

} // namespace

void AddWidget(BaseWidget* widget) {
    if (widget == nullptr) return;
    RecordWindow(widget);
    for (int i = 0; i < widget->SubWidgets.NValues; ++i) AddWidget(widget->SubWidgets[i]);
}

WindowPos* AppOptions::getPos(const char* name) {
    // Names beginning with "!" report no stored position, even though `RecordWindow` does record
    // them.
    if (name == nullptr || name[0] == '!') return nullptr;
    return FindRecord(WPos, &WindowPos::WndName, name);
}

SliderState* AppOptions::GetSliderState(const char* id, bool perPage) {
    char key[512];
    // With `perPage` the page number becomes part of the key: "Brush" on page 3 is kept as
    // "Brush3". Otherwise the format ignores the extra argument.
    std::snprintf(key, sizeof(key), perPage ? "%s%d" : "%s", id != nullptr ? id : "", BasicTool::CurrentPage);
    return FindOrAdd(SlidersStates, &SliderState::ID, key);
}

FolderState* AppOptions::GetFolderState(const char* id, const char* initial) {
    // Looking first separates an old record from a new one: `initial` is written only into a
    // record created here and never replaces a remembered folder.
    if (FolderState* record = FindRecord(FoldersStates, &FolderState::ID, id)) return record;
    FolderState* record = FindOrAdd(FoldersStates, &FolderState::ID, id);
    if (record != nullptr) record->Folder.Assign(initial != nullptr ? initial : "");
    return record;
}

std::string AppOptions::RememFolderState(const char* id, const char* initial) {
    FolderState* record = GetFolderState(id, initial);
    // When no record could be allocated the caller still gets `initial` back, or an empty string
    // for null.
    return record != nullptr ? record->Folder.GetText() : (initial != nullptr ? initial : "");
}

void AppOptions::MemFolderState(const char* id, const char* folder) {
    // `GetFolderState` uses `folder` only for a new record, so an existing one needs this
    // assignment.
    if (FolderState* record = GetFolderState(id, folder)) record->Folder.Assign(folder != nullptr ? folder : "");
}

void AppOptions::AddFileToRecent(const char* path) {
    if (path == nullptr) return;
    for (int i = 0; i < RecentFiles.NValues; ++i) {
        _str* entry = RecentFiles[i];
        if (entry == nullptr || std::strcmp(entry->GetText(), path) != 0) continue;
        RecentFiles.Del(i, 1);
        // The same entry goes back in at the end, which makes a reopened file the newest. The
        // count does not grow, so no trimming is needed.
        RecentFiles.Slots::Add(entry);
        return;
    }
    // New paths join at the end and the trimming takes from index 0, so a seventeenth file pushes
    // out the oldest.
    RecentFiles.Add(new _str(path));
    while (RecentFiles.NValues > 16) RecentFiles.DelElement(0);
}
