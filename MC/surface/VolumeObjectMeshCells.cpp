// Render meshes and screen rectangles of mesh cells (6 x 6 x 6 cells each).
#include "MC/surface/AddVIToMesh.h"
#include "MC/surface/MCMeshInCell.h"
#include "MC/surface/MeshCellBuild.h"
#include "MC/surface/MeshCellRects.h"
#include "MC/surface/SurfaceHooks.h"
#include "MC/volume/VolumeObject.h"
#include "framework/render/cRender.h"
#include "framework/render/cVertex.h"

#include <tbb/parallel_for.h>

#include <algorithm>
#include <vector>

namespace {

void UniteRect(Rct& into, float x, float y, float w, float h) {
    const float right = std::max(x + w, into.x + into.width), bottom = std::max(y + h, into.y + into.height);
    into.x = std::min(x, into.x);
    into.y = std::min(y, into.y);
    into.width = right - into.x;
    into.height = bottom - into.y;
}

// Calls f(cell) for the present, visible cells with an attribute record of mesh cell (mx, my, mz),
// z outermost and x innermost. The cells are looked up in one batch, and the reads of their
// records started before the first is used.
template <class F>
void ForMeshCellCells(VolumeObject& v, int mx, int my, int mz, F f) {
    const int side = v.MeshCellSide;
    thread_local std::vector<tri_DWORD> keys;
    thread_local std::vector<VolumeCell*> cells;
    keys.clear();
    for (int z = 0; z < side; ++z)
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) keys.push_back(tri_DWORD{side * mx + x, side * my + y, side * mz + z});
    cells.resize(keys.size());
    v.GetCells(keys.data(), static_cast<int>(keys.size()), cells.data());
    for (VolumeCell* cell : cells) {
        if (cell == nullptr || cell->Attrib == nullptr) continue;
        // The record's box and rectangle, and its index list further on.
        __builtin_prefetch(cell->Attrib);
        __builtin_prefetch(&cell->Attrib->Indices);
    }
    for (VolumeCell* cell : cells) {
        if (cell == nullptr || cell->Attrib == nullptr || (cell->GetFlags() & VCF_HIDDEN)) continue;
        f(*cell);
    }
}

// What the render mesh of one mesh cell is made of: the attribute records of its cells in walk
// order, their vertex and index totals, and the union of their rectangles and boxes.
struct MeshCellPlan {
    std::vector<VolumeCellAttrib*> Records;
    long long Vertices = 0, Indices = 0;
    Rct Rect{10000, 10000, -20000, -20000};
    AABoundBox Box{comms::cVec3(1e30f, 1e30f, 1e30f), comms::cVec3(-1e30f, -1e30f, -1e30f)};

    bool Empty() const { return Vertices == 0 && Indices == 0; }
};

// Reads only: safe on many mesh cells at once.
void Gather(VolumeObject& v, const tri_DWORD& key, MeshCellPlan& plan) {
    // Room for every cell at once: the passes gather on many threads, and growing step by step
    // would allocate again and again.
    plan.Records.reserve(static_cast<std::size_t>(v.MeshCellSide * v.MeshCellSide * v.MeshCellSide));
    ForMeshCellCells(v, key.x, key.y, key.z, [&](VolumeCell& cell) {
        VolumeCellAttrib* a = cell.Attrib;
        for (int k = 0; k < 3; ++k) {
            plan.Box.Min[k] = std::min(plan.Box.Min[k], a->Box.Min[k]);
            plan.Box.Max[k] = std::max(plan.Box.Max[k], a->Box.Max[k]);
        }
        plan.Records.push_back(a);
        plan.Vertices += a->Vertices.NValues;
        plan.Indices += a->Indices.NValues;
        if (a->Rect[2] > 0) UniteRect(plan.Rect, a->Rect[0], a->Rect[1], a->Rect[2], a->Rect[3]);
    });
}

// 32-bit indices when the vertex capacity exceeds 64999.
bool WideIndices(const StaticMesh& mesh) { return mesh.getMaxVert() > 64999; }

// Main thread (the vertex size comes from the renderer): a mesh sized for the plan, with its
// vertex array and the index array of the width the copy writes, left unfilled: the copy writes
// every element. The arrays are made and, once uploaded, freed on this thread, so their memory
// is reused from one update to the next.
StaticMesh* NewMesh(const MeshCellPlan& plan) {
    StaticMesh* mesh = new StaticMesh;
    mesh->create(0, static_cast<int>(plan.Indices), comms::cVertex::PositionNormal::FormatID);
    mesh->setMaxVert(static_cast<int>(plan.Vertices));
    mesh->getVertexData();
    if (WideIndices(*mesh)) mesh->getIndices4();
    else mesh->getIndices();
    return mesh;
}

// Appends the records' vertices (position and normal) and their indices. False when the mesh
// got no vertex array of the expected layout. Touches only this mesh: safe on many at once.
bool AppendRecords(StaticMesh& mesh, const std::vector<VolumeCellAttrib*>& records) {
    if (mesh.getVertexData() == nullptr ||
        mesh.VertexSize != static_cast<int>(sizeof(comms::cVertex::PositionNormal)))
        return false;
    for (VolumeCellAttrib* a : records) AddVIToMesh(&mesh, a->Vertices, a->Indices);
    mesh.setNPri(mesh.getNInd() / 3);
    return true;
}

