// The rectangle cut: density inside the screen selection leaves a volume and, with a receiver,
// is moved or copied there; in cell-hide mode whole cells get their hidden bit instead.
#include "MC/picking/MeshChangeRegion.h"
#include "MC/sculpt/RectangleCut.h"

#include "MC/picking/VoxelPickHooks.h"
#include "MC/sculpt/BrushFieldFunctions.h"
#include "MC/sculpt/BrushGlobals.h"
#include "MC/sculpt/PolynomeBackground.h"
#include "MC/sculpt/SculptPenHooks.h"
#include "MC/sculpt/ToolModeKeys.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cViewer.h"
#include "ui/tools/PenSelection.h"

#include <algorithm>
#include <cmath>
#include <vector>

using comms::cVec3;

VolumeObject* vo_Dest = nullptr;
float vo_SplitBorder = 0;
bool vo_EraseOld = true, vo_AdditiveEraser = false, vo_InverseHiding = false, vo_InvertSelWeight = false;

// Only four settings travel as arguments; the cut reads `vo_InverseHiding` and
// `vo_InvertSelWeight` straight from the globals, so those must be set before the call as well.
void ApplyVHoles(const comms::cMat4&) {
    if (CurVObj != nullptr) CurVObj->ApplyHoleRect(vo_Dest, vo_SplitBorder, vo_EraseOld, vo_AdditiveEraser);
}

// World units per pixel at the pick: if one unit along the right axis covers 4 pixels, the result
// is 0.25. Without a pick point the origin is measured, without a viewer the x axis.
float PickPixelScale() {
    const cVec3 pick = VoxelPickHooks::PickPoint != nullptr ? *VoxelPickHooks::PickPoint : cVec3::Zero;
    const cVec3 right = GetViewer() != nullptr ? GetViewer()->Right : cVec3(1, 0, 0);
    const cVec3 a = VoxelToScreen(pick), b = VoxelToScreen(pick + right);
    const float d = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
    return d > 0 ? 1 / d : 1;
}

// Prefers the depth-aware hook; the plain one ignores z and scale. With neither installed the
// weight is 1, so every point counts as selected.
float SelWeightSignedZ(float x, float y, float z, float scale) {
    if (SculptPenHooks::SelWeightSignedZ != nullptr) return SculptPenHooks::SelWeightSignedZ(x, y, z, scale);
    return SculptPenHooks::SelWeightSigned != nullptr ? SculptPenHooks::SelWeightSigned(x, y) : 1;
}

float SelBorderWidth() { return SculptPenHooks::BorderWidth != nullptr ? SculptPenHooks::BorderWidth() : 3.0f; }

// The bits of i choose Min or Max per axis, which visits all eight corners. The test compares
// their screen bounds, so it can accept a box whose outline misses the rectangle; touching edges
// count as meeting.
bool BoxMeetsRect(const Rct& rect, const AABoundBox& box) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int i = 0; i < 8; ++i) {
        const cVec3 corner(i & 1 ? box.Max.x : box.Min.x, i & 2 ? box.Max.y : box.Min.y, i & 4 ? box.Max.z : box.Min.z);
        const cVec3 s = VoxelToScreen(corner);
        x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
    }
    return x1 >= rect.x && x0 <= rect.x + rect.width && y1 >= rect.y && y0 <= rect.y + rect.height;
}

