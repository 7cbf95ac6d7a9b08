/// `BasicTool`: the interface every interactive tool derives from, the registry of installed
/// tools (sorted by priority), tool switching, the always-active tools (`ActiveBasicTool`), the
/// pick record of the frame and the common selection-outline input. Main thread only.
///
///     static FillTool tool;                      // a tool object lives for the whole run
///     BasicTool::InstallTool(&tool, "FillTool");
///     BasicTool::ActivateTool("FillTool");
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/containers/cList.h"
#include "ClassEngine/reflection/BaseClass.h"
#include "ClassEngine/reflection/Delimiter.h"
#include "ClassEngine/reflection/_str.h"
#include "framework/core/Rct.h"
#include "framework/core/cMat4.h"
#include "framework/core/cVec2.h"
#include "framework/core/cVec3.h"

#include <memory>

class BaseWidget;
class BinStream;
class Enumerator;
class TextMenu;

/// The icon of a tool: a cell of a 32 x 32 icon atlas.
struct IconInfo {
    /// The base atlas of the current theme, cell 0.
    IconInfo();
    const char* FileName;  // not owned
    int Columns;           // atlas width / 32
    int Rows;              // atlas height / 32
    int Index;
};

/// The pick record of the current frame, filled by the frame step.
struct BasicPickInfo {
    int X = 0, Y = 0;  // mouse position in window pixels
    bool Hit = false;  // the paint mesh reports a point under the mouse
    float Point[3] = {0, 0, 0};
    float Radius = 0;  // pen radius in effect for the frame
    /// The unit sum of the normals of the points under the pen; zero when there are none.
    comms::cVec3 AverageNormal() const;
};

/// An axis-aligned box given by two corners.
struct ToolBox {
    comms::cVec3 Min, Max;
};

class BasicTool : public BaseClass {
public:
    BasicTool() = default;
    ~BasicTool() override;

    _str ToolName;
    int PageIndex = 0;
    bool AlwaysActive = false;
    Delimiter Dlm;
    /// The save chunk that `GetSaveMagic`, `SaveData` and `LoadData` act on; the scene writer and
    /// reader set it before each call.
    int SaveChunkIndex = 0;

