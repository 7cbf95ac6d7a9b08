/*
 * Walks the widget trees under `Widgets::ActiveWidgets` and hides every pop-up it finds open,
 * collecting in one shared flag whether anything was hidden. `CloseOpenPopups` starts the walk at
 * each root and `Close` recurses through the sub-widgets. Nothing is deleted here.
 */
#include "ui/widgets/PopupEscape.h"

#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/TextMenu.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/Widgets.h"

#include <cstring>

namespace {

bool Docked(BaseWidget* w) { return WidgetInterfaceHooks::InDock != nullptr && WidgetInterfaceHooks::InDock(w); }

bool IsPropertyPanel(const BaseWidget& w) { return std::strcmp(w.Name.GetText(), "PROPPANEL") == 0; }

void Close(BaseWidget* w, bool& closed) {
    // A dead or hidden widget ends its branch, so what it holds keeps its own flags.
    if (w == nullptr || w->Dead || !w->Visible) return;
    if (auto* menu = dynamic_cast<TextMenu*>(w)) {
        BaseWidget* holder = menu->Holder;
        if (holder != nullptr && holder->Visible && !holder->Pinned) {
            holder->Visible = false;
            if (menu->IsTopMenu) TextMenu::TopMenuActive = false;
            closed = true;
        }
    } else if (IsPropertyPanel(*w) && !w->Pinned) {
        // A right-click menu, with the sub-menus its lines opened.
        w->Visible = w->MouseOver = w->Floating = false;
        closed = true;
        return;
    } else if (w->Floating && !w->Topmost && !w->Pinned && !w->KeepOpen && !Docked(w)) {
        // A pop-up such as the one a hotkey opens at the pointer.
        w->Visible = w->MouseOver = w->Floating = false;
        closed = true;
        return;
    }
    // Text menus reach this loop even after their holder was hidden; the two other pop-up kinds
    // return before it, leaving their children untouched.
    for (int i = 0; i < w->SubWidgets.NValues; ++i) Close(w->SubWidgets[i], closed);
}

} // namespace

bool CloseOpenPopups() {
    bool closed = false;
    for (int i = 0; i < Widgets::ActiveWidgets.NValues; ++i) Close(Widgets::ActiveWidgets[i], closed);
    return closed;
}
