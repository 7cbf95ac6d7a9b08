/// `VoxelSculptTool`: the voxel sculpt tool registered as "VOX_SCULPT_TOOL" (one global instance,
/// `m_VoxelSculptTool`): its members and answers to the tool framework, its modes and mode
/// switching, its save chunks, its clear and mouse-release hooks and the meshes it owns.
#pragma once

#include "ClassEngine/reflection/ReflectionGlue.h"
#include "MC/curves/SplineBox.h"
#include "MC/primitives/CubPrim.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/tool/PickPlaneParams.h"
#include "MC/tool/WrapToolParams.h"
#include "tools/geometry/handles/StrightHandlers.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/ObjBrowser.h"

class BinStream;
struct PenPoint;
struct VoxelStrokeContext;
class Enumerator;
class StaticMesh;
class VolumeObject;
namespace comms {
class cMeshConatainer;
}

class VoxelSculptTool : public BasicTool, public VoxelSculptToolState {
public:
    VoxelSculptTool();

    // The curve sets of the curves mode (32, saved as "VCUR"), the text mode (38) and the
    // spline-stroke modes (33 to 36).
    SplineBox CurvesBox;
    SplineBox TextBox;
    SplineBox SplineStrokeBox;
    /// The straight handle gizmo of the wrap, axial, bas-relief and transpose modes.
    StrightHandlers SHandler;
    /// The box primitive whose handles are the transform gizmo of the transform, instance and
    /// merge modes.
    CubPrim CHandler;
    /// `CHandler`'s box placer, the transform gizmo; hidden until a mode shows it.
    CubePlacer& Placer = CHandler.Placer;
    /// Requests to reset the placer transform and to move its pivot.
    bool ResetRequest = false;
    int PivotRequest = 0;

    // Framework answers.
    float GetPriory() override { return 17; }
    bool IsActive() override { return Active; }
    /// Restores the preset file, marks the tool active and redraws every volume.
    void Activate() override;
    /// Leaving the tool: a new render stamp, the preset file stored, the gizmos freed, the
    /// active flag cleared, the tool's parameter window destroyed, and the tool's state cleared
    /// when no volume holds voxels.
    void DeActivate() override;
    void OnExit() override { StoreState(); }
    const char* GetHint() override { return "VOX_SCULPT_TOOL_HINT"; }
    /// "#Surface->voxels: N%" while a surface is being applied, else the mode's hint.
    const char* GetWorkHint() override;
    const char* GetMessage() override { return "VOX_SCULPT_TOOL"; }
    IconInfo GetIconInfo() override;
    const char* GetPageID() override { return "Voxels"; }
    int GetToolsetHash() override;
    /// 1 while the current volume is in surface mode, so the tool page follows the mode list.
    int GetToolsListHash() override;
    bool NeedPenShapePreview() override { return true; }
    bool RequiresStrips() override { return true; }
    bool RequiresChannel(int channel) override { return channel == 0; }
    bool NeedToCreateVertList() override { return false; }
    bool CheckIfUndoPossible() override { return !BaseClass::InvisibleMode; }
    bool IgnoreShiftConstraint() override { return true; }
    bool NeedToRenderVisualGuides() override { return false; }
    bool AllowScanThroughVolume() override { return true; }
    bool NeedLayersMenu() override { return false; }
    bool NeedFreezeMenu() override { return false; }
    bool NeedHideMenu() override { return false; }
    bool AllowUsualMeshPicking() override { return false; }
    bool SupportsCubeMapping() override { return false; }
    bool DisableRadiusVariation() override;
    bool NeedPutPointOnSurfaceInSoftStrokeMode() override;
    bool AllowSoftStroke() override;
    bool AllowRectSelection() override;
    bool CanDrawInFreeSpace() override;
    /// Whether a right-button drag may change the pen radius (the current extension decides).
    bool AllowRadisRMBControl() override;
    bool NeedSnapMidPoints() override;
    bool AllowMMBNavigation() override;
    bool AllowRMBNavigation() override;
    bool IgnoreRectSelection() override;
    /// Whether the renderer may redraw only this frame's changed cells.
    virtual bool AllowIncrementalRender();
    virtual bool AllowPutOnSurfaceInLinesMode();

