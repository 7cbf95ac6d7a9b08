/*
 * Chooses one of three merge routes from the tool's static options, testing separate instances
 * first, then skin, then solid, and hands the raw mesh with `LastDrawTM` to that route's hook. A
 * null hook makes its route do nothing; there is no fall-through to the next one.
 */
#include "MC/tool/RawMeshMerge.h"

#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/tool/VoxelToolHooks.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "ui/widgets/Widgets.h"

void MergeCurrRawMesh(VolumeObject& v, int kind) {
    using S = VoxelSculptToolState;
    using H = VoxelToolHooks;
    // Global for the span of the hook call and cleared at the end, so a return added in between
    // would leave it set.
    VolumeObject::NoVoxMerge = S::MergeWithoutVoxelizing;
    const int negatives = S::RespectNegativeVolumes ? 1 : 0;
    if (S::MergeToSeparateInstances) {
        VoxTreeBranch* layer = VoxTreeBranch::Current();
        if (layer != nullptr && layer->Volume != nullptr && H::MergeInstanceSymm != nullptr)
            H::MergeInstanceSymm(*layer, S::CurrRawMesh, S::LastDrawTM);
        Widgets::lPressed = false;
    } else if (S::MergeAsSkin) {
        if (H::MergeModelShellSymm != nullptr)
            H::MergeModelShellSymm(v, S::CurrRawMesh, S::LastDrawTM, kind != 0, S::InSkinThickness,
                                   S::OutSkinThickness, S::MergeToSeparateVolumes, negatives, -1);
    } else if (H::MergeModelSymm != nullptr) {
        H::MergeModelSymm(v, S::CurrRawMesh, S::LastDrawTM, kind, false, S::MergeToSeparateVolumes, negatives, -1);
    }
    VolumeObject::NoVoxMerge = false;
}
