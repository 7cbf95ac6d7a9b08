// Axial copies: a volume becomes the union of its copies rotated about the tool's axis, or its
// layer gains rotated instances.
#include "MC/picking/MeshMerger.h"
#include "MC/sculpt/SculptHooks.h"
#include "MC/sculpt/SurfaceTriangles.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/volume/VolumeUndo.h"
#include "MC/volume/VoxTreeBranch.h"

namespace {

// Re-voxelizes v as the union of its rotated copies, then the non-instance child layers alike.
void MergeAxial(VolumeObject* v) {
    VolumeObject* const remembered = CurVObj;
    CurVObj = v;
    DynArray<comms::cMat4, 15> list;
    VoxelSculptToolState::CollectAxialTransforms(list, true);
    CurVObj = remembered;
    // Without copies there is nothing to voxelize back: the volume keeps what it holds.
    if (list.NValues == 0) return;
    MeshMerger merger;
    AddSurfaceTriangles(*v, merger, list, 0, false);
    v->SetEmplty();
    merger.Merge(v, 0, true);
    VoxTreeBranch* layer = RootVTree.find(v);
    if (layer == nullptr) return;
    for (int i = 0; i < layer->ChildObjects.NValues; ++i) {
        VoxTreeBranch* child = layer->ChildObjects[i];
        if (child != nullptr && child->Volume != nullptr && !child->Instance) MergeAxial(child->Volume);
    }
}

} // namespace

void VoxelSculptToolState::CollectAxialTransforms(DynArray<comms::cMat4, 15>& list, bool voxelSpace) {
    if (NumAxialClones <= 0 || SculptHooks::AxialAxis == nullptr) return;
    comms::cVec3 start, end;
    SculptHooks::AxialAxis(start, end);
    comms::cVec3 axis = end - start;
    if (axis.Length() == 0) return;
    axis.Normalize();
    const VolumeObject* v = CurVObj;
    for (int k = 0; k < NumAxialClones; ++k) {
        comms::cMat4 rotation;
        rotation.RotationAt(start, axis, static_cast<float>(k) * 360.0f / static_cast<float>(NumAxialClones));
        if (v == nullptr) {
            list.Add(rotation);
        } else if (voxelSpace) {
            list.Add(v->Transform * rotation * v->InvTransform);
        } else {
            list.Add(v->Transform * rotation);
        }
    }
}

void VoxelSculptToolState::APPLY_AXIAL(VolumeObject* volume) {
    if (volume == nullptr) return;
    if (!MergeAxialAsInstances) {
        MergeAxial(volume);
        return;
    }
    CurVObj = volume;
    DynArray<comms::cMat4, 15> list;
    CollectAxialTransforms(list, false);
    if (list.NValues == 0) return;
    Volume_Undo::Drop(nullptr, nullptr);
    if (VoxTreeBranch* layer = VoxTreeBranch::Current()) {
        // Each entry is the volume's transform followed by a rotation; the clone puts the layer's
        // matrix before what it is given, so it gets the rotation alone.
        for (int k = 1; k < list.NValues; ++k) {
            layer->Clone(false, nullptr, true, true, volume->InvTransform * list[k], false);
            // The clone takes the master role; the layer keeps it.
            VolumeObject::SetCur(layer);
        }
    }
    Volume_Undo::NoDrop();
}
