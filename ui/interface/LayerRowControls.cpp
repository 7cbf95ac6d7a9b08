// The per-frame looks of a layer row and its menu lines, and the row's rename and drag: a row
// is named "layer" + its layer id, which is how a drop finds the layer it landed on.
#include "ui/interface/LayerCommands.h"

#include "framework/platform/KeyState.h"
#include "paint/layers/LayerWalks.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextWidget.h"
#include "ui/widgets/Widgets.h"

#include <cstdlib>
#include <cstring>

namespace {

// Cells of the eye in the 4 x 16 base icon atlas.
constexpr int kEyeOpen = 42, kEyeClosed = 43;
// Both are white and differ only in alpha: 0x60 is 96 of 255, about 38 percent.
constexpr unsigned kLineOn = 0xFFFFFFFF, kLineDimmed = 0x60FFFFFF;
// The name a row keeps through a rename; the text input may return up to 511 characters.
constexpr std::size_t kNameLength = 32, kInputSize = 512;

// The range is checked before the index is narrowed to int, and a negative index gives null, so
// the callers pass the result of `IndexOf` straight in and test only the pointer.
const OneLayerInfo* LayerAt(long long index) {
    if (index < 0 || index >= PMS.Layers.NValues) return nullptr;
    return PMS.Layers[int(index)];
}

// The flag is set on whatever widget is given; the colour changes only when it is a text widget.
void SetLine(BaseWidget* line, bool enabled) {
    line->Flag1 = enabled;
    if (auto* text = dynamic_cast<TextWidget*>(line)) text->TextColor = enabled ? kLineOn : kLineDimmed;
}

// The blending is plain: nothing for `ApplyBlending` to bake.
bool PlainBlending(const OneLayerInfo& l) {
    // Opacities are neutral at 1 and the other settings at 0. The comparisons are exact, so an
    // opacity of 0.99 already counts as blending to bake.
    return l.ColorOp == 0 && l.ColorTransparency == 1 && l.Brightness == 0 && l.DepthTransparency == 1 &&
           l.Contrast == 0 && l.EmbossPower == 0;
}

} // namespace

bool PenInterface::ControlLayerBackground(long long layer) {
    BaseWidget* row = BaseWidget::CurrentWidget;
    if (row == nullptr) return false;
    // Colour 0 has its top bit clear, which is how `ControlLayerName` tells an unlit row from a
    // highlighted one.
    row->Color = layer == PMS.CurrLayer || row->MouseOver ? AppOptions::HighlightColor : 0;
    return false;
}

// Asks the mesh on each draw, so the icon follows solo views and undo without being told.
bool PenInterface::ControlVisibleLayer(long long layer) {
    auto* eye = dynamic_cast<DrawTexRect*>(BaseWidget::CurrentWidget);
    if (eye != nullptr) eye->SetIcon(0, PMS.GetVisible(int(layer)) ? kEyeOpen : kEyeClosed, 4, 16);
    return false;
}

bool PenInterface::ControlLayerName(long long index) {
    auto* label = dynamic_cast<TextWidget*>(BaseWidget::CurrentWidget);
    const OneLayerInfo* l = LayerAt(index);
    if (label == nullptr || l == nullptr) return true;
    label->Text.Assign(l->Name.GetText());
    const bool lit = label->MouseOver || l->LayerID == PMS.CurrLayer;
    label->TextColor = lit ? AppOptions::FontHighlightColor : AppOptions::FontColor;
    if (BaseWidget* row = label->GetParentWidget()) {
        const bool dragged = row == MovingRoot;
        row->DockDragging = dragged;
        // Only the alpha of a highlighted row changes: 0xFF336699 becomes 0x80336699 while
        // dragged. The top bit survives in both, so the test still passes when the drag ends and
        // full alpha returns.
        if ((row->Color & 0x80000000u) != 0) row->Color = (row->Color & 0x00FFFFFFu) | (dragged ? 0x80000000u : 0xFF000000u);
    }
    return true;
}

