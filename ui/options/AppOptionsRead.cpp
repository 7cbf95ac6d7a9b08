// Reading the options: the six files, then the defaults that only exist after reading and the
// repairs of damaged values, and the pen state taken from them.
#include "ui/options/AppOptions.h"

#include "ClassEngine/reflection/ErrorPager.h"
#include "ClassEngine/reflection/_int.h"
#include "ClassEngine/reflection/xmlQuote.h"
#include "MC/render/RenderGlobals.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/KeyState.h"
#include "framework/render/GlyphFonts.h"
#include "paint/brush/GeneralPen.h"
#include "ui/options/OptionRegistration.h"
#include "ui/options/OptionsBoundState.h"
#include "ui/options/OptionsFiles.h"
#include "ui/options/WidgetOptions.h"

#include <cmath>
#include <cstdio>

namespace {

template <class A>
void Empty(A& list) {
    list.reset_class(&list);
}

/// The first run's marker: false (and the marker is made) when this is the first run.
bool ThemeMarkerPresent() {
    const std::string path = UserOptionsPath("Temp/resettheme5.dat");
    if (FILE* file = OpenFILE(path.c_str(), "rb")) {
        CloseFILE(file);
        return true;
    }
    if (FILE* file = OpenFILE(path.c_str(), "wb")) {
        std::fwrite("done", 1, 4, file);
        CloseFILE(file);
    }
    return false;
}

// The lists the options fill from their files; each read and each run's end begin them empty.
void EmptyLists(AppOptions& o) {
    Empty(o.RecentFiles);
    Empty(o.HotKeys);
    Empty(o.ToolPresets);
    Empty(o.SlidersStates);
    Empty(o.FoldersStates);
    Empty(o.WPos);
    Empty(o.ImgPath);
    Empty(o.Navi.Events);
}

// Every option as the process's first read found it, before any file was read.
xmlQuote& FirstReadValues() {
    static xmlQuote values;
    return values;
}
bool FirstReadTaken = false;

constexpr const char* kFirstRunPreset = "OptionsPresets/DefaultDark.Options.xml";

const char* const kOptionFilesInReadOrder[6] = {"Options.xml", "Options_Windows.xml", "Options_Theme.xml",
                                                "Options_Hotkeys.xml", "Options_Presets.xml",
                                                "Options_Navigation.xml"};

} // namespace

void AppOptions::ForgetRun() {
    if (!FirstReadTaken) return;
    EmptyLists(*this);
    // Texture ids belong to this run's device: none is loaded now, and the next read loads its own.
    const auto loadTexture = _TextureID::GetTextureID;
    _TextureID::GetTextureID = nullptr;
    ErrorPager pager(false);
    Load(FirstReadValues(), this, &pager);
    _TextureID::GetTextureID = loadTexture;
    WasRead = false;
}

void AppOptions::Read() {
    WasRead = true;
    OptionsReading = true;
    EmptyLists(*this);
    if (!FirstReadTaken) {
        Save(FirstReadValues(), this);
        FirstReadTaken = true;
    }
    InitUniTbl();
    EnvMap = OptionsTextureID("Textures\\sky.dds");
    // No editor is known until the user names one: the first edit asks for the program.
    EditorPath.Assign("");
    RegisterWithTemporary<AppOptions>();
    RegisterWithTemporary<SliderState>();
    RegisterWithTemporary<FolderState>();
    MillionsOfPolygons = UCharSet.NValues > 0 ? 1.0f : 4.0f;
    FillEnum("WHEEL_ACTION_ENUM", {"WHEEL_CHANGE_RADIUS", "WHEEL_CHANGE_PRESSURE", "WHEEL_CHANGE_OPACITY",
                                   "WHEEL_CHANGE_SMOOTH", "WHEEL_CHANGE_SPECULAR", "WHEEL_CHANGE_SPECULAR_OPACITY",
                                   "WHEEL_CHANGE_ANGLE", "WHEEL_CHANGE_FOCAL", "WHEEL_CHANGE_FALLOFF"});
    CreateHotkeyEnum();
    FillEnum("NMAPEXPORT_ENUM", {"NM_3DMAX", "NM_MAYA"});
    FillEnum("FILLBORDER_ENUM", {"FILLB_ASK", "FILLB_FILL", "FILLB_NOFILL"});
    FillEnum("MESH_VIEW_QUALITY", {"LOW_QUALITY_MESH", "HIGH_QUALITY_MESH"});
    GeneralPen::Color = comms::cVec4(0.25f, 0.8f, 0.25f, 1);
    GeneralPen::Color2 = comms::cVec4(0, 0, 0, 1);

    for (const char* file : kOptionFilesInReadOrder) ReadOptionsFile(*this, UserOptionsPath(file).c_str());

    if (SkyBoxImage == -1) SkyBoxImage = OptionsTextureID("Textures/skybox.dds");
    if (BackgrImage == -1) BackgrImage = OptionsTextureID("Textures/stdimage.dds");
    if (Navi.Events.NValues == 0) LoadNaviPreset(Navi, "NavigationPresets/Morvane.navigation", false);
    // A zero near plane calls for the factory reset below, which ends by applying the same
    // preset: applying it here as well would do the work, and the writes, twice.
    if (!ThemeMarkerPresent() && NearPlane != 0) ActivateInterfacePreset(kFirstRunPreset);
    if (InterfaceColor == 0 || NearPlane == 0) {
        RestoreOptions();
        if (NearPlane == 0) NearPlane = 1;
    }
    ReadColors();

    comms::cVec3 light(LightDirX, LightDirY, LightDirZ);
    if (light.Length() < 0.0001f) light = comms::cVec3(-0.866f, 0.43f, 0.43f);
    GlobalLightList[0] = light;
    MeshViewQuality = 0;
    while (ImgPath.NValues > 20) ImgPath.DelElement(20);
    for (int k = 0; k < AppOptionsPickState::kNumPoints; ++k)
        AppOptionsPickState::Points[k] = comms::cVec3(Points[k].x, Points[k].y, Points[k].z);
    ColorPickerOptionState::ColorMode = PickColorMode;
    ColorPickerOptionState::PickerType = PickerType;
    if (HotKeys.NValues > 1000) Empty(HotKeys);
    if (WPos.NValues > 1000) Empty(WPos);
    if (MovementSensitivity == 0) {
        ResetNavigationSpeeds();
        RotateAroundYAxis = RealtimeUVPreview = true;
        DisableRoll = false;
    }
    PublishWidgetOptions();
    OptionsReading = false;
    WriteAfterRead();
}

void AppOptions::ReadColors() {
    PresetsSettings& sets = CurPreset.Sets;
    const bool material = sets.StoreMaterial, shape = sets.StorePenShape;
    sets.StoreMaterial = false;
    // A brush that was never stored names no shape; applying it would leave the pen without one.
    sets.StorePenShape = shape && (CurPreset.ShapeName.GetLength() != 0 || CurPreset.RPens.NValues != 0);
    PresetsManager::ActivatePreset(CurPreset);
    sets.StoreMaterial = material;
    sets.StorePenShape = shape;
    for (int k = 0; k < 4; ++k) GeneralPen::EnableChannel[k] = EnableChannels[k];
    ValidateFloat(GeneralPen::PenRadius, 5);
    ValidateFloat(GeneralPen::DeepDegree, 0.5f);
    ValidateFloat(GeneralPen::SmoothDegree, 1);
    ValidateFloat(GeneralPen::ColorOpacity, 1);
    ValidateFloat(GeneralPen::SpecularOpacity, 1);
    ValidateFloat(GeneralPen::SpecularDegree, 1);
}