    // The settings preset "ToolsPresets/VoxelToolSets.xml" of the work folder.
    /// Writes every option, whatever the mode.
    void StoreState();
    /// Reads the preset back; a missing file leaves the options, a damaged one is reported by
    /// name and leaves them too.
    void RestoreState();

    // Modes.
    /// "VOXSURFMODES" for a current volume in surface mode, else "VOXMODES"; built on first use.
    Enumerator* GetSubModesEnum() override;
    /// Chooses the index-th selectable entry of the current list: a command (55 to 58) runs, any
    /// other entry becomes the mode. An index past the entries does nothing.
    void ActivateEnumMode(int index) override;
    /// The position of `CurrentMode` among the selectable entries; 0 when absent or with no
    /// current volume.
    int GetActiveEnumMode() override;
    /// Switches the mode; `interactive` when the user chose it (questions and hints may show).
    /// Nothing without a current volume, or when the mode does not change.
    static void SetCurrentMode(int mode, bool interactive);
    /// Leaves the tool in the mode a start begins in (0), as the program's exit does once the
    /// scene is gone: a later start in the same process that chooses a mode then enters it
    /// afresh (its gizmo centred on the new volume) instead of finding itself there already.
    static void ForgetRun() { CurrentMode = 0; }
    /// Whether mode m edits the extracted surface rather than the voxels.
    static bool IsSurfaceToolMode(int m);
    /// The transform gizmo to the current layer's stored centre, else to the centre of the
    /// current volume's inside cells (modes 21 and 22 only).
    void CentrifyCGizmo();

    // Save chunks: "VOL3" (the current volume), "VCSH" (cache files), then the extensions'.
    int GetNumSaveChunks() override;
    unsigned GetSaveMagic() override;
    bool HasBigSaveDataSize() override { return true; }
    void SaveData(BinStream& stream) override;
    void LoadData(BinStream& stream) override;
    /// The "VCSH" data of the cache files of the listed volumes.
    static void SaveCache(BinStream& stream, DynArray<VolumeObject*, 15>& volumes);

    /// Empties the voxel scene (unless `SkipVoxelClear`) and everything the tool holds for it.
    void OnClear() override;
    /// The current voxel extension's answer; false without one.
    bool OnRMB_Up() override;
    bool OnMMB_Up() override;

    /// The "AutoScale" command: asks the next tool step to fit the view to the volume.
    void AutoScale();
    /// Deletes `CurrMesh` and `CurrRawMesh`.
    void ClearMeshes();
    /// Refreshes the primitive preview.
    void PRefresh();
    /// Shows the memory that doubling the resolution of `CurVObj` needs, warns that it cannot be
    /// undone and, on Yes, doubles it. Nothing without a current volume.
    void IncreaseResolution();
    /// The "Clear" command: empties the current volume with one undo step (every cell is backed
    /// up first, so the step gives the volume back). Nothing without one; always 0.
    int ClearScene();
    /// Draw callback of a picture of the shader panel: frames the picture (the widget being
    /// drawn) when its entry of the shader list is the current volume's shader, compared
    /// without case. Defined with the shader list in the render room.
    void ShowCurrShader(long long index);

    // Shaders and colour estimation
    /// The shader library commands of the "Shaders" panel; an index names an entry of
    /// `ShPrevList`, and an index beyond the list does nothing. Defined in the render room.
    /// Gives the current layer the entry's shader.
    void SelectCurObjShader(long long index);
    /// Edits the current layer's shader parameters for the scene only.
    void EditShaderParam();
    /// Gives the current layer the entry's shader, edits its parameters into the shader's
    /// "Variables.xml" and renders its preview again.
    void EditShaderPermanent(long long index);
    /// A new custom shader copied from the entry's shader, then the panel rebuilt.
    void ConstructNewShader(long long index);
    /// Makes the entry's shader the default shader "mcubes".
    void SelectDefShader(long long index);
    /// Copies the files of the custom shader folder over the default shader's and recompiles
    /// every layer; a folder name that leaves "Shaders/Custom/" is refused.
    void ActivateShader(const char* folder);
    /// After a Yes to "SURE_DEL_SHADER", deletes the entry's shader folder; "Custom/Default" is kept.
    void DeleteShader(long long index);
    /// Renders one preview (-1: all) again, then rebuilds the list and the panel.
    void RefreshShdPreview(long long index);
    /// Fills the frame with the grid of shader pictures.
    void PlaceShadersPreviewsInFrame(BaseWidget* frame);
    /// Brings the "Shaders" window forward when it exists.
    void ShowShaders();
    /// The current layer's hidden voxels as a layer of their own ("_Hidden").
    void SeparateHidden();
    /// The "Resample" command: the current layer's resample dialog; nothing without a volume.
    void ResampleScene();

