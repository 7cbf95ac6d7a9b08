// Copies and instances of layers: copies, instances, space copies, degraded and mirrored copies,
// the hidden part as a layer of its own, turning an instance back into a layer, and the split of
// a volume by the rectangle selection.
#include "MC/volume/CommandDialogs.h"
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/VolumeUndo.h"
#include "MC/volume/VoxTreeBranch.h"
#include "MC/volume/WholeVolumeHooks.h"
#include "ui/tools/PenFrameState.h"
#include "ui/tools/PenSelection.h"

#include <new>
#include <string>

namespace {

// Makes new layers out of existing ones, with a volume that is either shared with the source or
// their own. A copy command finds the source's place with PlaceOf, creates the layer, attaches a
// volume, fills it if needed, inserts the layer and makes it current. UnIstance instead changes a
// layer in place, and SplitInTwo builds on CloneSpaceVT when it needs a layer. The commands work
// through shared state, namely the volume list, the current volume, the active tool and the pen's
// symmetry settings, so the order of their steps matters.
constexpr int kModeTransform = 21;
constexpr int kModeInstance = 22;

void SwitchTool(int mode) {
    if (LayerTreeHooks::SetCurrentMode != nullptr) LayerTreeHooks::SetCurrentMode(mode, false);
}

int IndexIn(VoxTreeBranch* parent, const VoxTreeBranch* l) {
    for (int i = 0; i < parent->ChildObjects.NValues; ++i) {
        if (parent->ChildObjects[i] == l) return i;
    }
    return -1;
}

// The layer whose children hold `source`; null when it has no parent or is not among them.
VoxTreeBranch* PlaceOf(VoxTreeBranch* source) {
    VoxTreeBranch* parent = source->Parent;
    return parent != nullptr && IndexIn(parent, source) >= 0 ? parent : nullptr;
}

// Puts l right after `source` among the children of `parent`, at the source's level.
void PlaceAfter(VoxTreeBranch* source, VoxTreeBranch* parent, VoxTreeBranch* l) {
    // The source must be among the children of `parent`, which callers establish with PlaceOf.
    // IndexIn would otherwise give -1 and the layer would land at index 0.
    l->Parent = parent;
    l->Level = source->Level;
    if (!parent->ChildObjects.Insert(IndexIn(parent, source) + 1, l)) return;
    l->SetParent(&parent->ChildObjects);
}

// Unlike PlaceAfter this leaves Level alone, so the caller sets it.
void Append(VoxTreeBranch* parent, VoxTreeBranch* l) {
    l->Parent = parent;
    parent->ChildObjects.Add(l);
}

// AttachVolume and UnIstance call this straight after AddSpace, because the new volume is taken to
// be the last in the list. Another volume added in between would be picked up instead.
VolumeObject* LastVolume() { return CurVTree->NValues > 0 ? (*CurVTree)[CurVTree->NValues - 1] : nullptr; }

// Gives l a new empty volume of the list with transform m and l's name.
bool AttachVolume(VoxTreeBranch* l, const comms::cMat4& m) {
    const unsigned id = CurVTree->AddSpace(m, l->Name.GetText());
    // Id 0 means that no volume was added; l is then left unchanged and the caller decides what
    // happens to it.
    if (id == 0) return false;
    l->VobID = static_cast<int>(id);
    l->Volume = LastVolume();
    return true;
}

comms::cMat4 Inverse(const comms::cMat4& m) {
    comms::cMat4 inverse;
    comms::cMat4::Invert(m, &inverse);
    return inverse;
}

void ShowNeedSymmetry() { ShowCommandBox("NEED_SYMMETRY", "", false, nullptr); }

} // namespace

