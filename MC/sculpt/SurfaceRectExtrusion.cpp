// The surface rectangle extrusion of surface mode: the extracted vertices inside the screen
// selection move along one direction (or their own normals), weighted by the selection border.
#include "MC/sculpt/BrushFieldFunctions.h"
#include "MC/sculpt/BrushGlobals.h"
#include "MC/sculpt/CellPickPool.h"
#include "MC/sculpt/RectangleCut.h"
#include "MC/sculpt/SculptPenHooks.h"
#include "MC/sculpt/SurfaceRectExtrusion.h"
#include "MC/sculpt/SurfaceVertexMath.h"
#include "MC/sculpt/SymmetryCopies.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/volume/CellScan.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cViewer.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/PenSelection.h"

#include <algorithm>
#include <vector>

using comms::cVec3;

namespace {

// The signed selection weight of voxel p's projection, -1000 at or behind the eye.
float VertexWeight(const cVec3& p) {
    float w = 0;
    const cVec3 s = VoxelToScreen(p, w);
    return w > 0 ? SelWeightSignedZ(s.x, s.y, s.z, 1) : -1000.0f;
}

// Ramps from 0 at the selection edge to 1 one border width inside: with a border of 8, a weight of
// 2 gives 0.25. Negative weights, including the -1000 for points behind the eye, give 0.
float BorderShare(float w) { return std::clamp(w / SelBorderWidth(), 0.0f, 1.0f); }

bool MeshShown(const VolumeCell& c) { return !(c.GetFlags() & VCF_HIDDEN) && c.Attrib != nullptr && c.Attrib->Vertices.NValues > 0; }

cVec3 AxisInVoxels(const VolumeObject& v, const cVec3& world) {
    cVec3 d = world;
    v.TransformNrmInv(d);
    return d;
}

} // namespace

// The direction is taken into the volume's space once, then kept with the amount in globals,
// because each symmetry copy is handed only its matrix.
void VolumeObject::ExtrudeSurfInRectSymm(cVec3 dir, float amount) {
    TransformNrmInv(dir);
    vo_SegN1 = dir;
    vo_Mod = amount;
    LastUsedVO = this;
    MakeSymmOpVO(global_ExtrudeSurfInRectSymm, this);
    PendingSurfChanges = true;
}

void global_ExtrudeSurfInRectSymm(const comms::cMat4& m) {
    cVec3 d = vo_SegN1;
    d.TransformNormal(m);
    if (VolumeObject* v = LastUsedVO.load()) v->ExtrudeSurfInRect(d, vo_Mod, VoxelSculptToolState::SurfExtrudeDir);
}