    // Tool operations in slot order; "handled" results stop the event.
    virtual float GetPriory() { return 100000; }
    virtual bool OnLMB_Down() { return false; }
    virtual bool OnLMB_Up() { return false; }
    virtual bool OnRMB_Down() { return false; }
    virtual bool OnRMB_Up() { return false; }
    virtual bool OnMMB_Down() { return false; }
    virtual bool OnMMB_Up() { return false; }
    virtual bool OnMMove() { return false; }
    virtual bool OnDBL() { return false; }
    virtual bool OnRDBL() { return false; }
    virtual bool OnMDBL() { return false; }
    /// `key` is a Windows virtual-key number.
    virtual bool OnKey(char) { return false; }
    virtual bool OnGlobalKey(char) { return false; }
    virtual bool IsActive() { return false; }
    virtual void Activate() {}
    virtual void DeActivate() {}
    virtual void Process() {}
    virtual void Draw() {}
    virtual void DrawThumbnails() {}
    virtual void OnClear() {}
    virtual const char* GetHint() { return ""; }
    virtual const char* GetWorkHint() { return ""; }
    virtual const char* GetMessage() { return ""; }
    virtual IconInfo GetIconInfo() { return IconInfo(); }
    virtual int GetMenuCategory() { return 0; }
    virtual void CreateInterface(BaseWidget*) {}
    virtual int GetToolsetHash() { return 0; }
    virtual int GetToolsListHash() { return 0; }
    virtual int GetToolParamHash() { return 0; }
    /// The standard pen, channel, depth, colour and specular controls.
    virtual void CreateToolset();
    virtual bool NeedMtlPreview() { return false; }
    virtual bool NeedPenShapePreview() { return false; }
    virtual bool NeedOpacityPreview() { return false; }
    virtual bool NeedSimpleShapePreview() { return false; }
    virtual bool PickInvisibleFaces() { return false; }
    virtual bool NeedConditionPreview() { return false; }
    virtual void OnHardwareReset() {}
    virtual void OnUnhideAll() {}
    virtual void OnInvertHidden() {}
    virtual void OnExpandHidden() {}
    virtual void OnContractHidden() {}
    virtual void OnDeleteHidden() {}
    virtual bool CheckIfInToolPanel() { return true; }
    virtual const char* GetPageID() { return "Paint"; }
    virtual int GetNumCommands() { return 0; }
    virtual void PerformCommand(int) {}
    virtual int GetMenuItemCategoty(int) { return GetMenuCategory(); }
    virtual const char* GetCommandMessage(int) { return ""; }
    /// An empty text makes a separator line; null leaves the command out of the menu.
    virtual const char* GetCommandHint(int) { return ""; }
    virtual bool GetHotkey(int, int&, bool&, bool&, bool&) { return false; }
    virtual bool RequiresStrips() { return true; }
    virtual bool RequiresMtl() { return true; }
    virtual bool RequiresChannel(int) { return true; }
    virtual void OnPick(float, float) {}
    virtual bool AllowRectSelection() { return true; }
    virtual void OnRectSelectionEnd(Rct) {}
    virtual bool UseCubicDistance() { return true; }
    virtual bool NeedToCreateVertList() { return true; }
    virtual bool CheckIfUndoPossible() { return true; }
    virtual void GetAutostoreData(_str&, _str&) {}
    virtual void StoreData(const char*) {}
    virtual bool RestoreData(const char*) { return false; }
    virtual bool UseVertexBasedShader() { return false; }
    virtual void ApplyChangesBeforeSave() {}
    /// The paint mesh (or its low-polygon view); nothing while the cube-map preview is shown.
    virtual void DrawMesh();
    virtual void SaveData(BinStream&) {}
    virtual unsigned GetSaveMagic() { return 0; }
    virtual void LoadData(BinStream&) {}
    virtual void OnChangeVisibilityStatus() {}
    virtual void OnChangeFreezeState() {}
    virtual bool IgnoreShiftConstraint() { return false; }
    virtual bool ForceShiftConstraint() { return false; }
    virtual bool IgnorePenRadius() { return false; }
    virtual bool IgnoreRectSelection() { return false; }
    virtual void OnExit() {}
    virtual bool HasBigSaveDataSize() { return false; }
    virtual int GetNumSaveChunks() { return 1; }
    virtual bool NeedToRenderVisualGuides() { return true; }
    virtual comms::cMat4 GetTransformForVisualGuides() { return comms::cMat4::Identity; }
    virtual bool NeedPutPointOnSurfaceInSoftStrokeMode() { return true; }
    virtual bool AllowSoftStroke() { return true; }
    virtual void CheckSpacing(bool&, float&) {}
    virtual bool AllowRadisRMBControl() { return true; }
    virtual bool AllowRMBNavigation() { return true; }
    virtual bool AllowMMBNavigation() { return true; }
    virtual bool AllowScanThroughVolume() { return false; }
    virtual void CorrectPointOnSurfacePos(comms::cVec3&) {}
    virtual Enumerator* GetSubModesEnum() { return nullptr; }
    virtual void ActivateEnumMode(int) {}
    virtual int GetActiveEnumMode() { return 0; }
    virtual Enumerator* GetExtraCommandsEnum() { return nullptr; }
    virtual void ActivateExtraCommand(int) {}
    /// Nothing calls it; the default is the same box as `GetActiveAABB`.
    virtual ToolBox GetVisibleAABB() { return GetActiveAABB(); }
    virtual bool NeedLayersMenu() { return true; }
    virtual bool NeedFreezeMenu() { return true; }
    virtual bool NeedHideMenu() { return true; }
    virtual int CreateCustomMenu(BaseWidget*, int) { return -1; }
    virtual bool CanDrawInFreeSpace() { return false; }
    virtual void RenderGuides() {}
    virtual void CollectInfo(char*) {}
    virtual bool DisableIncrementalRender() { return false; }
    virtual int GetQuickPanelWidth() { return 3; }
    virtual Enumerator* GetQuickPanelEnum() { return GetSubModesEnum(); }
    virtual void CreateToolSpecificWindows(TextMenu*, const char*) {}
    virtual void CreateToolSpecificPermanentWindow(TextMenu*, const char*) {}
    virtual bool HandleUnusualHint(const char*, int, int) { return false; }
    virtual bool GetSpecificHintRect(const char*, int&, int&) { return false; }
    virtual bool AllowUsualMeshPicking() { return true; }
    /// The box of the paint mesh's vertices times its scale; +-100 on every axis for an empty mesh.
    virtual ToolBox GetActiveAABB();
    virtual bool ForceRadiusChange() { return false; }
    virtual bool DisablePenModifiers() { return false; }
    virtual bool DisableRadiusVariation() { return false; }
    virtual void VisiblePenRadiusModifier(float&) {}
    virtual bool NeedRadiusControl() { return true; }
    virtual bool SupportsSharpShape() { return false; }
    virtual bool NeedSnapMidPoints() { return true; }
    virtual bool SupportsCubeMapping() { return true; }
    virtual bool OnCopy() { return false; }
    virtual bool OnPaste() { return false; }
    // Beyond the listed slots.
    /// Whether `LoadData` can read the chunk whole, asked of every chunk of a scene file before
    /// the open scene is replaced; answers without changing anything.
    virtual bool CanLoadData(BinStream&) { return true; }

    // Registry.
    static DynArray<BasicTool*, 15> Tools;
    static inline int CurrentPage = 0;
    static BasicPickInfo Pick;
    static inline bool Locked = false;
    static inline bool IgnoreRender = false;
    static comms::cList<void (*)()> ExtraPreRender;
    static comms::cList<void (*)()> ExtraPostRender;

