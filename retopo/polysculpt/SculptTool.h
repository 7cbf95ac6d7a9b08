/// `SculptTool`: the interactive tool that sculpts the vertices of the paint mesh directly
/// through its one sculpt pool `SculptTool::scp`, in ten modes (pen passes, a grab drag, soft
/// selection with gizmo transforms, handler points), writing the result into the current paint
/// layer when it is left or the scene is saved. Installed as "SculptTool" by `InstallSculptTool`.
#pragma once

#include "ClassEngine/reflection/Delimiter.h"
#include "ClassEngine/reflection/ReflectionGlue.h"
#include "framework/core/cAngles.h"
#include "framework/core/cVec3.h"
#include "retopo/polysculpt/SculptPool.h"
#include "ui/tools/BasicTool.h"

namespace comms {
class cMoveTool;
class cRotateTool;
class cScaleTool;
} // namespace comms

class SculptTool : public BasicTool {
public:
    REFLECTION_NAME(SculptTool)
    REFLECTION_STORAGE(SculptTool)
    /// The panel members of the selection and handler modes, once per run.
    void RegisterMembers() override;

    bool ToolActive = false;
    /// Counts the matching buttons while the panel's pressed states are refreshed.
    int ScanIndex = 0;
    /// The tool's class panel, made by `CreateInterface`.
    BaseWidget* Panel = nullptr;

    /// 0 SCULPT_DRAG .. 9 SCULP_SMOOTH.
    static inline int CurrentMode = 3;
    /// 0 select with the pen, 1 gradient, 2 move, 3 rotate, 4 scale, 5 closed object.
    static inline int SelMode = 0;
    /// What a handler drag does: 0 translate, 1 rotate, 2 scale.
    static inline int MoveMode = 1;
    static SculptPool scp;
    static inline bool EnableDrag = false;
    static inline comms::cVec3 StartPos = comms::cVec3::Zero, StartPosScr = comms::cVec3::Zero;
    /// The drag in mesh units, and its mirror for the other side of a symmetric drag.
    static inline comms::cVec3 DragDist = comms::cVec3::Zero, DragDistN = comms::cVec3::Zero;
    static inline int NumSelPoints = 0;
    static inline comms::cVec3 SelPoints[2] = {comms::cVec3::Zero, comms::cVec3::Zero};
    static inline bool ShowSelection = false;
    static inline comms::cMoveTool* MoveTool = nullptr;
    static inline comms::cRotateTool* RotTool = nullptr;
    static inline comms::cScaleTool* ScaleTool = nullptr;
    static inline comms::cVec3 CurrPos = comms::cVec3::Zero, PrevCurrPos = comms::cVec3::Zero,
                               StartMPos = comms::cVec3::Zero;
    static inline comms::cAngles CurrAngle{0, 0, 0}, PrevAngle{0, 0, 0};
    static inline comms::cVec3 CurrScale = comms::cVec3(1, 1, 1), PrevScale = comms::cVec3(1, 1, 1);
    static inline bool HandlerStateChanged = false;

