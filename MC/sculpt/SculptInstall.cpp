/*
 * Connects the sculpt operations to the hook tables through which the volume, layer tree, surface
 * and picking code reach them. `InstallSculptHooks` fills the entries in one go and has to run
 * before those callers rely on them. Some entries take a function directly; others use small
 * adapters that forward to a volume's method or set the globals an operation reads.
 */
#include "MC/sculpt/SculptInstall.h"

#include "MC/picking/VoxelPickHooks.h"
#include "MC/sculpt/BrushFieldFunctions.h"
#include "MC/sculpt/CellPickPool.h"
#include "MC/sculpt/GlobalTetra.h"
#include "MC/sculpt/PickPoolHooks.h"
#include "MC/sculpt/PickedPool.h"
#include "MC/sculpt/PolynomeBackground.h"
#include "MC/sculpt/RectangleCut.h"
#include "MC/sculpt/SymmetryCopies.h"
#include "MC/surface/SurfaceHooks.h"
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/VolumeHooks.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/WholeVolumeHooks.h"
#include "ui/tools/ModificatorState.h"

namespace {

// The surface normals of the listed cells, agreed across the cells that share vertices.
void CalcSurfNormals(VolumeObject& volume, const DynArray<tri_DWORD, 15>& cells, int vertices) {
    // The pool lives only for this call. Listed cells that do not exist are skipped, while the
    // vertex total is taken from the caller as given, so it has to match the cells' numbering. The
    // preparation step comes before the normals are computed.
    CellPickPool pool;
    pool.Volume = &volume;
    for (int i = 0; i < cells.NValues; ++i) {
        const tri_DWORD& c = cells[i];
        if (VolumeCell* cell = volume.GetCell(c.x, c.y, c.z, false, false, false)) pool.Cells.Add(CellPickPool::CellRecord{cell, c.x, c.y, c.z});
    }
    pool.Total = vertices;
    pool.PreCalcSurfNormals(true);
    pool.CalcSurfNormals();
}

// Resetting the pointer matters because `ClearPickTemp` tests it; it also makes a second release
// harmless.
void DestroyPickPool(VolumeObject& volume) {
    delete volume.PickPool;
    volume.PickPool = nullptr;
}

} // namespace

void InstallSculptHooks() {
    VolumeHooks::PrepareTetra = PrepareTetra;
    VolumeHooks::AddAttachmentRelease(DestroyPickPool);
    VolumeHooks::ClearPickTemp = [](VolumeObject& v) {
        if (v.PickPool != nullptr) v.PickPool->ClearTemp();
    };
    LayerTreeHooks::GetPickTable = GetPickTable;
    LayerTreeHooks::SetPickTable = SetPickTable;
    LayerTreeHooks::CalcSurfNormals = CalcSurfNormals;
    WholeVolumeHooks::MakeHull = [](VolumeObject& volume, int thickness) { volume.MakeHull(thickness); };
    SurfaceHooks::TotalSmooth = [](VolumeObject& volume, int passes) { volume.TotalSmooth(passes); };
    // Addresses are installed, not values, so readers see the modificator state as it is at the
    // time of reading.
    SurfaceFrameHooks::InvB = &SurfaceModificatorState::InvB;
    SurfaceFrameHooks::SymmMul = &SurfaceModificatorState::SymmMul;
    SurfaceFrameHooks::LastNormal = &SurfaceModificatorState::LastNormal;
    SurfaceFrameHooks::UpDir = &SurfaceModificatorState::UpDir;
    SurfaceFrameHooks::MovDir = &SurfaceModificatorState::MovDir;
    // A stroke drawn over the base-point surface starts along the surface picked under it.
    VoxelPickHooks::HasStrokeBasePoints = [] { return PBG.BasePoints.NValues > 0; };
    VoxelPickHooks::PickSS = PickSS;
    WholeVolumeHooks::UnhideAllVoxels = [](VolumeObject& volume) { volume.UnhideAllVoxels(); };
    WholeVolumeHooks::ExtrudeVO = [](VolumeObject& volume, float amount, int mode, bool clear) {
        volume.ExtrudeVO(amount, mode, clear);
    };
    // The symmetry driver passes `ApplyVHoles` only a matrix, so the receiver and erase choice
    // must be in the globals first. The remaining `vo_` settings keep their current values.
    WholeVolumeHooks::ApplyVHolesSymm = [](VolumeObject* dest, bool eraseOld) {
        vo_Dest = dest;
        vo_EraseOld = eraseOld;
        MakeSymmOp(ApplyVHoles);
    };
    LayerTreeHooks::ToSurfMode = [](VolumeObject& volume) { volume.ToSurfMode(); };
    WholeVolumeHooks::GetScreenModulator = [](const comms::cVec3& p) { return GetScreenModulator(p, nullptr, false); };
}