    /// Registers the tool by ascending priority (ties keep installation order); a tool already
    /// registered is left as it is.
    static void InstallTool(BasicTool* tool, const char* name);
    /// Registers a tool made for the registry alone; the registry owns it and frees it when the
    /// program ends (tools installed by pointer are often static objects and stay their owners').
    static void InstallOwnedTool(std::unique_ptr<BasicTool> tool, const char* name);
    /// Runs every tool install function in the fixed order of `ToolInstallHooks`.
    static void InitAllTools();
    /// The first active tool in registry order, else the idle tool; never null.
    static BasicTool* ActiveTool();
    /// Deactivates all tools and activates the named one; null only deactivates.
    static void ActivateTool(const char* name);
    static void DeactivateAll();
    static bool SomeToolIsActive();
    static BasicTool* GetTool(const char* name);
    static BasicTool* GetTool(int category, int n);
    static int GetToolsAmount(int category);
    /// The n-th tool of the category shown in the tool panel on the current page; null if none.
    static BasicTool* GetIconicTool(int category, int n);
    static void SignalChangeVisibilityStatus();
    static void RecreateInterface();
    static void RecreateToolset();
    static void RecreatePage();

    // Common selection-outline input, called before the active tool sees the event.
    static bool btOnLMB_Down();
    static bool btOnLMB_Up();
    static bool btOnMMove();
    static bool btOnRMB_Down();
    static bool btOnRMB_Up();
    static bool btOnDBL();
    static bool btOnKey(char key);
    /// The per-frame step of the selection modes: draws, finishes and hands over the outline.
    static void ProcessTools();

    // Stored tool data: files of the tool's kind under the user folder, listed for the run.
    /// Asks for a file name in the kind's folder and stores the tool's data there.
    void STORE_DATA();
    /// Asks for a file in the kind's folder and restores the tool's data from it.
    void RESTORE_DATA();
    /// The file dialogs of stored data; true with `path` set when the user confirmed.
    static bool ShowSaveDialog(_str& path, const char* folder, const char* kind, const char* extension);
    static bool ShowOpenDialog(_str& path, const char* folder, const char* kind, const char* extension);
    /// The first free "<scene>_<kind><k>.<extension>" in `folder` (without the folder); when all
    /// 10000 exist, the last candidate with the folder.
    static void CreateDefaultName(_str& name, const char* folder, const char* kind, const char* extension);
    /// The folder of a kind under the user folder ("...StoreData/<kind>s/") into `folder`,
    /// created when missing.
    static void StoreFolder(_str& folder, const char* kind);
    /// Restores the file chosen from a list (`CURR_STORE_IDX`) into the active tool, then clears
    /// the choice; run once per frame at the end of `ProcessTools`.
    static void RestoreChosenData();
    /// Full paths of the data files stored or restored in this run, in order (owned copies).
    static DynArray<char*, 15> FileHistory;
    /// The list value just chosen (a 1-based position in `FileHistory`), 0 when none is pending.
    static inline int CURR_STORE_IDX = 0;

    // Progress of long operations on the main thread, drawn at most every 500 ms.
    static void ShowProgress(int done, int total, const char* text);

    // Spline sub-modes and dragged handles of the spline outline.
    static inline bool splAddMode = true, splEditMode = false, splTrnMode = false;
    static inline int splTrnSelModeIndex = -1, splTrnCurModeIndex = -1;
    static inline int SelCurvePoint = -1;
};

/// A tool that runs beside the active tool and is never shown in the tool panel.
class ActiveBasicTool : public BasicTool {
public:
    ActiveBasicTool() { AlwaysActive = true; }
    bool CheckIfInToolPanel() override { return false; }

    static void StProcess();
    static void StDraw();
    static void StRenderActiveGuides();
    /// True at the first always-active tool that can draw in free space.
    static bool StSkipNaviWithLMB();
    /// A waiting pick acceptor takes the click first; then the first tool that handles it.
    static bool StOnLMB_Down();
    static bool StOnLMB_Up();
    static bool StOnRMB_Down();
    static bool StOnRMB_Up();
    static bool StOnMMB_Down();
    static bool StOnMMB_Up();
    static bool StOnMMove();
};

/// "textures\\dark\\baseicons.tga" for a font colour whose first byte is 128 or less, else the
/// light atlas; `GetBaseIcons` is its texture, loaded once per variant.
const char* GetBaseIconsName();
int GetBaseIcons();
/// The summed width of the toolset bar's visible, living widgets.
float ToolsetWidth(BaseWidget* toolset);
/// Lays out the toolset bar of the main interface and refreshes its hotkey labels.
void ResizeToolset();
/// Frames still to render in a nested frame loop; `onetime` counts them down.
extern int nccl;
bool onetime();
