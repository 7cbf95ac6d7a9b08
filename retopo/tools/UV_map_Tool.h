/// `UV_map_Tool`: the tool of the UV room and the base of the retopology tool. It owns the
/// retopology mesh both rooms work on, the strokes drawn on the surface, the polygon being built,
/// the selection and drag state and the work mode; the tools differ only through the permission
/// queries, which the retopology tool answers per mode. `uvtool()` is the tool of the family to
/// work on.
#pragma once

#include "ABF/unwrap/ClustersPreview.h"
#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/containers/cList.h"
#include "ClassEngine/reflection/Delimiter.h"
#include "ClassEngine/reflection/ReflectionGlue.h"
#include "ClassEngine/reflection/_str.h"
#include "framework/core/cAngles.h"
#include "framework/core/cMat3.h"
#include "framework/core/cMat4.h"
#include "framework/core/cVec2.h"
#include "framework/core/cVec3.h"
#include "retopo/mesh/ClusteredMesh.h"
#include "retopo/mesh/DrawnLines.h"
#include "retopo/mesh/RetopoToolState.h"
#include "ui/tools/BasicTool.h"

class BaseWidget;
class StaticMesh;
class uvTempHash;
namespace comms {
class cMeshConatainer;
}

class UV_map_Tool : public BasicTool, public RetopoToolState {
public:
    REFLECTION_NAME(UV_map_Tool)
    REFLECTION_STORAGE(UV_map_Tool)
    UV_map_Tool();
    ~UV_map_Tool() override;
    void RegisterMembers() override;

    // The members the retopology mesh reads (`UV_WorkMode`, `TweakVerts`, `TweakFaces`,
    // `TweakEdges`, `RetopoExtrusion`, the stroke settings) are those of `RetopoToolState`.
    bool Active = false;
    /// The 3D drawing renders the scene under the mesh (the retopology tool).
    bool SceneUnderlay = false;
    bool TweakEdgeLoops = false;
    bool TweakEdgeRings = false;
    /// An edge-ring split previewed this frame waits for the left button.
    bool SplitPending = false;
    float SplitParam = 0;
    unsigned int SplitEdgeV1 = 0, SplitEdgeV2 = 0;
    /// The polygon being built.
    DynArray<uv_NewVert, 15> PolyLine;
    DrawnLines Strokes;
    float PolyPenRadius = 0;
    /// 0 "ExtrudeTrapezoid", 1 "ExtrudeDirect", 2 "ExtrudeParallel", 3 "ExtrudeTwoPoints".
    int EdgeExtrudeMethod = 3;
    int TwoPointsPhase = 0;
    bool KeepEdgesWhileSmoothing = true;
    float SnapForce = 45;
    bool InvSymmDirection = false;
    bool SplitRequested = false;
    bool SlideRequested = false;
    int ExtrudeRequested = 0;
    bool PenSelecting = false;
    bool RmbTempSelection = false;
    BaseWidget* GroupsWindow = nullptr;  // not owned
    bool uvVerts = false, uvEdges = false, uvFaces = false, uvBody = true, uvBrush = false, uvTweak = false,
         uvSelect = true, uvManipulate = true;
    ClusteredMesh Mesh;
    /// The UV preview window "UV_PREV", not owned.
    BaseWidget* UvPreview = nullptr;
    /// The preview window took the left press that is still held: the drag is the tool's.
    bool UvPressHeld = false;
    /// The island preview worker; after `Mesh`, so it is stopped before the mesh goes.
    ClusterThreadStorage ClusterThread;
    bool Dragging = false;
    comms::cVec3 DragStart{0, 0, 0};
    /// Registered twice as a separator; holds nothing.
    Delimiter UvDelimiter;

    // The placed mesh: a mesh read from a file shown under the transform handler until it is
    // merged, or the selection of the mesh following the handler live.
    /// Render mesh of the placed mesh, owned.
    StaticMesh* MrsMesh = nullptr;
    /// The placed mesh as read (positions in scene space), owned; set while one is placed.
    comms::cMeshConatainer* MrsSource = nullptr;
    /// The handler transforms the mesh's selection.
    bool MrsOnSelection = false;
    /// The placement while no handler exists.
    comms::cVec3 MrsPos{0, 0, 0};
    comms::cAngles MrsAngles{0, 0, 0};
    comms::cVec3 MrsScale{1, 1, 1};
    /// The handler matrix last applied to the selection.
    comms::cMat4 MrsLastMatrix = comms::cMat4::Identity;
    /// The placement last drawn; the merge places the mesh by it.
    comms::cMat4 MrsMatrix = comms::cMat4::Identity;
    _str MrsFileName;

