// Builds a layer's member panel the way the layers panel does and finds its row, for the tests
// of the row's label, menu, drops and surface-mode box.
#pragma once

#include "MC/volume/VoxTreeBranch.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/MemberPanel.h"
#include "ui/widgets/Widgets.h"

namespace layerrow {

/// The layer's member panel at height y, as the layers panel builds it; returns its row.
inline FrameWidget* Row(VoxTreeBranch* layer, float y) {
    auto* holder = new BaseWidget;
    holder->X = 0;
    holder->Y = y;
    holder->Width = 300;
    holder->Height = 60;
    Widgets::AddActiveWidget(holder);
    WidgetPaint::Rect r{0, 0, 300, 0};
    CreateControlWithBaseClass(holder, r, nullptr, nullptr, layer, layer, nullptr);
    holder->ScreenX = holder->X;
    holder->ScreenY = holder->Y;
    holder->_setup_positions();
    return dynamic_cast<FrameWidget*>(holder->Find("$Root", true));
}

} // namespace layerrow
