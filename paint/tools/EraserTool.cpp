// The eraser's frame, its shape switching and its toolset.
#include "paint/tools/EraserTool.h"

#include "framework/platform/KeyState.h"
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/LayerInfo.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/StrokePass.h"
#include "paint/modificator/SurfaceModificator.h"
#include "paint/tools/PenToolHooks.h"
#include "paint/tools/StdPenTool.h"
#include "ui/widgets/Widgets.h"

using SM = SurfaceModificator;

EraserTool m_EraserTool;

namespace {

constexpr int kNormalMapBlend = 26;

// The current layer of the scene mesh; null when it has no record.
const OneLayerInfo* CurrentLayer() {
    // `CurrLayer` indexes `LayerOrder`, whose entries are one-based places in `Layers`: a stored 3
    // leads to `Layers[2]`, and a stored 0 gives -1, which returns null.
    const int id = PMS.CurrLayer;
    if (id < 0 || id >= PMS.LayerOrder.NValues) return nullptr;
    const int at = PMS.LayerOrder[id] - 1;
    return at >= 0 && at < PMS.Layers.NValues ? PMS.Layers[at] : nullptr;
}

// The index is not checked here, so callers must test it against `RadialShapes` first. A null
// shape in the list still becomes current but is not activated.
void MakeShapeCurrent(int index) {
    GeneralPen::CurrentShape = index;
    GeneralPen::CurrentShapePtr = GeneralPen::RadialShapes[index];
    if (GeneralPen::CurrentShapePtr != nullptr) GeneralPen::CurrentShapePtr->Activate();
    GeneralPen::SelectedShapes.Clear();
}

// Paints the flat normal (red 0.5, green 0.5, blue 1) at the erase strength, the pen restored
// afterwards.
void PaintFlatNormal() {
    using P = GeneralPen;
    // These copies must be taken before the assignments below, since the paint call reads the
    // pen's shared static state and not arguments.
    const comms::cVec4 c1 = P::CurrColor1, c2 = P::CurrColor2, c = P::Color, cc = P::Color2;
    const bool channel = P::EnableChannel[1], colour = P::EnableColor;
    const float opacity = P::ColorOpacity;
    const comms::cVec4 flat(1, 0.5f, 0.5f, 1);
    P::ColorOpacity = EraserTool::Degree;
    P::CurrColor1 = P::CurrColor2 = P::Color = P::Color2 = flat;
    // Both switches are forced on so that the normal is painted even while the user has colour
    // painting turned off.
    P::EnableChannel[1] = P::EnableColor = true;
    DrawMod.Apply();
    P::CurrColor1 = c1;
    P::CurrColor2 = c2;
    P::Color = c;
    P::Color2 = cc;
    P::EnableChannel[1] = channel;
    P::EnableColor = colour;
    P::ColorOpacity = opacity;
}

}  // namespace

// The pen's shape is noted before `MakeShapeCurrent` overwrites `CurrentShape`. With shape 4
// current and 2 remembered for the eraser, `PrevBrush` becomes 4 and shape 2 takes over;
// `DeActivate` then stores 2 again and returns to 4.
void EraserTool::Activate() {
    Active = true;
    const int count = GeneralPen::RadialShapes.NValues;
    PrevBrush = GeneralPen::CurrentShape;
    // A remembered index can lie beyond the end of a list that has become shorter; the current
    // shape then replaces it.
    if (EraserBrush == -1 || EraserBrush >= count) EraserBrush = GeneralPen::CurrentShape;
    if (EraserBrush >= 0 && EraserBrush < count) MakeShapeCurrent(EraserBrush);
}

void EraserTool::DeActivate() {
    Active = false;
    // Read before the switch back, or the pen's shape would be remembered as the eraser's.
    EraserBrush = GeneralPen::CurrentShape;
    if (PrevBrush >= 0 && PrevBrush < GeneralPen::RadialShapes.NValues) MakeShapeCurrent(PrevBrush);
}

void EraserTool::Process() {
    if (!BasicTool::Pick.Hit || !Widgets::lPressed || BasicTool::Locked || _NAVY()) return;
    // Shift is tested first, so it smooths on a normal-map layer too and wins over Ctrl.
    if (_SHIFT()) {
        SmoothMod.Apply();
        return;
    }
    const OneLayerInfo* layer = CurrentLayer();
    // This branch returns before Ctrl is looked at, so on such a layer Ctrl does not restore
    // anything.
    if (layer != nullptr && layer->ColorOp == kNormalMapBlend) {
        PaintFlatNormal();
        return;
    }
    const int mode = GeneralPen::PenPressureType;
    const bool trajectory = !(mode == 4 || mode == 5 || mode == 6 || mode == 9);
    SM::ApplyModFunfcionSymm(_CTRL() ? ModifyPointInv : ModifyPoint, true, trajectory);
}

// A rectangle erases whatever keys are held; the Shift, Ctrl and normal-map cases of `Process` do
// not apply here.
void EraserTool::OnRectSelectionEnd(Rct rect) {
    SM::CreateRectPick(rect);
    SM::ApplyModFunfcionInRectSymm(ModifyPoint, rect, GeneralPen::BorderWidth, true);
}

IconInfo EraserTool::GetIconInfo() {
    IconInfo icon;
    icon.Index = 45;
    return icon;
}

bool EraserTool::SupportsSharpShape() { return CurrentShapeIsSharp(); }

void EraserTool::CreateToolset() {
    using H = PenToolHooks;
    // Each hook is optional, and a null one just leaves its controls out.
    if (H::AddPenControls != nullptr) H::AddPenControls(true, true);
    if (H::AddChannelControl != nullptr)
        for (int k = 0; k < 3; ++k) H::AddChannelControl(k);
    if (H::AddFlipper != nullptr) H::AddFlipper("ERASE_DEGREE");
    if (H::AddSlider != nullptr) H::AddSlider("ERASE_DEGREE", "ERASE_DEGREE_HINT", 200, &Degree, 0, 1);
}