    /// Places the mesh of the file (nothing when it cannot be read), or with an empty name starts
    /// transforming the selection; the handler and its panel appear.
    bool CreateMRS(const char* fileName);
    /// Each frame: moves the selection by the handler's change and records one "TRUN" step when
    /// a drag of the handles starts.
    void ProcessMRS();
    /// The placed mesh as a faint ghost where hidden and light where seen, then the handles.
    void RenderMRS();
    /// Merges the placed mesh (asking whether to snap it onto the model) or keeps the moved
    /// selection.
    void ApplyMRS();
    /// Drops the placed mesh and ends the selection transform; the handler goes on its panel's
    /// next draw.
    void ClearMRS();
    /// A placed mesh or selection transform is active and a handle lies under the pointer.
    bool OverMRSHandler();
    /// Hands a left press to the handles while one is active; true when it was taken.
    bool ProcessMRSLMB();
    /// Over a handle, or while the preview window's press is held, the left button is no navigation.
    bool CanDrawInFreeSpace() override;

    /// Further edges walked when a seam edge is mirrored in the edge mode.
    static inline int EdgesWidth = 0;

    /// The texture height over width of the current UV set; 1 without a usable one.
    float GetYAspect();
    /// Replaces each UV selection in use by what it lacks in the current UV set (one undo step).
    void uvInvSel();
    /// Clears the outline rasters, rasterises an outline shape, then selects over the layout.
    void OnRectSelectionEnd(Rct r) override;
    /// Selects (Shift adds, Ctrl removes) the UV elements of the current UV set that the shape
    /// covers inside the preview window; false when the rectangle misses the window.
    bool OnUvRectSelection(Rct r);
    /// Drops the pending split, slide and extrude requests.
    void ClearModes();
    /// Renumbers the island records from 1 and floods them over the mesh's seams.
    void ExpandClusters();

    ClusteredMesh* GetRetopoMesh() override { return &Mesh; }

    // Pointer input in the 3D view; each answers whether it consumed the event.
    bool OnLMB_Down() override;
    /// True only over the shown UV preview window.
    bool OnLMB_Up() override;
    /// True, except false after a face was made from the nearest vertices.
    bool OnRMB_Down() override;
    /// True after a single-vertex drag ended.
    bool OnRMB_Up() override;
    /// True while a selection stroke with the pen continues.
    bool OnMMove() override;
    /// A polygon press in the strip mode, else the UV double click (false).
    bool OnDBL() override;
    /// One step of selection with the pen: Shift adds, Ctrl removes, neither replaces.
    void AddSel();
    /// Marks (or unmarks) the selected edges as seams.
    void ClickOnEdge(bool mark);
    /// Toggles the picked face as an island seed.
    void ClickOnFace(PickResult& pick);
    /// The mirrored element of the pick under the pen's symmetry (all -1 without symmetry).
    PickResult GetSymmetricalPick(PickResult pick);
    /// The shortest chain of boundary edges from `from` to `to` within `depth` further steps,
    /// appended to `path`; its length, or the largest float when there is none.
    float FindConnector(unsigned from, unsigned to, DynArray<uv_NewVert, 15>& path, int depth, float length);
    /// Turns a closed polygon of more than two points into a face facing the viewer.
    void AddPolyLine(DynArray<uv_NewVert, 15>& path);

    // The frame step, keys and the UV preview window's input.
    void Process() override;
    bool OnKey(char key) override;
    /// The preview window's left press: true when a transform handle or the mesh in UV space took it,
    /// which ends the window's callbacks for the press so the button stays held for the drag.
    bool UV_LMB();
    /// Keeps the button of a press the preview window took held for the tool's drag; true.
    bool KeepPressHeld();
    /// True when a middle double click fell into the UV preview in a UV mode.
    bool OnMDBL() override;

