// The filled-selection edit: the pen's screen selection extruded as a slab from the background
// surface into the volume. The slab is projected through the copy's matrix so that every copy
// reads the selection where its unmirrored image lies.
#include "MC/sculpt/StrokeEdits.h"

#include "MC/sculpt/BrushFieldFunctions.h"
#include "MC/sculpt/BrushGlobals.h"
#include "MC/sculpt/PolynomeBackground.h"
#include "MC/sculpt/SculptPenHooks.h"
#include "MC/sculpt/SymmetryCopies.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/volume/VolumeBitSet.h"
#include "MC/volume/VoxTreeBranch.h"
#include "MC/volume/VolumeObject.h"
#include "ClassEngine/containers/cList.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cViewer.h"
#include "ui/tools/PenFrameState.h"

#include <cmath>

using comms::cVec3;

// Finds start cells by a random walk: a point where `fn` is positive and whose cell is new becomes
// the centre of the next tries. It ends after 1000 tries or once 31 cells are found, and may leave
// the list empty.
void CollectFilledStartCells(float (*fn)(cVec3), const cVec3& p, comms::cList<tri_DWORD>& cells) {
    VolumeBitSet visited;
    cVec3 q = p;
    float spread = 12;
    // The spread grows by 0.1 on every try, hit or miss, from 12 to about 112, so a shape far from
    // p can still be found.
    for (int k = 0; k < 1000 && cells.Count() <= 30; ++k, spread += 0.1f) {
        const cVec3 c = q + cVec3::RandNormal() * spread;
        if (!(fn(c) > 0)) continue;
        // Cells are 8 voxels wide here. The floor matters below zero: -3 belongs to cell -1, while
        // a plain cast would give 0.
        const tri_DWORD cell{int(std::floor(c.x * 0.125f)), int(std::floor(c.y * 0.125f)), int(std::floor(c.z * 0.125f))};
        if (visited.get(cell)) continue;
        visited.set(cell, true);
        cells.Add(cell);
        q = c;
    }
}

void VolumeObject::ApplyFilledRect(cVec3 p, cVec3, const comms::cMat4& m) {
    float radius = PenFrameState::PenRadius;
    TransformScalarInv(radius);
    vo_Thickness = radius;
    // Kept by value, because the matrix is replaced on the next line and has to be put back at the
    // end, even when no start cell was found.
    const comms::cMat4 wvp = *IRS->GetWorldViewProjTM();
    IRS->SetWorldViewProjTM(m * Transform * wvp);
    vo_Mod = -0.2f;
    cVec3 axis = GetViewer() != nullptr ? GetViewer()->Right : cVec3(1, 0, 0);
    TransformVecInv(axis);
    axis.TransformNormal(m);
    const cVec3 a = VoxelToScreen(p), b = VoxelToScreen(p + axis);
    const float dx = b.x - a.x, dy = b.y - a.y;
    // The inverse of the pixels covered by one step along the view's right axis: a step of 4
    // pixels gives 0.25.
    vo_BordScale = FastInvSqrt(dx * dx + dy * dy);
    const float deepest = SculptPenHooks::MaxSelWeight != nullptr ? SculptPenHooks::MaxSelWeight() : 1;
    // Turns the selection's greatest weight from pixels into voxels and caps the slab with it.
    // With a weight of 20 and a scale of 0.25, a thickness of 8 becomes 5.
    vo_Thickness = std::min(vo_Thickness, deepest * vo_BordScale);
    const float f = VoxelSculptToolState::BorderFormParam;
    // The two coefficients form a unit vector for any f: 0 gives (0, 1), and 1 gives about (0.707,
    // 0.707).
    vo_xCoef = f / std::sqrt(f * f + 1);
    vo_yCoef = 1 / std::sqrt(f * f + 1);
    const int style = VoxelSculptToolState::BorderStyle;
    float (*fn)(cVec3) = style == 0 ? PaintRoundedPlane : style == 1 ? PaintSimplePlane : PaintConePlane;
    comms::cList<tri_DWORD> cells;
    CollectFilledStartCells(fn, p, cells);
    if (cells.Count() > 0) CreateFuncShape(fn, cells, 0, false, false, false);
    IRS->SetWorldViewProjTM(wvp);
}

void VolumeObject::ApplyFilledRectSymm(cVec3 p, cVec3 n) {
    const comms::cMat4 wvp = *IRS->GetWorldViewProjTM();
    IRS->SetWorldViewProjTM(Transform * wvp);
    FindNZWeight(p, n);
    // The plain matrix must be back before the copies run, since `ApplyFilledRect` multiplies
    // `Transform` onto whatever is set and would otherwise apply it twice.
    IRS->SetWorldViewProjTM(wvp);
    vo_temp_Start = p;
    vo_temp_N = n;
    comms::cList<comms::cMat4> copies;
    CollectSymmTransform(copies);
    for (int i = 0; i < copies.Count(); ++i) {
        // In these modes the background is built anew for each copy, before that copy's slab is
        // made.
        if (PenFrameState::SelectionMode != 0) PBG.CreatePolynome(InvTransform * copies[i]);
        FilledSymmOp(copies[i]);
    }
}

void FilledSymmOp(const comms::cMat4& m) {
    // The copy works on `CurVObj`, not on the volume that started the operation, so the two have
    // to be the same.
    if (CurVObj == nullptr) return;
    cVec3 p = vo_temp_Start, n = vo_temp_N;
    p.TransformCoordinate(m);
    n.TransformNormal(m);
    CurVObj->ApplyFilledRect(p, n, m);
}
