// The voxel tool's toolset bar: the row of controls above the viewport that follows the mode.
#include "MC/tool/VoxelSculptTool.h"

#include "MC/tool/VoxelInterfaceHooks.h"
#include "MC/tool/ext/VoxelExtension.h"
#include "ui/tools/PenFrameState.h"
#include "ui/widgets/ComboBox.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/TextWidget.h"

#include <initializer_list>

namespace {

using H = VoxelInterfaceHooks;
using S = VoxelSculptToolState;

// This helper and the ones down to Combo do nothing while their hook is unset, so a toolset can be
// built with only some hooks installed.
void AddDelimiter() {
    if (H::AddToolsetDelimiter != nullptr) H::AddToolsetDelimiter();
}
void Checker(bool* value, const char* name, const char* hint) {
    if (H::AddToolsetChecker != nullptr) H::AddToolsetChecker(value, name, hint);
}
void Slider(const char* name, const char* hint, int width, float* value, float min, float max) {
    if (H::AddToolsetSlider != nullptr) H::AddToolsetSlider(name, hint, width, value, min, max);
}
// A text line made a check box of the bool, 20 pixels wider for the box.
void TextCheck(const char* name, const char* hint, bool* value) {
    TextWidget* text = H::AddToolsetText != nullptr ? H::AddToolsetText(name, hint) : nullptr;
    if (text == nullptr) return;
    // The widget keeps the address, so the bool has to outlive the widget; the callers pass static
    // options of the tool state.
    text->CheckTarget = value;
    text->Width += 20;
}
struct ComboLine {
    const char* text;
    const char* hint;
};
void Combo(const char* hint, int width, int* value, std::initializer_list<ComboLine> lines) {
    ComboBox* box = H::AddToolsetComboBox != nullptr ? H::AddToolsetComboBox(hint, width) : nullptr;
    if (box == nullptr) return;
    box->Target = value;
    for (const ComboLine& line : lines) box->AddLine(line.text, line.hint);
}

bool OneOf(int mode, std::initializer_list<int> modes) {
    for (int m : modes)
        if (m == mode) return true;
    return false;
}
// Both ends belong to the range: 33 to 36 covers four modes.
bool InRange(int mode, int low, int high) { return mode >= low && mode <= high; }

void DrawOnPlaneControls() {
    // This is the same bool whose address InstallVoxelToolOptions gives to the picking code, so
    // both work on one value.
    Checker(&S::mDrawOnPlane, "DrawOnPlane", "DrawOnPlane_HINT");
    BaseWidget* params = H::AddToolsetButton != nullptr ? H::AddToolsetButton(TextManager::GetText("Params"), "DrawOnPlaneParams_HINT") : nullptr;
    if (params != nullptr)
        params->AddCallback(EV_LBUTTONDOWN, new wpcallback<VoxelSculptTool>(&m_VoxelSculptTool, &VoxelSculptTool::EditRectDrawParams), true);
    AddDelimiter();
}

// A mode accepted here is used as an index into InvertAtoolAction, so that array needs an entry up
// to 54, the highest mode listed. Modes 1 and 13, for example, are refused and get no check box.
bool InvertibleInToolset(int mode) {
    return OneOf(mode, {0, 18, 19, 30, 35, 36, 40, 41}) || InRange(mode, 2, 12) || InRange(mode, 44, 54);
}

// The mode's own controls; answers whether the depth controls follow.
bool ModeControls(int mode) {
    // True makes CreateToolset add the depth controls; false gives the smoothing icon and slider
    // instead, except for mode 14, which gets neither. A mode without a case adds nothing of its
    // own and still answers true.
    switch (mode) {
        case 14:
            Combo("MeasureAlign_HINT", 100, &S::MeasureAlign,
                  {{"MeasNoAlign", ""}, {"MeasAlongX", ""}, {"MeasAlongY", ""}, {"MeasAlongZ", ""}, {"MeasInXY", ""},
                   {"MeasInYZ", ""}, {"MeasInZX", ""}});
            return false;
        case 11:
            TextCheck("SoftScrape", "SoftScrape_HINT", &S::SoftScrape);
            AddDelimiter();
            return false;
        case 51:
            Checker(&S::AsAirbrush, "AsAirbrush", "AsAirbrush_HINT");
            AddDelimiter();
            return false;
        // Modes 35 and 36 keep separate smoothing speeds but share StickToGround, so a tick made
        // in one mode also holds in the other.
        case 35:
            Slider("SmoothSpeed", "Smooth_HINT", 120, &S::SnakeSmoothSpeed3, 0, 5);
            Checker(&S::StickToGround, "StickToGround", "StickToGround_HINT");
            AddDelimiter();
            return true;
        case 36:
            Slider("SmoothSpeed", "Smooth_HINT", 120, &S::SnakeSmoothSpeed4, 0, 5);
            AddDelimiter();
            Checker(&S::StickToGround, "StickToGround", "StickToGround_HINT");
            Combo("MuscleType_HINT", 100, &S::MuscleType, {{"Muscle1", ""}, {"Muscle2", ""}, {"Tendon", ""}});
            AddDelimiter();
            return true;
        case 0:
            Slider("GrowPower", "GrowPower_HINT", 160, &S::GrowPower, 0, 1);
            AddDelimiter();
            Slider("ThawPower", "ThawPower_HINT", 160, &S::ThawPower, 0, 1);
            AddDelimiter();
            return false;
        // The three modes share one border width, so a value set in one carries over to the other
        // two.
        case 27:
        case 28:
        case 29:
            if (H::AddToolsetSlider11 != nullptr)
                H::AddToolsetSlider11("SplitBorderWidth", "SplitBorderWidth_HINT", 120, &S::SplitBorderWidth, 0, 1);
            return false;
        case 41:
            Slider("PinchPower", "PinchPower_HINT", 160, &S::PinchPower, 0, 1);
            AddDelimiter();
            return false;
        case 42:
            Slider("FollowDegree", "FollowDegree_HINT", 160, &S::FollowDegree, 0, 1);
            AddDelimiter();
            return false;
        // Modes 43 and 44 share DontLiftEdges but have a softness value each. Only 44 goes on to
        // the depth controls.
        case 43:
            Checker(&S::DontLiftEdges, "DontLiftEdges", "DontLiftEdges_HINT");
            AddDelimiter();
            Slider("PlaneSoftness", "PlaneSoftness_HINT", 160, &S::FlattenSoftness, 0, 1);
            AddDelimiter();
            // The picking code reads this value too, through the NormalsSampling hook.
            Slider("Sampling", "Sampling_HINT", 160, &S::NormalsSampling, 0, 2);
            AddDelimiter();
            return false;
        case 44:
            Checker(&S::DontLiftEdges, "DontLiftEdges", "DontLiftEdges_HINT");
            AddDelimiter();
            Slider("PlaneSoftness", "PlaneSoftness_HINT", 160, &S::FlattenSoftness2, 0, 1);
            AddDelimiter();
            return true;
        default:
            return true;
    }
}

// Modes 48 to 50 get the direction list in any case; other modes get it only while a selection
// mode is set.
void ExtrusionDirection(int mode) {
    const bool surfaceExtrusion = InRange(mode, 48, 50);
    if (!surfaceExtrusion && PenFrameState::SelectionMode == 0) return;
    if (H::AddToolsetText != nullptr) H::AddToolsetText("ExtrudeDir", "ExtrudeDir_HINT");
    ComboBox* box = H::AddToolsetComboBox != nullptr ? H::AddToolsetComboBox("ExtrudeDir_HINT", 80) : nullptr;
    if (box != nullptr) {
        // Surface extrusion has its own storage, because its list has one more line than the
        // other; a shared value could name a line the shorter list lacks.
        box->Target = surfaceExtrusion ? &S::SurfExtrudeDir2 : &S::SurfExtrudeDir;
        const ComboLine lines[] = {{"AverageNormal", "AverageNormal_HINT"}, {"ViewDir", "ViewDir_HINT"},
                                   {"seAlongX", "seAlongX_HINT"},           {"seAlongY", "seAlongY_HINT"},
                                   {"seAlongZ", "seAlongZ_HINT"},           {"VertexNormal", "VertexNormal_HINT"},
                                   {"InitialVertexNormal", "InitialVertexNormal_HINT"}};
        // InitialVertexNormal stands last so that the shorter list can simply stop before it: mode
        // 49 gets seven lines, mode 11 with a selection mode gets six.
        for (int i = 0; i < (surfaceExtrusion ? 7 : 6); ++i) box->AddLine(lines[i].text, lines[i].hint);
    }
    AddDelimiter();
}

}  // namespace

