// The per-volume surface update: re-triangulates the marked cells (in parallel on the
// processor, or through the device batches for small updates), refreshes their boxes and the
// cell octree, rebuilds the touched render meshes and widens the incremental redraw area.
#include "MC/surface/CellTriangulation.h"
#include "MC/surface/DeviceTriangulation.h"
#include "MC/surface/DirtySplit.h"
#include "MC/surface/MCMeshInCell.h"
#include "MC/surface/MeshCellBuild.h"
#include "MC/surface/SurfaceHooks.h"
#include "MC/volume/HostCells.h"
#include "MC/volume/VoxTreeBranch.h"
#include "MC/volume/VolumeObject.h"
#include "framework/platform/KeyState.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/cRender.h"

#include <tbb/parallel_for.h>

#include <algorithm>
#include <vector>

namespace {

using dirtysplit::CellRef;
using dirtysplit::DirtySplit;
using dirtysplit::MarkedKeys;

// Updates of more cells than this go to the processor even when the device is on.
constexpr int kDeviceCellLimit = 2047;

const AABoundBox kEmptyBox{comms::cVec3(100000, 100000, 100000), comms::cVec3(-100000, -100000, -100000)};

// What the update saw last of the camera and the render settings.
struct CameraWatch {
    comms::cMat4 Mp = comms::cMat4::Identity;
    double LastNETme = 0;
    bool pcam = false;
    bool pincr = false;
    unsigned short prs = 0;
    float phash = 0;
};
CameraWatch g_Watch;

comms::cMat4 CurrentWorldViewProj() { return *IRS->GetWorldViewProjTM(); }

// The smallest power of two not below n (1 for n of 1 or less).
int PowerOfTwo(float n) {
    int p = 1;
    while (float(p) < n) p <<= 1;
    return p;
}

// The back buffer of incremental redraw follows the viewport's power-of-two size.
void EnsureBackBuffer(int pw, int ph) {
    if (!VolumeObject::AllowBB || comms::cRender::GetInstance() == nullptr) return;
    int& colour = VolumeObject::BackBufferTextureID;
    int& depth = VolumeObject::BackBufferDepthID;
    if (colour != -1 && comms::cRender::GetTextureWidth(colour) == pw && comms::cRender::GetTextureHeight(colour) == ph) return;
    if (colour != -1) comms::cRender::FreeTexture(colour);
    if (depth != -1) comms::cRender::FreeTexture(depth);
    colour = comms::cRender::AddRenderTarget(pw, ph, comms::cFormat::Rgba8, GetNearestSID(), false, 0);
    depth = colour != -1 ? comms::cRender::AddRenderDepth(colour) : -1;
    if (colour == -1) return;
    comms::cRender::PushRenderTarget(&colour, 1, depth, nullptr, false);
    comms::cRender::Clear(true, true, comms::cColor(0, 0, 0, 0), 1.0f);
    comms::cRender::PopRenderTarget();
}

// Repaints the background of the dirty area into the back buffer before the changed cells are drawn.
void RepaintDirtyArea(int ph) {
    const int colour = VolumeObject::BackBufferTextureID;
    if (VolumeObject::DirtRect.width <= 0 || colour == -1 || comms::cRender::GetInstance() == nullptr) return;
    rsFlush(true, true, true, true);
    rsRestoreShader();
    comms::cRender::PushRenderTarget(&colour, 1, VolumeObject::BackBufferDepthID, nullptr, false);
    comms::cRender::SetVertexBuffer(-1, 0);
    comms::cRender::SetIndexBuffer(-1);
    if (SurfaceHooks::DrawBackground != nullptr) SurfaceHooks::DrawBackground(VolumeObject::DirtRect, float(ph) - InitVP.height);
    rsEnableZ(true);
    comms::cRender::PopRenderTarget();
}

// A camera change or a change of the listed settings makes every cached rectangle stale and
// asks for a full redraw; a camera still for 300 ms or more may redraw incrementally.
void WatchCamera() {
    const comms::cMat4 m = CurrentWorldViewProj();
    const double t = SurfaceHooks::TimeMs != nullptr ? SurfaceHooks::TimeMs() : 0;
    bool moving;
    if (!(m == g_Watch.Mp)) {
        g_Watch.LastNETme = t;
        moving = true;
        VolumeObject::Incremental = false;
    } else {
        moving = t - g_Watch.LastNETme <= 299;
        VolumeObject::Incremental = !moving && VolumeObject::AllowBB && SurfaceHooks::IncrementalAllowed != nullptr &&
                                    SurfaceHooks::IncrementalAllowed();
    }
    if (VolumeObject::Incremental != g_Watch.pincr) ++VolumeObject::RenderStamp;
    g_Watch.pincr = VolumeObject::Incremental;
    const float h = SurfaceHooks::SettingsHash != nullptr ? SurfaceHooks::SettingsHash() : 0;
    if (moving != g_Watch.pcam || moving || h != g_Watch.phash || VolumeObject::RenderStamp != g_Watch.prs) {
        g_Watch.phash = h;
        g_Watch.Mp = m;
        const int n = CurVTree != nullptr ? CurVTree->NValues : 0;
        if (n > 0) {
            VolumeObject::RenderStamp = static_cast<unsigned short>(VolumeObject::RenderStamp + n);
            VolumeObject::WholeDirty = true;
        }
    }
    g_Watch.pcam = moving;
    g_Watch.prs = VolumeObject::RenderStamp;
}

// Sets the projection of the volume's cells for the rectangle passes; restored by the destructor.
class VolumeProjection {
public:
    explicit VolumeProjection(const VolumeObject& v) : m_Saved(CurrentWorldViewProj()) {
        comms::cMat4 m = v.Transform;
        m.Mul(m_Saved);
        IRS->SetWorldViewProjTM(m);
    }
    ~VolumeProjection() { IRS->SetWorldViewProjTM(m_Saved); }
    VolumeProjection(const VolumeProjection&) = delete;
    VolumeProjection& operator=(const VolumeProjection&) = delete;

private:
    comms::cMat4 m_Saved;
};

// Hands the boxes of the listed cells (the empty box for a cell without a record) to the octree,
// the cells to triangulate first, each kind in node order; marks without a cell are skipped.
void ReportCellBoxes(VolumeObject& v, const DirtySplit& split) {
    for (const bool triangulate : {true, false}) {
        split.ForEach(triangulate, [&](const CellRef& r) {
            if (r.Cell == nullptr) return;
            SurfaceHooks::AddDirtyCell(v, r.Key, r.Cell->Attrib != nullptr ? r.Cell->Attrib->Box : kEmptyBox);
        });
    }
}

void UniteCellRect(const VolumeCell& cell) {
    const short* r = cell.Attrib->Rect;
    if (r[2] > 0 && r[3] > 0) VolumeObject::DirtRect.Union(Rct{float(r[0]), float(r[1]), float(r[2]), float(r[3])});
}

void UpdateRect(VolumeCell& cell) {
    if (SurfaceHooks::UpdateCellRect != nullptr) SurfaceHooks::UpdateCellRect(cell, VolumeObject::RenderStamp);
}

bool BoxesWait() {
    if (SurfaceHooks::ToolActive == nullptr || !SurfaceHooks::ToolActive()) return false;
    if (KeyStateHooks::LeftPressed == nullptr || !KeyStateHooks::LeftPressed()) return false;
    const int mode = SurfaceHooks::CurrentMode != nullptr ? SurfaceHooks::CurrentMode() : -1;
    return !(mode == 0 || mode == 1 || mode == 6 || mode == 44);  // grow, smooth, build, plane
}

void TriangulateOnDevice(VolumeObject& v, DynArray<tri_DWORD, 15>& cells) {
    for (int i = 0; i < cells.NValues; ++i) {
        VolumeCell* cell = v.GetCell(cells[i].x, cells[i].y, cells[i].z, false, false, false);
        cell->SetFlags(VCF_DIRTY);
        if (cell->Attrib == nullptr) continue;
        if (cell->Attrib->SurfVertices.NValues == 0) {
            cell->FreeAttributes();
        } else {
            cell->Attrib->Vertices.Clear();
            cell->Attrib->Indices.Clear();
        }
    }
    int cursor = 0;
    while (cursor != -1) {
        const int before = cursor;
        const int count = CreateFromCells(&v, cells, cursor, 129);
        if (count == 0) continue;
        if (OutTrangles* result = SurfaceHooks::TriangulateBatch(count)) AddTriangulationToVO(&v, result, before, count, false);
    }
    FinalizeTriangulation(&v);
    // The flag only chose the batches' cells; the marks are consumed.
    for (int i = 0; i < cells.NValues; ++i)
        if (VolumeCell* cell = v.GetCell(cells[i].x, cells[i].y, cells[i].z, false, false, false)) cell->ClearFlags(VCF_DIRTY);
}

// A table of more than four node blocks gives its storage back; a smaller one keeps it.
template <class Table>
void EmptyTable(Table& t) {
    t.optimal_reset();
}

int MarkCount(const VolumeObject::CellSet& t) { return t.Blocks.NValues * dirtysplit::kMarkBlock - t.FreeNodes.NValues; }

} // namespace

