// The hidden-space volume and the moves of density into it and back: the rectangle hide and the
// capsule transfer.
#include "MC/sculpt/HiddenSpace.h"

#include "MC/sculpt/RectangleCut.h"
#include "MC/sculpt/SymmetryCopies.h"
#include "MC/volume/MaterialTransfer.h"
#include "MC/volume/VoxTreeBranch.h"
#include "MC/volume/VolumeObject.h"

#include <algorithm>
#include <cmath>
#include <string>

using comms::cVec3;

// `MakeSymmOp` is given a function that takes only a matrix, so the other arguments travel through
// these globals. They hold one transfer at a time.
cVec3 mtsp_S = cVec3::Zero, mtsp_E = cVec3::Zero;
float mtsp_R1 = 0, mtsp_R2 = 0;
VolumeObject* mtsp_V1 = nullptr;
VolumeObject* mtsp_V2 = nullptr;

VolumeObject* HiddenSpaceOf(VolumeObject& volume) {
    if (volume.Companion == nullptr) {
        const std::string name = std::string(volume.Name.GetText()) + "_HiddenSpace";
        // Remembered so that adding the layer does not leave another volume current.
        VolumeObject* const current = CurVObj;
        if (CurVTree->AddSpace(volume.Transform, name.c_str()) == 0) return nullptr;
        // The new volume is taken from the end of the tree, so this must directly follow
        // `AddSpace`.
        VolumeObject* hidden = (*CurVTree)[CurVTree->NValues - 1];
        CurVObj = current;
        volume.Companion = hidden;
        hidden->Visible = false;
    }
    VolumeObject* hidden = volume.Companion;
    // Copied on every call, not just at creation, so that equal voxel coordinates mean the same
    // place in both volumes. The transfer depends on this, as it uses one cell key for both.
    hidden->Transform = volume.Transform;
    hidden->InvTransform = volume.InvTransform;
    hidden->Scale = volume.Scale;
    return hidden;
}

void VolumeObject::HideVoxRect(bool hide) {
    VolumeObject* hidden = HiddenSpaceOf(*this);
    if (hidden == nullptr) return;
    vo_EraseOld = true;
    vo_SplitBorder = 0;
    vo_AdditiveEraser = true;
    // Hiding takes from this volume and gives to the hidden one; unhiding swaps the two roles.
    // `CurVObj` is the giving side while the copies run and is set to this volume afterwards.
    vo_Dest = hide ? hidden : this;
    CurVObj = hide ? this : hidden;
    vo_InverseHiding = !hide;
    MakeSymmOp(ApplyVHoles);
    CurVObj = this;
}

void VolumeObject::TransferSphereSegmentSymm(bool toHidden, cVec3 start, cVec3 end, float r1, float r2) {
    VolumeObject* hidden = HiddenSpaceOf(*this);
    if (hidden == nullptr) return;
    mtsp_S = start;
    mtsp_E = end;
    mtsp_R1 = r1;
    mtsp_R2 = r2;
    // The direction is settled here once, so the copies always move density from `mtsp_V1` to
    // `mtsp_V2`.
    mtsp_V1 = toHidden ? this : hidden;
    mtsp_V2 = toHidden ? hidden : this;
    MakeSymmOp(MakeTransferSphereSegment);
    CurVObj = this;
}

void MakeTransferSphereSegment(const comms::cMat4& m) {
    // Works on local copies, because the next symmetry copy needs the untransformed ends again.
    cVec3 s = mtsp_S, e = mtsp_E;
    s.TransformCoordinate(m);
    e.TransformCoordinate(m);
    mtsp_V1->TransferSphereSegment(mtsp_V2, s, e, mtsp_R1, mtsp_R2);
}

void VolumeObject::TransferSphereSegment(VolumeObject* dst, cVec3 start, cVec3 end, float r1, float r2) {
    if (dst == nullptr) return;
    // One list per process: the operation runs on the main thread only.
    static DynArray<tri_DWORD, 15> cells;
    // The list outlives the call and still holds the cells of the previous transfer.
    cells.Del(0, cells.NValues);
    const float n = static_cast<float>(CellSize);
    int lo[3], hi[3];
    for (int a = 0; a < 3; ++a) {
        // The box encloses both end spheres plus 8 voxels. For start and end at 10, radii of 4 and
        // a `CellSize` of 8, the bounds are -0.25 and 2.75, giving cells -1 to 2; without the
        // floor, cell -1 would be missed.
        lo[a] = static_cast<int>(std::floor((std::min(start[a] - r1, end[a] - r2) - 8) / n));
        hi[a] = static_cast<int>(std::floor((std::max(start[a] + r1, end[a] + r2) + 8) / n));
    }
    for (int z = lo[2]; z <= hi[2]; ++z)
        for (int y = lo[1]; y <= hi[1]; ++y)
            for (int x = lo[0]; x <= hi[0]; ++x) {
                cells.Add(tri_DWORD{x, y, z});
                VolumeCell* source = GetCell(x, y, z, false, true, false);
                VolumeCell* target = dst->GetCell(x, y, z, true, true, false);
                // Both sides are made explicit before the operation starts and compacted only
                // after it has finished. A cell that could not be fetched is skipped, but its key
                // stays in the list.
                if (source != nullptr) source->Explicit(3, false);
                if (target != nullptr) target->Explicit(3, false);
                MarkDirtyCell(x, y, z, false);
                dst->MarkDirtyCell(x, y, z, false);
            }
    // The call below passes only the cell list and the member function, so the capsule and both
    // volumes must be in these globals beforehand.
    votr_Start = start;
    votr_End = end;
    votr_R1 = r1;
    votr_R2 = r2;
    votr_Src = this;
    votr_Dst = dst;
    Perform_MT_Operation(cells, &VolumeObject::TransferCells, 0);
    for (int i = 0; i < cells.NValues; ++i) {
        const tri_DWORD& c = cells[i];
        if (VolumeCell* source = GetCell(c.x, c.y, c.z, false, false, false)) source->Compact(true, false);
        if (VolumeCell* target = dst->GetCell(c.x, c.y, c.z, false, false, false)) target->Compact(true, false);
    }
}
