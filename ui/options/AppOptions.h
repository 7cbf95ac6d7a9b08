/// `AppOptions`: every user setting of the application as a static variable, registered as a
/// reflected member so the class engine saves it into one of six XML files of the user folder by
/// its save mask, and the operations on the lists the options keep (windows, toolset groups,
/// file dialog folders, recent files, hotkeys, tool presets) and the autosave timer. The one
/// object `AppOpt` reads and writes them; main thread only.
#pragma once

#include "ClassEngine/reflection/MemberRegistration.h"
#include "ui/options/NaviSystem.h"
#include "ui/options/OneHotKey.h"
#include "ui/options/OptionRecords.h"
#include "ui/options/PenPresets.h"
#include "MC/tool/PickOptionsState.h"
#include "paint/texels/TexelOptionsState.h"
#include "ui/tools/OptionsState.h"

#include <string>

class BaseWidget;

class AppOptions : public BaseClass, public AppOptionsFrameState, public AppOptionsPickState, public AppOptionsTexelState {
public:
    /// Sets the first light's direction to its default, the ambient light to 0 and computes
    /// `NumProcessors`.
    AppOptions();
    ~AppOptions() override = default;

    const char* GetClassName() override { return "AppOptions"; }
    void RegisterMembers() override;
    bool CheckDirectCasting() override { return true; }
    unsigned GetClassMask() override { return static_cast<unsigned>(SaveMask); }
    bool ShouldSaveInShortForm() override { return false; }
    BaseClass* new_element() override;
    OneClassStorage* GetClassStorage() override;

    /// Loads the six files, then fills in defaults and repairs damaged values. A missing or
    /// damaged file changes nothing (a damaged one is reported with its name).
    void Read();
    /// Rewrites the six files, each through a finished temporary file; with `storeLayout` the
    /// dock layout of the page is stored first. Nothing before `Read`. False when some file could
    /// not be written (that file keeps its old version and is reported).
    bool Write(bool storeLayout);
    /// The write that `Read` held back, if any; true when none was asked for.
    bool WriteAfterRead();
    /// Puts every option back to the value the process's first `Read` began with and empties the
    /// lists, as the program's exit does after its last write: a later start in the same process
    /// then begins as the first did, not with the last run's brush, tool presets and views (which
    /// its first frame would apply before it reads its own files). Textures become none (their
    /// ids were the run's device's). Nothing is written until the next `Read`; nothing at all
    /// before the first `Read`.
    void ForgetRun();
    /// The factory values, empty hotkeys, slider and folder states and navigation events, then
    /// the dark interface preset (which writes the files).
    void RestoreOptions();
    void ReadColors();
    void SaveColors();
    /// The navigation and 3D-mouse speeds to 1 and the 3D-mouse activation key to its default.
    static void ResetNavigationSpeeds();

    // Windows, toolset groups, folders and recent files.
    /// The record of a window, null for none and for names beginning with "!".
    WindowPos* getPos(const char* name);
    /// The state of a toolset group, created open when missing; with `perPage` the key gets the
    /// current page number.
    SliderState* GetSliderState(const char* id, bool perPage);
    /// The folder record of a dialog, created holding `initial` when missing.
    FolderState* GetFolderState(const char* id, const char* initial);
    /// The folder remembered for a dialog (`initial` for a new one, which is remembered).
    std::string RememFolderState(const char* id, const char* initial);
    void MemFolderState(const char* id, const char* folder);
    /// Puts a path at the most recent end of the recent files (at most 16 kept).
    void AddFileToRecent(const char* path);
    /// True once when an autosave is due; draws the countdown of the last 29 seconds.
    bool CheckAutosave();
    void PostponeAutosave();

    // Hotkeys.
    OneHotKey* GetHotKey(const char* name);
    /// The first hotkey of the key and modifiers on the current page.
    OneHotKey* GetHotKey(int code, bool shift, bool ctrl, bool alt);
    void AddHotKey(const char* name, int code, bool shift, bool ctrl, bool alt, bool firm, bool replace);
    void DeleteHotKey(const char* name);