    // Tool operations.
    unsigned GetClassMask() override { return Mesh.SelFaces.NValues > 0 ? 2u : 1u; }
    float GetPriory() override { return 15; }
    bool OnRDBL() override { return OnMDBL(); }
    bool IsActive() override { return Active; }
    /// Refreshes the positions of a mesh that has faces, else (or with Ctrl) rebuilds it from the
    /// paint mesh.
    void Activate() override;
    void DeActivate() override;
    void OnClear() override;
    const char* GetHint() override { return "UVMAP_TOOL_HINT"; }
    const char* GetWorkHint() override;
    const char* GetMessage() override { return "UVMAP_TOOL"; }
    IconInfo GetIconInfo() override;
    void CreateInterface(BaseWidget* parent) override;
    int GetToolsetHash() override;
    int GetToolsListHash() override;
    void OnHardwareReset() override { Mesh.Modified = true; }
    const char* GetPageID() override { return "UV"; }
    bool RequiresStrips() override { return false; }
    bool RequiresMtl() override { return false; }
    bool RequiresChannel(int) override { return false; }
    void OnChangeVisibilityStatus() override { Mesh.Modified = true; }
    // The scene chunk "UVM1" (the mesh alone), the autostore slot and the stored-data file (the
    // mesh and the strokes of `uvtool()`).
    void GetAutostoreData(_str& section, _str& key) override;
    /// Written through a temporary file; a failed write is reported and keeps the old file.
    void StoreData(const char* fileName) override;
    /// False, with a message naming the file and nothing changed (no undo step), for a missing,
    /// empty or damaged file.
    bool RestoreData(const char* fileName) override;
    void SaveData(BinStream& stream) override;
    unsigned GetSaveMagic() override;
    /// A damaged chunk is reported and leaves the mesh as it was.
    void LoadData(BinStream& stream) override;
    /// Whether `LoadData` would read the chunk whole; the mesh and the tool stay as they were.
    bool CanLoadData(BinStream& stream) override;
    /// Reads a chunk into scratch copies with the readers that `LoadData` uses: the mesh record,
    /// then the strokes when `withStrokes`. The tweak modes that a whole record sets on the active
    /// tool are put back, so that asking changes nothing.
    static bool ChunkReadable(BinStream& stream, bool withStrokes);
    bool AllowRadisRMBControl() override;
    Enumerator* GetSubModesEnum() override;
    void ActivateEnumMode(int i) override {
        if (i <= 2) UV_WorkMode = i;
    }
    int GetActiveEnumMode() override { return UV_WorkMode; }
    bool NeedLayersMenu() override { return false; }
    bool NeedFreezeMenu() override { return false; }
    int GetQuickPanelWidth() override { return 1; }
    /// Adds "UV_PREV" (which opens the UV preview window) to the menu named exactly "Popups".
    void CreateToolSpecificWindows(TextMenu* menu, const char* name) override;
    /// Creates the UV preview window on first use and brings it forward: where it was after a
    /// click on a menu line, under the pointer after a key.
    void ShowUvWindow();
    /// Creates the UV preview window when there is none, placed where it floated last or at its
    /// first place; whether it exists.
    bool CreateUvWindow();
    /// The preview window's draw callback: the layout of the current UV set, the selection, the
    /// element under the pointer, the brush profile, the transform handle and the selection shape.
    void DrawUV();
    /// The checker combo box's action: the custom checker asks for its picture.
    void ChangeChecker();
    /// The pointer lies inside the shown preview window (edges included).
    bool ForceRadiusChange() override;
    bool DisablePenModifiers() override { return true; }
    void VisiblePenRadiusModifier(float& scale) override;
    /// Also the retopology mesh's pick question.
    bool NeedRadiusControl() override;

    // Permission queries; the retopology tool answers those it overrides per mode.
    bool AllowSelEdges() override { return UV_WorkMode >= 1 && UV_WorkMode <= 3; }
    bool AllowSelVerts() override { return false; }
    bool AllowSelFaces() override { return UV_WorkMode == 0; }
    bool AllowSelEdgeRings() override { return false; }
    bool AllowSelEdgeLoops() override;
    virtual bool AllowSplitPreview() { return UV_WorkMode == 8; }
    virtual bool AllowVertsDragInGeneral() { return UV_WorkMode == 6 || UV_WorkMode == 7; }
    virtual bool AllowVertsDrag();
    virtual bool AllowEdgesSlide() { return UV_WorkMode == 11 || SlideRequested; }
    virtual bool AllowAddPoly() { return UV_WorkMode == 3 || UV_WorkMode == 4; }
    virtual bool AllowEraseEdges() { return UV_WorkMode == 9; }
    virtual bool AllowCollapseEdges() { return UV_WorkMode == 10; }
    virtual bool AllowPenUsage() { return UV_WorkMode == 7; }
    virtual bool AllowSmooth();
    virtual bool AllowAdditiveSelection() { return false; }
    bool DrawSelectedElements() override { return true; }
    virtual bool AllowAddFreeVerts() { return false; }
    virtual bool AllowCapHoles() { return false; }
    virtual bool NextMode(int) { return false; }
    virtual void ShowToolMenu() {}