// Main thread: moves the arrays into renderer buffers.
void FinishMesh(StaticMesh& mesh) {
    mesh.unlock();
    mesh.setShader(SurfaceHooks::MCubesShader);
}

} // namespace

StaticMesh* VolumeObject::CreateMesh(int mx, int my, int mz, Rct& rect, AABoundBox& box) {
    rect = Rct{10000, 10000, -20000, -20000};
    if (MeshCellSide <= 0) return nullptr;
    MeshCellPlan plan;
    plan.Box = box;
    Gather(*this, tri_DWORD{mx, my, mz}, plan);
    rect = plan.Rect;
    box = plan.Box;
    // A render mesh lives in device buffers: without a device there is nothing to build.
    if (plan.Empty() || comms::cRender::GetInstance() == nullptr) return nullptr;
    StaticMesh* mesh = NewMesh(plan);
    if (!AppendRecords(*mesh, plan.Records)) {
        delete mesh;
        return nullptr;
    }
    FinishMesh(*mesh);
    return mesh;
}

std::vector<MCMeshInCell*> BuildMeshCells(VolumeObject& v, const std::vector<tri_DWORD>& keys, unsigned short stamp) {
    const std::size_t n = keys.size();
    std::vector<MCMeshInCell*> entries(n, nullptr);
    if (v.MeshCellSide <= 0 || comms::cRender::GetInstance() == nullptr) return entries;
    std::vector<MeshCellPlan> plans(n);
    tbb::parallel_for(std::size_t(0), n, [&](std::size_t i) { Gather(v, keys[i], plans[i]); });
    std::vector<StaticMesh*> meshes(n, nullptr);
    for (std::size_t i = 0; i < n; ++i) {
        if (!plans[i].Empty()) meshes[i] = NewMesh(plans[i]);
    }
    std::vector<unsigned char> filled(n, 0);
    tbb::parallel_for(std::size_t(0), n, [&](std::size_t i) {
        filled[i] = meshes[i] != nullptr && AppendRecords(*meshes[i], plans[i].Records);
    });
    for (std::size_t i = 0; i < n; ++i) {
        if (meshes[i] == nullptr) continue;
        if (!filled[i]) {
            delete meshes[i];
            continue;
        }
        FinishMesh(*meshes[i]);
        MCMeshInCell* entry = new MCMeshInCell;
        entry->Mesh = meshes[i];
        entry->Rect = plans[i].Rect;
        entry->Box = plans[i].Box;
        entry->Stamp = stamp;
        entries[i] = entry;
    }
    return entries;
}

void VolumeObject::UpdateMeshRect(int mx, int my, int mz, MCMeshInCell* entry) {
    entry->Stamp = RenderStamp;
    if (MeshCellSide < 1) {
        entry->Rect = Rct{-10000, -10000, 0, 0};
        return;
    }
    Rct rect{10000, 10000, -20000, -20000};
    ForMeshCellCells(*this, mx, my, mz, [&](VolumeCell& cell) {
        if (SurfaceHooks::UpdateCellRect != nullptr) SurfaceHooks::UpdateCellRect(cell, RenderStamp);
        const short* r = cell.Attrib->Rect;
        if (r[2] >= 1) UniteRect(rect, r[0], r[1], r[2], r[3]);
    });
    entry->Rect = rect.width > 0 ? rect : Rct{-10000, -10000, 0, 0};
}

void VolumeObject::CreateWholeMesh() {
    CalcCellsAABB();
    if (MeshCellSide <= 0) return;
    auto floorDiv = [this](int a) { return a >= 0 ? a / MeshCellSide : (a - (MeshCellSide - 1)) / MeshCellSide; };
    const int lo[3] = {floorDiv(CellBounds[0]), floorDiv(CellBounds[1]), floorDiv(CellBounds[2])};
    const int hi[3] = {floorDiv(CellBounds[3]), floorDiv(CellBounds[4]), floorDiv(CellBounds[5])};
    std::vector<tri_DWORD> keys;
    for (int z = lo[2]; z <= hi[2]; ++z)
        for (int y = lo[1]; y <= hi[1]; ++y)
            for (int x = lo[0]; x <= hi[0]; ++x) keys.push_back(tri_DWORD{x, y, z});
    const std::vector<MCMeshInCell*> entries = BuildMeshCells(*this, keys, RenderStamp);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (entries[i] != nullptr) MeshCells.add(keys[i], entries[i]);
    }
}

namespace upr {

DynArray<MeshCellJob, 15> List;
VolumeObject* VO = nullptr;

void UpdateRct(int i) {
    const MeshCellJob& job = List[i];
    if (job.Entry->Stamp == VolumeObject::RenderStamp) return;
    VO->UpdateMeshRect(job.x, job.y, job.z, job.Entry);
}

} // namespace upr
