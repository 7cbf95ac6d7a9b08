// Polygon models into a volume: the index and matrix forms, the symmetric forms and the merge of
// many placed models at once.
#include "MC/picking/models/ObjectDistribution.h"
#include "MC/sculpt/SymmetryCopies.h"

#include <memory>
#include <new>

namespace {

using State = VoxelSculptToolState;

// A matrix that cannot be inverted yields identity, so callers always get a defined matrix.
comms::cMat4 Inverse(const comms::cMat4& m) {
    comms::cMat4 inv;
    return comms::cMat4::Invert(m, &inv) ? inv : comms::cMat4::Identity;
}

} // namespace

void VolumeObject::MergeModel(comms::cMeshConatainer* mesh, int mode, bool pass, bool invert, bool separate,
                              int negatives, int object) {
    if (mesh == nullptr) return;
    if (NoVoxMerge) {
        MergeRegularMesh(mesh, comms::cMat4::Identity, -1);
        return;
    }
    State::AllowMergeProgress = false;
    // A named object, or a model without objects, is voxelized directly. The calls made below for
    // each object name one, so they end here and the recursion goes one level deep.
    if (object != -1 || mesh->Objects.Count() == 0) {
        VoxelizeModel(*this, *mesh, mode, invert, object);
        State::AllowMergeProgress = true;
        return;
    }
    if (!separate) {
        ForEachMergedObject(*mesh, mode, negatives,
                            [&](int m, int j) { MergeModel(mesh, m, pass, invert, false, 0, j); });
        return;
    }
    VolumeObject* const current = CurVObj;
    // A volume that is found in no layer has no place for child layers, and nothing is merged.
    if (VoxTreeBranch* owner = RootVTree.find(this)) {
        MergeIntoChildLayers(
            *owner, Transform, *mesh, negatives, false, pass,
            [&](int j) { MergeModel(mesh, MM_SUBTRACT, pass, invert, false, 0, j); },
            [&](VolumeObject& v, const comms::cMat4& m, int j) { v.MergeModel(mesh, m, mode != MM_ADD, pass, false, 0, j); });
    }
    CurVObj = current;
}

void VolumeObject::MergeModel(comms::cMeshConatainer* mesh, const comms::cMat4& m, bool subtract, bool pass,
                              bool separate, int negatives, int object) {
    if (mesh == nullptr) return;
    // Keeps the positions as the caller left them, so nested placements unwind in the right order.
    SavedModelPlacement kept(*mesh);
    kept.Place(InvTransform * m);
    MergeModel(mesh, subtract ? MM_SUBTRACT : MM_ADD, pass, false, separate, negatives, object);
}

void VolumeObject::MergeModelSymm(comms::cMeshConatainer* mesh, const comms::cMat4& m, int mode, bool pass,
                                  bool separate, int negatives, int object) {
    if (mesh == nullptr) return;
    comms::cList<comms::cMat4> copies;
    CollectSymmTransform(copies);
    SavedModelPlacement kept(*mesh);
    // Positions get moved by m before an object transform O applies, so O becomes inv(m) · O · m.
    // With m scaling by 2 and O shifting by 3, the shift becomes 6: point 1 goes to 2, then 8, the
    // same as (1 + 3) · 2.
    kept.ConjugateObjects(Inverse(m), m);
    for (int i = 0; i < copies.Count(); ++i) {
        // Place starts from the kept positions each time, so the copies do not build on one
        // another.
        kept.Place(m * InvTransform * copies[i]);
        MergeModel(mesh, mode, pass, i > 0, separate, negatives, object);
    }
}

void VolumeObject::MergeModelsSymm(comms::cList<MergeQueueElement>& list, int mode, bool, bool, int, int) {
    comms::cList<comms::cMat4> copies;
    CollectSymmTransform(copies);
    std::unique_ptr<MeshMerger> merger(new (std::nothrow) MeshMerger);
    if (merger == nullptr) return;
    for (int e = 0; e < list.Count(); ++e) {
        comms::cMeshConatainer* mesh = list[e].Mesh;
        if (mesh == nullptr) continue;
        // Scoped to one list element, so a model listed twice starts from its own positions both
        // times.
        SavedModelPlacement kept(*mesh);
        for (int i = 0; i < copies.Count(); ++i) {
            kept.Place(list[e].Matrix * InvTransform * copies[i]);
            merger->Rastr.InvertDir = i > 0;
            merger->AddRawMesh(*mesh, -1);
        }
    }
    // Merged once after everything is rasterized, so the whole list acts on the volume as a single
    // body.
    merger->Merge(this, mode, true);
}