    // Voxel settings and commands
    /// The file menu's exports, each after the background mesher has finished: the surface of
    /// every visible volume, of the current volume, the dense quad mesh of the voxel surface
    /// (each offered in "UserData/" of the user folder), and the current volume as a model of
    /// the merge mode's folder "VoxStamps/Objects/", which the object browser then lists.
    void ExportScene();
    void ExportObject();
    void ExportDenseQuads();
    void ExportPatternForMerge();
    /// Replaces the scene's paint mesh with the welded surfaces of all volumes, after a dialog
    /// over `MrParams`: 0 after a conversion, else the dialog's answer - 1 (nothing changed).
    /// Defined where the paint mesh is linked (the conversion is a template over the mesh).
    int MergeRefMesh();
    /// The "SmoothObject"/"SmAll" command: a surface-mode volume's surface mesh is smoothed
    /// (the voxels untouched), any other volume gets its surface changes applied and one
    /// whole-volume smoothing pass. Nothing without a current volume.
    void SmoothObject();
    /// With pending surface changes on the current volume: writes them back into its densities
    /// (`all`: every cell with pre-edit vertices) unless it is in surface mode, and resets the
    /// straight handle's transform. Nothing otherwise, or without a current volume.
    void ApplySurfChanges(bool all);
    /// Bytes the cells of v will take once its resolution is doubled.
    static float DoubledMemoryEstimate(VolumeObject& v);

    /// The installed tool; null before `InstallVoxSculptTool`.
    static inline VoxelSculptTool* Instance = nullptr;

    // Surface position
    /// In the carve mode (4) moves the stroke point onto the surface of the current volume
    /// along the last pen normal, then onto its deepest plane (shallowest with the inverted
    /// action). Other modes, or no current volume, leave it; a miss keeps the point and only
    /// projects it onto the last plane.
    void CorrectPointOnSurfacePos(comms::cVec3& p) override;

    // Mode switch and options
    /// The wrap mode's settings; the pick-plane modes' settings.
    WrapToolParams WrapParams;
    PickPlaneParams PickPlParams;
    /// True when the extension asks for an airbrush trajectory; in modes 47 to 50 when the pen
    /// shape is sharp; otherwise whether the stroke is extruded.
    bool SupportsSharpShape() override;
    /// The tool state that ends a volume undo record: the last gizmo position, angle and scale,
    /// both handles and the spline boxes. Writing it puts the straight handle's ends back to
    /// the stored ones; reading it gives the gizmos the recorded state. False when cut short.
    void WriteToolState(BinStream& stream);
    bool ReadToolState(BinStream& stream);
    /// Frees the current meshes and makes the model file the raw mesh.
    void OpenRawMesh(const char* path);
    /// Commands bound to the option panel's buttons.
    void NewInstance();
    void NewMirrorInstance();
    void NewMirrorX();
    void NewMirrorY();
    void NewMirrorZ();
    void NewInverse();
    void UnInstanceAll();
    void UnInstanceThis();
    void UnInstanceLikeThis();
    void Apply();
    void SEL_MESH();
    void SUBD_MESH();
    void MRG_PEN();
    void MRG_TRANSFORM();
    void MAKE_CLOSED();
    void PICK_RETOPO();
    void START_CLOTH();
    void RESET_CLOTH();
    void PAUSE_CLOTH();
    void END_CLOTH();
    void DROP_TO_RETOPO();
    void RESET_PLANE();
    void SPL_TUBE();
    void SPL_NEW_CURVE();
    void SPL_RESET_SCALE();
    void SPL_RESET_ANGLES();
    void SPL_HARDNESS();
    void SPL_CLOSENESS();
    void SPL_DEL_CURVE();
    void SPL_DEL_POINT();
    /// Empties the curve set of the mode: the text mode's, else the curves mode's.
    void SPL_CLEARALL();
    void SPL_EXPORT();
    void SAVE_CURVE();
    void LOAD_CURVE();
    void HowToUseSketch();
    void ApplySketch();
    void ClearSelection();
    void ActivatePrim();
    void MorePrimitives();
    void PrimUsage();

