// Layer commands that delete layers and combine their volumes: delete with and without undo,
// merge, move, subtract and intersect one layer with another, and merge many into one.
#include "MC/volume/CellTriangles.h"
#include "MC/volume/ParallelVOB.h"
#include "MC/volume/VolumeUndo.h"
#include "MC/volume/VoxTreeBranch.h"
#include "MC/volume/WholeVolumeHooks.h"
#include "framework/core/CoreHooks.h"
#include "ui/widgets/BaseWidget.h"


namespace {

// Takes the first entry whose layer is `layer` out of the queue.
void TakeOut(DynArray<VORenderQueue, 15>& queue, const VoxTreeBranch* layer) {
    for (int i = 0; i < queue.NValues; ++i) {
        if (queue[i].Layer != layer) continue;
        queue.Del(i, 1);
        return;
    }
}

// The layer of the handle when it still shows a volume.
VoxTreeBranch* Target(long long handle) {
    VoxTreeBranch* t = VoxTreeBranch::Approve(handle);
    return t != nullptr && t->Volume != nullptr ? t : nullptr;
}

} // namespace

void VoxTreeBranch::Del() {
    EnsureFinishedPVB();
    if (Parent == nullptr) return;
    SetDirty();
    Volume_Undo::Drop();
    DelNoUndo();
}

void VoxTreeBranch::DelNoUndo() {
    EnsureFinishedPVB();
    if (Parent == nullptr) return;
    DynArray<VORenderQueue, 15> queue;
    RootVTree.ProcessNode(queue, false, false);
    if (queue.NValues < 2) return;
    bool madeCurrent = false;
    if (!Instance && Volume != nullptr) {
        for (int i = 0; i < queue.NValues; ++i) {
            VoxTreeBranch* l = queue[i].Layer;
            // An instance inside the deleted subtree goes with it and cannot take over.
            if (l == nullptr || !l->Instance || l->Volume != Volume || find_ptr(this, l)) continue;
            VolumeObject::SetCur(l);
            madeCurrent = true;
            break;
        }
    }
    VoxTreeBranch* parent = Parent;
    const int index = parent->ChildObjects.find(this);
    if (index < 0) return;
    // Volumes still shown elsewhere stay: the master role has moved, and unused ones go below.
    parent->ChildObjects.DelElement(index);
    queue.Clear();
    RootVTree.ProcessNode(queue, false, false);
    if (!madeCurrent && queue.NValues > 0) VolumeObject::SetCur(queue[0].Layer);
    RemoveUnusedVObjects();
}

void DelecteCurVolume() {
    VoxTreeBranch* b = VoxTreeBranch::Current();
    if (b != nullptr && b->Volume != nullptr) b->Del();
}

void TrashVolume() {
    const BaseWidget* dropped = BaseWidget::DroppedWidget;
    if (dropped != nullptr && dropped->DragRecord != nullptr) DelecteCurVolume();
}

void VoxTreeBranch::MergeTo(VoxTreeBranch* target, int mode, bool clearTarget, bool noUndo) {
    if (target == nullptr || target->Volume == nullptr || Volume == nullptr) return;
    const comms::cMat4 source = Instance ? GetMatrix() : Volume->Transform;
    const comms::cMat4 inverse = target->Instance ? target->InvM : target->Volume->InvTransform;
    const comms::cMat4 m = source * inverse;
    const bool turn = Mirrored != target->Mirrored;
    AddMovedTriangles(*Volume, m, turn, WholeVolumeHooks::AddTriangle);
    if (clearTarget) {
        if (noUndo) target->Volume->Clear();
        else target->Volume->ClearWithUndo();
    }
    if (WholeVolumeHooks::Merge != nullptr) WholeVolumeHooks::Merge(*target->Volume, mode, !noUndo);
    VolumeObject::SetCur(target);
}

void VoxTreeBranch::MergeObj(long long handle) {
    EnsureFinishedPVB();
    if (VoxTreeBranch* t = Target(handle)) MergeTo(t, 0, false, false);
    Volume_Undo::Drop();
}

namespace {

// Merges `source` into the layer of `handle` with the mode, then removes the source, whose
// children move to the end of the target's children.
void MergeAndRemove(VoxTreeBranch* source, long long handle, int mode) {
    EnsureFinishedPVB();
    VoxTreeBranch* t = Target(handle);
    if (t == nullptr) return;
    if (find_ptr(source, t)) {
        // The source's children would move under a layer of their own subtree.
        comms::cCoreHooks::ShowMessage("A layer can't be merged into one of its own sub-layers.", "Error", 0);
        return;
    }
    source->SetDirty();
    source->MergeTo(t, mode, false, false);
    Volume_Undo::Drop();
    VolumeObject::SetCur(t);
    source->DestroyPending = true;
    for (int i = 0; i < source->ChildObjects.NValues; ++i) {
        VoxTreeBranch* child = source->ChildObjects[i];
        if (child == nullptr) continue;
        t->ChildObjects.Add(child);
        child->Parent = t;
        child->Level = t->Level + 1;
        RefreshLevels(child);
    }
    source->ChildObjects.Del(0, source->ChildObjects.NValues);
}

} // namespace

void VoxTreeBranch::MoveObj(long long handle) { MergeAndRemove(this, handle, 0); }
void VoxTreeBranch::SubObj(long long handle) { MergeAndRemove(this, handle, 1); }
void VoxTreeBranch::IntrsObj(long long handle) { MergeAndRemove(this, handle, 2); }

void VoxTreeBranch::MergeSubtree() {
    EnsureFinishedPVB();
    if (Volume == nullptr) return;
    VolumeObject::SetCur(this);
    SetDirty();
    Volume_Undo::Drop();
    DynArray<VORenderQueue, 15> queue;
    ProcessNode(queue, true, false);
    VolumeObject::SetCur(this);
    TakeOut(queue, this);
    Volume->MergeVOSset(queue, false, true);
    for (int i = ChildObjects.NValues - 1; i >= 0; --i) {
        if (i < ChildObjects.NValues && ChildObjects[i] != nullptr) ChildObjects[i]->DelNoUndo();
    }
}

void VoxTreeBranch::MergeVisible() {
    EnsureFinishedPVB();
    if (Volume == nullptr) return;
    VolumeObject::SetCur(this);
    DynArray<VORenderQueue, 15> queue;
    RootVTree.ProcessNode(queue, true, false);
    TakeOut(queue, this);
    Volume->MergeVOSset(queue, false, true);
    Volume_Undo::Drop();
}

void VoxTreeBranch::CombineChildren() {
    if (Volume == nullptr) return;
    SetDirty();
    DynArray<VoxTreeBranch*, 15> layers;
    CollectChildVO(this, layers);
    for (int i = 0; i < layers.NValues; ++i) {
        VoxTreeBranch* l = layers[i];
        if (l->Volume == nullptr || l->Volume == Volume) continue;
        l->Volume->MergeToOtherVO(Volume, 0);
        l->DestroyPending = true;
    }
    Volume_Undo::Drop();
}
