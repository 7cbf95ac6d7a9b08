// The options dialog's member list: the option variables in the order the dialog shows them
// and the preset files hold them.
#include "ui/options/OptForm.h"

#include "framework/meshes/cMeshIO.h"
#include "ui/options/AppOptions.h"
#include "ui/options/OptionList.h"

namespace {

constexpr unsigned kAll = 0xFFFFFFFF;

const CtrlISliderRange kAutosaveTime{5, 60};
const CtrlISliderRange kNumAutosaves{1, 10};
const CtrlISliderRange kGrid2DSize{4, 128};
const CtrlISliderRange kGrid2DSub{0, 8};
const CtrlFSliderRange kNearPlane{0.1f, 2, 1, 1, 0};
const CtrlFSliderRange kFreezeScroll{0, 5, 1, 1, 0};
const CtrlFSliderRange kMouse3D{0.25f, 4, 1, 1, 0};

// The slider defaults come from the options' own factory values; the ranges are the dialog's.
void RegisterGeneral(OptionList& o) {
    using A = AppOptions;
    o.Bool("PERFORM_AUTOSAVE", A::Autosave);
    o.ISlider("AppOptions::AutosaveTime", A::AutosaveTime, kAutosaveTime);
    o.ISlider("AppOptions::NumAutosaves", A::NumAutosaves, kNumAutosaves);
}

void RegisterFiles(OptionList& o) {
    using A = AppOptions;
    o.Bool("SwapYZ", comms::cMeshIO::m_SwapYZ);
    o.Index("AppOptions::TBN_Normalisation", A::TBN_Normalisation, "TBNNORM");
    o.Index("NMAP_EXPORT_TYPE", A::NormalmapExportType, "NMAPEXPORT_ENUM");
    o.Index("FILL_BORDERS_MODE", A::FillBordersMode, "FILLBORDER_ENUM");
    o.ISlider("AppOptions::BorderEdgesWidth", A::BorderEdgesWidth, kBorderEdgesRange);
}

void RegisterView(OptionList& o) {
    using A = AppOptions;
    o.FSlider("AppOptions::NearPlane", A::NearPlane, kNearPlane);
    o.Bool("StorePenShapeForTools", A::StorePenShapeForTools);
    o.Bool("StorePenRadiusForTools", A::StorePenRadiusForTools);
    o.Bool("SHOW_HINTS", A::ShowHints);
    o.Bool("SHOW_BOTTOM_HINTS", A::ShowBottomHints);
    o.Bool("SHOW_NARROW_LEFT_PANEL", A::NarrowLeftPanel);
    o.Bool("SHOW_CURRENT_POINT_POS", A::ShowCurrentPointPos);
    o.Bool("SHOW_AXIS", A::ShowAxis);
    o.Bool("AppOptions::ShowFocalShift", A::ShowFocalShift);
    o.Bool("AppOptions::ShowFalloff", A::ShowFalloff);
    o.Bool("AppOptions::ShowThumbs", A::ShowThumbs);
    o.Bool("AppOptions::ShowIThumbs", A::ShowIThumbs);
    o.ISlider("AppOptions::Grid2DSize", A::Grid2DSize, kGrid2DSize);
    o.ISlider("AppOptions::Grid2DSub", A::Grid2DSub, kGrid2DSub);
    o.Color("WireframeColor", A::WireframeColor);
}

void RegisterPen(OptionList& o) {
    using A = AppOptions;
    o.Bool("HidePenConstantlyInCapsMode", A::HidePenConstantlyInCapsMode);
    o.Bool("ShowPenShape", A::ShowPenShape);
    o.Bool("ShowPenAlpha", A::ShowPenAlpha);
    o.Color("PenCircleColor", A::PenCircleColor);
    o.Color("PenShapeColor", A::PenShapeColor);
    o.Color("PenShapeColorWithCTRL", A::PenShapeColorWithCTRL);
    o.Color("PenShapeColorWithSHIFT", A::PenShapeColorWithSHIFT);
    o.Bool("ShowCentralSpotInCapsMode", A::ShowCentralSpotInCapsMode);
    o.Index("MessageAbovePen", A::MessageAbovePen, "PENMSG");
    o.Index("MessageBelowPen", A::MessageBelowPen, "PENMSG");
    o.Color("MessagesColor", A::MessagesColor);
}

void RegisterLook(OptionList& o) {
    using A = AppOptions;
    o.Index("AppOptions::UseBackgrImage", A::UseBackgrImage, "BGIMAGEUSAGE");
    o.Texture("AppOptions::BackgrImage", A::BackgrImage);
    o.Texture("AppOptions::SkyBoxImage", A::SkyBoxImage);
    struct Colour {
        const char* Name;
        unsigned* Field;
    };
    const Colour colours[] = {{"TOP_BACKGR_COLOR", &A::TopBackgroundColor},
                              {"BTM_BACKGR_COLOR", &A::BottomBackgroundColor},
                              {"AppOptions::Grid2DColor", &A::Grid2DColor},
                              {"GRID_COLOR", &A::GridColor},
                              {"INTERFACE_COLOR", &A::InterfaceColor},
                              {"HEADERS_COLOR", &A::HeadersColor},
                              {"TOOL_HEADERS_COLOR", &A::ToolsHeadersColor},
                              {"AppOptions::FontColor", &A::FontColor},
                              {"AppOptions::EditAreaColor", &A::EditAreaColor},
                              {"AppOptions::EditAreaBorderColor", &A::EditAreaBorderColor},
                              {"AppOptions::EditAreaBorderHighlightColor", &A::EditAreaBorderHighlightColor},
                              {"AppOptions::ActiveTabColor", &A::ActiveTabColor},
                              {"AppOptions::PassiveTabColor", &A::PassiveTabColor},
                              {"AppOptions::BackgroundTabColor", &A::BackgroundTabColor},
                              {"AppOptions::ActiveTabFontColor", &A::ActiveTabFontColor},
                              {"AppOptions::HeadersFontColor", &A::HeadersFontColor},
                              {"AppOptions::ButtonsColor", &A::ButtonsColor},
                              {"AppOptions::HighlightColor", &A::HighlightColor},
                              {"AppOptions::FontHighlightColor", &A::FontHighlightColor},
                              {"AppOptions::HintsColor", &A::HintsColor},
                              {"AppOptions::HintsTextColor", &A::HintsTextColor}};
    for (const Colour& c : colours) o.Color(c.Name, *c.Field);
    o.Bool("AppOptions::ControlsIn3D", A::ControlsIn3D);
    o.Bool("AppOptions::ControlsWithGradient", A::ControlsWithGradient);
    o.Texture("AppOptions::EnvMap", A::EnvMap);
    o.Bool("LOW_SHADERS_QUALITY", A::LowShadersQuality);
    o.Bool("AppOptions::UseMultiCore", A::UseMultiCore);
    o.Int("MaxProcessorsToBeUsed", A::UsingProcessors);
    o.Bool("UseMulticoreForSaving", A::UseMulticoreForSaving);
    o.Bool("AppOptions::UseMRT", A::UseMRT);
    o.Bool("DebugShadersMode", A::DebugShadersMode);
    o.FSlider("AppOptions::PenSensivity", A::PenSensivity, kPenSensivityRange);
    o.FSlider("AppOptions::CamZoomSpeed", A::CamZoomSpeed, kCamSpeedRange);
    o.FSlider("AppOptions::CamRotSpeed", A::CamRotSpeed, kCamSpeedRange);
    o.FSlider("AppOptions::FreezePScrollSpeed", A::FreezePScrollSpeed, kFreezeScroll);
}

void RegisterWheel(OptionList& o) {
    using A = AppOptions;
    o.Index("WHEEL_ACTION", A::WheelAction, "WHEEL_ACTION_ENUM");
    o.Index("CTRL_WHEEL_ACTION", A::CtrlWheelAction, "WHEEL_ACTION_ENUM");
    o.Index("SHIFT_WHEEL_ACTION", A::ShiftWheelAction, "WHEEL_ACTION_ENUM");
    o.Index("ALT_WHEEL_ACTION", A::AltWheelAction, "WHEEL_ACTION_ENUM");
}

void RegisterMouse3D(OptionList& o, const std::initializer_list<std::pair<const char*, float*>>& sliders) {
    for (const auto& [name, field] : sliders) o.FSlider(name, *field, kMouse3D);
}

}  // namespace

