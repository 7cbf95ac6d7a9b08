// The instance commands of the voxel tool: new instances of the current layer, plain or mirrored
// (the mirror acting after the layer's own placement, or in the layer's own space about the
// symmetry centre), and the commands that give instances volumes of their own again.
#include "MC/tool/VoxelSculptTool.h"

#include "MC/volume/VolumeUndo.h"
#include "MC/volume/VoxTreeBranch.h"
#include "ui/tools/PenFrameState.h"

namespace {

// The current layer cloned as an instance placed by its own transform times m, with undo; the
// clone becomes current and the tool moves it.
void NewInstanceBy(const comms::cMat4& m) {
    VoxTreeBranch* layer = VoxTreeBranch::Current();
    if (layer == nullptr) return;
    layer->Clone(true, nullptr, true, VoxelSculptTool::InstInSubtree, m, true);
}

comms::cMat4 AxisMirror(int axis) {
    comms::cMat4 m = comms::cMat4::Identity;
    m.m[axis * 5] = -1;
    return m;
}

} // namespace

void VoxelSculptTool::NewInstance() { NewInstanceBy(comms::cMat4::Identity); }
void VoxelSculptTool::NewMirrorX() { NewInstanceBy(AxisMirror(0)); }
void VoxelSculptTool::NewMirrorY() { NewInstanceBy(AxisMirror(1)); }
void VoxelSculptTool::NewMirrorZ() { NewInstanceBy(AxisMirror(2)); }

void VoxelSculptTool::NewInverse() {
    // Every sign flipped, the off-diagonal zeros included, then w kept at +1.
    comms::cMat4 m = comms::cMat4::Identity;
    for (float& e : m.m) e = -e;
    m.m[15] = 1;
    NewInstanceBy(m);
}

void VoxelSculptTool::NewMirrorInstance() {
    VoxTreeBranch* layer = VoxTreeBranch::Current();
    if (layer == nullptr) return;
    comms::cMat4 q = AxisMirror(0);
    const int mask = PenFrameState::SymmetryMask;
    if (mask != 0) {
        q.ScalingAt(PenFrameState::SymmCenter, (mask & 1) ? -1.0f : 1.0f, (mask & 2) ? -1.0f : 1.0f,
                    (mask & 4) ? -1.0f : 1.0f);
    }
    // Clone multiplies by the layer's transform first, so L^-1 Q L mirrors in the layer's space.
    const comms::cMat4 e = layer->InvM * q * layer->GetMatrix();
    layer->Clone(true, nullptr, true, InstInSubtree, e, true);
}

void VoxelSculptTool::UnInstanceThis() {
    Volume_Undo::Drop();
    if (VoxTreeBranch* layer = VoxTreeBranch::Current()) layer->UnIstance(true);
}

void VoxelSculptTool::UnInstanceLikeThis() {
    comms::cList<VoxTreeBranch*> layers;
    if (VoxTreeBranch* layer = VoxTreeBranch::Current()) layer->ListInstancesLikeThis(layers);
    Volume_Undo::Drop();
    for (int i = 0; i < layers.Count(); ++i) layers[i]->UnIstance(true);
}

void VoxelSculptTool::UnInstanceAll() {
    Volume_Undo::Drop();
    DynArray<VORenderQueue, 15> walk;
    RootVTree.ProcessNode(walk, false, false);
    for (int i = 0; i < walk.NValues; ++i) walk[i].Layer->UnIstance(true);
}

void VoxelSculptTool::MergeAllInstancesLikeThis() {
    VoxTreeBranch* layer = VoxTreeBranch::Current();
    if (layer == nullptr) return;
    comms::cList<VoxTreeBranch*> layers;
    layer->ListInstancesLikeThis(layers);
    for (int i = 0; i < layers.Count(); ++i) layers[i]->SetDirty();
    Volume_Undo::Drop();
    layer->UnIstance(true);
    for (int i = 0; i < layers.Count(); ++i) {
        VoxTreeBranch* other = layers[i];
        if (other == layer) continue;
        other->MergeTo(layer, 0, false, true);
        if (other->ChildObjects.NValues > 0) {
            other->UnIstance(false);
        } else {
            other->DelNoUndo();
        }
    }
}