    // Stroke operations
    /// One frame of a stroke in `mode` on the current volume (nothing without one): the density
    /// edits of the voxel modes, the surface edits of the surface modes and of the smoothing mode
    /// on a volume in surface mode. The pen values it changes are put back by the frame step.
    static void RunStrokeOperation(int mode, const DynArray<PenPoint, 15>& points, const VoxelStrokeContext& context);
    /// The voxel modes' part of it; false when `mode` is none of them.
    static bool RunVoxelStroke(VolumeObject& v, int mode, const DynArray<PenPoint, 15>& points,
                               const VoxelStrokeContext& context);
    /// The surface modes' part of it; false when `mode` is none of them.
    static bool RunSurfaceStroke(VolumeObject& v, int mode, const DynArray<PenPoint, 15>& points,
                                 const VoxelStrokeContext& context);
    /// After the stroke: the placer's reset and pivot requests, the gizmo change applied to the
    /// current layer and its visible child layers (modes 21, 22) or to the selected surface
    /// (mode 16), and the transpose selection strokes.
    void TransformPostStep(int mode);
    /// The last gizmo matrix applied, relative to the current volume.
    static inline comms::cMat4 MPrev = comms::cMat4::Identity;

    // Rectangle, pick and instance commands
    /// A finished rectangle or lasso outline becomes the current mode's operation on the current
    /// volume; nothing in the modes 21, 22, 30, 32, 37 and 38 or when the extension takes it.
    void OnRectSelectionEnd(Rct rect) override;
    /// The current mode extrudes the surface inside a rectangle: the surface tools and the modes
    /// 5, 6 and 7.
    static bool SupportRectSurfDistortion();
    /// The toolset's "Params": a modal box with the rectangle-drawing parameters, whose base
    /// points the user may also pick in the scene; OK makes them the base surface.
    void EditRectDrawParams();
    /// Merges every layer sharing the current layer's volume into it (one undo step).
    void MergeAllInstancesLikeThis();
    /// Writes pending surface changes back, then mirrors the current volume by the symmetry mask.
    void MakeSymm();
    /// Hides every layer but the current one; the next call shows them again. Nothing without a
    /// current volume and layer.
    void HideButThis();
    /// Shows the current volume's hidden cells and voxels again.
    void UnhideAll();
    /// Frees the current meshes and makes the mesh (taken over) the raw mesh to merge; `flag`
    /// chooses how its preview is built.
    void OpenRawMesh(comms::cMeshConatainer* mesh, bool flag);
    /// `MeshAABB` and `ObjRadius` of the raw mesh (the empty box and 1 without vertices); returns
    /// the largest distance of a vertex from the origin.
    static float MeasureRawMesh(const comms::cMeshConatainer& mesh);
    /// The mesh smoothed by `levels` Catmull-Clark levels (0 or less: only rebuilt) through a paint
    /// mesh: a new container owned by the caller, with no texture coordinates and identity object
    /// transforms. Null for a null mesh or without the paint mesh. `deleteSource` frees `mesh`.
    static comms::cMeshConatainer* SubdivideMesh(comms::cMeshConatainer* mesh, int levels, bool deleteSource);

    // Input handling
    /// Left press: curve points added or grabbed (modes 32, 38), the transpose stroke begun (16),
    /// the layer under the cursor made current (21, 22). True when the click is used up.
    bool OnLMB_Down() override;
    /// Left release: the moved surface written back (17), the transpose selection made (16).
    /// True only when the extension took it.
    bool OnLMB_Up() override;
    /// Right press: a base point of the background surface or a curve segment grabbed.
    bool OnRMB_Down() override;
    /// Middle press: a point added to the curve under the cursor; true only for the extension.
    bool OnMMB_Down() override;
    /// `key` is the virtual-key number cut to 8 bits; true when the key is used up.
    bool OnKey(char key) override;
    /// The per-frame pick of the volume under the cursor (x, y window pixels); nothing before the
    /// tool's first activation.
    void OnPick(float x, float y) override;
    /// The world displacement carrying a point at `pos` from screen point `from` to `to`: on the
    /// plane facing the camera, on an axis plane with two of X, Y, Z held, along the axis with
    /// one; zero when the constraint cannot be seen from the camera.
    static comms::cVec3 Move(comms::cVec3 pos, comms::cVec2 from, comms::cVec2 to);
    /// Once per frame: the curve editor's gizmos, the undo step at a drag's start, the placer's
    /// and the straight handle's visibility.
    void ProcessHandlers();
    /// Frees the gizmos and puts their bound values and the placer's transform back.
    void ResetHandlers();
    /// Frees the move, rotate and scale gizmos that exist; each pointer is null before its
    /// widget goes.
    static void FreeGizmos();

private:
    bool Active = false;

