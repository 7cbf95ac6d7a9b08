/// How a whole model with objects is spread over merges: the order and mode of its objects by
/// the negative handling, and the merge of every object into a child layer named after it.
#pragma once

#include "MC/picking/MeshMerger.h"
#include "MC/picking/models/ModelMerge.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/meshes/cMeshConatainer.h"

/// Calls merge(mode, object) for the objects of a whole-model merge: negatives 0 every object
/// that is not negative with `mode`; 1 the negative ones subtracting, then the others with
/// `mode`; 2 every object in order, subtracting when `mode` is not 0 or the object is negative;
/// any other value none.
template <class Fn>
void ForEachMergedObject(const comms::cMeshConatainer& mesh, int mode, int negatives, const Fn& merge) {
    const int objects = mesh.Objects.Count();
    if (negatives == 0 || negatives == 1) {
        if (negatives == 1) {
            for (int j = 0; j < objects; ++j) {
                if (IsNegativeObject(mesh, j)) merge(static_cast<int>(MM_SUBTRACT), j);
            }
        }
        for (int j = 0; j < objects; ++j) {
            if (!IsNegativeObject(mesh, j)) merge(mode, j);
        }
    } else if (negatives == 2) {
        for (int j = 0; j < objects; ++j) merge(mode != MM_ADD || IsNegativeObject(mesh, j) ? MM_SUBTRACT : MM_ADD, j);
    }
}

/// The separate merge below `owner`, whose volume space reaches the world by `space`: with
/// `negatives` not 0 the negative objects are cut first, through every layer of the owner's
/// subtree while `CutThroughVolumes` is set, else by cut(object); then every object (negative
/// ones too when `negativeLayers` and `negatives` is 0) goes into the child layer named after it
/// (reused or added) by into(child volume, matrix into it, object).
template <class Cut, class Into>
void MergeIntoChildLayers(VoxTreeBranch& owner, const comms::cMat4& space, comms::cMeshConatainer& mesh,
                          int negatives, bool negativeLayers, bool pass, const Cut& cut, const Into& into) {
    const int objects = mesh.Objects.Count();
    if (negatives != 0) {
        DynArray<VoxTreeBranch*, 15> layers;
        if (VoxelSculptToolState::CutThroughVolumes) CollectChildVO(&owner, layers);
        for (int j = 0; j < objects; ++j) {
            if (!IsNegativeObject(mesh, j)) continue;
            if (!VoxelSculptToolState::CutThroughVolumes) cut(j);
            for (int c = 0; c < layers.NValues; ++c) layers[c]->MergeModel(&mesh, space, true, pass, false, 0, j);
        }
    }
    for (int j = 0; j < objects; ++j) {
        if (IsNegativeObject(mesh, j) && !(negativeLayers && negatives == 0)) continue;
        VoxTreeBranch* child = owner.Add(mesh.Objects[j].Name.ToCharPtr(), true, nullptr);
        if (child == nullptr || child->Volume == nullptr) continue;
        VolumeObject* v = child->Volume;
        into(*v, v->Transform * space * v->InvTransform, j);
    }
}