bool PenInterface::ControlLMask(long long layer) {
    BaseWidget* line = BaseWidget::CurrentWidget;
    auto* text = dynamic_cast<TextWidget*>(line);
    if (text == nullptr) return false;
    // An argument of -1 is resolved at each draw, so the line in the Layers menu follows the
    // current layer, while a row's menu keeps to its own.
    const OneLayerInfo* l = LayerAt(layerwalk::IndexOf(PMS, CommandLayer(layer)));
    text->TextColor = l != nullptr && l->LinkedLayer != -1 ? kLineOn : kLineDimmed;
    return false;
}

bool PenInterface::ControlItemActivity(long long kind) {
    BaseWidget* line = BaseWidget::CurrentWidget;
    if (line == nullptr) return false;
    const OneLayerInfo* current = LayerAt(layerwalk::IndexOf(PMS, PMS.CurrLayer));
    // The blending line sets its flag alone and returns before the rules on the base layer; its
    // text colour is left as it is.
    if (kind == -2 && current != nullptr) {
        line->Flag1 = !PlainBlending(*current);
        return false;
    }
    if (PMS.CurrLayer == 0) {
        SetLine(line, false);
        return false;
    }
    SetLine(line, true);
    // Merging down the layer right above the base layer would merge into the base layer.
    if (kind == 1 && PMS.Layers.NValues > 1 && PMS.Layers[1]->LayerID == PMS.CurrLayer) SetLine(line, false);
    return false;
}

bool PenInterface::RenameLayer(long long index) {
    BaseWidget* w = BaseWidget::CurrentWidget;
    if (w == nullptr || !w->MouseOver || index < 0 || index >= PMS.Layers.NValues) return true;
    OneLayerInfo* l = PMS.Layers[int(index)];
    char buffer[kInputSize] = {};
    std::strncpy(buffer, l->Name.GetText(), kInputSize - 1);
    // The input opens at the widget's centre and edits `buffer` in place.
    InputText(int(w->ScreenX + w->Width / 2), int(w->ScreenY + w->Height / 2), buffer);
    // Cuts longer input: of 40 characters the first 32 stay. A shorter name already ends earlier
    // and is unaffected.
    buffer[kNameLength] = 0;
    l->Name.Assign(buffer);
    return true;
}

// One shared pair holds the position, enough for a single drag at a time. Rows sit at whole
// coordinates, so the cast to int loses nothing.
bool PenInterface::LayerStartMove() {
    if (const BaseWidget* row = BaseWidget::CurrentWidget) {
        LMoveX = int(row->X);
        LMoveY = int(row->Y);
    }
    return false;
}

// The row returns to its slot even after a successful drop, because a drop reorders the stack and
// not this widget.
bool PenInterface::LayerEndMove() {
    if (BaseWidget* row = BaseWidget::CurrentWidget) {
        row->X = float(LMoveX);
        row->Y = float(LMoveY);
    }
    return false;
}

// Runs on the row that receives the drop. The layer moved is the current one, not one read from
// the dropped widget's name: an ordinary press on a row selects its layer before the drag begins.
bool PenInterface::PlaceLayer() {
    const BaseWidget* row = BaseWidget::CurrentWidget;
    const BaseWidget* dropped = BaseWidget::DroppedWidget;
    if (row == nullptr || dropped == nullptr || dropped == row) return false;
    const char* name = row->Name.GetText();
    if (std::strstr(name, "layer") == nullptr || std::strlen(name) < 5) return false;
    const int target = std::atoi(name + 5);
    const bool alt = _ALT();
    // Dropping a layer on itself does nothing, except with Alt, where the copy is a different
    // layer and can be placed beside its source.
    if (target == PMS.CurrLayer && !alt) return false;
    // Screen y grows downwards: for a row at 100 with height 19 the middle is 109.5, so a mouse at
    // 105 places above and one at 112 below.
    bool above = row->ScreenY + row->Height / 2 > float(Widgets::MouseY);
    // Without per-texel paint nothing goes under the base layer.
    if (!DetectDP() && target == 0) above = true;
    // With Alt the original stays where it is and its duplicate is placed.
    const int moving = alt ? PMS.DuplicateLayer(PMS.CurrLayer) : PMS.CurrLayer;
    PMS.PlaceLayer(moving, target, above);
    return false;
}