namespace {

// Parameters of one cut, fixed before the cells are visited.
struct CutFrame {
    Rct Rect;
    bool Target;       // the hidden bit that cell-hide mode gives
    bool Inverted;
    bool RaspMode;     // mode 10 limits the cut to the front of the first pick
    float K;           // 0.2 world units in voxels
    float Border;      // split border
    cVec3 FirstPick, FirstDir;
};

// The selection's signed weight at voxel p in pixels times the pixel scale: positive inside.
float CutWeight(const cVec3& p, const CutFrame& f) {
    // A point whose w is not positive keeps -1000 and stays outside. The sign flip sits inside the
    // branch, so an inverted selection does not turn such a point into a selected one.
    float w = 0;
    const cVec3 s = VoxelToScreen(p, w);
    float c = -1000;
    if (w > 0) {
        c = SelWeightSignedZ(s.x, s.y, s.z, vo_BordScale);
        if (f.Inverted) c = -c;
    }
    // Applied after the inversion, so a point the modulator masks out is pushed outside in both
    // the normal and the inverted cut.
    if (GetScreenModulator(p, nullptr, true) < 0.5f) c -= 1000;
    return c * vo_BordScale;
}

// Cuts one cell's voxels; `dst` receives what the cut takes (moved or copied).
void CutCell(VolumeObject& v, const tri_DWORD& k, bool in, VolumeObject* dst, bool erase, bool additive,
             const CutFrame& f) {
    VolumeCell* cell = v.GetCell(k.x, k.y, k.z, false, erase, false);
    if (cell == nullptr) return;
    // A solid cell can arrive without a block, and its voxels can only differ once it has one.
    cell->Explicit(3, false);
    if (cell->Vox == nullptr) return;
    VolumeCell* receiver = nullptr;
    bool fetched = false;
    const int n = v.CellSize;
    for (int kz = 0; kz < kCellEdge; ++kz)
        for (int ky = 0; ky < kCellEdge; ++ky)
            for (int kx = 0; kx < kCellEdge; ++kx) {
                const int index = CellSampleIndex(kx, ky, kz);
                const cVec3 p(float(k.x * n + kx), float(k.y * n + ky), float(k.z * n + kz));
                // These zeros stand for a cell wholly off the rectangle, which gets here only in
                // an inverted cut: nothing is kept, and m below becomes the full source density.
                int keep = 0;
                float u = 0;
                if (in) {
                    const float c = CutWeight(p, f);
                    // A linear ramp centred on the border. With Border 0 and K 0.2, a weight of
                    // 2.5 gives 0 (all cut), 0 gives 0.5 (keep 32767) and -2.5 gives 1 (all kept).
                    // `u` is the same ramp centred on -Border, so without a border both agree.
                    float a = 0.5f - (c - f.Border) * f.K;
                    // Taking the larger value lets the background only reduce the cut: at a
                    // distance of -2 or less the voxel is fully kept, at 2 or more the selection
                    // alone decides.
                    if (f.RaspMode) a = std::max(a, 0.5f - 0.25f * GetSSDist(p));
                    keep = static_cast<int>(std::clamp(a, 0.f, 1.f) * 65535);
                    u = std::clamp(0.5f - (c + f.Border) * f.K, 0.f, 1.f);
                }
                int source = cell->Vox[index];
                if (dst != nullptr) {
                    // What the receiver may take, never more than the source holds: u = 0.25
                    // allows 49151, so a source of 60000 offers 49151 and one of 30000 offers
                    // 30000.
                    const int m = std::min(static_cast<int>(65535 - 65535 * u), source);
                    // The receiver's cell is fetched at the first voxel that has something to
                    // give, so a cell that yields nothing creates none there. `fetched` limits
                    // this to one attempt, even if it fails.
                    if (!fetched && m != 0) {
                        fetched = true;
                        receiver = dst->GetCell(k.x, k.y, k.z, true, true, false);
                        if (receiver != nullptr) receiver->Explicit(3, false);
                    }
                    if (receiver != nullptr && receiver->Vox != nullptr) {
                        int r = receiver->Vox[index];
                        // The source loses just what the receiver gains, so their sum holds when
                        // the receiver fills up: r = 60000, m = 10000 and source = 20000 end as
                        // 65535 and 14465.
                        if (additive && vo_InverseHiding) {
                            const int moved = std::min(r + m, 65535);
                            source = std::clamp(source + r - moved, 0, 65535);
                            r = moved;
                        } else if (additive) {
                            // Here `keep` sets the split and m is not used: source 50000 with keep
                            // 20000 and r = 10000 leaves 20000 in the source and 40000 in the
                            // receiver.
                            const int kept = std::min(keep, source);
                            r = std::clamp(r + source - kept, 0, 65535);
                            source = kept;
                        } else {
                            // A copy takes the larger density instead of the sum, so copying the
                            // same region twice does not thicken it.
                            r = std::max(r, m);
                        }
                        receiver->Vox[index] = static_cast<unsigned short>(r);
                    }
                }
                // The minimum means a cut can lower density but never add it. Additive transfers
                // have already set `source` above and must not be cut again.
                if (erase && !additive) source = std::min(keep, source);
                cell->Vox[index] = static_cast<unsigned short>(source);
            }
    cell->Compact(true, false);
    if (receiver != nullptr) {
        receiver->Compact(true, false);
        // A copy that leaves the source alone must still show in the receiver.
        dst->MarkDirtyCell(k.x, k.y, k.z, false);
    }
    if (erase) v.MarkDirtyCell(k.x, k.y, k.z, false);
}

// Copies the keys out, so the wrapping pass can change cells without a scan of the table being in
// progress.
std::vector<tri_DWORD> DirtyKeys(VolumeObject& v) {
    std::vector<tri_DWORD> keys;
    if (v.DirtyCells.Blocks.NValues == 0) return keys;
    hash_context ctx;
    v.DirtyCells.start_scan(ctx);
    for (int i = v.DirtyCells.next_i(ctx); i >= 0; i = v.DirtyCells.next_i(ctx)) keys.push_back(*v.DirtyCells.key(i));
    return keys;
}

} // namespace