VoxTreeBranch* VoxTreeBranch::Clone(bool recursive, VoxTreeBranch* newParent, bool instance, bool asChild,
                                    const comms::cMat4& m, bool interactive) {
    // The recursive calls below pass the new layer as newParent, so undo is handled once, for the
    // outermost copy.
    if (interactive && newParent == nullptr) Volume_Undo::Drop();
    VoxTreeBranch* parent = PlaceOf(this);
    if (parent == nullptr) return nullptr;
    VoxTreeBranch* l = CreateUniqSpace(true, instance ? "_inst" : "_copy");
    l->SetMatrix(GetMatrix() * m);
    if (instance) {
        // An instance points at the source's volume and takes its id, so no voxels are copied.
        l->VobID = VobID;
        l->Volume = Volume;
    } else if (Volume != nullptr && AttachVolume(l, Volume->Transform)) {
        Volume->CopyTo(l->Volume, false);
    }
    l->Parent = parent;
    l->Instance = instance;
    l->Level = Level;
    if (!asChild) {
        if (newParent != nullptr) {
            Append(newParent, l);
        } else {
            PlaceAfter(this, parent, l);
        }
    }
    if (recursive) {
        // Children are appended to l and not to this layer, so the list being walked does not grow
        // during the loop.
        for (int i = 0; i < ChildObjects.NValues; ++i) {
            if (ChildObjects[i] != nullptr) ChildObjects[i]->Clone(true, l, instance, false, m, interactive);
        }
    }
    // With asChild the copy is inserted only after the recursion. Were it already among this
    // layer's children, the loop above would clone it as well.
    if (asChild) {
        // A source that shows the same volume as its parent gets the copy beside it; otherwise the
        // copy goes one level below the source.
        if (Volume == parent->Volume) {
            PlaceAfter(this, parent, l);
        } else {
            l->Level = Level + 1;
            Append(this, l);
        }
    }
    // Nested calls make their own copies current first, so this last call leaves the outermost
    // copy selected.
    VolumeObject::SetCur(l);
    if (interactive) SwitchTool(instance ? kModeInstance : kModeTransform);
    return l;
}

void VoxTreeBranch::CloneInst2() { Clone(true, nullptr, true, false, comms::cMat4::Identity, true); }

void VoxTreeBranch::Clone2() { Clone(true, nullptr, false, false, comms::cMat4::Identity, true); }

// Copies the current layer alone, without its children, unlike Clone2.
void DuplicateCurVolume() {
    VoxTreeBranch* current = VoxTreeBranch::Current();
    if (current != nullptr && current->Volume != nullptr) current->Clone(false, nullptr, false, false, comms::cMat4::Identity, true);
}

// Adds an empty volume in the source's space, copying no voxels. It does not touch undo, which
// CloneSpace drops before calling it.
VoxTreeBranch* VoxTreeBranch::CloneSpaceVT() {
    VoxTreeBranch* parent = PlaceOf(this);
    if (parent == nullptr) return nullptr;
    VoxTreeBranch* l = new VoxTreeBranch;
    SwitchTool(kModeTransform);
    l->SetMatrix(GetMatrix());
    l->Name.Assign((std::string(Name.GetText()) + "_space_copy").c_str());
    if (!AttachVolume(l, Volume != nullptr ? Volume->Transform : GetMatrix())) {
        // The layer is not in any child list yet, so deleting it is enough to back out.
        delete l;
        return nullptr;
    }
    VolumeObject::SetCur(l);
    PlaceAfter(this, parent, l);
    VolumeObject::SetCur(l);
    return l;
}

void VoxTreeBranch::CloneSpace() {
    Volume_Undo::Drop();
    CloneSpaceVT();
}

void CloneSpaceDencity() {
    VoxTreeBranch* current = VoxTreeBranch::Current();
    if (current != nullptr && current->Volume != nullptr) current->CloneSpace();
}