void OptForm::RegisterMemberList() {
    using A = AppOptions;
    // The enumerators the list names are filled by the options' own registration.
    AppOpt.RegisterMembers();
    auto separator = [this](const char* name) { RegisterAutoMember(this, Dlm, name, nullptr, kAll); };
    OptionList o(this, kAll);
    REG_DELIMITER("3");
    REG_METHOD_EX(RestoreHotKeys, "&OptForm::RestoreHotKeys", kAll);
    REG_METHOD_EX(RestoreOptions, "&OptForm::RestoreOptions", kAll);
    REG_METHOD_EX(RestoreWindow, "&OptForm::RestoreWindow", kAll);
    RegisterGeneral(o);
    BaseClass::StaticMode = true;
    // Programs carry no extension here: the chooser offers every file.
    RegisterValueMember<_str>(this, "_str", A::EditorPath, "AppOptions::EditorPath", const_cast<char*>("*"), kAll);
    separator("D");
    RegisterFiles(o);
    separator("D");
    RegisterView(o);
    separator("D");
    RegisterPen(o);
    separator("D");
    RegisterLook(o);
    separator("D");
    RegisterWheel(o);
    separator("D");
    separator("3DXMouseOptions");
    o.Bool("RotateAroundYAxis", A::RotateAroundYAxis);
    o.Bool("DisableRoll", A::DisableRoll);
    separator("D");
    RegisterMouse3D(o, {{"AppOptions::MovementSensitivity", &A::MovementSensitivity},
                        {"AppOptions::ZoomModulator", &A::ZoomModulator},
                        {"AppOptions::PanUDModulator", &A::PanUDModulator},
                        {"AppOptions::PanRLModulator", &A::PanRLModulator}});
    separator("D");
    RegisterMouse3D(o, {{"AppOptions::RotationSensitivity", &A::RotationSensitivity},
                        {"AppOptions::SpinModulator", &A::SpinModulator},
                        {"AppOptions::TiltModulator", &A::TiltModulator},
                        {"AppOptions::RollModulator", &A::RollModulator}});
    separator("D");
    o.Index("AppOptions::M3D_ActivationKey", A::M3D_ActivationKey, "M3D_KEYS");
    RegisterMouse3D(o, {{"AppOptions::ZoomToVaryRadiusSensitivity", &A::ZoomToVaryRadiusSensitivity},
                        {"AppOptions::UpDonToVaryDepthSensitivity", &A::UpDonToVaryDepthSensitivity},
                        {"AppOptions::RLToVaryTransparencySensitivity", &A::RLToVaryTransparencySensitivity},
                        {"AppOptions::SpinToVaryRotationSensitivity", &A::SpinToVaryRotationSensitivity},
                        {"AppOptions::TiltToVaryFocalShiftSensitivity", &A::TiltToVaryFocalShiftSensitivity},
                        {"AppOptions::RollToVarySpecularSensitivity", &A::RollToVarySpecularSensitivity}});
}