    // Tool presets.
    /// The tool preset of that name, made from the current brush when missing.
    OneToolPreset* GetToolPreset(const char* name);
    void StoreToolPreset(const char* name);
    void ActivateToolPreset(const char* name);

    /// The 16 saved points; the first eight are saved. The voxel tool's base points
    /// (`AppOptionsPickState::Points`) are copied into them before a write and out of them
    /// after a read.
    SavedPoint Points[16];

    // The lists and objects the options keep.
    static ClonesArray<WindowPos> WPos;
    static _str EditorPath;
    static ClassArray<OneHotKey> HotKeys;
    static ClassArray<OneToolPreset> ToolPresets;
    static OnePreset CurPreset;
    static ClassArray<_str> RecentFiles;
    static ClonesArray<_str> ImgPath;
    static PresetsSettings PresSets;
    static ClonesArray<SliderState> SlidersStates;
    static ClonesArray<FolderState> FoldersStates;
    static NaviSystem Navi;

    static inline int SaveMask = -1;
    static int LastAutosaveTime;

    // "Options_Theme.xml".
    static inline bool ShowBottomHints = true;
    static inline bool NarrowLeftPanel = false;
    static inline bool DebugShadersMode = false;
    static inline bool Autosave = false;
    static inline int AutosaveTime = 15;
    static inline unsigned Grid2DColor = 0xFF00FFFF;
    static inline int UseBackgrImage = 0;
    static inline int BackgrImage = -1;
    static inline int SkyBoxImage = -1;
    static inline unsigned TopBackgroundColor = 0xFF828B94;
    static inline unsigned BottomBackgroundColor = 0xFF000000;
    static inline unsigned InterfaceColor = 0xFF676767;
    static inline unsigned HeadersColor = 0xFF7B7B7B;
    static inline unsigned ToolsHeadersColor = 0xFF000000;
    static inline unsigned FontColor = 0xFFFFFFFF;
    static inline unsigned EditAreaColor = 0xFF808080;
    static inline unsigned EditAreaBorderColor = 0xFF404040;
    static inline unsigned EditAreaBorderHighlightColor = 0xFF909090;
    static inline unsigned ActiveTabFontColor = 0xFF000000;
    static inline unsigned PassiveTabColor = 0xFF808080;
    static inline unsigned ActiveTabColor = 0xFFFFFFFF;
    static inline unsigned BackgroundTabColor = 0xFF808080;
    static inline unsigned HeadersFontColor = 0xFFFFFFFF;
    static inline unsigned ButtonsColor = 0xFF7A7A7A;
    static inline unsigned HighlightColor = 0xFFA0A0A0;
    static inline unsigned FontHighlightColor = 0xFF000000;
    static inline unsigned HintsColor = 0xFFFFFFCC;
    static inline unsigned HintsTextColor = 0xFF000000;