// Fixes the frame in voxel space, edits or hides the cells, then wraps changed cells beside hidden
// ones. The world projection is replaced for the whole run, so any exit added in between must
// restore it.
void VolumeObject::ApplyHoleRect(VolumeObject* dst, float s, bool erase, bool additive) {
    // Must precede the projection change below: the pick is a world point, while afterwards
    // `VoxelToScreen` expects voxel coordinates.
    vo_BordScale = PickPixelScale();
    CutFrame f;
    // Widens the rectangle so cells touched only by the soft border are visited too; s = 3 with
    // Scale 2 adds 8 on each side.
    const float m = (2 * s + 10) / Scale;
    const Rct& sel = PenSelectionState::RectSelection;
    f.Rect = Rct{sel.x - m, sel.y - m, sel.width + 2 * m, sel.height + 2 * m};
    f.Target = CtrlMatchesMode();
    f.Inverted = vo_InvertSelWeight;
    f.RaspMode = VoxelSculptToolState::CurrentMode == 10;
    f.Border = s;
    const comms::cMat4 wvp = *IRS->GetWorldViewProjTM();
    IRS->SetWorldViewProjTM(Transform * wvp);
    f.K = 0.2f;
    TransformScalarInv(f.K);
    f.FirstPick = vo_FirstPick;
    TransformPtInv(f.FirstPick);
    f.FirstDir = vo_FirstDir;
    TransformNrmInv(f.FirstDir);
    std::vector<tri_DWORD> keys;
    ForEachCell(*this, [&](const tri_DWORD& k, const VolumeCell*) { keys.push_back(k); });
    const float n = static_cast<float>(CellSize);
    for (const tri_DWORD& k : keys) {
        const VolumeCell* cell = FindCell(k);
        const unsigned char flags = cell->GetFlags();
        if (cell->Vox == nullptr && !(flags & VCF_INSIDE)) continue;
        const bool hidden = (flags & VCF_HIDDEN) != 0;
        // In hide mode a cell already in the wanted state is skipped; otherwise hidden cells are
        // left untouched by the cut.
        if (CellHide ? hidden == f.Target : hidden) continue;
        const AABoundBox box{cVec3(k.x * n, k.y * n, k.z * n), cVec3(k.x * n + n + 1, k.y * n + n + 1, k.z * n + n + 1)};
        const bool in = BoxMeetsRect(f.Rect, box);
        if (!in && !f.Inverted) continue;
        const cVec3 mid = (box.Min + box.Max) * 0.5f;
        // Drops cells whose centre lies more than 12 behind the first pick along its direction, so
        // the far side of the volume is spared.
        if (f.RaspMode && cVec3::Dot(mid - f.FirstPick, f.FirstDir) < -12) continue;
        if (CellHide) {
            const cVec3 sp = VoxelToScreen(mid);
            // The centre decides for the whole cell, and a weight of exactly 0 leaves it as it is.
            float w = SelWeightSignedZ(sp.x, sp.y, sp.z, 0.01f);
            if (f.Inverted) w = -w;
            if (w <= 0) continue;
            VolumeCell* c = GetCell(k.x, k.y, k.z, false, true, false);
            if (f.Target) {
                c->SetFlags(VCF_HIDDEN);
            } else {
                c->ClearFlags(VCF_HIDDEN);
            }
            MarkDirtyCell(k.x, k.y, k.z, true);
            continue;
        }
        CutCell(*this, k, in, dst, erase, additive, f);
    }
    if (!CellHide) {
        for (const tri_DWORD& k : DirtyKeys(*this)) {
            const VolumeCell* cell = FindCell(k);
            // Only visible changed cells with a hidden neighbour need wrapping; hide mode edits no
            // densities and skips this pass.
            if (cell == nullptr || (cell->GetFlags() & VCF_HIDDEN) || !NeighbourhoodHas(*this, k, VCF_HIDDEN)) continue;
            WrapCell2(k.x, k.y, k.z, this);
            if (VolumeCell* wrapped = GetCell(k.x, k.y, k.z, false, false, false)) wrapped->Compact(true, false);
        }
    }
    IRS->SetWorldViewProjTM(wvp);
}
