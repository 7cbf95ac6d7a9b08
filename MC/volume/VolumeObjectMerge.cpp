// Merging volumes through their extracted surfaces: the triangles of each cell are moved into
// the target's voxel space and handed to the voxelizer, which fills the enclosed space.
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "MC/volume/CellTriangles.h"
#include "MC/volume/VolumeUndo.h"
#include "MC/volume/VolumeRecord.h"
#include "MC/volume/VoxTreeBranch.h"
#include "MC/volume/WholeVolumeHooks.h"

#include <cmath>
#include <utility>

namespace {

// Rebuilds volumes from triangles: each operation feeds moved surface triangles to a hook, empties
// the destination if asked, and then runs the merge hook on it. Triangles have to be collected
// before the emptying, since source and destination may be the same volume. Mirroring is tracked
// along the way so that the winding still tells inside from outside.
void RunMerge(VolumeObject& target, int operation, bool backup) {
    if (WholeVolumeHooks::Merge != nullptr) WholeVolumeHooks::Merge(target, operation, backup);
}

void Empty(VolumeObject& v, bool noUndo) {
    if (noUndo) v.Clear();
    else v.ClearWithUndo();
}

} // namespace

void AddMovedTriangles(VolumeObject& v, const comms::cMat4& m, bool turn, TriangleSink add) {
    if (add == nullptr) return;
    ForEachTriangle(v, [&](comms::cVec3 a, comms::cVec3 b, comms::cVec3 c, const comms::cVec3&, const comms::cVec3&,
                           const comms::cVec3&) {
        a.TransformCoordinate(m);
        b.TransformCoordinate(m);
        c.TransformCoordinate(m);
        // Swapping two corners reverses the winding, which undoes the flip caused by a mirroring
        // matrix.
        if (turn) std::swap(a, b);
        add(a, b, c);
    });
}

void VolumeObject::ClearWithUndo() {
    // Keys are gathered first, so the loop that fetches and backs up cells does not walk the table
    // it works on.
    DynArray<tri_DWORD, 15> keys;
    ForEachCell(*this, [&](const tri_DWORD& k, const VolumeCell*) { keys.Add(k); });
    for (int n = 0; n < keys.NValues; ++n) {
        const tri_DWORD& k = keys[n];
        VolumeCell* cell = GetCell(k.x, k.y, k.z, false, true, false);
        if (cell == nullptr) continue;
        if (cell->Vox != nullptr) FreeVox(cell->Vox);
        cell->Vox = nullptr;
        // The cell stays in the table as uniform empty space, with its former content in the
        // backup.
        cell->Uniform = 0;
        cell->ClearFlags(VCF_INSIDE | VCF_UNFILLED);
        cell->SetFlags(VCF_OUTSIDE);
        MarkDirtyCell(k.x, k.y, k.z, false);
    }
}

void VolumeObject::MergeToOtherVO(VolumeObject* target, int operation) {
    if (target == nullptr) return;
    // Points go from this volume's voxels to world space and on to the target's voxels. Only when
    // exactly one of the two transforms mirrors does the combined matrix flip the winding; two
    // mirrors cancel out.
    comms::cMat4 m = Transform * target->InvTransform;
    AddMovedTriangles(*this, m, CheckInv(Transform) != CheckInv(target->Transform), WholeVolumeHooks::AddTriangle);
    RunMerge(*target, operation, true);
    AssignVO(target);
}

void VolumeObject::MergeToThisVO(const comms::cMat4& m, bool clearNoUndo, bool) {
    AddMovedTriangles(*this, m, CheckInv(Transform) != CheckInv(m), WholeVolumeHooks::AddTriangle);
    Empty(*this, clearNoUndo);
    RunMerge(*this, 0, true);
    AssignVO(this);
}

