/// The program's menu bar as the window tests find it: the title whose drop-down menu's holder
/// has a given name, or the bar's first title. Include it with the project's headers, before the X headers.
#pragma once

#include "ui/interface/PenInterface.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/TextMenu.h"
#include "ui/widgets/TextWidget.h"

#include <gtest/gtest.h>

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

/// The bar's first live title (File) in `title` and the drop-down menu it opens in `menu`; a
/// fatal failure of the calling test where the bar, the title or its menu is missing.
inline void FirstTopMenu(TextWidget*& title, TextMenu*& menu) {
    BaseWidget* bar = PenInterface::TopMenuPanel;
    ASSERT_NE(bar, nullptr);
    for (int i = 0; i < bar->SubWidgets.NValues && title == nullptr; ++i)
        if (!bar->SubWidgets[i]->Dead) title = dynamic_cast<TextWidget*>(bar->SubWidgets[i]);
    ASSERT_NE(title, nullptr);
    for (int i = 0; i < title->SubWidgets.NValues && menu == nullptr; ++i) menu = dynamic_cast<TextMenu*>(title->SubWidgets[i]);
    ASSERT_NE(menu, nullptr);
}

} // namespace inprocess