    // UV sets: of the paint mesh in the UV room, of the retopology mesh in the R variants. The
    // prompts cut names to 255 characters (a new set) or 511 (a rename).
    void add_new_uvset();
    void add_new_uvsetR();
    void rename_curr_uvset();
    void rename_curr_uvsetR();
    /// Refuses with "NEED_APPLY_UVSET" while the UV mesh holds sets not applied to the paint mesh.
    void delete_unused_uvsets();
    /// Keeps the used sets in order; the current set stays the same set, or 0 when it went.
    void delete_unused_uvsetsR();
    /// Nothing for a set beyond the paint mesh's render targets or an empty face selection.
    void move_uv_faces(long long n);
    void move_uv_facesR(long long n);
    /// The selected faces go to UV set `set` as one undo step, with seams round them.
    void MoveSelectedFaces(int set);

    // Groups (layers) of the mesh; each command is one undo step.
    /// A new visible group named "RetopoGroup" with the smallest free number, made current.
    void AddRetopoLayer();
    /// The current group and its faces go; nothing while one group or none is left.
    void DeleteRetopoLayer();
    void SubdivRetopoLayer();
    void SymmRetopoLayer();
    /// The current group's faces become the face selection (Shift: are added to it).
    void SelectRetopoLayer();
    void SelToRetopoLayer();
    /// Erases the current group's faces and keeps the group.
    void ClearRetopoLayer();
    /// The cleanup, island rebuild and selection check after faces were erased or split.
    void FinishTopologyEdit();

    // UV commands on the current UV set. All but `AutoScale` and `ApplyUV` record an undo step.
    /// Empties the island table, then numbers every island anew from its lowest face.
    void ClearClusters();
    void AutoEdges();
    void ClearEdges();
    /// The selected UV edges become seams (`uvSeams`) or lose theirs, then the mesh is re-cut.
    void uvSeams();
    void uvNoSeams();
    void UpdClusters();
    void Unwrap();
    void ToAbf() { UnwrapSelectedBy(0); }
    void ToLSCM() { UnwrapSelectedBy(1); }
    void ToPlanar() { UnwrapSelectedBy(2); }
    void Pack() { PackBy(false); }
    void Pack2() { PackBy(true); }
    void AutoScale();
    /// Writes the layout into the paint mesh after the user agreed to lose the undo history.
    bool ApplyUV();
    /// Fills every open boundary loop of the mesh with a face.
    void CloseHoles();
    /// The next chain of selected UV edges not in `used` as ordered UV vertices, running towards
    /// growing u or v; false when every edge was used.
    bool ExtractStripFromEdges(UnlimitedBitset& used, DynArray<int, 15>& strip);
    /// Each selected edge strip gets equal gaps on the line between its ends.
    void EquDst();
    /// Each selected edge strip goes onto the line from its first vertex along its chord, made
    /// horizontal or vertical when asked; the first vertex stays.
    void ToLine(bool horizontal, bool vertical);
    /// Relaxes the selected UVs on a temporary UV topology in n / 2, n / 2 + 1 and 5 passes.
    void Smooth(int n);
    /// Extend the selected UV edges to their whole loops, to their whole rings.
    void uvEdgeLoop();
    void uvEdgeRing();
    void FlipX();
    void FlipY();
    void RotateCW();
    void RotateCCW();
    /// Hiding: the mesh's own faces in the retopology room (one undo step), the paint mesh's
    /// faces in the UV room. `uvUnHide` shows the selected faces, `uvUnHideAll` every face.
    void uvHide();
    void uvInvHide();
    void uvUnHide();
    void uvUnHideAll();
    void ReCut();
    void UnwrapSelectedBy(int method);
    void PackBy(bool keepOrientation);
    void ForEachStrip(void (*place)(DynArray<UVVert, 15>&, const DynArray<int, 15>&, bool, bool), bool horizontal,
                      bool vertical);
    void TransformSelection(float angle, bool mirrorU, bool mirrorV);
    void GrowSelectedEdges(void (uvTempHash::*grow)());
    void SetSelectedVisibility(unsigned char visible);
    void SetSelectedPaintVisibility(bool visible);

