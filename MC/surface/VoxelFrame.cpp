/*
 * Runs the voxel work of one frame in a fixed order and answers whether the scene holds voxels.
 * TestMCubes makes a first layer if an active tool finds the scene empty, updates the mesh of each
 * volume in CurVTree, calls the drawing hooks, and then considers an undo step. Drawing comes
 * after the updates so that it sees the new meshes. CurVObj is shared state: it is switched during
 * the updates and put back before drawing.
 */
#include "MC/surface/VoxelFrame.h"

#include "MC/surface/SurfaceHooks.h"
#include "MC/volume/VolumeUndo.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/platform/KeyState.h"
#include "framework/render/cRender.h"

bool CubesUsed = false;

namespace {

constexpr int kKeyW = 87, kKeyF4 = 115;

bool ToolActive() { return SurfaceHooks::ToolActive != nullptr && SurfaceHooks::ToolActive(); }
bool LeftPressed() { return KeyStateHooks::LeftPressed != nullptr && KeyStateHooks::LeftPressed(); }
bool HaveDevice() { return comms::cRender::GetInstance() != nullptr; }

// Edits made during a drag become one undo step when the button is released.
void DropFinishedEdits() {
    if (VolumeObject::IgnoreDropUndo) return;
    DynArray<VORenderQueue, 15> queue;
    RootVTree.ProcessNode(queue, false, false);
    if (LeftPressed()) return;
    bool changed = false;
    for (int i = 0; i < queue.NValues && !changed; ++i) changed = queue[i].Volume != nullptr && queue[i].Volume->BackupCount != 0;
    if (!changed) return;
    // Holding back only postpones the step: the backup counts are not touched here, so a later
    // frame tests them again.
    if (VoxelFrameHooks::UndoHeld != nullptr && VoxelFrameHooks::UndoHeld()) return;
    Volume_Undo::Drop(nullptr, nullptr);
}

} // namespace

void TestMCubes() {
    if (VoxelFrameHooks::QuadFrameTest != nullptr) VoxelFrameHooks::QuadFrameTest();
    if (!CubesUsed) {
        if (VoxelFrameHooks::FirstUse != nullptr) VoxelFrameHooks::FirstUse();
        CubesUsed = true;
    }
    if (RootVTree.ChildObjects.NValues == 0 && CurVTree->NValues == 0 && ToolActive()) {
        RootVTree.SetMatrix(comms::cMat4::Identity);
        RootVTree.Add();
        if (CurVObj != nullptr) CurVObj->CreateWholeMesh();
        if (VoxelFrameHooks::FirstLayerAdded != nullptr) VoxelFrameHooks::FirstLayerAdded();
    }
    // An active tool keeps the frame going even without a current volume.
    if (CurVObj == nullptr && !ToolActive()) return;
    const bool wire = HaveDevice() && _KEY(kKeyW);
    if (HaveDevice()) comms::cRender::SetWireframe(wire);

    VolumeObject* current = CurVObj;
    for (int i = 0; i < CurVTree->NValues; ++i) {
        if ((*CurVTree)[i] == nullptr) continue;
        CurVObj = (*CurVTree)[i];
        CurVObj->UpdateMesh(false);
    }
    CurVObj = current;

    if (!_KEY(kKeyF4) && VoxelFrameHooks::DrawCurrentVolume != nullptr) VoxelFrameHooks::DrawCurrentVolume();
    if (VoxelFrameHooks::AfterDraw != nullptr) VoxelFrameHooks::AfterDraw();
    if (wire) comms::cRender::SetWireframe(false);

    DropFinishedEdits();
    if (!LeftPressed() && VoxelFrameHooks::KeepLastTransform != nullptr) VoxelFrameHooks::KeepLastTransform();
}

bool HaveVoxels() {
    if (CurVObj == nullptr) return false;
    // More than one slot in the tree counts as content without a look at the cells; otherwise the
    // current volume needs a cell that is flagged VCF_INSIDE or has vertices.
    if (CurVTree->NValues > 1) return true;
    hash_context ctx;
    CurVObj->Cells.start_scan(ctx);
    while (VolumeCell** slot = CurVObj->Cells.next(ctx)) {
        const VolumeCell* cell = CurVObj->ReadSlot(slot);
        if (cell == nullptr) continue;
        if (cell->GetFlags() & VCF_INSIDE) return true;
        if (cell->Attrib != nullptr && cell->Attrib->Vertices.NValues > 0) return true;
    }
    return false;
}
