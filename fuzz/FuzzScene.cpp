/*
 * Keeps one global voxel scene, in which a layer under `RootVTree` refers to a volume in `VTree`
 * by both pointer and ID.
 */
#include "FuzzScene.h"

#include "MC/volume/VoxTreeBranch.h"

void ClearFuzzScene() {
    RootVTree.ChildObjects.reset_class(&RootVTree.ChildObjects);
    VTree.reset_class(&VTree);
    // Left alone, these could still point at a freed volume.
    CurVObj = nullptr;
    LastUsedVO = nullptr;
    VisibleObjs.Free();
}

void MakeFuzzScene() {
    // Clearing first keeps a repeated call from adding a second volume with ID 1.
    ClearFuzzScene();
    VolumeObject* volume = new VolumeObject;
    volume->ID = kFuzzVolumeID;
    volume->Name.Assign("Vol");
    VTree.Add(volume);
    VolumeCell* cell = volume->GetCell(0, 0, 0, true, false, false);
    cell->Uniform = 40000;
    cell->ClearFlags(0xFF);
    cell->SetFlags(VCF_INSIDE);
    VoxTreeBranch* layer = new VoxTreeBranch;
    layer->SetMatrix(comms::cMat4::Identity);
    layer->Parent = &RootVTree;
    layer->Level = RootVTree.Level + 1;
    layer->Volume = volume;
    layer->Name.Assign("Vol");
    layer->VobID = static_cast<int>(kFuzzVolumeID);
    RootVTree.ChildObjects.Add(layer);
    CurVObj = volume;
}
