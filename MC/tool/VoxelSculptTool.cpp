// The voxel sculpt tool object, its clear and mouse-release hooks, its small commands and the
// debugging grid.
#include "MC/tool/VoxelSculptTool.h"

#include "MC/curves/SurfaceSmoothing.h"
#include "MC/sculpt/ClothSim.h"
#include "MC/tool/RandPoss.h"
#include "MC/volume/VolumeUndo.h"

#include "MC/tool/VoxelToolHooks.h"
#include "MC/volume/ParallelVOB.h"
#include "MC/volume/VolumeRecord.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/render/BaseMesh.h"
#include "framework/render/cRender.h"
#include "ui/tools/InterfaceState.h"

// Empties the voxel tool's scene state and carries out its small commands on the current volume or
// layer, most of them doing nothing when there is none. `ClearScene` empties one volume and can be
// undone, while `OnClear` resets the whole tool: it frees the meshes, rebuilds the primitive list
// and, unless told to skip it, resets the layer tree. Function pointers in `VoxelToolHooks` let
// other modules join in, and each is tested for null before the call.
bool PerformAutoscale = false;

VoxelSculptTool m_VoxelSculptTool;

VoxelSculptTool::VoxelSculptTool() {
    SetupRandPoss();
    for (bool& invert : InvertAtoolAction) invert = false;
}

int VoxelSculptTool::ClearScene() {
    VolumeObject* v = CurVObj;
    if (v == nullptr) return 0;
    EnsureFinishedPVB();
    v->ClearWithUndo();
    Volume_Undo::Drop();
    // A changed stamp marks what was drawn from the old cells as out of date.
    ++VolumeObject::RenderStamp;
    return 0;
}

void ClearCurrLayer() { m_VoxelSculptTool.ClearScene(); }

void VoxelSculptTool::SeparateHidden() {
    if (VoxTreeBranch* layer = VoxTreeBranch::Current()) layer->SeparateHidden();
}

void VoxelSculptTool::ResampleScene() {
    VoxTreeBranch* layer = VoxTreeBranch::Current();
    if (layer != nullptr && layer->Volume != nullptr) layer->Resample();
}

void VoxelSculptTool::SmoothObject() {
    VolumeObject* v = CurVObj;
    if (v == nullptr) return;
    // Surface mode returns early, so pending surface changes stay unapplied and the voxels are not
    // smoothed.
    if (v->SurfMode) {
        SmoothMesh(v);
        return;
    }
    ApplySurfChanges(0);
    v->TotalSmooth(1);
}

void VoxelSculptTool::OnClear() {
    if (VoxelToolHooks::ExtensionOnClear != nullptr) VoxelToolHooks::ExtensionOnClear();
    NumMerges = 0;
    EnsureFinishedPVB();
    VisibleObjs.Free();
    ClearMeshes();
    if (VoxelToolHooks::ClearSplineBoxes != nullptr) VoxelToolHooks::ClearSplineBoxes();
    PRefresh();
    CHandler.Placer.Position = comms::cVec3::Zero;
    // With the skip flag set, the layers and the current volume survive, though the meshes,
    // primitives and gizmo position above are already reset.
    if (!SkipVoxelClear) {
        CurVTree->reset_class(CurVTree);
        RootVTree.ChildObjects.reset_class(&RootVTree.ChildObjects);
        // Both pointers may refer to volumes of the tree just reset, so they must not outlive it.
        CurVObj = nullptr;
        LastUsedVO = nullptr;
    }
    if (VoxelToolHooks::ClearCudaArrays != nullptr) VoxelToolHooks::ClearCudaArrays();
}

bool VoxelSculptTool::OnRMB_Up() {
    return VoxelToolHooks::ExtensionOnRMB_Up != nullptr && VoxelToolHooks::ExtensionOnRMB_Up();
}

bool VoxelSculptTool::OnMMB_Up() {
    return VoxelToolHooks::ExtensionOnMMB_Up != nullptr && VoxelToolHooks::ExtensionOnMMB_Up();
}

void VoxelSculptTool::AutoScale() { PerformAutoscale = true; }

// Safe to repeat: each pointer is null afterwards, and deleting null does nothing.
void VoxelSculptTool::ClearMeshes() {
    delete CurrMesh;
    CurrMesh = nullptr;
    // A simulation of the raw mesh being freed ends with it.
    if (CurrRawMesh != nullptr && mccs.ClothMesh == CurrRawMesh) mccs.ClothMesh = nullptr;
    // Only the mesh subsystem can delete its container; it installs the deleter with it.
    if (CurrRawMesh != nullptr && VoxelToolHooks::DeleteRawMesh != nullptr) VoxelToolHooks::DeleteRawMesh(CurrRawMesh);
    CurrRawMesh = nullptr;
}

void VoxelSculptTool::PRefresh() {
    // The list holds owning pointers, so the primitives are deleted before `Clear` drops the
    // entries.
    for (int i = 0; i < PrimList.NValues; ++i) delete PrimList[i];
    PrimList.Clear();
    delete PrimParam;
    PrimParam = nullptr;
    CreatePrimList(PrimList);
    PenInterfaceFrameState::NeedRecreate = true;
    // A shorter list (preset folders removed) must not leave the index past its end.
    if (PrimIndex < 0 || PrimIndex >= PrimList.NValues) PrimIndex = 0;
}

void ZeroQWE() {
    VoxelSculptTool::cmExtrudeMode = false;
    VoxelSculptTool::cmMoveMode = false;
    VoxelSculptTool::cmRotateMode = false;
    VoxelSculptTool::cmScaleMode = false;
}

void DrawGridIn3D() {
    VolumeObject* v = CurVObj;
    if (v == nullptr) return;
    VOCellCash cache;
    for (int y = -8; y < 8; ++y) {
        for (int z = -8; z < 8; ++z) {
            // Keeps the high byte of the density: 32768 >> 8 is 128, drawn as red 128 / 255, about
            // 0.5. The cache is shared by all 256 lookups.
            const int red = v->GetPreciseValue(0, y, z, &cache) >> 8;
            const comms::cColor color(static_cast<float>(red) / 255.0f, 0, 0, 1);
            comms::cRender::DrawSphereWire(comms::cVec3(0, static_cast<float>(y), static_cast<float>(z)), 0.25f, color,
                                           8, 4, comms::cVec3(0, 1, 0));
        }
    }
}