void VolumeObject::MergeVOSset(DynArray<VORenderQueue, 15>& queue, bool clearFirst, bool clearNoUndo) {
    const bool mirrored = CheckInv(Transform);
    for (int i = 0; i < queue.NValues; ++i) {
        const VORenderQueue& e = queue[i];
        if (e.Volume == nullptr) continue;
        const bool layerMirrored = e.Layer != nullptr && e.Layer->Mirrored;
        AddMovedTriangles(*e.Volume, e.M * InvTransform, layerMirrored != mirrored, WholeVolumeHooks::AddTriangle);
    }
    // The queue may contain this volume, so it is emptied only after all entries have delivered
    // their triangles.
    if (clearFirst) Empty(*this, clearNoUndo);
    RunMerge(*this, 0, true);
    AssignVO(this);
}

void VolumeObject::MakeUniform() {
    comms::cVec3 axes[3] = {comms::cVec3::AxisX, comms::cVec3::AxisY, comms::cVec3::AxisZ};
    float s = 0;
    for (int a = 0; a < 3; ++a) {
        TransformVec(axes[a]);
        const float l = axes[a].Length();
        // The shortest axis becomes the new voxel size, so no direction loses resolution. Axis
        // lengths 1, 2 and 3 give s = 1, and the shape then spans two and three times as many
        // voxels along the last two.
        s = a == 0 ? l : std::fmin(s, l);
    }
    if (!(s > 0)) return;  // a singular transform has no uniform form
    const comms::cMat4 old = Transform;
    SetTransform(comms::cMat4().Scaling(s));
    // Rotation, stretch and offset move into the voxels: old / s followed by the new scale s lands
    // on the same world points.
    MergeToThisVO(old * comms::cMat4().Scaling(1 / s), true, false);
}

float VolumeObject::MergeWithGivenPolycount(int polycount, VolumeObject* target, bool undo) {
    if (target == nullptr) return 1;
    MemoryBinStream tree;
    // The tree is saved before the instances are rescaled below, so that the undo record gets the
    // earlier transforms.
    StoreVOTree(&RootVTree, tree);
    double sum = 0;
    ForEachTriangle(*this, [&](const comms::cVec3& a, const comms::cVec3& b, const comms::cVec3& c, const comms::cVec3&,
                               const comms::cVec3&, const comms::cVec3&) {
        const comms::cVec3 n = comms::cVec3::Cross(b - a, c - a) * 0.5f;
        sum += std::fabs(n.x) + std::fabs(n.y) + std::fabs(n.z);
    });
    // Estimates two polygons per unit of area projected on the axis planes. A cube of side 10
    // projects 600 and counts 1200; asking for 4800 gives k = sqrt(4800 / 1200) = 2.
    const double area = 2 * sum;
    if (area == 0 || polycount <= 0) return 1;
    const float k = static_cast<float>(std::sqrt(polycount / area));
    AddMovedTriangles(*this, comms::cMat4().Scaling(k), false, WholeVolumeHooks::AddPostponedTriangle);
    Empty(*target, !undo);
    if (WholeVolumeHooks::ApplyPostponed != nullptr) WholeVolumeHooks::ApplyPostponed();
    // The inverse scale makes up for the triangles having been enlarged by k.
    VoxTreeBranch::ApplyTransformToInstances(comms::cMat4().Scaling(1 / k), target);
    RunMerge(*target, 0, undo);
    if (undo) Volume_Undo::Drop(nullptr, &tree);
    PendingSurfChanges = false;
    return k;
}

void VolumeObject::MergeHullToOtherVO(VolumeObject* target, float outward, float inward, bool) {
    if (target == nullptr) return;
    if (WholeVolumeHooks::AddTriangle != nullptr) {
        ForEachTriangle(*this, [&](const comms::cVec3& a, const comms::cVec3& b, const comms::cVec3& c, const comms::cVec3& na,
                                   const comms::cVec3& nb, const comms::cVec3& nc) {
            WholeVolumeHooks::AddTriangle(a - na * inward, b - nb * inward, c - nc * inward);
            // The outer sheet has b and c exchanged, so the two sheets face opposite ways and
            // bound the shell between them. Outward 2 and inward 1 give a wall 3 voxels thick.
            WholeVolumeHooks::AddTriangle(a + na * outward, c + nc * outward, b + nb * outward);
        });
    }
    RunMerge(*target, 0, true);
    AssignVO(target);
}
