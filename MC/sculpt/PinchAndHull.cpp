// The pinch dab, which resamples the field from points drawn towards the brush centre, and the
// hull, which empties the solid deeper than a given thickness below its surface.
#include "MC/sculpt/BrushFieldFunctions.h"
#include "MC/sculpt/BrushGlobals.h"
#include "MC/sculpt/NeighbourSamples.h"
#include "MC/sculpt/ScratchBlocks.h"
#include "MC/sculpt/SculptHooks.h"
#include "MC/sculpt/StrokeEdits.h"
#include "MC/sculpt/SymmetryCopies.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "ClassEngine/containers/cList.h"

#include <algorithm>

void VolumeObject::PerformPinchVox(comms::cVec3 p1, float r1, comms::cVec3 n1, comms::cVec3 p2, float r2, comms::cVec3 n2,
                                   float amount, comms::cVec3 move) {
    // The per-cell kernel takes only cell coordinates, so the dab's parameters travel to it in
    // these globals and must be set before the pass starts.
    global_vc_Move = move;
    global_vc_Pos = p1;
    global_vc_radius = r1;
    global_sm_add = amount;
    // The device warps along the whole segment (shift without an extra amount, else pinch);
    // the CPU path uses only the first sphere.
    const float reach = 0.5f * r1 + 0.5f * r2 + (p2 - p1).Length();
    // The reach that decides on the device is the mean radius plus the segment length: radii 10
    // and 20 with centres 5 apart give 20. If the device call returns false, control falls through
    // to the CPU pass.
    if (VoxelSculptToolState::DeviceStrokes() && CheckIfUseCUDA(reach)) {
        SetSegment(p1, p2, 1e-10f, r1, r2, 0);
        vo_SegN1 = n1;
        vo_SegDN = n2 - n1;
        if (SculptHooks::DeviceShape(*this, GetSphereSegValue, p1, StepBox(p1, r1, p2, r2), 0, false, amount == 0 ? 3 : 2))
            return;
    }
    DoubleBufferedPass(*this, p1, r1, &VolumeObject::MakePinchInCell);
}

void VolumeObject::PerformPinchVoxSymm(comms::cVec3 p1, float r1, comms::cVec3 n1, comms::cVec3 p2, float r2,
                                       comms::cVec3 n2, float amount, comms::cVec3 move) {
    comms::cList<comms::cMat4> copies;
    CollectSymmTransform(copies);
    for (int n = 0; n < copies.Count(); ++n) {
        const comms::cMat4& m = copies[n];
        // The frame is fetched anew for each copy because the transforms below change it in place;
        // otherwise one copy's transform would be applied on top of the last.
        if (CurVObj != nullptr) CurVObj->GetVoTNB(vo_T, vo_N, vo_B, true);
        vo_T.TransformNormal(m);
        vo_B.TransformNormal(m);
        // Points take the full transform, while normals and the move vector are directions and
        // must not pick up its translation.
        comms::cVec3 a = p1, b = p2, na = n1, nb = n2, d = move;
        a.TransformCoordinate(m);
        b.TransformCoordinate(m);
        na.TransformNormal(m);
        nb.TransformNormal(m);
        d.TransformNormal(m);
        PerformPinchVox(a, r1, na, b, r2, nb, amount, d);
    }
}

// Writes only to the scratch block and reads the field from the unchanged blocks, so neither voxel
// order nor neighbouring cells worked on in parallel affect the result. A cell without a scratch
// block is left as it is.
VolumeCell* VolumeObject::MakePinchInCell(int x, int y, int z) {
    VolumeCell* cell = GetCell(x, y, z, false, false, false);
    if (cell == nullptr || cell->TempVox == nullptr) return cell;
    const comms::cVec3 centre = global_vc_Pos, move = global_vc_Move;
    const float radius = global_vc_radius, amount = global_sm_add;
    const unsigned short* src = cell->FilledVox();
    bool changed = false;
    for (int k = 0; k < kCellEdge; ++k)
        for (int j = 0; j < kCellEdge; ++j)
            for (int i = 0; i < kCellEdge; ++i) {
                const int index = CellSampleIndex(i, j, k);
                const unsigned short old = src != nullptr ? src[index] : cell->Uniform;
                unsigned short out = old;
                const comms::cVec3 p(float(CellSize * x + i), float(CellSize * y + j), float(CellSize * z + k));
                const float t = (centre - p).Length() / radius;
                // The falloff is (1 - t * t) squared: 1 at the centre, 0.5625 at half the radius
                // and 0 at the rim, where the old density stays.
                float w = 1 - t * t;
                if (w > 0) {
                    w *= w;
                    const float a = 0.2f * amount * w;
                    // f scales the offset from the centre at which the field is read. Amount 1 at
                    // half the radius gives a = 0.1125 and f = 0.8875, so the sample lies nearer
                    // the centre; a negative amount reads farther out. The clamp to 0 stops the
                    // sample from crossing to the other side.
                    const float f = a > 1 ? 0 : 1 - a;
                    const float v = GetInterpValue(centre + move * w + (p - centre) * f, false);
                    out = static_cast<unsigned short>(static_cast<int>(v));
                }
                changed |= out != old;
                cell->TempVox[index] = out;
            }
    CompactScratch(*cell, changed);
    return cell;
}

