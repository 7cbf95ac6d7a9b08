// Polygon models into a layer's volume: the index and the matrix form of the layer.
#include "MC/picking/models/ObjectDistribution.h"

void VoxTreeBranch::MergeModel(comms::cMeshConatainer* mesh, int mode, bool pass, bool invert, bool separate,
                               int negatives, int object) {
    using State = VoxelSculptToolState;
    State::AllowMergeProgress = false;
    if (mesh == nullptr || Volume == nullptr) return;
    // With negatives 0 and no child layers the whole model goes in as one piece, objects with
    // negative names included. The form in VolumeObject differs here, as it leaves those out.
    if (object != -1 || (negatives == 0 && !separate)) {
        VoxelizeModel(*Volume, *mesh, mode, invert, object);
        State::AllowMergeProgress = true;
        return;
    }
    if (!separate) {
        ForEachMergedObject(*mesh, mode, negatives, [&](int m, int j) { MergeModel(mesh, m, pass, invert, false, 0, j); });
        return;
    }
    // Passing true for the negative layers gives objects with negative names a child layer too
    // when negatives is 0.
    MergeIntoChildLayers(
        *this, GetMatrix(), *mesh, negatives, true, pass,
        [&](int j) { MergeModel(mesh, MM_SUBTRACT, pass, invert, false, 0, j); },
        [&](VolumeObject& v, const comms::cMat4& m, int j) { v.MergeModel(mesh, m, mode != MM_ADD, pass, false, 0, j); });
}

void VoxTreeBranch::MergeModel(comms::cMeshConatainer* mesh, const comms::cMat4& m, bool subtract, bool pass,
                               bool separate, int negatives, int object) {
    if (mesh == nullptr || Volume == nullptr) return;
    // Only whole models take the regular mesh path; a single named object is still voxelized.
    if (VolumeObject::NoVoxMerge && object == -1) {
        Volume->MergeRegularMesh(mesh, m, -1);
        return;
    }
    SavedModelPlacement kept(*mesh);
    // Brings the positions into the voxel space that the index form expects; they are put back on
    // return.
    kept.Place(m * InvM);
    MergeModel(mesh, subtract ? MM_SUBTRACT : MM_ADD, pass, false, separate, negatives, object);
}
