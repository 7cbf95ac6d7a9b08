// The per-cell body of the parallel meshing pass.
#include "MC/surface/CellTriangulation.h"
#include "MC/volume/VolumeObject.h"

VolumeCell* VolumeObject::AddIndexedCellTriangulation(int x, int y, int z) {
    VolumeCell* cell = GetCell(x, y, z, false, false, false);
    if (cell != nullptr) TriangulateCell(*this, *cell, x, y, z);
    return cell;
}

namespace {

// Replaces the list's content by `from`. Storage of a fitting size is kept, so re-meshing an
// unchanged surface allocates nothing; an empty list has none, and one much larger than needed
// is given back.
template <class T>
void Refill(DynArray<T, 15>& list, const std::vector<T>& from) {
    const int n = static_cast<int>(from.size());
    if (n == 0 || list.MaxValues > 2 * n + 15) {
        list.Clear();
    } else {
        list.Del(0, list.NValues);
    }
    if (n > 0) list.AddValues(from.data(), n);
}

} // namespace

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
    Refill(a->Indices, indices);
    Refill(a->Vertices, vertices);
}
