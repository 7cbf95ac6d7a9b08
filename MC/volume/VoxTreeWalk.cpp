// The walk of the layer tree into the render queue, removal of pending layers, master hand-over,
// cleanup of unused volumes and the solo view.
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/VolumeUndo.h"
#include "MC/volume/VoxTreeBranch.h"

namespace {

constexpr int kModeWrap = 23;
constexpr int kModeAxial = 24;

// The companion goes in right after its volume, with the same layer and matrices, so an entry's
// Volume can differ from its Layer->Volume. A walk over visible layers only leaves companions out.
void Append(DynArray<VORenderQueue, 15>& queue, VoxTreeBranch* layer, VolumeObject* volume,
            const comms::cMat4& m, const comms::cMat4& inv, bool visibleOnly) {
    queue.Add(VORenderQueue{layer, volume, m, inv});
    if (volume->Companion != nullptr && !visibleOnly) {
        queue.Add(VORenderQueue{layer, volume->Companion, m, inv});
    }
}

// A matrix that cannot be inverted gets the identity as its inverse, so a queue entry never
// carries an unset one.
comms::cMat4 Inverse(const comms::cMat4& m) {
    comms::cMat4 inv;
    return comms::cMat4::Invert(m, &inv) ? inv : comms::cMat4::Identity;
}

// Without the hook the mode is 0, which matches neither constant, and ListCopies skips the wrap
// and axial branch.
int CurrentMode() { return LayerTreeHooks::CurrentMode != nullptr ? LayerTreeHooks::CurrentMode() : 0; }

bool InActiveList(VolumeObject* v) {
    return LayerTreeHooks::InActiveList != nullptr && LayerTreeHooks::InActiveList(v);
}

// Lists the copies of one layer's volume; returns the signature part.
int ListCopies(VoxTreeBranch* l, DynArray<VORenderQueue, 15>& queue, bool visibleOnly) {
    VolumeObject* v = l->Volume;
    const int weight = l->Level + 1;
    comms::cVec3 period;
    const bool repeat = LayerTreeHooks::Period != nullptr && LayerTreeHooks::Period(period);
    int s = 0;
    if (repeat && v == CurVObj) {
        comms::cMat4 plus, minus;
        plus.Translation(period);
        minus.Translation(-period);
        // Starts two periods back and moves one period forward each round, so the five copies lie
        // at -2, -1, 0, 1 and 2 periods from the volume's own place.
        comms::cMat4 b = v->Transform * minus * minus;
        for (int k = 0; k < 5; ++k) {
            Append(queue, l, v, b, Inverse(b), visibleOnly);
            s += weight;
            b = b * plus;
        }
        return s;
    }
    const int mode = CurrentMode();
    if ((mode == kModeWrap || mode == kModeAxial) && InActiveList(v)) {
        DynArray<comms::cMat4, 15> transforms;
        if (mode == kModeWrap && LayerTreeHooks::WrapTransforms != nullptr) {
            // The hook runs with this volume as the current one. The old pointer is put back at
            // once, so the walk itself does not change the user's current volume.
            VolumeObject* saved = CurVObj;
            CurVObj = v;
            LayerTreeHooks::WrapTransforms(v, transforms);
            CurVObj = saved;
        } else if (mode == kModeAxial && LayerTreeHooks::AxialTransforms != nullptr) {
            LayerTreeHooks::AxialTransforms(transforms);
        }
        for (int k = 0; k < transforms.NValues; ++k) {
            Append(queue, l, v, transforms[k], Inverse(transforms[k]), visibleOnly);
            s += weight;
        }
        return s;
    }
    // While a period is set, a volume that is not current and was not handled by the modes above
    // gets no entry and adds nothing to the signature.
    if (repeat) return 0;
    // An instance is placed by its own matrix, the owning layer by the transform stored in the
    // volume.
    if (l->Instance) {
        Append(queue, l, v, l->GetMatrix(), l->InvM, visibleOnly);
    } else {
        Append(queue, l, v, v->Transform, v->InvTransform, visibleOnly);
    }
    return weight;
}

} // namespace

// Expects a valid index and a child marked DestroyPending, since the hand-over does nothing for an
// unmarked one. The hand-over must come first: when it finds an heir it turns the child into an
// instance, and the test below then keeps the shared volume.
void VoxTreeBranch::RemoveChild(int index) {
    VoxTreeBranch* child = ChildObjects[index];
    if (child != nullptr) {
        child->CheckInstanceRemoving();
        if (!child->Instance && child->Volume != nullptr) {
            VolumeObject* v = child->Volume;
            if (CurVTree->IndexOf(v) >= 0) {
                // Nothing may keep pointing at a deleted volume.
                if (CurVObj == v) CurVObj = nullptr;
                if (LastUsedVO == v) LastUsedVO = nullptr;
                CurVTree->Remove(v);
            }
        }
        child->Volume = nullptr;
    }
    ChildObjects.DelElement(index);
}

// Fills the queue depth first, parent before children, and returns the summed signature: a level 1
// layer with two level 2 children, one copy each, gives 2 + 3 + 3 = 8. With visibleOnly, a hidden
// layer also cuts off everything below it. Unless keepPending is set, the walk deletes pending
// children on its way, even under hidden layers.
int VoxTreeBranch::ProcessNode(DynArray<VORenderQueue, 15>& queue, bool visibleOnly, bool keepPending) {
    int s = 0;
    if (Volume != nullptr && (Visible || !visibleOnly)) s = ListCopies(this, queue, visibleOnly);
    for (int i = 0; i < ChildObjects.NValues;) {
        VoxTreeBranch* child = ChildObjects[i];
        if (child != nullptr && child->DestroyPending) {
            if (keepPending) {
                ++i;
                continue;
            }
            // The index stays put because the next child moves into the freed slot.
            RemoveChild(i);
            continue;
        }
        if (child != nullptr && (Visible || !visibleOnly)) s += child->ProcessNode(queue, visibleOnly, keepPending);
        ++i;
    }
    return s;
}

