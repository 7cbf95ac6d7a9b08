// The displacement imports of the Textures menu: a scalar depth map or a vector displacement
// map read into the current layer, with the options of `VDispParams`.
#include "ClassEngine/reflection/MemberRegistration.h"
#include "framework/platform/FileDialogs.h"
#include "paint/mesh/PolyMesh.h"
#include "tools/io/DispMapFiles.h"
#include "tools/io/VectorDisplacement.h"
#include "ui/files/CommandFolders.h"
#include "ui/files/MapExportCommands.h"
#include "ui/interface/PenInterface.h"
#include "ui/interface/SceneUnits.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <cmath>
#include <string>

namespace {

bool AskDispFile(const char* filterName, const char* patterns, std::string& chosen) {
    OpenFileDialog dialog;
    dialog.AddFilter(filterName, patterns);
    return ShowCommandDialog(dialog, "DISPTEMP", disptemp, sizeof disptemp, chosen);
}

// The question of the coefficient the map was written with.
class DispCoefficientQuestion : public BaseClass {
public:
    float Coefficient = 1;
    REFLECTED_CLASS(DispCoefficientQuestion) { REG_MEMBER_EX(_float, Coefficient, "DISP_COEF", nullptr, 0xFFFFFFFF); }
};

// Asked in a modal box offering the last coefficient used; false when the box was refused or
// the answer is not a finite number.
bool AskDispCoefficient(float& coefficient) {
    DispCoefficientQuestion question;
    question.Coefficient = LastDispCoef;
    ClassArray<_str> buttons;
    buttons.Add(new _str("OK"));
    buttons.Add(new _str("Cancel"));
    const std::string text = TextManager::GetText("ENTER_DISP_COEF"), caption = TextManager::GetText("DISP_MAP_LOADING");
    if (ShowModalMessageBox(text.c_str(), caption.c_str(), buttons, 0, &question, nullptr, nullptr) != 1) return false;
    coefficient = question.Coefficient;
    return std::isfinite(coefficient);
}

} // namespace

bool PenInterface::LoadLayerDispMap() {
    if (!SelectCurrentUVSetToImport(false)) return true;
    if (!GetVDispImportOptions(false)) return true;
    std::string chosen;
    if (!AskDispFile("tiff,tif,tga,exr,bmp,png,jpg,dds - files", "*.tif;*.tiff;*.tga;*.exr;*.bmp;*.png;*.jpg;*.dds",
                     chosen))
        return false;
    float coefficient = 1;
    if (!AskDispCoefficient(coefficient)) return true;
    LastDispCoef = coefficient;
    LoadLayerDisplacement(PMS, chosen.c_str(), coefficient, true, VDispParams::VMapType);
    return true;
}

bool PenInterface::LoadLayerVDispMap(long long) {
    if (!SelectCurrentUVSetToImport(false)) return true;
    std::string chosen;
    if (!AskDispFile("tif,exr,bmp,tga - files", "*.tif*;*.tiff;*.exr;*.tga;*.bmp", chosen)) return false;
    if (!GetVDispImportOptions(true)) return true;
    LoadLayerVDisplacement(PMS, chosen.c_str(), VDispParams::ScaleCoef, true, VDispParams::SpaceType,
                           VDispParams::VMapType);
    return true;
}