void VolumeObject::UpdateMesh(bool noCuda) {
    bool* useCuda = SurfaceHooks::UseCUDA;
    const bool savedCuda = useCuda != nullptr && *useCuda;
    if (noCuda && useCuda != nullptr) *useCuda = false;

    WatchCamera();
    if (MarkCount(DirtyMeshCells) > 0 && SurfaceHooks::ApplyPendingSurface != nullptr) {
        SurfaceHooks::ApplyPendingSurface(*this);
    }

    const int pw = InitVP.width > 1 ? PowerOfTwo(InitVP.width) : 1, ph = InitVP.height > 1 ? PowerOfTwo(InitVP.height) : 1;
    EnsureBackBuffer(pw, ph);

    // Cells to triangulate (mark 1) and cells whose box alone is refreshed (mark 2, or gone);
    // every mark is listed only for the octree and the device batches.
    const DirtySplit split(*this, SurfaceHooks::AddDirtyCell != nullptr || (useCuda != nullptr && *useCuda));

    DynArray<tri_DWORD, 15> changed;
    if (Incremental && !WholeDirty) {
        VolumeProjection projection(*this);
        hash_context ctx;
        ChangedCells.start_scan(ctx);
        while (true) {
            const int n = ChangedCells.next_i(ctx);
            if (n < 0) break;
            const tri_DWORD key = *ChangedCells.key(n);
            changed.Add(key);
            VolumeCell* cell = GetCell(key.x, key.y, key.z, false, false, false);
            if (cell == nullptr || cell->Attrib == nullptr) continue;
            UpdateRect(*cell);
            UniteCellRect(*cell);
            ++cell->Stamp;
        }
    }
    if (WholeDirty) DirtRect = InitVP;

    // Every listed cell with a record gets its box from its new triangles, unless the tool holds
    // the boxes back.
    const bool boxes = !BoxesWait();
    const bool device = useCuda != nullptr && *useCuda && split.Count(true) <= kDeviceCellLimit &&
                        SurfaceHooks::TriangulateBatch != nullptr;
    if (!device) {
        // As `AddIndexedCellTriangulation` over the list, without looking the cells up again; the
        // box follows while the cell's triangles are at hand.
        const std::vector<CellRef>& work = split.WithRecords(true);
        tbb::parallel_for(std::size_t(0), work.size(), [&](std::size_t i) {
            const CellRef& c = work[i];
            TriangulateCell(*this, *c.Cell, c.Key.x, c.Key.y, c.Key.z);
            if (boxes) c.Cell->CalcAB(c.Cell->Attrib->Vertices);
        });
    } else if (split.Count(true) > 0) {
        DynArray<tri_DWORD, 15> retriangulate;
        split.Keys(true, retriangulate);
        TriangulateOnDevice(*this, retriangulate);
    }

    if (boxes) {
        // The device batches give and take records, so their cells are looked at again.
        std::vector<CellRef> boxed = split.WithRecords(false);
        if (device) split.ForEach(true, [&](const CellRef& r) { boxed.push_back(r); });
        tbb::parallel_for(std::size_t(0), boxed.size(), [&](std::size_t i) {
            VolumeCell* cell = boxed[i].Cell;
            if (cell->Attrib != nullptr) cell->CalcAB(cell->Attrib->Vertices);
        });
        if (SurfaceHooks::AddDirtyCell != nullptr) ReportCellBoxes(*this, split);
    }

    if (Incremental) {
        VolumeProjection projection(*this);
        for (int i = 0; i < changed.NValues; ++i) {
            VolumeCell* cell = GetCell(changed[i].x, changed[i].y, changed[i].z, false, false, false);
            if (cell == nullptr || cell->Attrib == nullptr) continue;
            // The octree still holds the old box; only the rectangle follows the new triangles.
            const AABoundBox old = cell->Attrib->Box;
            cell->CalcAB(cell->Attrib->Vertices);
            UpdateRect(*cell);
            cell->Attrib->Box = old;
            UniteCellRect(*cell);
        }
        RepaintDirtyArea(ph);
    }

    // The new meshes are made from the cells alone, so the old entries go only as the new ones arrive.
    const std::vector<tri_DWORD> meshKeys = MarkedKeys(DirtyMeshCells);
    const std::vector<MCMeshInCell*> entries =
        BuildMeshCells(*this, meshKeys, static_cast<unsigned short>(RenderStamp - 1234));
    for (std::size_t i = 0; i < meshKeys.size(); ++i) {
        hash_context meshCtx;
        MeshCells.start_scan(meshKeys[i], meshCtx);
        while (MCMeshInCell** entry = MeshCells.next(meshCtx)) delete *entry;
        MeshCells.del(meshKeys[i], -1);
        if (entries[i] != nullptr) MeshCells.add(meshKeys[i], entries[i]);
    }

    EmptyTable(DirtyMeshCells);
    EmptyTable(DirtyCells);
    EmptyTable(ChangedCells);
    if (SurfaceHooks::UpdateOcTree != nullptr) SurfaceHooks::UpdateOcTree(*this);
    if (noCuda && useCuda != nullptr) *useCuda = savedCuda;
}
