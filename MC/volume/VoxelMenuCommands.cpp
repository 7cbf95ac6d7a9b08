/*
 * Puts the items of menu extensions into a text menu or a layer's property panel and runs the one
 * that is clicked. AddCustomMenu asks VoxelMenuExtHooks for the extensions, filters them, and
 * gives each item a callback holding the extension index, the line and the layer's handle. A click
 * turns the handle back into a layer, and CallCustomVoxMenu makes that layer current before it
 * calls Perform.
 */
#include "MC/volume/VoxelMenuCommands.h"

#include "MC/volume/VoxTreeBranch.h"
#include "MC/volume/VoxelMenuExtHooks.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/TextMenu.h"
#include "ui/widgets/TextWidget.h"

#include <cstring>

namespace {

using H = VoxelMenuExtHooks;

// The click of an item: the layer travels as its handle, so that an item of a layer deleted in
// the meantime does nothing instead of reaching a dead layer.
void OnItemClick(int k, int l, long long handle) {
    VoxTreeBranch* layer = nullptr;
    // Handle 0 marks a main-menu item, which runs without touching the current layer. For other
    // handles Approve also drops pending layers, so an item of such a layer does nothing.
    if (handle != 0) {
        layer = VoxTreeBranch::Approve(handle);
        if (layer == nullptr) return;
    }
    CallCustomVoxMenu(k, l, layer);
}

bool Contains(const char* text, const char* part) {
    return text != nullptr && part != nullptr && std::strstr(text, part) != nullptr;
}

// The host must match exactly, with "Voxels" assumed when the hook is absent, while include and
// exclude are substring tests. An extension without a sub-menu id fails any include but passes any
// exclude.
bool TakesPart(int k, const char* host, const char* include, const char* exclude) {
    const char* hostMenu = H::GetHostMenu != nullptr ? H::GetHostMenu(k) : "Voxels";
    if (host == nullptr || hostMenu == nullptr || std::strcmp(hostMenu, host) != 0) return false;
    const char* sub = H::GetSubmenuID != nullptr ? H::GetSubmenuID(k) : nullptr;
    if (include != nullptr && !Contains(sub, include)) return false;
    return exclude == nullptr || !Contains(sub, exclude);
}

// An absent hook counts as false, so such extensions stay out of that menu.
bool Flag(bool (*hook)(int), int k) { return hook != nullptr && hook(k); }

} // namespace

void AddCustomMenu(BaseWidget* widget, const char* host, VoxTreeBranch* layer, const char* include,
                   const char* exclude, bool separator) {
    if (widget == nullptr || H::Count == nullptr || H::GetNumLines == nullptr || H::GetID == nullptr) return;
    auto* menu = layer == nullptr ? dynamic_cast<TextMenu*>(widget) : nullptr;
    if (layer == nullptr && menu == nullptr) return;
    const long long handle = layer != nullptr ? layer->Handle() : 0;
    const int count = H::Count();
    for (int k = 0; k < count; ++k) {
        if (!TakesPart(k, host, include, exclude)) continue;
        const bool wanted = layer == nullptr ? Flag(H::IsInMainMenu, k) : Flag(H::IsInRMBMenu, k);
        if (!wanted) continue;
        const char* sub = H::GetSubmenuID != nullptr ? H::GetSubmenuID(k) : nullptr;
        // Lines go straight into the menu when there is no sub-menu id or when the caller has
        // already chosen by include.
        const bool direct = sub == nullptr || include != nullptr;
        TextMenu* target = menu;  // where lines go; null: entries of the panel
        bool placed = false;
        const int lines = H::GetNumLines(k);
        for (int l = 0; l < lines; ++l) {
            // The separator or sub-menu is made with the first line, so an extension with no lines
            // leaves no empty heading behind.
            if (!placed) {
                placed = true;
                if (direct) {
                    if (separator && menu != nullptr) menu->AddSeparator();
                } else if (menu != nullptr) {
                    target = menu->AddSubmenu(menu->AddLine(sub, ""), sub);
                } else {
                    target = widget->AddPropPanelSubmenu(widget->AddLine(sub, "", true));
                }
            }
            const char* id = H::GetID(k, l);
            const char* hint = H::GetHint != nullptr ? H::GetHint(k, l) : "";
            BaseWidget* item = target != nullptr ? static_cast<BaseWidget*>(target->AddLine(id, hint))
                                                 : static_cast<BaseWidget*>(widget->AddLine(id, hint, true));
            if (item == nullptr) continue;
            // The item is the callback's object: a callback without one never runs.
            item->AddCallback(EV_LBUTTONDOWN, new wpcallback<BaseWidget>(item, &OnItemClick, k, l, handle), true);
        }
    }
}

void CallCustomVoxMenu(int k, int l, VoxTreeBranch* layer) {
    if (layer != nullptr) VolumeObject::SetCur(layer);
    // Perform gets no layer, so SetCur has to come before it. The index is checked again because
    // the number of extensions can differ from when the menu was built.
    if (H::Perform != nullptr && H::Count != nullptr && k >= 0 && k < H::Count()) H::Perform(k, l);
}