// Builds the bar in call order: plane controls, inversion, the mode's own controls, extrusion
// direction, pen controls, then depth or smoothing. The mode is read once at the start, so the
// whole bar is built for one mode.
void VoxelSculptTool::CreateToolset() {
    const int mode = CurrentMode;
    // These controls come before the extension is asked, so they are present even when the
    // extension supplies the rest of the bar.
    if (InRange(mode, 33, 36) || PenFrameState::SelectionMode != 0) DrawOnPlaneControls();
    // An extension that answers true replaces everything below; one that answers false leaves the
    // standard controls to follow.
    if (VoxelExtension::Current != nullptr && VoxelExtension::Current->CreateToolset()) return;
    if (mode == 4 || mode == 9) {
        TextCheck("DoubleSided", "DoubleSided_HINT", &S::DoubleSided);
        AddDelimiter();
    }
    if (InvertibleInToolset(mode)) {
        // Each mode has its own flag, so inverting one leaves the others alone. The flag of mode 4
        // is also read by CorrectPointOnSurfacePos, where it is compared with the Ctrl key to
        // choose the plane offset.
        TextCheck("InvertToolAction", "InvertToolAction_HINT", &S::InvertAtoolAction[mode]);
        AddDelimiter();
    }
    // The answer is kept until later because the direction list and the pen controls have to come
    // before the depth controls.
    const bool deep = ModeControls(mode);
    ExtrusionDirection(mode);
    if (H::AddToolsetPenControls != nullptr) H::AddToolsetPenControls(true, true);
    if (deep) {
        if (H::AddToolsetDeepControls != nullptr) H::AddToolsetDeepControls(true);
    } else if (mode != 14) {
        // AllowSmoothVariation is itself a pointer to the option, so it is tested along with the
        // hook that would receive it.
        if (H::AddToolsetPenIcon != nullptr && H::AllowSmoothVariation != nullptr)
            H::AddToolsetPenIcon(H::AllowSmoothVariation, "ALLOW_SMOOTH_VAR_HINT");
        Slider("SMOOTH_DEG", "SMOOTH_DEG_HINT", 100, &PenFrameState::SmoothDegree, 0, 1);
        AddDelimiter();
    }
    // Mode 16 has no case in ModeControls, so its opacity slider comes after the depth controls.
    // ColorOpacity is a pointer and may be unset, in which case the slider is left out.
    if (mode == 16 && H::ColorOpacity != nullptr) {
        Slider("MASK_OPACITY", "MASK_OPACITY_HINT", 120, H::ColorOpacity, 0, 2);
        AddDelimiter();
    }
}