namespace {

// Cuts one batch of explicit cells and compacts them.
void CutBatch(VolumeObject& v, DynArray<tri_DWORD, 15>& cells) {
    // Cells are compacted only after the whole batch has been cut, and the list is emptied at the
    // end so that the caller can refill it.
    v.Perform_MT_Operation(cells, &VolumeObject::CutHullInCell, 32);
    for (int n = 0; n < cells.NValues; ++n) {
        const tri_DWORD& c = cells[n];
        if (VolumeCell* cell = v.GetCell(c.x, c.y, c.z, false, false, false)) cell->Compact(true, false);
        v.MarkDirtyCell(c.x, c.y, c.z, false);
    }
    cells.NValues = 0;
}

} // namespace

void VolumeObject::MakeHull(int thickness) {
    // Steps for offsets along one, two and three axes, shortened so that all reach about equally
    // far. Thickness 20 gives 20, 15 and 12, which are distances of 20, 21.2 and 20.8.
    vo_stp[0] = thickness;
    vo_stp[1] = static_cast<int>(thickness * 0.75f);
    vo_stp[2] = static_cast<int>(thickness * 0.6f);
    DynArray<tri_DWORD, 15> cells;
    ForEachCell(*this, [&](const tri_DWORD& k, VolumeCell* cell) {
        // The backup comes before the flag test, so cells that are not cut have one too.
        CreateBackup(k.x, k.y, k.z);
        if (!cell->HasFlags(VCF_INSIDE)) return;
        cell->Explicit(3, false);
        if (cell->Vox != nullptr) cells.Add(k);
        // Cutting in batches limits how many expanded blocks exist at once. A batch may run while
        // later cells have no backup yet; those are still uncut, so reading their current values
        // gives the same result.
        if (cells.NValues > 10000) CutBatch(*this, cells);
    });
    CutBatch(*this, cells);
}

// Lowers each voxel by the smallest density among 26 samples around it. Surrounded by full density
// it drops to 0, while one empty sample keeps it whole, which leaves a shell under the surface.
VolumeCell* VolumeObject::CutHullInCell(int x, int y, int z) {
    VolumeCell* cell = GetCell(x, y, z, false, false, false);
    if (cell == nullptr || cell->Vox == nullptr) return cell;
    // Every read goes to the state before the cut: the backup, which every walked cell has.
    const VolumeCell* before = GetBackup(x, y, z);
    NeighbourSamples around(*this, before != nullptr ? *before : *cell, x, y, z, true);
    for (int k = 0; k < kCellEdge; ++k)
        for (int j = 0; j < kCellEdge; ++j)
            for (int i = 0; i < kCellEdge; ++i) {
                unsigned short m = 65535;
                // d counts through the 3 x 3 x 3 offsets: 5 gives (1, 0, -1), two axes, and so the
                // second step. The middle one, 13, has no axis and is skipped, as it would index
                // before the step table.
                for (int d = 0; d < 27; ++d) {
                    const int dx = d % 3 - 1, dy = d / 3 % 3 - 1, dz = d / 9 - 1;
                    const int axes = (dx != 0) + (dy != 0) + (dz != 0);
                    if (axes == 0) continue;
                    const int s = vo_stp[axes - 1];
                    m = std::min(m, around.Sample(i + dx * s, j + dy * s, k + dz * s));
                }
                unsigned short& value = cell->Vox[CellSampleIndex(i, j, k)];
                // The difference stops at 0 because the unsigned value would wrap: 65535 with a
                // minimum of 20000 leaves 45535.
                value = static_cast<unsigned short>(value > m ? value - m : 0);
            }
    return cell;
}
