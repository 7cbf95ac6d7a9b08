/*
 * Saves, restores and resets dock layouts, whole workspaces and hotkeys, on files the user picks.
 * `WindowCmd` maps a command number to a file dialog, and the confirmed path goes to one store or
 * restore helper. Restoring reads into a local object through a checking reader and applies it
 * only when that succeeds, so a bad file leaves the current state alone. Workspaces and resets
 * work on the per-page files in the user's temporary folder, bracketed by `StoreLayout` and
 * `RestoreLayout`, whereas a single page layout goes directly between its file and the docks.
 */
#include "ui/files/LayoutCommands.h"

#include "ClassEngine/reflection/ClassArray.h"
#include "ClassEngine/reflection/DString.h"
#include "ClassEngine/reflection/_str.h"
#include "ClassEngine/reflection/xmlQuote.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/FileDialogs.h"
#include "framework/platform/cFile.h"
#include "framework/platform/cIO.h"
#include "ui/files/CommandFolders.h"
#include "ui/files/FileProblems.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"
#include "ui/options/DockLayout.h"
#include "ui/options/OptionRegistration.h"
#include "ui/options/OptionRecords.h"
#include "ui/options/OptionsFiles.h"
#include "ui/tools/BasicTool.h"

#include <cstdio>
#include <cstdlib>
#include <string>

char TempLayout[256] = "Layouts/";

namespace {

// Pages run from 0 to 9. `PlainPageNumber` accepts a single digit, so raising this count means
// widening that check too, or saved workspaces with page 10 would be refused.
constexpr int kPages = 10;

// The pattern must hold exactly one `%d`. Page 3 with "Temp/page_%d.xml" gives "Temp/page_3.xml";
// a result over 63 characters would be cut.
std::string PageName(const char* pattern, int page) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, page);
    return name;
}
// The page's layout as the interface keeps it in the user's temporary folder.
std::string CurrentPageFile(int page) { return UserOptionsPath(PageName("Temp/page_%d.xml", page).c_str()); }

void TellDamaged(const std::string& path) { ReportFileProblem("DAMAGED_LAYOUT_FILE", path.c_str()); }
void TellUnwritten(const std::string& path) { ReportFileProblem("Unable_to_write_file", path.c_str()); }

void ResetPageToDefault(int page) {
    const std::string shipped = PageName("ToolsPresets/page_%d.xml", page), target = CurrentPageFile(page);
    // A missing default copies nothing; the copy replaces the target only when complete.
    comms::cFile probe;
    // The file is loaded merely to learn whether it can be read; its content is not used.
    if (!comms::cIO::LoadFile(shipped.c_str(), &probe, false)) return;
    if (!__copyfile(shipped.c_str(), target.c_str(), true)) TellUnwritten(target);
}

// What each dialog offers: its filters, in order, and the extension a typed name gets.
struct DialogKind {
    bool save;
    const char* description;
    const char* masks[2];
    const char* extension;
};
constexpr DialogKind kPageLayoutSave{true, "One page layout", {"*.OnePageLayout", nullptr}, "OnePageLayout"};
constexpr DialogKind kPageLayoutOpen{false, "One page layout", {"*.OnePageLayout", nullptr}, "OnePageLayout"};
constexpr DialogKind kWorkspaceSave{true, "Workspace", {"*.mrv_workspace", nullptr}, "mrv_workspace"};
// Workspaces written under the misspelt extension are offered too.
constexpr DialogKind kWorkspaceOpen{false, "Workspace", {"*.mrv_wrokspace", "*.mrv_workspace"}, "mrv_workspace"};
constexpr DialogKind kHotkeysSave{true, "Hotkeys", {"*.hotkeys", nullptr}, "hotkeys"};
constexpr DialogKind kHotkeysOpen{false, "Hotkeys", {"*.hotkeys", nullptr}, "hotkeys"};

// The path confirmed in the dialog of that kind; false when it was cancelled.
bool Choose(const DialogKind& kind, std::string& path) {
    OpenFileDialog open;
    SaveFileDialog save;
    // Both dialogs exist, but only the one the kind asks for is set up and shown. The cast gives
    // the two branches a common base type.
    BasicFileDialog& dialog = kind.save ? static_cast<BasicFileDialog&>(save) : open;
    for (const char* mask : kind.masks)
        if (mask != nullptr) dialog.AddFilter(kind.description, mask);
    dialog.SetDefaultExtension(kind.extension);
    return ShowCommandDialog(dialog, "LAYOUT", TempLayout, sizeof TempLayout, path);
}

void StorePageLayout(const std::string& path) {
    DocksLayout layout;
    layout.CollectDocksInfo();
    if (!layout.WriteToFile(path.c_str())) TellUnwritten(path);
}

void RestorePageLayout(const std::string& path) {
    DocksLayout layout;
    if (ReadPageLayout(path.c_str(), layout)) layout.RestoreDocks();
    else TellDamaged(path);
}

void StoreWorkspace(const std::string& path) {
    // Runs before the page files are read, so the workspace picks up what this call writes.
    StoreLayout();
    ClassArray<_str> items;
    for (int page = 0; page < kPages; ++page) {
        DString text;
        text.ReadFromFile(CurrentPageFile(page).c_str());
        // A page with a missing or empty file is left out. Its number travels with its text, so
        // gaps survive: with files for pages 0 and 3 only, the list is "0", text, "3", text.
        if (text.GetLength() == 0) continue;
        auto* number = new _str;
        number->Assign(std::to_string(page).c_str());
        items.Add(number);
        auto* layout = new _str;
        layout->Assign(text.GetText());
        items.Add(layout);
    }
    if (!items.WriteToFile(path.c_str())) TellUnwritten(path);
}

