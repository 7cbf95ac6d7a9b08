/// The widget under `w` (itself included) whose text is `label`, as a user finds a button.
#pragma once

#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/TextWidget.h"

#include <cstring>

inline BaseWidget* FindLabelled(BaseWidget* w, const char* label) {
    auto* t = dynamic_cast<TextWidget*>(w);
    if (t != nullptr && t->Text.GetText() != nullptr && std::strcmp(t->Text.GetText(), label) == 0) return w;
    for (int i = 0; i < w->SubWidgets.NValues; i++)
        if (BaseWidget* b = FindLabelled(w->SubWidgets[i], label)) return b;
    return nullptr;
}
