/// `RetopoTool`: the tool of the retopology room, a `UV_map_Tool` that starts in the polygon
/// building mode over the scene, with the mesh's retopology flag set. The one instance is
/// `m_RetopoTool`, the tool `uvtool()` answers while none of the family was ever active.
#pragma once

#include "ClassEngine/reflection/BaseClass.h"
#include "ClassEngine/reflection/ReflectionGlue.h"
#include "retopo/tools/UV_map_Tool.h"

class PolyMesh;

class RetopoTool : public UV_map_Tool {
public:
    REFLECTION_NAME(RetopoTool)
    REFLECTION_STORAGE(RetopoTool)
    RetopoTool();
    /// The class keeps no members of its own: only the engine's fix-up of the inherited ones.
    void RegisterMembers() override;
    float GetPriory() override { return 14.5f; }

    // The scene chunk "RTP1": the retopology mesh record followed by the strokes.
    unsigned GetSaveMagic() override;
    void SaveData(BinStream& stream) override;
    /// A damaged record is reported with the scene file's name and leaves the mesh as it was.
    void LoadData(BinStream& stream) override;
    /// Whether `LoadData` would read both the record and the strokes whole.
    bool CanLoadData(BinStream& stream) override;

    // --- Work modes, lifecycle and status (retopology tool) ---
    /// The work modes of the sub-mode indices 0 to 14, and the cycle of `NextMode` (no mode 15).
    static const int kSubModeTable[15];
    static const int tpidx[14];
    /// A mesh without faces is cleared and the island palette grows by 256 colours; the paint
    /// mesh's occlusion scanner is built.
    void Activate() override;
    /// Closes the UV preview window; a mesh being placed stays.
    void DeActivate() override;
    const char* GetHint() override { return "RetopoTool"; }
    const char* GetMessage() override { return "RetopoTool"; }
    IconInfo GetIconInfo() override;
    void CreateInterface(BaseWidget* parent) override;
    int GetToolsetHash() override;
    int GetToolsListHash() override;
    const char* GetPageID() override { return "Retopo"; }
    bool AllowRectSelection() override;
    void GetAutostoreData(_str& section, _str& key) override;
    bool ForceShiftConstraint() override { return UV_WorkMode == 12; }
    void CheckSpacing(bool& use, float&) override { use = false; }
    bool AllowScanThroughVolume() override { return true; }
    Enumerator* GetSubModesEnum() override;
    /// Sets the work mode of sub-mode index i; other indices change nothing.
    void ActivateEnumMode(int i) override;
    int GetActiveEnumMode() override;
    bool CanDrawInFreeSpace() override;
    /// Appends the counts of faces, triangles, quads, n-gons and vertices in use.
    void CollectInfo(char* text) override;
    int GetQuickPanelWidth() override { return 2; }
    ToolBox GetActiveAABB() override;
    bool DisablePenModifiers() override { return true; }
    bool AllowSelEdges() override;
    bool AllowSelVerts() override;
    bool AllowSelFaces() override;
    bool AllowSelEdgeRings() override;
    bool AllowSelEdgeLoops() override;
    bool AllowAdditiveSelection() override { return UV_WorkMode == 13; }
    bool AllowAddFreeVerts() override { return UV_WorkMode == 14; }
    bool AllowCapHoles() override { return UV_WorkMode == 15; }
    /// Steps through `tpidx`; modes outside it stay. True.
    bool NextMode(int step) override;
    void ShowToolMenu() override {}
    /// `MergeOnlySelected` saved and set / given back, around the voxel tools' merges.
    static void PushSel(bool selectedOnly);
    static void PopSel();
    void STORE_MESH() { STORE_DATA(); }
    void RESTORE_MESH() { RESTORE_DATA(); }
    /// One undo step, then the mesh is rebuilt from the paint mesh.
    void UseCurrMesh();
    /// The groups window forward, opened over the mesh's group list when it is not open.
    void ShowRtpGroups();

