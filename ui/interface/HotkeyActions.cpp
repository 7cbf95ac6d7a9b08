// The key-down handler of the interface root: the stored hotkey of the pressed combination
// names a command, and one of the widgets that carry that key is clicked.
#include "ui/interface/HotkeyActions.h"

#include "framework/platform/KeyState.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/Widgets.h"

namespace {

bool Carries(const BaseWidget* w, int key, bool shift, bool ctrl, bool alt) {
    return w->Hotkey == static_cast<unsigned>(key) && w->HotkeyShift == shift && w->HotkeyCtrl == ctrl &&
           w->HotkeyAlt == alt;
}

} // namespace

int GetNumHotkeyActions(BaseWidget* tree, int key, bool shift, bool ctrl, bool alt) {
    if (tree == nullptr || tree->Dead) return 0;
    int n = Carries(tree, key, shift, ctrl, alt) ? 1 : 0;
    for (int i = 0; i < tree->SubWidgets.NValues; ++i)
        n += GetNumHotkeyActions(tree->SubWidgets[i], key, shift, ctrl, alt);
    return n;
}

bool DoHotkeyAction(BaseWidget* tree, int key, bool shift, bool ctrl, bool alt, bool first, int& counter) {
    if (tree == nullptr) return false;
    if (first) {
        const int n = GetNumHotkeyActions(tree, key, shift, ctrl, alt);
        if (n > 0) counter = (counter + 1) % n;
    }
    if (tree->Dead) return false;
    if (Carries(tree, key, shift, ctrl, alt)) {
        if (counter == 0) {
            tree->CallCallbacks(EV_LBUTTONDOWN);
            tree->CallCallbacks(EV_LBUTTONUP);
            // A deletion pass inside the click may have freed the rest of the tree.
            if (BadWidgetsState) return false;
        }
        counter--;
    }
    for (int i = 0; i < tree->SubWidgets.NValues; ++i) {
        if (DoHotkeyAction(tree->SubWidgets[i], key, shift, ctrl, alt, false, counter)) return true;
        if (BadWidgetsState) return false;
    }
    return false;
}

bool PenInterface::OnHotkey() {
    const bool ctrl = _CTRL(), alt = _ALT(), shift = _SHIFT();
    const int key = Widgets::lastKey;
    OneHotKey* entry = AppOpt.GetHotKey(key, shift, ctrl, alt);
    if (entry == nullptr) return false;
    int counter = entry->UseCount++;
    if (DoHotkeyAction(WholeScreen, key, shift, ctrl, alt, true, counter)) return true;
    return DoHotkeyAction(Root, key, shift, ctrl, alt, true, counter);
}