void VoxTreeBranch::CloneDegrade() {
    Volume_Undo::Drop();
    VoxTreeBranch* parent = PlaceOf(this);
    if (parent == nullptr || Volume == nullptr) return;
    VoxTreeBranch* l = new VoxTreeBranch;
    SwitchTool(kModeTransform);
    l->SetMatrix(GetMatrix());
    l->Name.Assign((std::string(Name.GetText()) + "_degrade").c_str());
    // The doubled scale makes the copy coarser: with an identity source transform, one cell step
    // covers 2 units instead of 1.
    if (!AttachVolume(l, Volume->Transform * comms::cMat4().Scaling(2))) {
        delete l;
        return;
    }
    // The layer took the source's matrix above, so it is set again to match the doubled transform
    // of its volume.
    l->SetMatrix(l->Volume->Transform);
    VolumeObject::SetCur(l);
    PlaceAfter(this, parent, l);
    Volume->MergeToOtherVO(l->Volume, 0);
    // The symmetry center is shared pen state, halved to go with the doubled scale: a component of
    // 8 becomes 4. It changes only after the early returns, when the copy exists.
    PenFrameState::SymmCenter = PenFrameState::SymmCenter * 0.5f;
    VolumeObject::SetCur(l);
}

void CloneAndDegrade() {
    VoxTreeBranch* current = VoxTreeBranch::Current();
    if (current != nullptr && current->Volume != nullptr) current->CloneDegrade();
}

// A mirrored instance has no meaning: the mirrored copy always gets a volume of its own.
void VoxTreeBranch::CloneSymm(bool recursive, VoxTreeBranch* newParent, VoxTreeBranch* symmRoot, bool) {
    if (newParent == nullptr) Volume_Undo::Drop();
    const int mask = PenFrameState::SymmetryMask & 7;
    if (mask == 0) {
        ShowNeedSymmetry();
        return;
    }
    VoxTreeBranch* parent = PlaceOf(this);
    if (parent == nullptr || Volume == nullptr) return;
    VoxTreeBranch* l = CreateUniqSpace(true, "_copy");
    SwitchTool(kModeTransform);
    // Bits 1, 2 and 4 flip x, y and z, so mask 5 gives the scale (-1, 1, -1).
    const comms::cMat4 s = comms::cMat4().Scaling(mask & 1 ? -1.0f : 1.0f, mask & 2 ? -1.0f : 1.0f, mask & 4 ? -1.0f : 1.0f);
    VoxTreeBranch* root = symmRoot != nullptr ? symmRoot : this;
    // The layer's pose relative to the root is mirrored and then put back under the root. For the
    // root itself the two s factors cancel and its matrix is unchanged. A child shifted by 3 along
    // x from the root ends up at -3 with mask 1, and its matrix gains no reflection because s is
    // applied on both sides.
    l->SetMatrix(s * GetMatrix() * Inverse(root->GetMatrix()) * s * root->GetMatrix());
    l->Name.Assign((std::string(Name.GetText()) + "_copy").c_str());
    if (!AttachVolume(l, Volume->Transform)) {
        delete l;
        return;
    }
    Volume->CopyWithSymmetryTo(l->Volume, false);
    l->Instance = false;
    l->Volume->SetTransform(l->GetMatrix());
    l->Level = Level;
    if (newParent != nullptr) {
        Append(newParent, l);
    } else {
        PlaceAfter(this, parent, l);
    }
    VolumeObject::SetCur(l);
    CurVObj->SetTransform(Volume->Transform);
    if (!recursive) return;
    for (int i = 0; i < ChildObjects.NValues; ++i) {
        // The same root goes down the whole subtree, so all its layers are mirrored about one
        // common pose.
        if (ChildObjects[i] != nullptr) ChildObjects[i]->CloneSymm(true, l, root, false);
    }
}

void VoxTreeBranch::CloneSymm2() { CloneSymm(true, nullptr, this, false); }

