// The per-cell body of the parallel meshing pass.
#include "MC/surface/CellTriangulation.h"
#include "MC/volume/VolumeObject.h"

VolumeCell* VolumeObject::AddIndexedCellTriangulation(int x, int y, int z) {
    VolumeCell* cell = GetCell(x, y, z, false, false, false);
    if (cell != nullptr) TriangulateCell(*this, *cell, x, y, z);
    return cell;
}

void TriangulateCell(VolumeObject& v, VolumeCell& cell, int x, int y, int z) {
    const unsigned short* block = cell.FilledVox();
    if (!cell.HasSurface() || block == nullptr) {
        if (cell.Attrib != nullptr) {
            cell.Attrib->Vertices.Clear();
            cell.Attrib->Indices.Clear();
        }
        return;
    }
    // Per-thread working lists keep their room between cells, so a pass allocates once per worker.
    thread_local std::vector<MCVertex> vertices;
    thread_local std::vector<unsigned short> indices;
    if (vertices.capacity() == 0) {
        vertices.reserve(512);
        indices.reserve(2048);
    }
    TriangulateBlock(block, x, y, z, &v, vertices, indices);
    if (cell.Attrib == nullptr) cell.AllocAttributes();
    VolumeCellAttrib* a = cell.Attrib;
    if (a == nullptr) return;
    a->Indices.Clear();
    a->Vertices.Clear();
    // Empty lists stay without storage.
    if (!vertices.empty()) a->Vertices.AddValues(vertices.data(), static_cast<int>(vertices.size()));
    if (!indices.empty()) a->Indices.AddValues(indices.data(), static_cast<int>(indices.size()));
}