    unsigned GetClassMask() override { return CurrentMode == 1 ? 2u : CurrentMode == 2 ? 4u : 1u; }
    float GetPriory() override { return 14; }
    bool OnLMB_Down() override;
    bool OnKey(char c) override;
    bool IsActive() override { return ToolActive; }
    void Activate() override;
    void DeActivate() override;
    void Process() override;
    void OnClear() override { scp.Clear(); }
    const char* GetHint() override { return "SCULPT_TOOL_HINT"; }
    const char* GetWorkHint() override;
    const char* GetMessage() override { return "SCULPT_TOOL"; }
    IconInfo GetIconInfo() override;
    void CreateInterface(BaseWidget* parent) override;
    void CreateToolset() override;
    bool NeedPenShapePreview() override { return true; }
    const char* GetPageID() override { return "Sculpt"; }
    bool RequiresStrips() override { return false; }
    bool RequiresChannel(int c) override { return c == 0; }
    bool AllowRectSelection() override { return CurrentMode == 1 && SelMode == 0; }
    void OnRectSelectionEnd(Rct rect) override;
    bool UseCubicDistance() override { return false; }
    bool NeedToCreateVertList() override { return !EnableDrag; }
    void GetAutostoreData(_str& kind, _str& extension) override;
    /// The handler file in SCULPT_NPOINTS, else the vertex-selection file; written through a
    /// temporary file, a failure reported.
    void StoreData(const char* path) override;
    /// False, with a message naming the file and nothing changed, for an unreadable or damaged
    /// file or one stored for another mesh.
    bool RestoreData(const char* path) override;
    bool UseVertexBasedShader() override { return true; }
    void ApplyChangesBeforeSave() override { scp.ApplyChanges(false); }
    void OnChangeFreezeState() override { scp.UpdateFreeze(); }
    bool IgnorePenRadius() override;
    Enumerator* GetSubModesEnum() override;
    void ActivateEnumMode(int m) override { CurrentMode = m; }
    int GetActiveEnumMode() override { return CurrentMode; }
    int GetQuickPanelWidth() override { return 2; }

    /// The pass of the frame.
    void Apply();
    bool AllowDragMode();
    bool AllowMoveHandler();
    bool AllowRotHandler();
    bool AllowScaleHandler();
    comms::cVec3 GetMoveHandlerBindPoint();
    void SetMoveHandlerBindPoint(comms::cVec3 p);
    void StartDragPoint(comms::cVec3 worldPos);
    /// The drag vector for the mirrored side under the symmetry mask.
    static comms::cVec3 MirrorDrag(comms::cVec3 d, int mask);

    // The pressed state of the panel's buttons, refreshed whenever the panel is drawn.
    void ReScan();
    void FindFunctions(BaseWidget* w);
    void FindFunctions1(BaseWidget* w);

    // Panel commands.
    void SetSelMode0() { SelMode = 0; }
    void SetSelMode1() { SelMode = 1; }
    void SetSelMode2() { SelMode = 2; }
    void SetSelMode3() { SelMode = 3; }
    void SetSelMode4() { SelMode = 4; }
    void SetSelMode5() { SelMode = 5; }
    void Smooth() { scp.SmoothSelection(1, true); }
    void Wide() { scp.WideSelection(); }
    void Expand() { scp.ExpandSelection(); }
    void Conract() { scp.ConractSelection(); }
    void ClearSel() { scp.ClearSelection(); }
    void GrowSel() { scp.GrowSelection(1.1f); }
    void STORE_VSEL() { STORE_DATA(); }
    void RESTORE_VSEL() { RESTORE_DATA(); }
    void DELETE_HANDLERS() { scp.ClearAllHandlers(); }
    void STORE_HAND() { STORE_DATA(); }
    void RESTORE_HAND() { RESTORE_DATA(); }

    // The per-vertex callbacks of the pool's passes.
    static float Modify(comms::cVec3& pos, float& weight, comms::cVec3 normal, PolyMesh* mesh);
    static float ModifySmooth(comms::cVec3& pos, float& weight, comms::cVec3 normal, PolyMesh* mesh);
    static float ModifyMove(comms::cVec3& pos, float& weight, comms::cVec3 normal, PolyMesh* mesh);
    static float ModifyCollapse(comms::cVec3& pos, float& weight, comms::cVec3 normal, PolyMesh* mesh);
    static float ModifyTangent(comms::cVec3& pos, float& weight, comms::cVec3 normal, PolyMesh* mesh);
    static float ModifyPlanar(comms::cVec3& pos, float& weight, comms::cVec3 normal, PolyMesh* mesh);
    static float ModifyDrag(comms::cVec3& pos, comms::cVec3 startPos, float degree, PolyMesh* mesh);

    /// The strength factor the callbacks multiply into their falloff; set by `Apply`.
    static inline float CommonDegree = 1;
    /// The mode names in mode order.
    static const char* const kModeNames[10];
};

extern SculptTool m_SculptTool;
