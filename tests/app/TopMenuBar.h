/// The program's menu bar as the window tests find it: the title whose drop-down menu's holder
/// has a given name. Include it with the project's headers, before the X headers.
#pragma once

#include "ui/interface/PenInterface.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/TextMenu.h"
#include "ui/widgets/TextWidget.h"

#include <string>

namespace inprocess {

/// The menu whose holder is named `holder` ("HELPMENU"), with its title in `title`; null while
/// the bar has no such menu.
inline TextMenu* TopMenu(const char* holder, TextWidget*& title) {
    BaseWidget* bar = PenInterface::TopMenuPanel;
    if (bar == nullptr) return nullptr;
    for (int i = 0; i < bar->SubWidgets.NValues; ++i) {
        auto* t = dynamic_cast<TextWidget*>(bar->SubWidgets[i]);
        if (t == nullptr || t->Dead) continue;
        for (int k = 0; k < t->SubWidgets.NValues; ++k) {
            auto* menu = dynamic_cast<TextMenu*>(t->SubWidgets[k]);
            if (menu != nullptr && menu->Holder != nullptr && std::string(menu->Holder->Name.GetText()) == holder) {
                title = t;
                return menu;
            }
        }
    }
    return nullptr;
}

} // namespace inprocess