void RestoreWorkspace(const std::string& path) {
    ClassArray<_str> items;
    if (!ReadWorkspace(path.c_str(), items)) {
        TellDamaged(path);
        return;
    }
    // Must come before the page files are written: run afterwards, it could put the old layout
    // back over a restored page.
    StoreLayout();
    // `ReadWorkspace` has already ensured full pairs and one-digit numbers, so `atoi` yields 0 to
    // 9. Pages absent from the workspace keep their files, a repeated number lets the later pair
    // win, and a failed write is reported without stopping the rest.
    for (int k = 0; k + 1 < items.NValues; k += 2) {
        const std::string target = CurrentPageFile(std::atoi(items[k]->GetText()));
        if (!DString(items[k + 1]->GetText()).WriteToFile(target.c_str())) TellUnwritten(target);
    }
    RestoreLayout();
}

void SaveHotkeys(const std::string& path) {
    if (!AppOptions::HotKeys.WriteToFile(path.c_str())) TellUnwritten(path);
}

void LoadHotkeys(const std::string& path) {
    // Read aside first: a damaged file leaves the hotkeys as they are.
    ClassArray<OneHotKey> read;
    if (!ReadHotkeys(path.c_str(), read)) {
        TellDamaged(path);
        return;
    }
    // From here on the old hotkeys are gone, so everything that can fail has to happen above.
    AppOptions::HotKeys.reset_class(&AppOptions::HotKeys);
    PenInterface::NeedRecreate = true;
    // The objects are handed over, not copied: for a moment both lists point to the same hotkeys.
    // Clearing `read` through its `Slots` base drops its pointers, leaving `AppOptions::HotKeys`
    // as their holder.
    for (int i = 0; i < read.NValues; ++i) AppOptions::HotKeys.Add(read[i]);
    read.Slots::Clear();
}

bool PlainPageNumber(const char* text) {
    // "7" passes; "", "07", "12" and "-1" fail. The second character is looked at only once the
    // first is known to be a digit, so an empty text is not read past its end.
    return text != nullptr && text[0] >= '0' && text[0] <= '9' && text[1] == 0;
}

bool ParsesAsXml(const char* text) {
    // The error box switch is shared by all parsing, so its former value is kept and put back
    // rather than simply set to true.
    const bool boxes = xmlQuote::ShowParseErrors;
    xmlQuote::ShowParseErrors = false;
    xmlQuote element;
    const bool parsed = element.Load(text) > 0;
    xmlQuote::ShowParseErrors = boxes;
    return parsed;
}

bool IsWorkspaceList(ClassArray<_str>& items) {
    // An even count keeps `items[k + 1]` in range below. An empty list passes this check.
    if (items.NValues % 2 != 0) return false;
    for (int k = 0; k < items.NValues; k += 2) {
        if (items[k] == nullptr || items[k + 1] == nullptr) return false;
        if (!PlainPageNumber(items[k]->GetText()) || !ParsesAsXml(items[k + 1]->GetText())) return false;
    }
    return true;
}

} // namespace

bool ReadPageLayout(const char* path, DocksLayout& layout) {
    // The classes of the nested elements are registered before the read that may have to create
    // them.
    RegisterWithTemporary<DockLayoutElement>();
    RegisterWithTemporary<WindowPos>();
    // A file without a dock tree would fold every panel away: it counts as not a layout.
    return ReadOptionsFile(layout, path) && layout.SubDocks.NValues > 0;
}

bool ReadWorkspace(const char* path, ClassArray<_str>& items) {
    return ReadOptionsFile(items, path) && IsWorkspaceList(items);
}

bool ReadHotkeys(const char* path, ClassArray<OneHotKey>& keys) {
    RegisterWithTemporary<OneHotKey>();
    return ReadOptionsFile(keys, path);
}

bool PenInterface::WindowCmd(long long type) {
    // Runs for every command, even an unknown number or one that shows no dialog.
    comms::cIO::CreatePath("Layouts/");
    std::string path;
    switch (type) {
    case 0:
        ResetPageToDefault(BasicTool::CurrentPage);
        RestoreLayout();
        break;
    case 1:
        // All ten page files are reset first, then the layout is restored once.
        for (int page = 0; page < kPages; ++page) ResetPageToDefault(page);
        RestoreLayout();
        break;
    case 2:
        if (Choose(kPageLayoutSave, path)) StorePageLayout(path);
        break;
    case 3:
        if (Choose(kPageLayoutOpen, path)) RestorePageLayout(path);
        break;
    case 4:
        if (Choose(kWorkspaceSave, path)) StoreWorkspace(path);
        break;
    case 5:
        if (Choose(kWorkspaceOpen, path)) RestoreWorkspace(path);
        break;
    case 21:
        if (Choose(kHotkeysSave, path)) SaveHotkeys(path);
        break;
    case 31:
        if (Choose(kHotkeysOpen, path)) LoadHotkeys(path);
        break;
    default:
        break;
    }
    // The result is false for every command, so a caller cannot tell a cancelled or failed one
    // from it.
    return false;
}
