// Layer commands that change a whole volume's resolution, transform, orientation or shape:
// resample, voxel size halving and doubling, the uniform transform, the mirror flip, extrusion,
// hulls, and the merge of a quadrangulation of one volume into the paint scene.
#include "MC/volume/CellTriangles.h"
#include "MC/volume/CommandDialogs.h"
#include "MC/volume/CommandParams.h"
#include "MC/volume/ParallelVOB.h"
#include "MC/volume/VolumeUndo.h"
#include "MC/volume/VoxTreeBranch.h"
#include "MC/volume/WholeVolumeHooks.h"
#include "ui/tools/BasicTool.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

// The resample dialog's polygon measure: the projected surface area in surface mode, else the
// triangle count.
int EstimatePolycount(VolumeObject& v) {
    if (!v.SurfMode) {
        int triangles = 0;
        ForEachCell(v, [&](const tri_DWORD&, const VolumeCell* cell) {
            if (cell->Attrib != nullptr) triangles += cell->Attrib->Indices.NValues / 3;
        });
        return triangles;
    }
    double sum[3] = {0, 0, 0};
    ForEachTriangle(v, [&](const comms::cVec3& a, const comms::cVec3& b, const comms::cVec3& c, const comms::cVec3&,
                           const comms::cVec3&, const comms::cVec3&) {
        // Half of each component of the cross product is the triangle's area projected along that
        // axis; absolute values keep opposite facing triangles from cancelling out.
        const comms::cVec3 n = comms::cVec3::Cross(b - a, c - a);
        sum[0] += std::fabs(n.x) * 0.5, sum[1] += std::fabs(n.y) * 0.5, sum[2] += std::fabs(n.z) * 0.5;
    });
    // The added 1 keeps the result at 1 or more, so Resample goes on even for an empty surface. A
    // single triangle (0,0,0), (2,0,0), (0,2,0) has a projected sum of 2 and gives 5.
    return static_cast<int>(2 * (sum[0] + sum[1] + sum[2]) + 1);
}

void ScaleVoxels(VoxTreeBranch& b, float factor) {
    if (b.Volume == nullptr) return;
    // The stamp moves on by the number of volumes and wraps at 16 bits: 65530 plus 10 becomes 4.
    if (CurVTree != nullptr && CurVTree->NValues > 0)
        VolumeObject::RenderStamp = static_cast<unsigned short>(VolumeObject::RenderStamp + CurVTree->NValues);
    b.Volume->SetTransform(b.Volume->Transform * comms::cMat4().Scaling(factor));
}

} // namespace

// The largest scale left to the final merge; quality values other than 1 and 3 get 1.5.
float ResampleThreshold(int quality) {
    if (quality == 1) return 1.75f;
    if (quality == 3) return 1.25f;
    return 1.5f;
}

void VoxTreeBranch::Resample() {
    if (Volume == nullptr) return;
    const int polycount = EstimatePolycount(*Volume);
    // A voxel volume without triangles ends here, before the dialog opens.
    if (polycount < 1) return;
    ResampleParams params;
    params.InitialPolycount = polycount;
    params.RequiredPolycount = polycount;
    if (ShowCommandBox("ResamplingDescription", " ", true, &params) != 1) return;
    if (params.ResamplingScale > 0) Resample(params.ResamplingScale, ResampleParams::ResamplingQuality);
}

void VoxTreeBranch::Resample(float scale, int quality) {
    // Written as a negation so that a NaN scale is rejected along with zero and negative ones.
    if (!(scale > 0) || Volume == nullptr) return;
    VolumeObject* v = Volume;
    if (quality > 0 && !v->SurfMode) {
        const float threshold = ResampleThreshold(quality);
        int halvings = 0;
        // Large scales are split into density doublings and a remainder. At quality 2, scale 3
        // becomes 1.5 after one halving and stops, since 1.5 is not above the threshold; scale 4
        // takes two and leaves 1.
        while (scale > threshold) {
            scale *= 0.5f;
            ++halvings;
        }
        for (int i = 0; i < halvings; ++i) v->GrowDencity();
        if (halvings > 0 && WholeVolumeHooks::UpdateMesh != nullptr) WholeVolumeHooks::UpdateMesh(*v);
    }
    const double rest = scale;
    // A remainder of about 1 needs no further pass on voxels, as with scale 4 above. Surface mode
    // skips the doublings and always goes on.
    if (rest >= 0.99 && rest <= 1.01 && !v->SurfMode) return;
    // Clearing with backups keeps the old densities for the undo step written next.
    v->MergeToThisVO(comms::cMat4().Scaling(scale), false, false);
    Volume_Undo::Drop();
    // The content grew by `scale`, so the layers using this volume are scaled by the inverse to
    // keep their size: 2 is answered by 0.5.
    ApplyTransformToInstances(comms::cMat4().Scaling(1 / scale), v);
}