    // "Options.xml".
    static inline bool FlipPtexQuads = false;
    static inline bool ControlsIn3D = false;
    static inline bool ControlsWithGradient = false;
    static inline bool ShowFocalShift = false;
    static inline bool ShowFalloff = true;
    static inline bool StorePenShapeForTools = true;
    static inline bool StorePenRadiusForTools = true;
    static inline int WheelAction = 0;
    static inline int CtrlWheelAction = 1;
    static inline int ShiftWheelAction = 3;
    static inline int AltWheelAction = 2;
    static inline unsigned MainColor = 0xFF40CC40;
    static inline unsigned BackColor = 0xFF000000;
    static inline bool EnableChannels[4] = {true, true, false, true};
    static inline float NearPlane = 1;
    static inline float SymmSnapValue = 0.4f;
    static inline int SnappingMethod = 0;
    static inline bool ProjectionThrough = false;
    static inline int UsingProcessors = 32;
    static inline bool UseMulticoreForSaving = true;
    static inline int MeshViewQuality = 0;
    static inline int NormalmapExportType = 0;
    static inline int FillBordersMode = 0;
    static inline int BorderEdgesWidth = 64;
    static inline float LightDirX = -0.450733f;
    static inline float LightDirY = -0.013461f;
    static inline float LightDirZ = 0.602237f;
    static inline float MillionsOfPolygons = 4;
    static inline int TexSizeX = 2;
    static inline int TexSizeY = 2;
    static inline bool ShowThumbs = true;
    static inline bool ShowIThumbs = true;
    static inline int PickerType = 1;
    static inline int PickColorMode = 0;
    static inline float CamZoomSpeed = 1;
    static inline float CamRotSpeed = 1;
    static inline float MovementSensitivity = 1;
    static inline float ZoomModulator = 1;
    static inline float PanUDModulator = 1;
    static inline float PanRLModulator = 1;
    static inline float RotationSensitivity = 1;
    static inline float SpinModulator = 1;
    static inline float TiltModulator = 1;
    static inline float RollModulator = 1;
    static inline int M3D_ActivationKey = 1;
    static inline int PenIconSize = 1;
    static inline int StripIconSize = 1;
    static inline int MaskIconSize = 1;
    static inline int MtlIconSize = 1;
    static inline int ModelsIconSize = 2;
    static inline bool RotateAroundYAxis = true;
    static inline bool DisableRoll = false;
    static inline bool RealtimeUVPreview = true;
    static inline float ZoomToVaryRadiusSensitivity = 1;
    static inline float UpDonToVaryDepthSensitivity = 1;
    static inline float RLToVaryTransparencySensitivity = 1;
    static inline float SpinToVaryRotationSensitivity = 1;
    static inline float TiltToVaryFocalShiftSensitivity = 1;
    static inline float RollToVarySpecularSensitivity = 1;
    static inline bool HidePenConstantlyInCapsMode = false;
    static inline bool ShowPenShape = true;
    static inline bool ShowPenAlpha = true;
    static inline unsigned PenCircleColor = 0xFFFFFF00;
    static inline unsigned PenShapeColor = 0xFFFF0000;
    static inline unsigned PenShapeColorWithCTRL = 0xFF0000FF;
    static inline unsigned PenShapeColorWithSHIFT = 0xFF00FF00;
    static inline bool ShowCentralSpotInCapsMode = true;
    static inline bool EdgeLoopFriendlyQuadrangulation = true;
    static inline int MessageAbovePen = 0;
    static inline int MessageBelowPen = 0;
    static inline unsigned MessagesColor = 0xFFFF0000;
    static inline int PickVertMode = 1;

    // Variables no file holds.
    static inline bool NormalGrid = true;
    static inline bool Snap3DGrid = false;
    static inline bool InverseVerticalZoom = false;
    static inline bool SnapGrid2D = true;
    static inline bool SnapOriginalVerts = false;
    static inline unsigned CurrLayerColor = 0xFF20A020;
    static inline unsigned HintBGColor = 0xFF808080;
    static inline unsigned TopToolbarColor = 0xFF606060;
    static inline unsigned LeftToolbarColor = 0xFF808080;
    static inline unsigned MenuColor = 0xFF808080;

    /// The worker count: the processors, or `UsingProcessors` when it lies between 1 and them.
    static int ComputeNumProcessors();
};

/// The one options object.
extern AppOptions AppOpt;
/// False until `Read` starts; `Write` does nothing before.
extern bool WasRead;
/// True while `Read` runs: a `Write` asked for then (by a preset or the factory reset) waits for
/// the end of the read, so it stores the values read and not the defaults still in place.
extern bool OptionsReading;

/// A value below 0.001 or above 1000 becomes `fallback` (not-a-number stays).
void ValidateFloat(float& value, float fallback);
/// The near plane multiplier, `AppOptions::NearPlane`.
float GetNZMul();
