// Models placed as instance layers: the first placement under a layer voxelizes the model once
// into a child named after it, later placements add instances of that child.
#include "MC/picking/models/ModelMerge.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/volume/VolumeUndo.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/meshes/cMeshConatainer.h"
#include "ui/tools/PenFrameState.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// The scale of a transform: the length of the image of the y axis.
float RowOneLength(const float* m) { return std::sqrt(m[4] * m[4] + m[5] * m[5] + m[6] * m[6]); }

// These lengths end up as divisors, so zero, infinity and NaN are all refused.
bool UsableScale(float s) { return std::isfinite(s) && s > 0; }

// Sets the volume's transform and the layer's matrix together so that the two agree; a layer
// without a volume still gets its matrix.
void PlaceLayer(VoxTreeBranch& layer, const comms::cMat4& m) {
    if (layer.Volume != nullptr) layer.Volume->SetTransform(m);
    layer.SetMatrix(m);
}

// The result is the key by which a later placement finds its model: "Parts/Bolt.obj" gives "Bolt",
// so files with the same base name share one child. An empty name falls back to "Model".
std::string ModelName(const comms::cMeshConatainer& mesh) {
    comms::cStr name = mesh.Name.GetFileName();
    name.RemoveFileExtension();
    const char* text = name.ToCharPtr();
    return text != nullptr && *text != 0 ? std::string(text) : std::string("Model");
}

} // namespace

// Looks for a child with the model's name, cuts the negative objects if asked, then either clones
// that child or voxelizes the model into a new one. On success this layer is current again at the
// end.
void VoxTreeBranch::MergeInstance(comms::cMeshConatainer* mesh, comms::cMat4 m) {
    if (mesh == nullptr) return;
    // A placement or a layer without scale would divide by zero below: refused whole.
    const float s = RowOneLength(m.m);
    if (!UsableScale(s) || !UsableScale(RowOneLength(Tr))) return;
    const std::string name = ModelName(*mesh);
    VoxTreeBranch* model = nullptr;
    for (int i = 0; i < ChildObjects.NValues && model == nullptr; ++i) {
        if (ChildObjects[i] != nullptr && name == ChildObjects[i]->Name.GetText()) model = ChildObjects[i];
    }
    // The cuts are repeated for each placement, since each has its own matrix. Instance layers are
    // passed over, and Drop is called once after the last cut, or not at all when nothing was cut.
    if (VoxelSculptToolState::RespectNegativeVolumes) {
        DynArray<VoxTreeBranch*, 15> layers;
        CollectChildVO(this, layers);
        bool cut = false;
        for (int l = 0; l < layers.NValues; ++l) {
            if (layers[l]->Instance) continue;
            for (int k = 0; k < mesh->Objects.Count(); ++k) {
                if (!IsNegativeObject(*mesh, k)) continue;
                layers[l]->MergeModel(mesh, m, true, false, false, 0, k);
                cut = true;
            }
        }
        if (cut) Volume_Undo::Drop(nullptr, nullptr);
    }
    if (model != nullptr) {
        float d0 = 0, s0 = 0;
        const char* ex = model->ExData.GetText();
        // ExData carries the two numbers written by the first placement. A child of the same name
        // without them was not made here, or cannot be scaled, and is not cloned.
        if (ex == nullptr || std::sscanf(ex, "%f%f", &d0, &s0) < 2 || !UsableScale(s0)) return;
        VoxTreeBranch* copy = model->Clone(true, nullptr, true, false, comms::cMat4::Identity, false);
        if (copy == nullptr) return;
        // Making the clone current handed it the master role; the model layer keeps it.
        VolumeObject::SetCur(model);
        // The child's own scale over s0 turns voxels back into model units. If the first placement
        // had scale 3 and left the child at scale 0.25, the factor is 0.25 / 3, and m then applies
        // the new placement.
        PlaceLayer(*copy, comms::cMat4().Scaling(RowOneLength(model->Tr) / s0) * m);
        for (int i = 0; i < copy->ChildObjects.NValues; ++i) {
            VoxTreeBranch* sub = copy->ChildObjects[i];
            if (sub == nullptr) continue;
            // A cloned sublayer takes its scale from the layer the tree finds for its volume, as
            // its own voxel size may differ from the model layer's.
            if (VoxTreeBranch* owner = RootVTree.find(sub->Volume)) {
                PlaceLayer(*sub, comms::cMat4().Scaling(RowOneLength(owner->Tr) / s0) * m);
            }
        }
    } else {
        VoxTreeBranch* layer = Add(name.c_str(), false, nullptr);
        if (layer == nullptr || layer->Volume == nullptr) return;
        PlaceLayer(*layer, comms::cMat4::Identity);
        float d = RowOneLength(Tr);
        if (VoxelSculptToolState::ExtraIntanceDensity > 0) d /= VoxelSculptToolState::ExtraIntanceDensity;
        // The model is voxelized at its placed size in voxels: a layer scale of 0.5 with density 2
        // gives d = 0.25, and a placement scale of 3 gives 3 / 0.25 = 12.
        layer->Volume->MergeModel(mesh, comms::cMat4().Scaling(s / d), false, false, false, 1, -1);
        // Cancels the scale used for voxelizing: 12 * (0.25 / 3) = 1, which leaves just m acting
        // on the model.
        PlaceLayer(*layer, comms::cMat4().Scaling(d / s) * m);
        char text[64];
        std::snprintf(text, sizeof text, "%f %f", static_cast<double>(d), static_cast<double>(s));
        layer->ExData.Assign(text);
    }
    VolumeObject::SetCur(this);
}

void VoxTreeBranch::MergeInstanceSymm(comms::cMeshConatainer* mesh, comms::cMat4 m) {
    Volume_Undo::Drop(nullptr, nullptr);
    MergeInstance(mesh, m);
    const comms::cVec3 mirrors[3] = {comms::cVec3(-1, 1, 1), comms::cVec3(1, -1, 1), comms::cVec3(1, 1, -1)};
    // Each set bit adds one mirrored placement of the original, without combinations: a mask of 3
    // gives the original, its x mirror and its y mirror, but no copy mirrored in both.
    for (int axis = 0; axis < 3; ++axis) {
        if ((PenFrameState::SymmetryMask & (1 << axis)) == 0) continue;
        const comms::cMat4 mirror = comms::cMat4().ScalingAt(PenFrameState::SymmCenter, mirrors[axis]);
        // The mirror stands between InvM and the layer's matrix, so it reflects about SymmCenter
        // in the layer's space. Reflection does not change row lengths, so the scale check in
        // MergeInstance still holds.
        MergeInstance(mesh, m * InvM * mirror * GetMatrix());
    }
    Volume_Undo::NoDrop();
}
