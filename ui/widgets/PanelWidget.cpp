/*
 * Draws a rectangle whose four corner colours are each combined with the widget's colour, from a
 * draw callback that `Init` registers on construction and again on reset.
 */
#include "ui/widgets/PanelWidget.h"

#include "framework/core/PackedColors.h"
#include "framework/core/Rct.h"
#include "framework/render/ImmediateBatches.h"
#include "ui/widgets/WidgetIcons.h"

#include <algorithm>

void PanelWidget::reset_class(void* data) {
    auto* target = static_cast<PanelWidget*>(static_cast<BaseClass*>(data));
    if (target == nullptr) return;
    target->BaseWidget::Init();
    target->Init();
}

void PanelWidget::Init() {
    Batched = 0;
    std::fill(CornerColors, CornerColors + 4, 0xFFFFFFFFu);
    AddCallback(EV_DRAW, new wpcallback<PanelWidget>(this, &PanelWidget::draw), true);
}

bool PanelWidget::draw() {
    // With `Batched` nonzero both the shader restore and the flush are skipped, leaving them to
    // whoever runs the batch.
    if (Batched == 0) rsRestoreShader();
    rsRect(Rct{ScreenX, ScreenY, Width, Height}, 0, ModDWORD(CornerColors[0], Color),
           ModDWORD(CornerColors[1], Color), ModDWORD(CornerColors[2], Color),
           ModDWORD(CornerColors[3], Color));
    if (Batched == 0) rsFlush(true, true, true, true);
    return false;
}
