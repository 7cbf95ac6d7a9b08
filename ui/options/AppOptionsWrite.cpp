// Writing the options into their six files, the pen state put into them first, and the factory
// reset.
#include "ui/options/AppOptions.h"

#include "MC/render/RenderGlobals.h"
#include "paint/brush/GeneralPen.h"
#include "ui/options/DockLayout.h"
#include "ui/options/OptionsBoundState.h"
#include "ui/options/OptionsFiles.h"

namespace {

// Mask is a single bit that Write puts into SaveMask just before it writes the file Name.
struct OptionFile {
    int Mask;
    const char* Name;
};
// The names must match kOptionFilesInReadOrder, the separate list that Read goes by: a file
// renamed only here would be written but not read back. The two lists differ in order, so a bit
// belongs to its name and not to a position.
constexpr OptionFile kFiles[6] = {{1, "Options_Theme.xml"},   {2, "Options.xml"},
                                  {4, "Options_Windows.xml"}, {8, "Options_Hotkeys.xml"},
                                  {16, "Options_Presets.xml"}, {32, "Options_Navigation.xml"}};

// Channels are scaled from 0..1 to 0..255 before packing: a green of 0.8 becomes 204, which is
// 0xCC.
unsigned PackColor(const comms::cVec4& color) { return V4D2DW(color * 255.0f); }

} // namespace

namespace {
// Set by a Write that arrives while Read is running; however many arrive, WriteAfterRead does them
// as one.
bool WritePending = false;
// Once one postponed write has asked for the layout this stays true, even if later ones do not
// ask.
bool PendingLayout = false;
} // namespace

bool OptionsReading = false;

// A true result can also mean that nothing was due or that the write was postponed, so it does not
// prove the files are on disk.
bool AppOptions::Write(bool storeLayout) {
    // Before Read, or after ForgetRun, the members do not hold the user's values, and writing them
    // would replace the user's files.
    if (!WasRead) return true;
    // In the middle of Read some files may not be loaded yet, and writing now would put starting
    // values over them.
    if (OptionsReading) {
        WritePending = true;
        PendingLayout = PendingLayout || storeLayout;
        return true;
    }
    // Live state goes back into the members here, the reverse of what Read publishes at its end.
    PickColorMode = ColorPickerOptionState::ColorMode;
    PickerType = ColorPickerOptionState::PickerType;
    LightDirX = GlobalLightList[0].x;
    LightDirY = GlobalLightList[0].y;
    LightDirZ = GlobalLightList[0].z;
    for (int k = 0; k < AppOptionsPickState::kNumPoints; ++k) {
        const comms::cVec3& p = AppOptionsPickState::Points[k];
        Points[k].x = p.x;
        Points[k].y = p.y;
        Points[k].z = p.z;
    }
    // No file is deleted first: each new version replaces the old one only when it is
    // complete, so a failed write keeps the old file.
    SaveColors();
    if (storeLayout) StoreLayout();
    bool written = true;
    for (const OptionFile& file : kFiles) {
        SaveMask = file.Mask;
        // The call stands left of && so that one failed file does not stop the others from being
        // written.
        written = WriteOptionsFile(*this, UserOptionsPath(file.Name).c_str()) && written;
    }
    SaveMask = -1;
    NumProcessors = UseMultiCore ? ComputeNumProcessors() : 1;
    return written;
}

// Counterpart of ReadColors: the live pen goes into the packed colours, the channel flags and
// CurPreset.
void AppOptions::SaveColors() {
    MainColor = PackColor(GeneralPen::Color);
    BackColor = PackColor(GeneralPen::Color2);
    for (int k = 0; k < 4; ++k) EnableChannels[k] = GeneralPen::EnableChannel[k];
    // The previous run's brush is kept whole, whatever the user's preset flags say.
    const PresetsSettings saved = PresSets;
    // CreatePreset is steered by the flags in PresSets, so they are borrowed for one call.
    PresetsSettings& s = PresSets;
    s.StorePenShape = s.StoreStrip = s.StoreRadius = s.StoreDepth = s.StoreFocal = s.StoreSmooth = true;
    s.StoreColors = s.StoreOpacity = s.StoreSpecular = s.StoreSpeclOpacity = true;
    s.StoreMaterial = s.StoreFillPattern = false;
    PresetsManager::CreatePreset(CurPreset);
    // The user's own flags must be back before Write starts on the files.
    PresSets = saved;
}

