// The options' member list: every option variable registered statically under its element
// name, grouped into the six files by save mask, in the order the files hold them.
#include "ui/options/AppOptions.h"

#include "ClassEngine/reflection/CtrlSliders.h"
#include "framework/meshes/cMeshIO.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PaintMeshDialogs.h"
#include "ui/options/OptionList.h"
#include "ui/options/OptionRegistration.h"
#include "ui/options/OptionsBoundState.h"

namespace {

// Each file has its own bit, so a save mask can select one file or several; the default `SaveMask`
// of -1 has all of them set.
constexpr unsigned kTheme = 1, kGeneral = 2, kWindows = 4, kHotkeys = 8, kPresets = 16, kNavi = 32;


// One element name per saved point. The length must match the loop at the end of `RegisterTheme`,
// which walks both arrays; points 8 to 15 of the object have no name here and are not registered.
const char* const kPointNames[8] = {"Points[0]", "Points[1]", "Points[2]", "Points[3]",
                                    "Points[4]", "Points[5]", "Points[6]", "Points[7]"};

// Expects the list to be in the theme group already, as `RegisterMembers` constructs it. The
// object is passed beside the list because the points at the end are its own fields, while the
// other options here are static variables.
void RegisterTheme(OptionList& o, AppOptions* host) {
    using A = AppOptions;
    // The string, not the variable, is the option's name in the file. Renaming the variable is
    // harmless to stored settings, but a changed string no longer matches the element in files
    // already written.
    o.Bool("ShowHints", A::ShowHints);
    o.Bool("ShowBottomHints", A::ShowBottomHints);
    o.Bool("NarrowLeftPanel", A::NarrowLeftPanel);
    o.Bool("ShowCurrentPointPos", A::ShowCurrentPointPos);
    o.Bool("DebugShadersMode", A::DebugShadersMode);
    o.Bool("DontShowSurfaceHint", A::DontShowSurfaceHint);
    o.Bool("ShowGrid", A::ShowGrid);
    o.Bool("ShowAxis", A::ShowAxis);
    o.Bool("Autosave", A::Autosave);
    o.Bool("SharpVoxExtrude", A::SharpVoxExtrude);
    o.Bool("LockSymmetry", A::LockSymmetry);
    o.Int("AutosaveTime", A::AutosaveTime);
    o.Int("NumAutosaves", A::NumAutosaves);
    o.Int("Grid2DSize", A::Grid2DSize);
    o.Int("Grid2DSub", A::Grid2DSub);
    o.Color("Grid2DColor", A::Grid2DColor);
    // The third argument names an enum by string; `RegisterMembers` fills "BGIMAGEUSAGE" before it
    // calls this function.
    o.Index("UseBackgrImage", A::UseBackgrImage, "BGIMAGEUSAGE");
    o.Texture("BackgrImage", A::BackgrImage);
    o.Texture("SkyBoxImage", A::SkyBoxImage);
    o.Color("WireframeColor", A::WireframeColor);
    // Many of the colours are stored under a name ending in 1 that their variable lacks. Keep the
    // suffix when adding or moving lines, since existing theme files are matched by it.
    o.Color("TopBackgroundColor1", A::TopBackgroundColor);
    o.Color("BottomBackgroundColor1", A::BottomBackgroundColor);
    o.Color("GridColor1", A::GridColor);
    o.Color("InterfaceColor1", A::InterfaceColor);
    o.Color("HeadersColor1", A::HeadersColor);
    o.Color("ToolsHeadersColor1", A::ToolsHeadersColor);
    o.Color("FontColor1", A::FontColor);
    o.Color("EditAreaColor1", A::EditAreaColor);
    o.Color("EditAreaBorderColor1", A::EditAreaBorderColor);
    o.Color("EditAreaBorderHighlightColor1", A::EditAreaBorderHighlightColor);
    o.Color("ActiveTabFontColor1", A::ActiveTabFontColor);
    o.Color("PassiveTabColor1", A::PassiveTabColor);
    o.Color("ActiveTabColor1", A::ActiveTabColor);
    o.Color("BackgroundTabColor1", A::BackgroundTabColor);
    o.Color("HeadersFontColor1", A::HeadersFontColor);
    o.Color("ButtonsColor1", A::ButtonsColor);
    o.Color("HighlightColor1", A::HighlightColor);
    o.Color("FontHighlightColor1", A::FontHighlightColor);
    o.Color("HintsColor", A::HintsColor);
    o.Color("HintsTextColor", A::HintsTextColor);
    // The points belong to the object: the only members registered without static mode.
    for (int k = 0; k < 8; ++k) RegisterAutoMember(host, host->Points[k], kPointNames[k], nullptr, kTheme);
}

// The general options come in two functions because `RegisterMembers` places `Navi` between them;
// this one holds those that precede it.
void RegisterGeneralHead(OptionList& o) {
    using A = AppOptions;
    o.Bool("PenInterface::DisplaceObject", PenInterfaceOptionState::DisplaceObject);
    o.Index("TBN_Normalisation", A::TBN_Normalisation, "TBNNORM");
    o.Bool("FlipPtexQuads", A::FlipPtexQuads);
    o.Bool("ControlsIn3D", A::ControlsIn3D);
    o.Bool("ControlsWithGradient", A::ControlsWithGradient);
    o.Bool("ShowFocalShift", A::ShowFocalShift);
    o.Bool("ShowFalloff", A::ShowFalloff);
    o.Bool("StorePenShapeForTools", A::StorePenShapeForTools);
    o.Bool("StorePenRadiusForTools", A::StorePenRadiusForTools);
    // The plain wheel and its three modifier variants share one enum, so the same actions can be
    // given to each; their defaults are 0, 1, 3 and 2.
    o.Index("WHEEL_ACTION", A::WheelAction, "WHEEL_ACTION_ENUM");
    o.Index("CTRL_WHEEL_ACTION", A::CtrlWheelAction, "WHEEL_ACTION_ENUM");
    o.Index("SHIFT_WHEEL_ACTION", A::ShiftWheelAction, "WHEEL_ACTION_ENUM");
    o.Index("ALT_WHEEL_ACTION", A::AltWheelAction, "WHEEL_ACTION_ENUM");
    o.Color("MainColor", A::MainColor);
    o.Color("BackColor", A::BackColor);
    // The channels are registered one by one as separate elements. Index 2 is not among them, so a
    // read leaves it as it is, false by default.
    o.Bool("EnableChannels[0]", A::EnableChannels[0]);
    o.Bool("EnableChannels[1]", A::EnableChannels[1]);
    o.Bool("EnableChannels[3]", A::EnableChannels[3]);
    o.Float("NearPlane", A::NearPlane);
    o.Int("PivotType", A::PivotType);
}

// Continues the general group after `Navi`. It mixes variables of `AppOptions`, `GeneralPen` and
// `comms::cMeshIO`: the list binds directly to static variables wherever they live, so the pen's
// state is kept with the options without being copied into them.
void RegisterGeneralBody(OptionList& o) {
    using A = AppOptions;
    using P = GeneralPen;
    o.Float("SymmSnapValue", A::SymmSnapValue);
    o.Float("GeneralPen::MeasureScale", P::MeasureScale);
    o.Int("SnappingMethod", A::SnappingMethod);
    o.Bool("Global_DontSnapSubdVertices", Global_DontSnapSubdVertices);
    o.Bool("ProjectionThrough", A::ProjectionThrough);
    o.Int("FreezeViewMode", A::FreezeViewMode);
    o.Float("FreezePScrollSpeed", A::FreezePScrollSpeed);
    // This is a limit and not the worker count itself. `ComputeNumProcessors` accepts it only
    // strictly between 1 and the number of processors: with eight of them, 4 gives 4, while 1 or
    // the default 32 gives 8.
    o.Int("UsingProcessors", A::UsingProcessors);
    o.Bool("UseMultiCore", A::UseMultiCore);
    o.Bool("UseMulticoreForSaving", A::UseMulticoreForSaving);
    o.Bool("UseMRT", A::UseMRT);
    o.Bool("PickFromAllLayers", A::PickFromAllLayers);
    o.Bool("PickDepthToo", A::PickDepthToo);
    o.Bool("PickFromCentralPoint", A::PickFromCentralPoint);
    o.Bool("SwapYZ", comms::cMeshIO::m_SwapYZ);
    o.Text("EditorPath", A::EditorPath);
    o.IntWithEnum("MeshViewQuality", A::MeshViewQuality, "MESH_VIEW_QUALITY");
    o.Texture("EnvMap", A::EnvMap);
    o.Index("NMAP_EXPORT_TYPE", A::NormalmapExportType, "NMAPEXPORT_ENUM");
    o.Index("FILL_BORDERS_MODE", A::FillBordersMode, "FILLBORDER_ENUM");
    o.ISlider("BorderEdgesWidth", A::BorderEdgesWidth, kBorderEdgesRange);
    // The `AppOptions` constructor sets these three to the default direction, so a value from the
    // file has to be read after the object is constructed to last.
    o.Float("LightDirX", A::LightDirX);
    o.Float("LightDirY", A::LightDirY);
    o.Float("LightDirZ", A::LightDirZ);
    o.Float("MillionsOfPolygons", A::MillionsOfPolygons);
    o.Int("TexSizeX", A::TexSizeX);
    o.Int("TexSizeY", A::TexSizeY);
    o.Float("LightAmbient", A::LightAmbient);
    o.Bool("LowShadersQuality", A::LowShadersQuality);
    o.Bool("ShowThumbs", A::ShowThumbs);
    o.Bool("ShowIThumbs", A::ShowIThumbs);
    o.Object("ImgPath", A::ImgPath);
    o.Int("PickerType", A::PickerType);
    o.Int("PickColorMode", A::PickColorMode);
    o.FSlider("PenSensivity", A::PenSensivity, kPenSensivityRange);
    o.FSlider("CamZoomSpeed", A::CamZoomSpeed, kCamSpeedRange);
    o.FSlider("CamRotSpeed", A::CamRotSpeed, kCamSpeedRange);
    // The element class is registered just ahead of the list that holds it, here and for
    // `FolderState` below; keep each pair together and in this order.
    RegisterWithTemporary<SliderState>();
    o.Object("SlidersStates", A::SlidersStates);
    RegisterWithTemporary<FolderState>();
    o.Object("FoldersStates", A::FoldersStates);
    o.Float("MovementSensitivity", A::MovementSensitivity);
    o.Float("ZoomModulator", A::ZoomModulator);
    o.Float("PanUDModulator", A::PanUDModulator);
    o.Float("PanRLModulator", A::PanRLModulator);
    o.Float("RotationSensitivity", A::RotationSensitivity);
    o.Float("SpinModulator", A::SpinModulator);
    o.Float("TiltModulator", A::TiltModulator);
    o.Float("RollModulator", A::RollModulator);
    o.Index("M3D_ActivationKey", A::M3D_ActivationKey, "M3D_KEYS");
    o.Int("PenIconSize", A::PenIconSize);
    o.Int("StripIconSize", A::StripIconSize);
    o.Int("MaskIconSize", A::MaskIconSize);
    o.Int("MtlIconSize", A::MtlIconSize);
    o.Int("ModelsIconSize", A::ModelsIconSize);
    o.Bool("RotateAroundYAxis", A::RotateAroundYAxis);
    o.Bool("DisableRoll", A::DisableRoll);
    o.Bool("RealtimeUVPreview", A::RealtimeUVPreview);
    o.Float("ZoomToVaryRadiusSensitivity", A::ZoomToVaryRadiusSensitivity);
    o.Float("UpDonToVaryDepthSensitivity", A::UpDonToVaryDepthSensitivity);
    o.Float("RLToVaryTransparencySensitivity", A::RLToVaryTransparencySensitivity);
    o.Float("SpinToVaryRotationSensitivity", A::SpinToVaryRotationSensitivity);
    o.Float("TiltToVaryFocalShiftSensitivity", A::TiltToVaryFocalShiftSensitivity);
    o.Float("RollToVarySpecularSensitivity", A::RollToVarySpecularSensitivity);
    // Both pen colours are stored by component, so each one takes three independent float
    // elements.
    o.Float("GeneralPen::Color.x", P::Color.x);
    o.Float("GeneralPen::Color.y", P::Color.y);
    o.Float("GeneralPen::Color.z", P::Color.z);
    o.Float("GeneralPen::Color2.x", P::Color2.x);
    o.Float("GeneralPen::Color2.y", P::Color2.y);
    o.Float("GeneralPen::Color2.z", P::Color2.z);
    // These are the live variables that the pen-parameter slider windows edit, so a slider's
    // change is what gets saved. The rotation is held in radians: half a turn is stored as about
    // 3.1416, though its slider multiplies by 57.295776 and shows 180.
    o.Float("GeneralPen::PenRadius", P::PenRadius);
    o.Float("GeneralPen::PenRotation", P::PenRotation);
    o.Float("GeneralPen::DeepDegree", P::DeepDegree);
    o.Float("GeneralPen::ColorOpacity", P::ColorOpacity);
    o.Float("GeneralPen::SpecularDegree", P::SpecularDegree);
    o.Float("GeneralPen::Falloff", P::Falloff);
    o.Float("GeneralPen::FocalShift", P::FocalShift);
    o.Bool("HidePenConstantlyInCapsMode", A::HidePenConstantlyInCapsMode);
    o.Bool("ShowPenShape", A::ShowPenShape);
    o.Bool("ShowPenAlpha", A::ShowPenAlpha);
    o.Color("PenCircleColor", A::PenCircleColor);
    o.Color("PenShapeColor", A::PenShapeColor);
    o.Color("PenShapeColorWithCTRL", A::PenShapeColorWithCTRL);
    o.Color("PenShapeColorWithSHIFT", A::PenShapeColorWithSHIFT);
    o.Bool("ShowCentralSpotInCapsMode", A::ShowCentralSpotInCapsMode);
    o.Bool("EdgeLoopFriendlyQuadrangulation", A::EdgeLoopFriendlyQuadrangulation);
    o.Int("MessageAbovePen", A::MessageAbovePen);
    o.Int("MessageBelowPen", A::MessageBelowPen);
    o.Color("MessagesColor", A::MessagesColor);
    // The element name carries a 2 that the variable does not, so an element called "PickVertMode"
    // would not match it.
    o.Int("PickVertMode2", A::PickVertMode);
}

} // namespace