// Narrows the cells by their boxes, settles one shared direction while all vertices are still
// unmoved, then moves the vertices cell by cell and finally rebuilds the normals.
void VolumeObject::ExtrudeSurfInRect(cVec3, float amount, int mode) {
    vo_BordScale = PickPixelScale();
    const Rct& sel = PenSelectionState::RectSelection;
    // The box test uses a rectangle grown by 10 on each side, so 100 x 50 at (30, 40) becomes 120
    // x 70 at (20, 30). It is only a coarse filter; the vertex weights decide later.
    const Rct rect{sel.x - 10, sel.y - 10, sel.width + 20, sel.height + 20};
    const comms::cMat4 wvp = *IRS->GetWorldViewProjTM();
    // Vertex positions are in voxel space, so the volume's transform goes in front while this
    // runs. The saved matrix is put back at the end, and an added early return would have to do
    // the same.
    IRS->SetWorldViewProjTM(Transform * wvp);
    const cVec3 view = AxisInVoxels(*this, GetViewer() != nullptr ? GetViewer()->Forward : cVec3(0, 0, 1));
    std::vector<tri_DWORD> cells;
    ForEachCell(*this, [&](const tri_DWORD& k, const VolumeCell* c) {
        if (MeshShown(*c) && BoxMeetsRect(rect, c->Attrib->Box)) cells.push_back(k);
    });
    cVec3 direction = cVec3::Zero;
    switch (mode) {
    case 0:
        for (const tri_DWORD& k : cells) {
            const DynArray<MCVertex, 15>& vs = FindCell(k)->Attrib->Vertices;
            // Sums the normals that do not point against the view, each scaled by its border
            // share, so vertices deep in the selection steer the common direction more than those
            // at its edge.
            for (int i = 0; i < vs.NValues; ++i)
                if (cVec3::Dot(view, vs[i].N) >= 0) direction += vs[i].N * BorderShare(VertexWeight(vs[i].Pos));
        }
        FastNormalize(direction);
        break;
    case 1: direction = view; break;
    case 2: direction = AxisInVoxels(*this, cVec3(-1, 0, 0)); break;
    case 3: direction = AxisInVoxels(*this, cVec3(0, -1, 0)); break;
    case 4: direction = AxisInVoxels(*this, cVec3(0, 0, -1)); break;
    // Modes 5 and 6 arrive here and keep the zero vector, because the vertex loop picks a normal
    // for each vertex instead.
    default: break;
    }
    const bool backFaces = SurfaceModificatorState::IgnoreBackFaces;
    CellPickPool pool;
    pool.Volume = this;
    for (const tri_DWORD& k : cells) {
        VolumeCell* cell = GetCell(k.x, k.y, k.z, false, false, false);
        VolumeCellAttrib& a = *cell->Attrib;
        bool picked = false;
        // One vertex in front of the eye with a positive weight is enough to pick the cell. Cells
        // without one are neither backed up nor marked dirty.
        for (int i = 0; i < a.Vertices.NValues && !picked; ++i) {
            const MCVertex& v = a.Vertices[i];
            if (backFaces && cVec3::Dot(view, v.N) < 0) continue;
            float w = 0;
            VoxelToScreen(v.Pos, w);
            picked = w > 0 && VertexWeight(v.Pos) > 0;
        }
        if (!picked) continue;
        pool.Cells.Add(CellPickPool::CellRecord{cell, k.x, k.y, k.z});
        pool.Total += a.Vertices.NValues;
        MarkDirtyCell(k.x, k.y, k.z, true);
        // The backup and the stroke-start copy must precede the vertex loop, which overwrites
        // positions in place and reads VertBackup in mode 6.
        CreateBackup(k.x, k.y, k.z);
        TakeStrokeStartCopy(*this, k, a);
        PendingSurfChanges = true;
        for (int i = 0; i < a.Vertices.NValues; ++i) {
            MCVertex& v = a.Vertices[i];
            // Mode 5 follows the current normal and mode 6 the backed-up one, falling back to the
            // current normal where the backup has no such index.
            cVec3 d = mode == 5 ? v.N : mode == 6 ? (i < a.VertBackup.NValues ? a.VertBackup[i].N : v.N) : direction;
            FastNormalize(d);
            cVec3 world = v.Pos;
            TransformPt(world);
            // The factors multiply, so a fully frozen vertex stays put. An unfrozen one with
            // border share 0.5 and modulator 1 moves 2 for an amount of 4.
            float share = BorderShare(VertexWeight(v.Pos)) * GetScreenModulator2(world, nullptr, false) *
                          (1 - static_cast<float>(GetFreezeWeight(v)) / 65535.0f);
            if (backFaces) {
                // Fades the move in near the silhouette instead of cutting it off: facing 0.004
                // gives 0.4, and from 0.01 upwards the share is unreduced.
                const float facing = cVec3::Dot(view, v.N);
                share = facing < 0 ? 0 : share * std::min(100 * facing, 1.0f);
            }
            v.Pos -= d * (share * amount);
        }
    }
    // Normals wait until the last cell has moved, so they are computed from final positions.
    pool.PreCalcSurfNormals(false);
    pool.CalcSurfNormals();
    IRS->SetWorldViewProjTM(wvp);
}