    // --- Commands, picking and selection (retopology tool) ---
    void sfTransform();
    void sfDelete();
    /// The selected faces written to "Temp/temp_clone.obj" and placed as a new piece.
    void sfClone();
    void sfSubdiv();
    void sfHide();
    void sfUnhide();
    void sfInvHidden();
    void sfDeleteHidden();
    /// One ring of visible faces beside hidden ones is hidden (shown by the contraction).
    void sfExpandHidden();
    void sfContractHidden();
    void seSpin();
    void seSpinBack();
    void seExtrude() { ExtrudeRequested = 1; }
    void seSplit() { SplitRequested = true; }
    void seCollapse();
    void seDelete();
    void seEdgeLoop();
    void seEdgeRing();
    /// Asks the crease angle; Cancel changes nothing.
    void seSelSharp();
    void seBevel();
    void ClearTopoMesh();
    void ApplyTopoSubdiv();
    void ApplyTopoSmooth();
    void ApplyTopoSymm();
    void ApplyTopoSymmCur();
    /// Faces by vertex count: 3 triangles, 4 quads, 5 five corners or more; Shift keeps the
    /// earlier face selection.
    void SelNGon(int kind);
    /// Projects the selected (or all) vertices in use onto the model; `AutoSnap` is kept.
    void SnapToModel();
    void OnUnhideAll() override;
    void OnInvertHidden() override;
    void OnExpandHidden() override;
    void OnContractHidden() override;
    void OnDeleteHidden() override;
    /// After the voxel tool's pick misses, the nearest visible face of the mesh under the point.
    void OnPick(float x, float y) override;
    void OnRectSelectionEnd(Rct r) override;
    Enumerator* GetExtraCommandsEnum() override;
    void ActivateExtraCommand(int i) override;
    void CreateToolset() override;
    int CreateCustomMenu(BaseWidget* bar, int x) override;
    void CreateToolSpecificWindows(TextMenu* menu, const char* name) override;

    // --- Merges, bake, import and export (retopology tool) ---
    /// p 0 plain, 1 Ptex; 2 merges as a per-texel paint mesh with a normal map.
    void MergeIntoScene(long long p);
    void MergeHullIntoScene(long long p);
    void MergePatchIntoScene(long long p);
    void MergePatchIntoSceneDP();
    /// As a per-texel mesh with a baked normal map; over voxel volumes (after asking `DPParam`) also
    /// their occlusion in the one layer "BakedOcclusion", last. Current layer 1.
    void MergeIntoSceneDPNM();
    // Merges that no menu offers: as a per-texel mesh with the old paint projected (current
    // layer 0), and with layer 0 copied into layer 1 first, as it is or smoothed (current layer 1).
    void MergeIntoSceneDP();
    void MergeForDPExact();
    void MergeForDP();
    /// Refused with "BAKING_REQUIRES_UV_SET" without UV vertices.
    void BakeTexture();
    void ImportRawMesh();
    void ExportRawMesh();
    void ExportSelected();
    /// Writes the whole mesh or the selected faces with the extrusion to `path` by its extension;
    /// false (with a warning naming it) when it could not be written.
    bool ExportTo(const char* path, bool selectedOnly);

private:
    void MergeForDPWith(bool smoothed);
};

extern RetopoTool m_RetopoTool;

// --- Dialog objects and free functions (retopology tool) ---
/// The crease angle asked by "seSelSharp".
class EnterAngle : public BaseClass {
public:
    float CreaseAngle = 60;
    REFLECTED_CLASS(EnterAngle);
};
/// The question of "MergeForDPNM".
class AskDPNM : public BaseClass {
public:
    bool BakeLocalOcclusion = true;
    float RayCastingLength = 20;
    REFLECTED_CLASS(AskDPNM);
};
extern EnterAngle EAN;
extern AskDPNM DPParam;
/// The `MergeOnlySelected` saved by `RetopoTool::PushSel`.
extern bool rtp_push_ss;
/// Records a mesh undo step, starts placing the file as a new piece of the mesh and shows the
/// placing hint.
void ImportRetopoMesh(const char* path);
