// The least forms of the layer callbacks the layers panel binds, until the layer commands land:
// a row shows its layer's name and eye, highlights the current layer and makes a pressed layer
// current (with Ctrl it freezes by the layer's mask); every command does nothing yet.
#include "ui/interface/PenInterface.h"

#include "framework/platform/KeyState.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/options/AppOptions.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/TextWidget.h"

namespace {

// Cells of the eye in the 4 x 16 base icon atlas.
constexpr int kEyeOpen = 42, kEyeClosed = 43;

} // namespace

bool PenInterface::ControlLayerBackground(long long layer) {
    BaseWidget* row = BaseWidget::CurrentWidget;
    if (row == nullptr) return false;
    row->Color = layer == PMS.CurrLayer || row->MouseOver ? AppOptions::HighlightColor : 0;
    return false;
}

bool PenInterface::ClickOnLayer(long long layer) {
    if (PMS.GetLayer(int(layer)) == nullptr) return false;
    if (_CTRL()) PMS.FreezeByLayerMask(int(layer), false);
    else PMS.SetActiveLayer(int(layer));
    return false;
}

bool PenInterface::ControlVisibleLayer(long long layer) {
    auto* eye = dynamic_cast<DrawTexRect*>(BaseWidget::CurrentWidget);
    if (eye != nullptr) eye->SetIcon(0, PMS.GetVisible(int(layer)) ? kEyeOpen : kEyeClosed, 4, 16);
    return false;
}

bool PenInterface::ControlLayerName(long long index) {
    auto* label = dynamic_cast<TextWidget*>(BaseWidget::CurrentWidget);
    if (label == nullptr || index < 0 || index >= PMS.Layers.NValues || PMS.Layers[int(index)] == nullptr) return false;
    label->Text.Assign(PMS.Layers[int(index)]->Name.GetText());
    return false;
}

bool PenInterface::SelectCurrentLayer(long long) { return false; }
bool PenInterface::DeleteLayer(long long) { return false; }
bool PenInterface::MergeDown(long long) { return false; }
bool PenInterface::MergeUp(long long) { return false; }
bool PenInterface::MergeVisible() { return false; }
bool PenInterface::DuplicateLayer(long long) { return false; }
bool PenInterface::MoveLayerUp(long long) { return false; }
bool PenInterface::MoveLayerDown(long long) { return false; }
bool PenInterface::FreezeTr(long long, long long) { return false; }
bool PenInterface::ApplyLMask(long long) { return false; }
bool PenInterface::ApplyBlending(long long) { return false; }
bool PenInterface::CopyColorToSpecular(long long) { return false; }
bool PenInterface::InvertColor(long long) { return false; }
bool PenInterface::InvertSpecular(long long) { return false; }
bool PenInterface::FillByColor(long long) { return false; }
bool PenInterface::FillByColorNonTransparent(long long) { return false; }
bool PenInterface::SetZeroHeight(long long) { return false; }
bool PenInterface::SetZeroColor(long long) { return false; }
bool PenInterface::SetZeroSpecular(long long) { return false; }
bool PenInterface::ToggleLayerVisibility(long long) { return false; }
bool PenInterface::RenameLayer(long long) { return false; }
bool PenInterface::ControlLMask(long long) { return false; }
bool PenInterface::LayerStartMove() { return false; }
bool PenInterface::LayerEndMove() { return false; }
bool PenInterface::PlaceLayer() { return false; }
bool PenInterface::TrashLayer() { return false; }
bool PenInterface::ControlLayerStateChange() { return false; }
bool PenInterface::OnDropTextureLayer() { return false; }
