/// A drop-down menu as its user reads it: the ids of its lines in order, and one line by id.
#pragma once

#include "ui/widgets/TextMenu.h"
#include "ui/widgets/TextWidget.h"

#include <string>
#include <vector>

namespace menulines {

/// The line ids of a menu's holder, in order.
inline std::vector<std::string> Lines(const TextMenu& menu) {
    std::vector<std::string> out;
    for (int i = 0; i < menu.Holder->SubWidgets.NValues; ++i) {
        const std::string name = menu.Holder->SubWidgets[i]->Name.GetText();
        if (!name.empty() && name[0] == '$') out.push_back(name.substr(1));
    }
    return out;
}

inline TextWidget* LineNamed(const TextMenu& menu, const std::string& id) {
    for (int i = 0; i < menu.Holder->SubWidgets.NValues; ++i)
        if (menu.Holder->SubWidgets[i]->Name.GetText() == "$" + id) return dynamic_cast<TextWidget*>(menu.Holder->SubWidgets[i]);
    return nullptr;
}

} // namespace menulines
