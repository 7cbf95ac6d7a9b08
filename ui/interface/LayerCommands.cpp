// The commands of the layers panel and the Layers menu on the scene mesh's layer stack:
// choosing and adding a layer, deleting, duplicating, moving and merging layers, and the
// whole-layer edits. The mesh operations record their own undo steps.
#include "ui/interface/LayerCommands.h"

#include "framework/platform/KeyState.h"
#include "paint/layers/LayerWalks.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/interface/PenInterface.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/SurfaceUndo.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/Widgets.h"

#include <cstring>

namespace {

// The add button and the Layers menu pass this to add a layer above the current one.
constexpr long long kAddAboveCurrent = -65536;

// Every control copy and its twin take the record's value.
void LoadMirrors(const OneLayerInfo& l) {
    using UI = PenInterface;
    UI::LayerBrightness = UI::LayerBrightness1 = l.Brightness;
    UI::LayerContrast = UI::LayerContrast1 = l.Contrast;
    UI::LayerSpecBrightness = UI::LayerSpecBrightness1 = l.SpecBrightness;
    UI::LayerSpecContrast = UI::LayerSpecContrast1 = l.SpecContrast;
    UI::EmbossPower = UI::EmbossPower1 = l.EmbossPower;
    UI::ColorOpacity = UI::ColorOpacity1 = l.ColorTransparency;
    UI::GeometryModulator = UI::GeometryModulator1 = l.DepthTransparency;
    UI::LockLayerTransp = UI::LockLayerTransp1 = l.LockTransparency;
    UI::LayerColorOp = UI::LayerColorOp1 = l.ColorOp;
    UI::LayerDepthOp = UI::LayerDepthOp1 = l.DepthOp;
    UI::LinkedLayer = UI::LinkedLayer1 = l.LinkedLayer;
    UI::InverseLinkage = UI::InverseLinkage1 = l.InverseLinkage;
}

void WarnOfVertexPainting() {
    BasicTool* tool = BasicTool::ActiveTool();
    if (tool == nullptr || !tool->UseVertexBasedShader() || !PenInterface::Warn) return;
    static const char* const kButtons[] = {"Ok", "DontShowAgain", nullptr};
    if (AskPoly("CURR_LAYER_WARN", "WARNING", kButtons) == 2) PenInterface::Warn = false;
}

// A whole-layer edit: the mesh operation backs up every face and block it changes, and the
// surface record written here makes those backups one undo step.
template <class Edit>
void EditLayer(long long layer, Edit edit) {
    edit(CommandLayer(layer));
    SurfaceUndo::DropSurfaceUndo(true);
}

} // namespace

int CommandLayer(long long layer) { return layer == -1 ? PMS.CurrLayer : int(layer); }

bool PenInterface::SelectCurrentLayer(long long layer) {
    if (layer >= 0) {
        WarnOfVertexPainting();
        PMS.SetActiveLayer(int(layer));
        if (const OneLayerInfo* record = PMS.GetLayer(int(layer))) LoadMirrors(*record);
        return true;
    }
    PMS.StoreLayersInfo(PMS.LayersText);
    const int position = layer == kAddAboveCurrent ? layerwalk::IndexOf(PMS, PMS.CurrLayer) : int(-layer - 1);
    PMS.DropLayersInfoToUndo(PMS.CurrLayer);
    // Chosen through `SelectCurrentLayer`, so the texel stores switch to the new layer too.
    const int made = PMS.AddLayer(false, position, -1);
    SelectCurrentLayer(made);
    return false;
}

bool PenInterface::ClickOnLayer(long long layer) {
    if (_CTRL()) PMS.FreezeByLayerMask(int(layer), true);
    else SelectCurrentLayer(layer);
    Widgets::lPressed = false;
    return false;
}

bool PenInterface::DeleteLayer(long long layer) {
    const int id = CommandLayer(layer);
    if (id <= 0) return false;
    const int p = layerwalk::IndexOf(PMS, PMS.CurrLayer);
    PMS.DeleteLayer(id, true);
    SelectCurrentLayer(p >= 1 && p - 1 < PMS.Layers.NValues ? PMS.Layers[p - 1]->LayerID : 0);
    return false;
}

