// Building a voxel scene by hand: a named volume in the volume list and a layer over it.
#pragma once

#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/core/cMat4.h"

namespace voltest {

// A volume in the volume list with the given name.
inline VolumeObject* NewVolume(const char* name) {
    VolumeObject* v = new VolumeObject;
    v->Name.Assign(name);
    VTree.Add(v);
    return v;
}

// A layer under `parent` that shows v (its master unless `instance`).
inline VoxTreeBranch* NewLayer(VoxTreeBranch* parent, VolumeObject* v, bool instance = false) {
    VoxTreeBranch* l = new VoxTreeBranch;
    l->SetMatrix(comms::cMat4::Identity);
    l->Parent = parent;
    l->Level = parent->Level + 1;
    parent->ChildObjects.Add(l);
    l->Volume = v;
    l->Instance = instance;
    if (v != nullptr) {
        l->Name.Assign(v->Name.GetText());
        l->VobID = static_cast<int>(v->ID);
    }
    return l;
}

}  // namespace voltest