    // Options, frame step and helpers
    REFLECTION_NAME(VoxelSculptTool)
    REFLECTION_STORAGE(VoxelSculptTool)
public:
    /// Registers the options once per run, in panel and preset-file order.
    void RegisterMembers() override;
    unsigned GetClassMask() override;
    /// False: the preset file holds every member, not only those that differ from a default.
    bool ShouldSaveInShortForm() override;
    /// Brings the layer window forward when it exists.
    void ShowVTree();
    /// Let the user choose the picture of reference image X, Y or Z.
    void ChooseXRefImage();
    void ChooseYRefImage();
    void ChooseZRefImage();
    /// The trajectory engine builds this frame's stroke in the extrusion, respectively airbrush,
    /// modes: the extension asks for it, or the stroke takes its CPU path.
    bool SupportStrokeExtrusion();
    bool SupportStrokeAirbrush();
    /// The current volume's transform; the identity without one.
    comms::cMat4 GetTransformForVisualGuides() override;
    /// True in the spline-stroke modes 33 to 36.
    bool DrawPreviewAsObj();
    /// One frame of the tool: the frame's stroke points joined to the previous frame's and the
    /// current mode's operation on the current volume while the button is held on a pick.
    void Process() override;
    /// The tool's draw hook: rebuilds the panel when the shown options change, brings the
    /// surfaces up to date and draws the transpose line while it is being placed.
    void DrawMesh() override;

    // Frame step
    /// Browsers of the mesh that the curves sweep and of the objects to merge; the frame step
    /// takes a file clicked in either over.
    ObjBrowser CurveMeshBrowser;
    ObjBrowser ObjectBrowser;
    /// The gizmo matrix of the previous frame: the placer's in modes 21 and 22, else the
    /// straight handle's; set at the end of every frame.
    static inline comms::cMat4 MPrev1 = comms::cMat4::Identity;
    /// The scene mesh's box; a zero box while the scene mesh has none.
    ToolBox GetVisibleAABB() override;

    // Cloth and layer panel
    /// True while a cloth simulation runs.
    static bool IsClothSimulationStarted();
    /// Flips the simulation's pause; dragging still moves the cloth while paused.
    static void ToggleClothPause();
    /// While a simulation runs: the cloth back at its start positions less the placer's position,
    /// its preview rebuilt and the simulation ended.
    void ResetClothSimulation();
    /// While a simulation runs: ends it keeping the cloth's shape, and puts the placer back at the
    /// origin with unit axes.
    void StopClothSimulation();
    /// The retopology mesh becomes the raw mesh; nothing while it has no faces.
    void PickClothFromRetopo();
    /// The raw mesh is added to the retopology mesh (one retopology undo step); nothing without one.
    void DropClothToRetopo();
    /// Once per frame: a layer kept current, the sharp-extrusion option kept in step with the pen,
    /// and the layer window rebuilt when the tree's shape or the current list's names changed.
    static void ProcessVoxTree();

    // Raw mesh, primitives and overlay
    /// Modes 30 and 39: the raw mesh's placement `LastDrawTM` for this frame (following the pen,
    /// or the box placer's), and the screen area of the old and new placement of every symmetry
    /// copy added to the volume's dirty rectangle.
    void PreRenderRawMesh();
    /// Modes 30 and 39 with the tool active: the raw mesh drawn once per symmetry copy, faint
    /// where the volume hides it; then the visual guides when the frame is not incremental.
    void RenderRawMesh();
    /// Keeps the active primitive `PrimParam` in step with the mode and `PrimIndex`, and draws it
    /// with its handles in the primitives mode (37).
    void ProcessPrimitivesCreation();
    /// The logo mode's command: a picture's silhouette becomes the raw mesh; then the merge mode.
    void CHOOSE_LOGO();