bool PenInterface::TrashLayer() {
    const BaseWidget* dropped = BaseWidget::DroppedWidget;
    if (dropped != nullptr && std::strstr(dropped->Name.GetText(), "layer") != nullptr) DeleteLayer(-1);
    return false;
}

bool PenInterface::DuplicateLayer(long long layer) {
    const int id = CommandLayer(layer);
    if (id > 0) PMS.DuplicateLayer(id);
    return false;
}

bool PenInterface::MoveLayerUp(long long layer) {
    const int id = CommandLayer(layer);
    if (id > 0) PMS.MoveLayerUp(id);
    return false;
}

bool PenInterface::MoveLayerDown(long long layer) {
    const int id = CommandLayer(layer);
    // The layer directly above the base layer stays there.
    if (id > 0 && layerwalk::IndexOf(PMS, id) != 1) PMS.MoveLayerDown(id);
    return false;
}

bool PenInterface::MergeDown(long long layer) {
    const int id = CommandLayer(layer);
    if (id == 0) return false;
    const bool wasCurrent = id == PMS.CurrLayer;
    const int result = PMS.MergeDown(id);
    if (wasCurrent) SelectCurrentLayer(result);
    return false;
}

bool PenInterface::MergeUp(long long layer) {
    const int id = CommandLayer(layer);
    const int p = layerwalk::IndexOf(PMS, id);
    if (p < 0 || p + 1 >= PMS.Layers.NValues) return false;
    const bool wasCurrent = id == PMS.CurrLayer;
    const int result = PMS.MergeDown(PMS.Layers[p + 1]->LayerID);
    if (wasCurrent) SelectCurrentLayer(result);
    return false;
}

bool PenInterface::MergeVisible() {
    // With nothing to merge the mesh answers -1; selecting that would add an empty layer.
    const int result = PMS.MergeVisibleLayers();
    SelectCurrentLayer(result >= 0 ? result : PMS.CurrLayer);
    return false;
}

bool PenInterface::ApplyBlending(long long layer) {
    const int id = CommandLayer(layer);
    if (id == 0) return false;
    PMS.StoreLayersInfo(PMS.LayersText);
    PMS.DropLayerToUndo(id);
    PMS.ApplyLayerMask(id);
    PMS.ConvertLayerToSimpleBlending(id, true);
    SurfaceUndo::DropSurfaceUndo(true);
    PMS.InvalidateLayer(id);
    return false;
}

bool PenInterface::ApplyLMask(long long layer) {
    EditLayer(layer, [](int id) { PMS.ApplyLayerMask(id); });
    return false;
}

bool PenInterface::FreezeTr(long long layer, long long inverted) {
    // The freeze writes its own undo step.
    PMS.FreezeByLayerMask(CommandLayer(layer), inverted != 0);
    return false;
}

bool PenInterface::FillByColor(long long layer) {
    EditLayer(layer, [](int id) { PMS.FillByColor(id, false); });
    return false;
}

bool PenInterface::FillByColorNonTransparent(long long layer) {
    EditLayer(layer, [](int id) { PMS.FillByColor(id, true); });
    return false;
}

bool PenInterface::SetZeroHeight(long long layer) {
    EditLayer(layer, [](int id) { PMS.SetZeroHeight(id); });
    return false;
}

bool PenInterface::SetZeroColor(long long layer) {
    EditLayer(layer, [](int id) { PMS.SetZeroColor(id); });
    return false;
}

bool PenInterface::SetZeroSpecular(long long layer) {
    EditLayer(layer, [](int id) { PMS.SetZeroSpecular(id); });
    return false;
}

bool PenInterface::InvertColor(long long layer) {
    EditLayer(layer, [](int id) { PMS.InvertColor(id); });
    return false;
}

bool PenInterface::InvertSpecular(long long layer) {
    EditLayer(layer, [](int id) { PMS.InvertSpecular(id); });
    return false;
}

bool PenInterface::CopyColorToSpecular(long long layer) {
    EditLayer(layer, [](int id) { PMS.CopyColorToSpecular(id); });
    return false;
}

bool PenInterface::DeleteLayerContence(long long layer) {
    const int id = CommandLayer(layer);
    if (id > 0) EditLayer(id, [](int target) { PMS.DeleteLayerContence(target); });
    return false;
}
