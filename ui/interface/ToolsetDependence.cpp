// The pen's colour and depth dependence on the top menu bar: the dependence combo box, the
// slider its choice needs, and the faces picking method.
#include "paint/brush/GeneralPen.h"
#include "ui/interface/InterfaceCall.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"
#include "ui/widgets/ComboBox.h"
#include "ui/widgets/SimpleSlider.h"

#include <string>

namespace {

// The dependences in the order of their values.
const char* const kDependences[16] = {
    "NO_DEPENDENCE",          "DEPENDENCE_ON_R_DIRECT",     "DEPENDENCE_ON_R_INVERSE", "DEPENDENCE_ON_G_DIRECT",
    "DEPENDENCE_ON_G_INVERSE", "DEPENDENCE_ON_B_DIRECT",    "DEPENDENCE_ON_B_INVERSE", "DEPENDENCE_ON_RGB_DIRECT",
    "DEPENDENCE_ON_RGB_INVERSE", "DEPENDENCE_ON_CURR_DIRECT", "DEPENDENCE_ON_CURR_INVERSE",
    "DEPENDENCE_ON_COLOR_MASK", "DEPENDENCE_ON_HEIGHT",     "DEPENDENCE_ON_HEIGHT_INV", "DEPENDENCE_ON_CAVITY",
    "DEPENDENCE_ON_CAVITY_INV"};

// The hint's text id is built from the line's own id, so "VolumePick" gets "VolumePick_HINT". A
// new line therefore needs both ids among the texts.
void AddLine(ComboBox* box, const char* id) { box->AddLine(id, (std::string(id) + "_HINT").c_str()); }

// The slider of the chosen dependence's parameter.
void AddDependenceSlider(PenInterface* ui, int dependence) {
    const int width = PenInterface::StdSliderWidth;
    // The numbers are positions in kDependences: 9 and 10 are the two CURR entries, 12 and 13 the
    // height pair, 14 and 15 the cavity pair. Reordering that table means changing these tests as
    // well.
    if (dependence == 9 || dependence == 10) {
        ui->AddTopMenuSlider("COLOR_DISTANCE", "COLOR_DISTANCE_HINT", width, &GeneralPen::ColorDistance, 0, 255);
    } else if (dependence == 12 || dependence == 13) {
        ui->AddTopMenuSlider("HEIGHT_SCALE", "HEIGHT_SCALE_HINT", width, &GeneralPen::HeightScale, -10, 10);
    } else if (dependence == 14 || dependence == 15) {
        // The radius slider follows only when DetectDP() returns false. Its Scale can be set
        // straight on the result because AddTopMenuSlider returns a hidden slider, not null, when
        // the slider is switched off.
        ui->AddTopMenuSlider("CAVITY_SCALE", "CAVITY_SCALE_HINT", width, &GeneralPen::CavityScale, 0, 5);
        if (!PenInterface::DetectDP())
            ui->AddTopMenuSlider("CAVITY_RADIUS", "CAVITY_RADIUS_HINT", width, &GeneralPen::CavityRadius, 0, 20)
                ->Scale = 1;
    } else {
        // Values 1 to 8 and 11 end up here; 0 is kept out by the caller.
        ui->AddTopMenuSlider("AVERAGE_COLOR", "AVERAGE_COLOR_HINT", width, &GeneralPen::AverageColorLevel, 0, 255);
    }
}

} // namespace

// Runs as a draw callback of the dependence box, so CurrentWidget is that box and its left and
// right edges are stored afresh at each draw, following it when the layout moves.
bool PenInterface::SetupDependX() {
    if (BaseWidget* box = BaseWidget::CurrentWidget) {
        DependX = static_cast<int>(box->ScreenX);
        DependX1 = static_cast<int>(box->ScreenX + box->Width);
    }
    return false;
}

// Each control is placed at the row's current right edge, so the order of the calls is the order
// on screen.
void PenInterface::AddToolsetDependencyParams() {
    AddTopMenuBlank(32);
    AddTopMenuDelimiter();
    ComboBox* dependence = AddTopMenuComboBox("PRESSURE_DEPENDS_ON_COLOR_HINT", 220);
    // Null means there is no top panel. The same test covers the picking box below, which is not
    // tested again.
    if (dependence == nullptr) return;
    dependence->MaxMenuHeight = 600;
    for (const char* id : kDependences) AddLine(dependence, id);
    dependence->Target = &GeneralPen::DepthOnColorDependence;
    dependence->AddCallback(EV_DRAW, UiCall(&PenInterface::SetupDependX), true);
    // Must come before ScreenX is read, so that DependX and DependX1 are set before the first
    // draw.
    dependence->SetPositions();
    DependX = static_cast<int>(dependence->ScreenX);
    DependX1 = static_cast<int>(dependence->ScreenX + dependence->Width);
    // The value is read while the row is built, so another choice gets its own slider only when
    // the row is built again.
    if (GeneralPen::DepthOnColorDependence != 0) {
        AddTopMenuBlank(10);
        AddDependenceSlider(this, GeneralPen::DepthOnColorDependence);
    }
    ComboBox* picking = AddTopMenuComboBox("FACES_PICKING_METHOD_HINT", 120);
    AddLine(picking, "VolumePick");
    AddLine(picking, "ConnectivePicking");
    picking->Target = &AppOptions::PickVertMode;
}