// Removes pending children of this level before descending, so no time goes into branches that are
// about to disappear. Unlike ProcessNode it builds no queue and ignores visibility.
void VoxTreeBranch::ProcessNodeCleanup() {
    for (int i = 0; i < ChildObjects.NValues;) {
        if (ChildObjects[i] != nullptr && ChildObjects[i]->DestroyPending) {
            RemoveChild(i);
        } else {
            ++i;
        }
    }
    for (int i = 0; i < ChildObjects.NValues; ++i) {
        if (ChildObjects[i] != nullptr) ChildObjects[i]->ProcessNodeCleanup();
    }
}

void VoxTreeBranch::CheckInstanceRemoving() {
    if (!DestroyPending || Instance || Volume == nullptr) return;
    DynArray<VORenderQueue, 15> queue;
    // Hidden layers are wanted as heirs too, hence no visibility filter. Pending layers must be
    // kept here: this runs inside RemoveChild, and a nested removal would change child arrays that
    // outer loops are still stepping through.
    RootVTree.ProcessNode(queue, false, true);
    // The first pass accepts only a visible heir, the second takes a hidden one.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < queue.NValues; ++i) {
            VoxTreeBranch* l = queue[i].Layer;
            if (l == this || l->DestroyPending || queue[i].Volume != Volume) continue;
            if (pass == 0 && !l->Visible) continue;
            l->Instance = false;
            if (pass == 0) Volume->SetTransform(l->GetMatrix());
            // Tells RemoveChild that the volume now belongs to another layer. If no heir is found
            // the flag stays false and the volume is removed with its layer.
            Instance = true;
            return;
        }
    }
}

// The walk deletes pending layers before the search, so their handles give null as well. Only
// layers that put a volume into the queue can be found.
VoxTreeBranch* VoxTreeBranch::Approve(long long handle) {
    DynArray<VORenderQueue, 15> queue;
    RootVTree.ProcessNode(queue, false, false);
    for (int i = 0; i < queue.NValues; ++i) {
        if (queue[i].Layer->Handle() == handle) return queue[i].Layer;
    }
    return nullptr;
}

// The list includes this layer itself, and a layer queued several times appears once per copy, so
// five periodic copies give five equal pointers.
void VoxTreeBranch::ListInstancesLikeThis(comms::cList<VoxTreeBranch*>& out) {
    DynArray<VORenderQueue, 15> queue;
    RootVTree.ProcessNode(queue, false, false);
    out.Free();
    for (int i = 0; i < queue.NValues; ++i) {
        if (queue[i].Volume == Volume) out.Add(queue[i].Layer);
    }
}

void RemoveUnusedVObjects() {
    DynArray<VORenderQueue, 15> queue;
    RootVTree.ProcessNode(queue, false, false);
    auto referenced = [&](const VolumeObject* v) {
        for (int i = 0; i < queue.NValues; ++i) {
            if (queue[i].Volume == v) return true;
        }
        return false;
    };
    for (int i = 0; i < VTree.NValues;) {
        VolumeObject* v = VTree[i];
        // The current and the last used volume survive even when no layer shows them, because both
        // globals still point at them.
        if (v != nullptr && !referenced(v) && v != CurVObj && v != LastUsedVO) {
            VTree.DelElement(i);
        } else {
            ++i;
        }
    }
    // A current volume without a layer is replaced by the first one in VTree that has a layer. If
    // there is none, CurVObj stays as it is.
    if (CurVObj != nullptr && referenced(CurVObj)) return;
    for (int i = 0; i < VTree.NValues; ++i) {
        if (referenced(VTree[i])) {
            CurVObj = VTree[i];
            return;
        }
    }
}

// Works as a toggle whose state is VisibleObjs: empty means the next call isolates this layer,
// filled means it brings the saved layers back.
void VoxTreeBranch::ShowHideButThis() {
    DynArray<VORenderQueue, 15> visible;
    RootVTree.ProcessNode(visible, true, false);
    Volume_Undo::Drop();
    if (VisibleObjs.Count() > 0) {
        DynArray<VORenderQueue, 15> all;
        RootVTree.ProcessNode(all, false, false);
        for (int i = 0; i < all.NValues; ++i) {
            // Saved pointers are only compared with layers found by a fresh walk, never followed,
            // so one deleted during the solo view does no harm.
            if (VisibleObjs.IndexOf(all[i].Layer) < 0) continue;
            all[i].Volume->Visible = true;
            all[i].Layer->Visible = true;
        }
        VisibleObjs.Free();
    } else {
        for (int i = 0; i < visible.NValues; ++i) {
            VisibleObjs.Add(visible[i].Layer);
            if (visible[i].Layer != this) visible[i].Layer->Visible = false;
        }
        // The loop above hid the parents too, and a hidden parent cuts off its subtree. With A
        // over B over this layer, A and B must be shown again.
        for (VoxTreeBranch* l = this; l != nullptr; l = l->Parent) l->Visible = true;
    }
    ++VolumeObject::RenderStamp;
}
