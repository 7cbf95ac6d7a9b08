// The tools panel's input-mode switch (how pressure drives the pen, or a selection shape), the
// hidden-layer list and the visibility of a widget up its parent chain.
#include "ui/interface/PenInputModes.h"

#include "paint/brush/GeneralPen.h"
#include "ui/interface/PenInterface.h"
#include "ui/widgets/BaseWidget.h"

namespace {

// One row of the pressure modes: the pressure type and which parameters pressure may vary.
struct PressureMode {
    int Mode, PressureType;
    bool Depth, Specular, Opacity, Radius;
};

constexpr PressureMode kPressureModes[] = {
    {0, 0, true, false, false, true},  {1, 1, true, true, true, false},   {2, 7, true, true, true, true},
    {3, 8, true, true, true, true},    {4, 2, true, true, true, true},    {5, 3, true, true, true, true},
    {6, 4, false, false, false, false}, {7, 5, false, false, false, false}, {8, 6, false, false, false, false},
    {14, 9, false, false, false, false},
};

void SetVariation(bool depth, bool specular, bool opacity, bool radius) {
    GeneralPen::AllowDepthVariation = depth;
    GeneralPen::AllowSpecVariation = specular;
    GeneralPen::AllowOpacityVariation = opacity;
    GeneralPen::AllowRadiusVariation = radius;
}

} // namespace

bool PenInterface::SetSelMode(long long mode) {
    GeneralPen::SelectionMode = 0;
    for (const PressureMode& row : kPressureModes) {
        if (row.Mode != mode) continue;
        GeneralPen::PenPressureType = row.PressureType;
        SetVariation(row.Depth, row.Specular, row.Opacity, row.Radius);
        return false;
    }
    // Every other mode picks a selection shape and starts its outline afresh.
    GeneralPen::PenPressureType = 0;
    GeneralPen::SelectionMode = static_cast<int>(mode - 8);
    GeneralPen::SelPoints.Clear();
    SetVariation(false, false, false, false);
    return false;
}

void ClearHideHistory() { HidLay.Clear(); }

bool DeepCheckVis(BaseWidget* widget) {
    for (BaseWidget* w = widget; w != nullptr; w = w->GetParentWidget())
        if (!w->Visible) return false;
    return widget != nullptr;
}