void VoxTreeBranch::IncDencity2X() { ScaleVoxels(*this, 0.5f); }
void VoxTreeBranch::DecDencity2X() { ScaleVoxels(*this, 2.0f); }

void VoxTreeBranch::MakeUniform() {
    VolumeObject::SetCur(this);
    // Must be copied before Volume->MakeUniform() changes the transform, because the old inverse
    // is needed to work out the change.
    const comms::cMat4 kept = InvM;
    if (Volume == nullptr) return;
    Volume->MakeUniform();
    const comms::cMat4 change = Volume->Transform * kept;
    comms::cList<VoxTreeBranch*> layers;
    RootVTree.CollectInstances(Volume, layers);
    for (int i = 0; i < layers.Count(); ++i) {
        VoxTreeBranch* l = layers[i];
        // The other layers sharing the volume are multiplied by the change so that they follow its
        // new transform; this layer is left out.
        if (l == this) continue;
        l->SetMatrix(change * l->GetMatrix());
    }
}

void VoxTreeBranch::Flip(long long x, long long y, long long z) {
    if (Volume != nullptr) Volume->Flip(x != 0, y != 0, z != 0);
}

void VoxTreeBranch::Extrude() {
    EnsureFinishedPVB();
    if (ShowCommandBox("EnterExtrudeParams", "", true, &ExtrudP) != 1) return;
    // The target is CurVObj, the current volume; without one, or without the hook, the accepted
    // dialog has no effect.
    if (CurVObj != nullptr && WholeVolumeHooks::ExtrudeVO != nullptr) WholeVolumeHooks::ExtrudeVO(*CurVObj, ExtrudP.Extrusion, 0, true);
}

void VoxTreeBranch::MakeHull() {
    EnsureFinishedPVB();
    if (ShowCommandBox("EnterHullParams", "", true, &HullP) != 1) return;
    // The thickness is rounded down and raised by one, so 2.0 and 2.7 both give 3, and 0.4 gives
    // 1.
    if (CurVObj != nullptr && WholeVolumeHooks::MakeHull != nullptr)
        WholeVolumeHooks::MakeHull(*CurVObj, static_cast<int>(std::floor(HullP.EdgeThickness)) + 1);
}

void VoxTreeBranch::MakeHull2() {
    EnsureFinishedPVB();
    if (ShowCommandBox("EnterHullParams", "", true, &HullP) != 1) return;
    // Uses the same dialog values as MakeHull, but passes the thickness unrounded and negated to
    // the extrusion hook.
    if (CurVObj != nullptr && WholeVolumeHooks::ExtrudeVO != nullptr) WholeVolumeHooks::ExtrudeVO(*CurVObj, -HullP.EdgeThickness, 1, false);
}

void VoxTreeBranch::QuadrangulateAndMerge2(long long mode) {
    VolumeObject::SetCur(this);
    DynArray<VORenderQueue, 15> queue;
    RootVTree.ProcessNode(queue, false, false);
    std::vector<std::pair<bool, bool>> saved;  // volume and layer flags, per entry
    for (int i = 0; i < queue.NValues; ++i) {
        const VORenderQueue& e = queue[i];
        saved.emplace_back(e.Volume->Visible, e.Layer->Visible);
        // SetCur above has made this layer current. The test compares volumes, so other layers
        // sharing the current volume stay visible too.
        const bool shown = e.Volume == CurVObj;
        e.Volume->Visible = shown;
        e.Layer->Visible = shown;
    }
    if (WholeVolumeHooks::HidePaintMesh != nullptr) WholeVolumeHooks::HidePaintMesh();
    // Has to run between hiding and restoring, while the current volume is the only listed one
    // visible.
    if (WholeVolumeHooks::MergeRetopoIntoScene != nullptr) WholeVolumeHooks::MergeRetopoIntoScene(mode);
    // Restored in reverse so that a volume listed twice gets its first saved flag back.
    for (int i = queue.NValues - 1; i >= 0; --i) {
        // saved[i] belongs to queue[i], so the queue must not be changed or collected again before
        // this loop.
        queue[i].Volume->Visible = saved[static_cast<size_t>(i)].first;
        queue[i].Layer->Visible = saved[static_cast<size_t>(i)].second;
    }
    if (WholeVolumeHooks::RestorePaintMesh != nullptr) WholeVolumeHooks::RestorePaintMesh();
    BasicTool::ActivateTool("StdPen");
}
