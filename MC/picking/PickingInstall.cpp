/*
 * Connects the hook pointers of the volume, surface and layer-tree code to the cell octree, the
 * screen rectangles and the shared voxelizer `mr`. Hooks that record or apply octree changes go
 * through `GetOcTree`, which makes the tree on first use, while those that clear, measure or query
 * it leave a volume without one as it is. Whole-volume merges collect triangles in `mr` over
 * several calls, then merge and empty it.
 */
#include "MC/picking/PickingInstall.h"

#include "MC/picking/ABOcTree.h"
#include "MC/picking/MeshMerger.h"
#include "MC/picking/ScreenRects.h"
#include "MC/picking/VoxelPickHooks.h"
#include "MC/surface/SurfaceHooks.h"
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/VolumeHooks.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/WholeVolumeHooks.h"
#include "framework/platform/cInput.h"
#include "framework/platform/cLinuxMain.h"
#include "ui/tools/PenFrameState.h"
#include "ui/tools/ModificatorState.h"

#include <new>

namespace {

void DestroyOcTree(VolumeObject& volume) {
    delete volume.OcTree;
    // Reset so that a later `GetOcTree` makes a new tree instead of returning the deleted one.
    volume.OcTree = nullptr;
}

} // namespace

ABOcTree* GetOcTree(VolumeObject& volume) {
    // A failed allocation leaves the pointer null, so the next call tries again.
    if (volume.OcTree == nullptr) volume.OcTree = new (std::nothrow) ABOcTree;
    return volume.OcTree;
}

void InstallPickingHooks() {
    // Hands over the variable's address, so readers see its later changes.
    VoxelPickHooks::PrevN = &SurfaceModificatorState::PrevN;
    VoxelPickHooks::ProcessTablet = ProcessTablet;
    VolumeHooks::AddAttachmentRelease(DestroyOcTree);
    VolumeHooks::ClearOcTree = [](VolumeObject& v) {
        if (v.OcTree != nullptr) v.OcTree->Clear();
    };
    VolumeHooks::OcTreeMemory = [](VolumeObject& v) { return v.OcTree != nullptr ? v.OcTree->Memory() : 0.0; };
    SurfaceHooks::AddDirtyCell = [](VolumeObject& v, const tri_DWORD& key, const AABoundBox& box) {
        if (ABOcTree* t = GetOcTree(v)) t->AddDirtyCell(0, key, &box);
    };
    SurfaceHooks::UpdateOcTree = [](VolumeObject& v) {
        if (ABOcTree* t = GetOcTree(v)) t->Update(&v);
    };
    SurfaceHooks::OcTreeHasNodes = [](VolumeObject& v) {
        // True while level 0 has a slot in use: with 2 blocks, 1024 free nodes mean empty and 1023
        // mean one box.
        return v.OcTree != nullptr && v.OcTree->Levels[0]->Boxes.Blocks.NValues * 512 > v.OcTree->Levels[0]->Boxes.FreeNodes.NValues;
    };
    SurfaceHooks::UpdateCellRect = UpdateCellRect;
    LayerTreeHooks::AddDirtyCell = [](VolumeObject& v, int x, int y, int z) {
        // Min above max on each axis, so the box holds no point; it stands for a cell that is
        // missing or has no surface.
        const AABoundBox empty{comms::cVec3(100000, 100000, 100000), comms::cVec3(-100000, -100000, -100000)};
        const VolumeCell* cell = v.FindCell(x, y, z);
        const AABoundBox* box = cell != nullptr && cell->Attrib != nullptr ? &cell->Attrib->Box : &empty;
        if (ABOcTree* t = GetOcTree(v)) t->AddDirtyCell(0, tri_DWORD{x, y, z}, box);
    };
    WholeVolumeHooks::AddTriangle = [](const comms::cVec3& a, const comms::cVec3& b, const comms::cVec3& c) {
        mr.AddTriangle(a, b, c);
    };
    WholeVolumeHooks::AddPostponedTriangle = [](const comms::cVec3& a, const comms::cVec3& b, const comms::cVec3& c) {
        mr.AddPostponedTriangle(a, b, c);
    };
    // Has to run before the Merge hook, which takes only rasterized triangles and then frees the
    // queue.
    WholeVolumeHooks::ApplyPostponed = [] { mr.ApplyPostponed(); };
    // The merger is left empty for the next operation that collects triangles.
    WholeVolumeHooks::Merge = [](VolumeObject& target, int operation, bool backup) {
        mr.Merge(&target, operation, backup);
        // `Merge` itself leaves the line arrays full.
        mr.Clear();
    };
    // The write-back of surface edits runs on this library's voxelizer.
    LayerTreeHooks::ApplyMeshChange = [](VolumeObject& v, bool all) { v.ApplyMeshChange(all); };
    // The update applies pending surface edits only on request: F8 held, left button up.
    SurfaceHooks::ApplyPendingSurface = [](VolumeObject& v) {
        // Static, so the key name is looked up only on the first call.
        static const int f8 = comms::cInput::ToCode("F8");
        if (comms::cInput::IsDown(f8) && !PenFrameState::LMB) v.ApplyMeshChange(false);
    };
}
