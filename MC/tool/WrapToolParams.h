/// `WrapToolParams`: the settings object of the voxel tool's wrap mode ("WrapParams") with the
/// list of volumes its preview covers. The wrap itself (settings, preview, apply and discard) is
/// not built yet: applying and discarding do nothing.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/reflection/ReflectionGlue.h"

class VolumeObject;
class VoxTreeBranch;

class WrapToolParams : public BaseClass {
public:
    /// Fingerprint of the settings at the last recompute; any change makes the next frame
    /// recompute the preview.
    int ParamsHash = -1;
    /// The volumes of the current volume's layer and of every layer below it.
    DynArray<VolumeObject*, 15> ActiveVO;

    /// Appends the branch's volume, then those of its child branches in order.
    void CollectActiveVO(VoxTreeBranch* branch);
    /// Whether `volume` is in `ActiveVO`.
    bool IsActive(const VolumeObject* volume) const;
    /// Turns the wrapped preview of `volume` into voxels.
    void ApplyWrap(VolumeObject* volume);
    /// Gives `volume` and the volumes below it their unwrapped surface back.
    void DiscardWrap(VolumeObject* volume);

    REFLECTED_CLASS(WrapToolParams) {}
};