void AppOptions::ResetNavigationSpeeds() {
    // MovementSensitivity is in this list, which matters to Read: it takes a zero there as a sign
    // of missing speeds and calls this method.
    for (float* value : {&FreezePScrollSpeed, &MovementSensitivity, &ZoomModulator, &PanUDModulator, &PanRLModulator,
                         &RotationSensitivity, &SpinModulator, &TiltModulator, &RollModulator,
                         &ZoomToVaryRadiusSensitivity, &UpDonToVaryDepthSensitivity,
                         &RLToVaryTransparencySensitivity, &SpinToVaryRotationSensitivity,
                         &TiltToVaryFocalShiftSensitivity, &RollToVarySpecularSensitivity}) {
        *value = 1;
    }
    M3D_ActivationKey = 1;
}

void AppOptions::RestoreOptions() {
    using P = GeneralPen;
    ShowHints = ShowBottomHints = ShowCurrentPointPos = ShowGrid = true;
    NarrowLeftPanel = ShowAxis = Autosave = false;
    AutosaveTime = 15;
    Grid2DSize = 64;
    Grid2DSub = 0;
    Grid2DColor = 0xFF00FFFF;
    TopBackgroundColor = 0xFF828B94;
    BottomBackgroundColor = 0xFF000000;
    GridColor = 0xFF808080;
    // Read takes a zero InterfaceColor or NearPlane as damage and calls this reset, so both must
    // get nonzero values here.
    InterfaceColor = 0xFFECE9D7;
    HeadersColor = 0xFF216CEC;
    ToolsHeadersColor = 0xFF000000;
    FontColor = 0xFFFFFFFF;
    ActiveTabFontColor = 0xFF000000;
    PassiveTabColor = 0xFF808080;
    ActiveTabColor = 0xFFFFFFFF;
    BackgroundTabColor = 0xFF808080;
    HeadersFontColor = 0xFFFFFFFF;
    ButtonsColor = 0xFFF3F2EE;
    HighlightColor = 0xFFBDC7EE;
    FontHighlightColor = 0xFF000000;
    HintsColor = 0xFFFFFFCC;
    HintsTextColor = 0xFF000000;

    ControlsIn3D = true;
    ControlsWithGradient = ShowFocalShift = false;
    ShowFalloff = StorePenShapeForTools = StorePenRadiusForTools = true;
    WheelAction = 0;
    CtrlWheelAction = 1;
    ShiftWheelAction = 3;
    AltWheelAction = 2;
    // The packed form of the pen colour Read starts with: 0.8 gives 204 or 0xCC, and 0.25 gives
    // 63.75, about 0x40.
    MainColor = 0xFF40CC40;
    BackColor = 0xFF000000;
    EnableChannels[0] = EnableChannels[1] = EnableChannels[3] = true;
    EnableChannels[2] = false;
    NearPlane = 1;
    FreezeViewMode = 0;
    UsingProcessors = 32;
    UseMultiCore = UseMRT = true;
    MeshViewQuality = NormalmapExportType = FillBordersMode = 0;
    BorderEdgesWidth = 64;
    MillionsOfPolygons = 4;
    TexSizeX = TexSizeY = 2;
    LightAmbient = 0;
    LowShadersQuality = false;
    ShowThumbs = true;
    PickerType = 1;
    PickColorMode = 0;
    PenSensivity = 1;
    ResetNavigationSpeeds();
    // The pen is live state outside the options, so it is reset directly. The numbers match the
    // fallbacks in ReadColors.
    P::PenRadius = 5;
    P::DeepDegree = 0.5f;
    P::ColorOpacity = P::SpecularDegree = P::SpecularOpacity = P::SmoothDegree = 1;

    NormalGrid = true;
    GridStep3D = 1;
    GridSubSections = 1;
    GridStepsCount = 10;
    Snap3DGrid = RareGrid = DenseGrid = CustomGrid = false;
    SmallInterface = InverseVerticalZoom = ShowGrid2D = false;
    SnapGrid2D = true;
    PenPressureLevels = 650;
    CurrLayerColor = 0xFF20A020;
    HintBGColor = 0xFF808080;
    TopToolbarColor = 0xFF606060;
    LeftToolbarColor = 0xFF808080;
    MenuColor = 0xFF808080;

    HotKeys.reset_class(&HotKeys);
    SlidersStates.reset_class(&SlidersStates);
    FoldersStates.reset_class(&FoldersStates);
    Navi.Events.reset_class(&Navi.Events);
    // Comes last so that what the preset sets wins over the values above. Read names the same
    // preset in kFirstRunPreset, so change both together.
    ActivateInterfacePreset("OptionsPresets/DefaultDark.Options.xml");
}

bool AppOptions::WriteAfterRead() {
    if (!WritePending) return true;
    // Both flags are cleared before Write runs, and Read has already lowered OptionsReading;
    // otherwise Write would only postpone itself again.
    WritePending = false;
    const bool layout = PendingLayout;
    PendingLayout = false;
    return Write(layout);
}