// Prepares the enums and record classes first, then registers the options group by group through
// one `OptionList`. The sequence of calls is the order of the elements, so moving a block changes
// the layout of the files.
void AppOptions::RegisterMembers() {
    // The flag is static and so shared by all `AppOptions` objects; `BeginMemberRegistration`
    // decides from it whether the rest runs.
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    // Both record classes are registered before `CurPreset` and `ToolPresets`, which hold them,
    // are added further down.
    RegisterWithTemporary<OnePreset>();
    RegisterWithTemporary<OneToolPreset>();
    // This enum and "TBNNORM" must be filled before `RegisterTheme` and `RegisterGeneralHead`,
    // whose `Index` options refer to them by name.
    FillEnum("BGIMAGEUSAGE", {"GradientBackground", "ImageBackground", "PanoramaBackground"});
    FillEnum("TBNNORM", {"NormalizeBbyT", "NormalizeTbyB", "DontNormalize"});
    FillEnum("PENMSG", {"NOTHING", "ShowDepth", "ShowRadius", "ShowOpacity", "ShowSpecularity", "ShowFocalShift",
                        "ShowFalloff", "ShowPenPressure"});
    // The list keeps a current group, and what is added goes to that group until `Group` is called
    // again. It starts with the theme, so `RegisterTheme` needs no `Group` call before it.
    OptionList o(this, kTheme);
    RegisterTheme(o, this);
    o.Group(kGeneral);
    RegisterGeneralHead(o);
    // `Navi` goes to a file of its own although it is registered in the middle of the general
    // options. The group has to be set back right after it, or the whole of `RegisterGeneralBody`
    // would land in the navigation file.
    o.Group(kNavi);
    o.Object("Navi", Navi);
    o.Group(kGeneral);
    RegisterGeneralBody(o);
    o.Group(kPresets);
    o.Object("CurPreset", CurPreset);
    o.Object("PresSets", PresSets);
    o.Object("ToolPresets", ToolPresets);
    // Returns to the general group for a single list, which makes the recent files the last
    // general option, after "PickVertMode2".
    o.Group(kGeneral);
    o.Object("RecentFiles", RecentFiles);
    RegisterWithTemporary<WindowPos>();
    // The window records are the only member of this group, as the hotkeys are of the next, so
    // either can be written without touching the other options.
    o.Group(kWindows);
    o.Object("WPos", WPos);
    RegisterWithTemporary<OneHotKey>();
    o.Group(kHotkeys);
    o.Object("HotKeys", HotKeys);
}