// Gives this layer a volume of its own, filled from the shared one if copyData is set and left
// empty otherwise. Nothing happens when ListInstancesLikeThis finds no layers.
void VoxTreeBranch::UnIstance(bool copyData) {
    comms::cList<VoxTreeBranch*> shown;
    ListInstancesLikeThis(shown);
    if (shown.Count() == 0 || Volume == nullptr) return;
    std::string name = Name.GetText();
    const std::size_t at = name.find("_inst");
    // Only "inst" is cut and the underscore stays, so "Arm_inst2" becomes "Arm_2".
    if (at != std::string::npos) name.erase(at + 1, 4);
    Name.Assign(name.c_str());
    VolumeObject* const old = Volume;
    const unsigned id = CurVTree->AddSpace(GetMatrix(), name.c_str());
    if (id == 0) return;
    VolumeObject* own = LastVolume();
    if (copyData) old->CopyTo(own, false);
    own->SetTransform(GetMatrix());
    // If this layer was the master, the first other instance takes over that role: the old volume
    // gets its matrix and its Instance flag is cleared. Without this the remaining layers would
    // all be instances with no master.
    if (!Instance) {
        for (int i = 0; i < shown.Count(); ++i) {
            if (shown[i] == this || !shown[i]->Instance) continue;
            old->SetTransform(shown[i]->GetMatrix());
            shown[i]->Instance = false;
            break;
        }
    }
    Volume = own;
    Instance = false;
    VobID = static_cast<int>(id);
}

void VoxTreeBranch::SeparateHidden() {
    if (Volume == nullptr || Volume->Companion == nullptr) return;
    VoxTreeBranch* parent = PlaceOf(this);
    if (parent == nullptr) return;
    VoxTreeBranch* l = new VoxTreeBranch;
    SwitchTool(kModeTransform);
    l->SetMatrix(GetMatrix());
    l->Name.Assign((std::string(Name.GetText()) + "_Hidden").c_str());
    if (!AttachVolume(l, Volume->Transform)) {
        delete l;
        return;
    }
    Volume->Companion->CopyTo(l->Volume, true);
    // The hidden part has to line up with the volume it came from, so it gets that volume's
    // transform and not the layer's matrix.
    l->Volume->SetTransform(Volume->Transform);
    PlaceAfter(this, parent, l);
    VolumeObject::SetCur(l);
}

// Returns the volume that receives the split part, or null if no layer shows this volume or the
// destination can't be made. Without newLayer the result is a bare volume that is put in no list
// here, so the caller must take charge of it.
VolumeObject* VolumeObject::SplitInTwo(bool newLayer, bool eraseOld) {
    DynArray<VORenderQueue, 15> queue;
    RootVTree.ProcessNode(queue, false, false);
    VoxTreeBranch* shown = nullptr;
    for (int i = 0; i < queue.NValues && shown == nullptr; ++i) {
        if (queue[i].Volume == this) shown = queue[i].Layer;
    }
    if (shown == nullptr) return nullptr;
    const int selection = PenSelectionState::SelectionMode;
    VolumeObject* dest = nullptr;
    if (newLayer) {
        VoxTreeBranch* copy = shown->CloneSpaceVT();
        dest = copy != nullptr ? copy->Volume : nullptr;
        // CloneSpaceVT switches the tool, so the selection mode saved before it is put back before
        // the split uses it.
        PenSelectionState::SelectionMode = selection;
    } else {
        dest = new (std::nothrow) VolumeObject;
        if (dest != nullptr) {
            dest->Transform = Transform;
            dest->InvTransform = InvTransform;
            dest->Scale = Scale;
        }
    }
    if (dest == nullptr) return nullptr;
    // CloneSpaceVT has made the copy current. The hook is handed only the destination, so the
    // source is assigned again first.
    AssignVO(this);
    if (WholeVolumeHooks::ApplyVHolesSymm != nullptr) WholeVolumeHooks::ApplyVHolesSymm(dest, eraseOld);
    AssignVO(newLayer ? dest : this);
    PenSelectionState::SelectionMode = selection;
    return dest;
}
