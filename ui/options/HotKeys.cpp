// The hotkey list: lookups by command and by key on the current page, adding, deleting,
// default registration and the copy of the bindings into the command widgets.
#include "ui/options/AppOptions.h"

#include "framework/core/KeyCodes.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/TextManager.h"

#include <cctype>
#include <climits>
#include <cstring>
#include <new>

// Keeps the list of hotkeys in `AppOptions` and answers which binding belongs to a command or a
// key combination. A default enters through `CheckHotKeyRegistration`, which asks both `GetHotKey`
// lookups first and calls `AddHotKey` only when neither finds anything. `RefreshHotkeysAssignment`
// then carries the bindings into the widget tree, where a command widget is named "$" followed by
// the hotkey's ID.
void OneHotKey::reset_class(void*) {
    UseCount = 0;
    Firm = Ctrl = Alt = Shift = false;
}

// The page number is read from index 5 up to a closing bracket, so "[Pabc12]Undo" gives 12, while
// "[Pabc12" and "[Pabcx]" give `kNoPage`. Names without the "[P" prefix are not tied to a page.
int HotKeyPage(const char* name) {
    if (name == nullptr || name[0] != '[' || name[1] != 'P') return kNotPageBound;
    if (std::strlen(name) <= 5) return kNoPage;
    long long page = 0;
    const char* c = name + 5;
    if (!std::isdigit(static_cast<unsigned char>(*c))) return kNoPage;
    for (; std::isdigit(static_cast<unsigned char>(*c)); ++c) {
        page = page * 10 + (*c - '0');
        // Checked after each digit, so the next multiplication by ten starts from at most
        // `INT_MAX` and cannot overflow the `long long`.
        if (page > INT_MAX) return kNoPage;
    }
    return *c == ']' ? static_cast<int>(page) : kNoPage;
}

OneHotKey* AppOptions::GetHotKey(const char* name) {
    if (name == nullptr) return nullptr;
    for (int i = 0; i < HotKeys.NValues; ++i) {
        OneHotKey* key = HotKeys[i];
        if (key != nullptr && std::strcmp(key->ID.GetText(), name) == 0) return key;
    }
    return nullptr;
}

OneHotKey* AppOptions::GetHotKey(int code, bool shift, bool ctrl, bool alt) {
    for (int i = 0; i < HotKeys.NValues; ++i) {
        OneHotKey* key = HotKeys[i];
        if (key == nullptr) continue;
        const int page = HotKeyPage(key->ID.GetText());
        // A page-bound ID takes part only on its own page, which lets one combination serve
        // different commands on different pages. Among the remaining matches the first in list
        // order wins.
        if (page != kNotPageBound && page != BasicTool::CurrentPage) continue;
        if (key->Code == code && key->Shift == shift && key->Ctrl == ctrl && key->Alt == alt) return key;
    }
    return nullptr;
}

void AppOptions::AddHotKey(const char* name, int code, bool shift, bool ctrl, bool alt, bool firm, bool replace) {
    // Without `replace` an older entry of the same ID stays in front of the new one, and the
    // lookup by name keeps returning the older.
    if (replace) DeleteHotKey(name);
    // Asking for the text makes the text manager learn an ID it does not know yet.
    TextManager::GetText(name);
    OneHotKey* key = new (std::nothrow) OneHotKey;
    if (key == nullptr) return;
    key->ID.Assign(name != nullptr ? name : "");
    key->Code = code;
    key->Shift = shift;
    key->Ctrl = ctrl;
    key->Alt = alt;
    key->Firm = firm;
    HotKeys.Add(key);
}

void AppOptions::DeleteHotKey(const char* name) {
    if (name == nullptr) return;
    for (int i = 0; i < HotKeys.NValues; ++i) {
        if (HotKeys[i] != nullptr && std::strcmp(HotKeys[i]->ID.GetText(), name) == 0) {
            HotKeys.DelElement(i);
            // Only the first entry of that ID goes; leaving at once also avoids walking on with
            // shifted indices.
            return;
        }
    }
}

bool CheckHotKeyRegistration(const char* name, int code, bool shift, bool ctrl, bool alt) {
    // A default gives way to an existing binding of the command, and below to another command
    // already using the combination on this page.
    if (AppOpt.GetHotKey(name) != nullptr) return false;
    if (AppOpt.GetHotKey(code, shift, ctrl, alt) != nullptr) return false;
    AppOpt.AddHotKey(name, code, shift, ctrl, alt, false, true);
    return true;
}

void CheckHotKeyRegistration(BaseWidget* widget, int code, bool shift, bool ctrl, bool alt) {
    if (widget == nullptr) return;
    const char* name = widget->Name.GetText();
    if (name[0] == '$') CheckHotKeyRegistration(name + 1, code, shift, ctrl, alt);
}

void RefreshHotkeysAssignment(BaseWidget* widget) {
    if (widget == nullptr || widget->Dead) return;
    const char* name = widget->Name.GetText();
    if (name[0] == '$') {
        const OneHotKey* key = AppOpt.GetHotKey(name + 1);
        // A command without a binding gets code 0 and cleared modifiers, so a shortcut deleted
        // from the list also disappears from its widget.
        widget->Hotkey = key != nullptr ? static_cast<unsigned>(key->Code) : 0;
        widget->HotkeyAlt = key != nullptr && key->Alt;
        widget->HotkeyShift = key != nullptr && key->Shift;
        widget->HotkeyCtrl = key != nullptr && key->Ctrl;
    }
    for (int i = 0; i < widget->SubWidgets.NValues; ++i) RefreshHotkeysAssignment(widget->SubWidgets[i]);
}

bool CommandHotkeyText(const char* command, bool quoted, char* text, int size) {
    const OneHotKey* key = AppOpt.GetHotKey(command);
    if (key == nullptr || key->Code == 0 || text == nullptr || size <= 0) return false;
    FormatHotKey(text, size, key->Code, key->Ctrl, key->Alt, key->Shift, quoted ? "'" : "[", quoted ? "'" : "]");
    return true;
}
