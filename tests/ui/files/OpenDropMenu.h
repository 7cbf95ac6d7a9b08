// Finds the drop menu while its render loop runs: the topmost live modal root with lines.
#pragma once

#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/Widgets.h"

inline FrameWidget* OpenDropMenu() {
    for (int i = Widgets::ActiveWidgets.NValues - 1; i >= 0; --i) {
        auto* f = dynamic_cast<FrameWidget*>(Widgets::ActiveWidgets[i]);
        if (f != nullptr && !f->Dead && f->Modal && f->Topmost && f->SubWidgets.NValues > 0) return f;
    }
    return nullptr;
}
