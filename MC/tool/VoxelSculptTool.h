/// `VoxelSculptTool`: the voxel sculpt tool registered as "VOX_SCULPT_TOOL": its active flag, the
/// clear and mouse-release hooks, the autoscale command, the gizmo key modes and the meshes it owns.
#pragma once

#include "ClassEngine/reflection/ReflectionGlue.h"
#include "ui/tools/BasicTool.h"

class StaticMesh;
class VolumeObject;
namespace comms {
class cMeshConatainer;
}

class VoxelSculptTool : public BasicTool {
public:
    float GetPriory() override { return 17; }
    bool IsActive() override { return Active; }
    void Activate() override { Active = true; }
    void DeActivate() override { Active = false; }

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
    /// Writes the current volume's pending surface-mode changes back into its densities.
    void ApplySurfChanges(int mode);
    /// Bytes the cells of v will take once its resolution is doubled.
    static float DoubledMemoryEstimate(VolumeObject& v);

    /// The installed tool; null before `InstallVoxSculptTool`.
    static inline VoxelSculptTool* Instance = nullptr;

    /// Kept in every volume undo record; reset by the clear.
    static inline int NumMerges = 0;
    /// Stage of the surface-apply cycle; 0 is idle.
    static inline int ApplySurfaceStage = 0;
    /// The preview render mesh of the merge model and the merge model; both owned.
    static inline StaticMesh* CurrMesh = nullptr;
    static inline comms::cMeshConatainer* CurrRawMesh = nullptr;
    /// Gizmo key modes.
    static inline bool cmExtrudeMode = false, cmMoveMode = false, cmRotateMode = false, cmScaleMode = false;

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
};

/// Consumed by the tool's step; set by `VoxelSculptTool::AutoScale`.
extern bool PerformAutoscale;

/// The layer panel's button callback: `IncreaseResolution` on the installed tool.
void IncRes();
/// Turns the four gizmo key modes off.
void ZeroQWE();
/// Debugging aid: a wire sphere of radius 0.25 at (0, y, z) for y and z from -8 to 7, opaque, its
/// red the high byte of the current volume's density there. Nothing without a current volume.
void DrawGridIn3D();
