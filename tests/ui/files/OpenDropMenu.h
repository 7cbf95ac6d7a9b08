// Finds the drop menu while its render loop runs: a live modal, topmost frame with lines, a
// root of its own or a child of the interface's root.
#pragma once

#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/Widgets.h"

inline FrameWidget* OpenDropMenu() {
    const auto menu = [](BaseWidget* w) {
        auto* f = dynamic_cast<FrameWidget*>(w);
        return f != nullptr && !f->Dead && f->Modal && f->Topmost && f->SubWidgets.NValues > 0 ? f : nullptr;
    };
    for (int i = Widgets::ActiveWidgets.NValues - 1; i >= 0; --i) {
        BaseWidget* root = Widgets::ActiveWidgets[i];
        if (root == nullptr) continue;
        if (FrameWidget* f = menu(root)) return f;
        for (int k = root->SubWidgets.NValues - 1; k >= 0; --k)
            if (FrameWidget* f = menu(root->SubWidgets[k])) return f;
    }
    return nullptr;
}
