// Render meshes and screen rectangles of mesh cells (6 x 6 x 6 cells each).
#include "MC/surface/MCMeshInCell.h"
#include "MC/surface/MeshCellRects.h"
#include "MC/surface/SurfaceHooks.h"
#include "MC/volume/VolumeObject.h"
#include "framework/render/cRender.h"
#include "framework/render/cVertex.h"

#include <algorithm>

namespace {

void UniteRect(Rct& into, float x, float y, float w, float h) {
    const float right = std::max(x + w, into.x + into.width), bottom = std::max(y + h, into.y + into.height);
    into.x = std::min(x, into.x);
    into.y = std::min(y, into.y);
    into.width = right - into.x;
    into.height = bottom - into.y;
}

// Calls f(cell) for the present, visible cells with an attribute record of mesh cell (mx, my, mz),
// z outermost and x innermost.
template <class F>
void ForMeshCellCells(VolumeObject& v, int mx, int my, int mz, F f) {
    const int side = v.MeshCellSide;
    for (int z = 0; z < side; ++z)
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                VolumeCell* cell = v.FindCell(side * mx + x, side * my + y, side * mz + z);
                if (cell == nullptr || cell->Attrib == nullptr || (cell->GetFlags() & VCF_HIDDEN)) continue;
                f(*cell);
            }
}

// Appends the records' vertices (position and normal) and their indices offset by the vertices
// already in the mesh; 32-bit indices when the vertex capacity exceeds 64999. False when the
// mesh got no vertex array of the expected layout.
bool AppendRecords(StaticMesh& mesh, const DynArray<VolumeCellAttrib*, 15>& records) {
    auto* vertices = reinterpret_cast<comms::cVertex::PositionNormal*>(mesh.getVertexData());
    const bool wide = mesh.getMaxVert() > 64999;
    unsigned short* narrow = wide ? nullptr : mesh.getIndices();
    unsigned int* indices4 = wide ? mesh.getIndices4() : nullptr;
    if (vertices == nullptr || mesh.VertexSize != static_cast<int>(sizeof(*vertices))) return false;
    int nVert = 0, nInd = 0;
    for (int r = 0; r < records.NValues; ++r) {
        const VolumeCellAttrib* a = records[r];
        const unsigned int base = static_cast<unsigned int>(nVert);
        for (int i = 0; i < a->Vertices.NValues; ++i) vertices[nVert++] = {a->Vertices[i].Pos, a->Vertices[i].N};
        for (int i = 0; i < a->Indices.NValues; ++i, ++nInd) {
            if (wide) indices4[nInd] = a->Indices[i] + base;
            else narrow[nInd] = static_cast<unsigned short>(a->Indices[i] + base);
        }
    }
    mesh.setNVert(nVert);
    mesh.setNInd(nInd);
    mesh.setNPri(nInd / 3);
    return true;
}

} // namespace

StaticMesh* VolumeObject::CreateMesh(int mx, int my, int mz, Rct& rect, AABoundBox& box) {
    rect = Rct{10000, 10000, -20000, -20000};
    if (MeshCellSide <= 0) return nullptr;
    // Only the main thread builds render meshes; the list keeps its room between calls.
    static DynArray<VolumeCellAttrib*, 15> vca;
    vca.NValues = 0;
    long long vertices = 0, indices = 0;
    ForMeshCellCells(*this, mx, my, mz, [&](VolumeCell& cell) {
        VolumeCellAttrib* a = cell.Attrib;
        for (int k = 0; k < 3; ++k) {
            box.Min[k] = std::min(box.Min[k], a->Box.Min[k]);
            box.Max[k] = std::max(box.Max[k], a->Box.Max[k]);
        }
        vca.Add(a);
        vertices += a->Vertices.NValues;
        indices += a->Indices.NValues;
        if (a->Rect[2] > 0) UniteRect(rect, a->Rect[0], a->Rect[1], a->Rect[2], a->Rect[3]);
    });
    // A render mesh lives in device buffers: without a device there is nothing to build.
    if ((vertices == 0 && indices == 0) || comms::cRender::GetInstance() == nullptr) return nullptr;
    StaticMesh* mesh = new StaticMesh;
    mesh->create(static_cast<int>(vertices), static_cast<int>(indices), comms::cVertex::PositionNormal::FormatID);
    if (!AppendRecords(*mesh, vca)) {
        delete mesh;
        return nullptr;
    }
    mesh->unlock();
    mesh->setShader(SurfaceHooks::MCubesShader);
    return mesh;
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
    auto floorDiv = [this](int a) { return a >= 0 ? a / MeshCellSide : (a - (MeshCellSide - 1)) / MeshCellSide; };
    const int lo[3] = {floorDiv(CellBounds[0]), floorDiv(CellBounds[1]), floorDiv(CellBounds[2])};
    const int hi[3] = {floorDiv(CellBounds[3]), floorDiv(CellBounds[4]), floorDiv(CellBounds[5])};
    for (int z = lo[2]; z <= hi[2]; ++z)
        for (int y = lo[1]; y <= hi[1]; ++y)
            for (int x = lo[0]; x <= hi[0]; ++x) {
                Rct rect;
                AABoundBox box{comms::cVec3(1e30f, 1e30f, 1e30f), comms::cVec3(-1e30f, -1e30f, -1e30f)};
                StaticMesh* mesh = CreateMesh(x, y, z, rect, box);
                if (mesh == nullptr) continue;
                MCMeshInCell* entry = new MCMeshInCell;
                entry->Mesh = mesh;
                entry->Rect = rect;
                entry->Box = box;
                entry->Stamp = RenderStamp;
                MeshCells.add(tri_DWORD{x, y, z}, entry);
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