    // The 3D view step (once per frame while the tool is active).
    /// Picks under the pointer, prepares the selected edges, the drag list and the polygon
    /// being built for the pointer handlers, and draws the mesh with the mode's previews.
    void DrawMesh() override;
    /// The ring split preview at the point of the picked edge nearest the pointer's ray; its
    /// parameter from the edge's first vertex, 0 without a picked edge.
    float DrawEdgeRingSplitPrewiew();
    /// The vertex a single dragged vertex would snap to this frame, -1 none.
    int SnapTarget = -1;
    void SnapPick(bool verts, bool edges, bool faces);
    void FillSelectedEdges();
    /// The vertices a drag would move: the picked vertex or the ends of the selected edges,
    /// and the picked face's vertices, weight 1 each.
    void RebuildDragList();
    /// The operate mode's selection kinds: a kind switched on converts the selection to it;
    /// none on switches the edges on.
    void UpdateSelectionKinds();
    void UpdateLivePoint();
    void UpdateQuadPreview();
    void DrawPolyLine();
    void DrawModePreviews(bool additive);

    // The command lists of the panel.
    /// 4 with `uvBody`, else 1 `uvFaces`, 2 `uvEdges`, 3 `uvVerts`, 0 none.
    int SelectionKind() const;
    /// "UVMODES" (or, for the retopology tool, "RTPUV") and the kind's digit, filled once.
    Enumerator* GetExtraCommandsEnumTemp(bool forUvTool);
    /// Runs item i of that list (headings not counted); nothing beyond the list's end.
    void ActivateExtraCommandTemp(int i, bool forUvTool);
    Enumerator* GetExtraCommandsEnum() override { return GetExtraCommandsEnumTemp(true); }
    void ActivateExtraCommand(int i) override { ActivateExtraCommandTemp(i, true); }

    /// The toolset row; rebuilt by the framework when either toolset hash changes.
    void CreateToolset() override;
    /// The value line of the move-to-set box: only its caption, never changed.
    int MoveToChoice = 0;

    /// Drops every island's unwrap preview.
    void DropIslandPreviews();
    /// A mesh without groups gets the visible "RetopoGroup1".
    void EnsureGroup();
    /// A hidden current group gives way to the nearest visible one after it, else before it (not
    /// while the left button is held).
    void KeepCurrentGroupVisible();

private:
    /// The modes whose pen circle keeps a fixed screen size and that need no radius control.
    bool FixedPenMode() const;
    /// Shows the transform handle at the mean of the drawn selection's `count` points (`sum`),
    /// picks its part, and while a part is dragged transforms the UV selection by the pointer's step.
    void DriveUvHandle(comms::cVec2 sum, int count, const Rct& window);
    /// The island under the pointer in the 3D view, scaled to fit the window, when its preview is
    /// ready (true); otherwise asks the worker for it (false).
    bool DrawIslandPreview(const Rct& rect);
    /// The UV brush's profile and pen circle at the pointer.
    void DrawBrushProfile();
    /// The polygon step of a left press; true when the press ends there.
    bool PolygonPress();
    /// Normals, cleanup, islands and the changed flag after a face was built or cut.
    void FinishFaceBuilding();
    /// Cleanup, islands and the selection check after selected elements were edited.
    void FinishSelectionEdit();
    /// Snaps the one dragged vertex onto the vertex under the pointer within 8 pixels and welds.
    void WeldDraggedVert();
    /// The UV pen of one frame dt milliseconds after the last.
    void UVPenStep(float dt);
    /// Moves the UV drag list by the pointer's UV step since `previousPointer`, mirrored.
    void DragUVList(comms::cVec2 previousPointer);
    /// Builds the groups window again when the visible members of the group list changed.
    void ProcessGroupsWindow();
};

/// The tool of the family to work on: the active one (remembered), else the last active one,
/// else `m_RetopoTool`.
UV_map_Tool* uvtool();
/// Forgets which tool of the family was last active: `uvtool()` answers `m_RetopoTool` again, as
/// in a process where none was ever active (the seam for tests that start from that state).
void ForgetLastFamilyTool();

/// Records one undo step and deletes the current stroke of `uvtool()`.
void DelRetopoStroke();

/// Both empty the mesh of `m_uv_map_Tool`, so that the UV room rebuilds its mirror of the paint
/// mesh when it is next activated (after faces were deleted, after a UV set was imported).
void ClearUVMesh();
void ClearUVPreview();

/// Deletes the transform handler unless a placed mesh or selection transform still uses it.
void FreeHandlerParams2();
/// `FreeHandlerParams2`, and when the handler went, also destroys the widget being drawn (the
/// handler's panel, whose draw callback this is).
void FreeHandlerParams();

/// The outer product: row j is b[j] * a.
comms::cMat3 MixV(const comms::cVec3& a, const comms::cVec3& b);

extern UV_map_Tool m_uv_map_Tool;
/// Copied UV faces.
extern comms::cList<int> SelectedUVFaces;