    // Curve commands, menus and hints
    /// The curve set the curve commands act on: `TextBox` in the text mode (38), else `CurvesBox`.
    SplineBox& ModeCurveBox();
    /// The export's model: one object and one surface "Spline" holding the tubes of the set's
    /// swept curves in order (a coarse preview sweep is redone in full detail first).
    static void ExportCurveTubes(SplineBox& box, comms::cMeshConatainer& out);
    /// Before drawing: the mode's curve set updated in the curves and text modes (invalidated
    /// first when `RunBrushAlongCurve` changed), the stroke set while the tool is active in the
    /// modes 33 to 36.
    void UpdateCurveSets();
    /// After the raw mesh: the curves and text modes' set drawn with its editing helpers.
    void RenderCurveHelpers();
    /// The link the curves and text modes preview (with rotation on, or Shift against
    /// `CurvInvertShiftAction`): the grabbed one from `CurrPoint` to `SecondPoint`, else the
    /// segment under the mouse from its end nearer to the hit. False when none.
    bool CurveLinkPreview(int& from, int& to);
    /// Adds the "Voxels" header and its menu to the top menu bar at x; returns the width taken.
    int CreateCustomMenu(BaseWidget* parent, int x) override;
    /// The window menu named "Popups" gets the layer and shaders window lines; others nothing.
    void CreateToolSpecificWindows(TextMenu* menu, const char* name) override;
    /// The toolset bar of the current mode.
    void CreateToolset() override;
    /// The tool's class panel, unless the extension builds its own or no option is shown.
    void CreateInterface(BaseWidget* w) override;
    /// The class panel's draw step: highlights the button of the current mode, merge mode and
    /// primitive.
    void ReScan();
    /// The size of the status line that `CollectInfo` appends to.
    static constexpr size_t kInfoTextSize = 1024;
    /// Appends the current volume's scale and the triangle counts; nothing without a volume.
    void CollectInfo(char* text) override;
    /// The shader picture hint ("@@@SHD" and the picture's file): its size, and its drawing.
    bool GetSpecificHintRect(const char* hint, int& w, int& h) override;
    bool HandleUnusualHint(const char* hint, int x, int y) override;
    /// Running count of matching buttons during one pass of `ReScan`.
    int ScanIndex = 0;
    /// The picture the shader hint shows and its texture (-1 none); one texture at a time.
    comms::cStr CurrBigTexName;
    int CurrBigTexture = -1;
};

/// The folder of the curve file dialogs ("UserData/" at start).
extern char tempsm3[1024];

/// The tool; constructed with the program's static objects.
extern VoxelSculptTool m_VoxelSculptTool;
/// The layer toolbar's clear command: the tool's `ClearScene`.
void ClearCurrLayer();

// Frame step (`VoxPrevTool` and `SurfPrevTool` are in MC/volume/LayerPanelState.h)
/// A curve point was under gizmo control in the previous frame; cleared outside the curve modes.
extern bool PrevActiveH;

/// Consumed by the tool's step; set by `VoxelSculptTool::AutoScale`.
extern bool PerformAutoscale;

/// Adds the registered extensions to a mode list, each after the entry its predecessor names.
void InsertExtsInEnum(Enumerator* list, bool voxelTools, bool surfaceTools);
/// True for the curve modes 32 to 34, which open the splines panel.
bool NeedSplineMenu(int mode);
/// The surface-tools hint, at most once per run and never in silent mode.
void ShowSurfHint();
/// Lets the surface-tools hint show again, as in a new run; for tests, which share one process.
void RestartSurfHint();

/// The layer panel's button callback: `IncreaseResolution` on the installed tool.
void IncRes();
/// Turns the four gizmo key modes off.
void ZeroQWE();
/// `MakeSymm` on the tool, as a callback of the layer-tree processing.
void SymmCopy();
/// Debugging aid: a wire sphere of radius 0.25 at (0, y, z) for y and z from -8 to 7, opaque, its
/// red the high byte of the current volume's density there. Nothing without a current volume.
void DrawGridIn3D();
