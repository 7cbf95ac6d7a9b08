/*
 * Stores a batch of triangulated cells into a volume and can produce such a batch on the
 * processor. Both directions rely on record c of `cuHostRawCells` matching entry c of the result's
 * two count lists, while the vertices and indices of all cells lie end to end. Storing queues
 * vertices without a unit normal in `FreshNormals`, and a later `FinalizeTriangulation` fills
 * these in from the same volume.
 */
#include "MC/surface/DeviceTriangulation.h"

#include "MC/surface/CellTriangulation.h"
#include "MC/surface/SurfaceHooks.h"
#include "MC/volume/HostCells.h"
#include "MC/volume/VolumeObject.h"

#include <algorithm>
#include <cmath>
#include <new>

// Holds addresses inside the cells' own vertex arrays, so the queue must be finalized before those
// arrays are changed or freed.
DynArray<MCVertex*, 15> FreshNormals;

namespace {

// Tool modes in which the octree takes the batch's boxes even when it already holds nodes.
bool OctreeRefreshMode() {
    // Without the hook the mode is -1, which matches none of the modes below.
    const int mode = SurfaceHooks::CurrentMode != nullptr ? SurfaceHooks::CurrentMode() : -1;
    return mode == 0 || mode == 1 || mode == 6 || mode == 44;  // grow, smooth, build, plane
}

// The first corner lies above the second on each axis, so the box holds no point; it is handed on
// for cells without an attribute record.
const AABoundBox kEmptyBox{comms::cVec3(100000, 100000, 100000), comms::cVec3(-100000, -100000, -100000)};

} // namespace

void FinalizeTriangulation(VolumeObject* volume) {
    for (int i = 0; i < FreshNormals.NValues; ++i) {
        MCVertex* v = FreshNormals[i];
        v->N = volume->GetInterpEdgeNormal(v->Pos, false);
    }
    FreshNormals.NValues = 0;
}

void AddTriangulationToVO(VolumeObject* volume, OutTrangles* result, int, int count, bool) {
    if (volume == nullptr || result == nullptr || cuHostRawCells == nullptr) return;
    count = std::min({count, static_cast<int>(result->VertexCounts.size()), static_cast<int>(result->IndexCounts.size())});
    std::size_t vertexOffset = 0, indexOffset = 0;
    for (int c = 0; c < count; ++c) {
        const HostCellRecord& record = cuHostRawCells[c];
        const int nv = result->VertexCounts[c], ni = result->IndexCounts[c];
        const std::size_t vFirst = vertexOffset, iFirst = indexOffset;
        // The offsets advance before any cell is skipped, so a missing or refused cell does not
        // shift the later ones: vertex counts 3, 0, 5 start at 0, 3, 3.
        vertexOffset += static_cast<std::size_t>(std::max(nv, 0));
        indexOffset += static_cast<std::size_t>(std::max(ni, 0));
        VolumeCell* cell = volume->GetCell(record.x, record.y, record.z, false, false, false);
        if (cell == nullptr) continue;
        // A result that overruns its arrays is treated like one with too many triangles.
        const bool fits = vertexOffset <= result->Vertices.size() && indexOffset <= result->Indices.size();
        if (nv > 0 && nv <= 32767 && ni >= 0 && ni <= 65535 && fits) {
            cell->AllocAttributes();
            if (VolumeCellAttrib* a = cell->Attrib) {
                a->Indices.Clear();
                a->Vertices.Clear();
                a->Vertices.AddValues(result->Vertices.data() + vFirst, nv);
                a->Indices.AddValues(result->Indices.data() + iFirst, ni);
                // Addresses are taken only after all vertices are added, since growing the array
                // could move them.
                for (int i = 0; i < a->Vertices.NValues; ++i) {
                    const float l = a->Vertices[i].N.LengthSq();
                    // Written as a negated range so that a NaN length is queued too; a zero
                    // normal, as the processor path leaves it, also lands here.
                    if (!(l > 0.9f && l < 1.1f)) FreshNormals.Add(&a->Vertices[i]);
                }
            }
        } else if (cell->Attrib != nullptr) {
            // A record that still holds a vertex backup is kept and only its triangles go;
            // otherwise the whole record is released.
            if (cell->Attrib->VertBackup.NValues != 0) {
                cell->Attrib->Vertices.Clear();
                cell->Attrib->Indices.Clear();
            } else {
                cell->FreeAttributes();
            }
        }
        volume->MarkDirtyCell(record.x, record.y, record.z, true);
    }
    // Boxes are left as they are when the octree already has nodes, except in the refresh modes.
    if (!OctreeRefreshMode() && SurfaceHooks::OcTreeHasNodes != nullptr && SurfaceHooks::OcTreeHasNodes(*volume)) return;
    for (int c = 0; c < count; ++c) {
        const HostCellRecord& record = cuHostRawCells[c];
        VolumeCell* cell = volume->GetCell(record.x, record.y, record.z, false, false, false);
        if (cell == nullptr) continue;
        if (cell->Attrib != nullptr) cell->CalcAB(cell->Attrib->Vertices);
        if (SurfaceHooks::AddDirtyCell != nullptr) {
            const tri_DWORD key{record.x, record.y, record.z};
            SurfaceHooks::AddDirtyCell(*volume, key, cell->Attrib != nullptr ? cell->Attrib->Box : kEmptyBox);
        }
    }
}

OutTrangles* CpuTriangulateBatch(int count) {
    if (cuHostRawCells == nullptr) return nullptr;
    // One shared result: the caller does not own it, and the next call overwrites it.
    static OutTrangles result;
    result = OutTrangles();
    std::vector<MCVertex> vertices;
    std::vector<unsigned short> indices;
    for (int c = 0; c < std::min(count, kHostCellCapacity); ++c) {
        const HostCellRecord& record = cuHostRawCells[c];
        vertices.clear();
        indices.clear();
        // A block on one side of the iso level yields no triangles, so no classification is needed.
        TriangulateBlock(record.Samples, record.x, record.y, record.z, nullptr, vertices, indices);
        result.Vertices.insert(result.Vertices.end(), vertices.begin(), vertices.end());
        result.Indices.insert(result.Indices.end(), indices.begin(), indices.end());
        // Empty cells get a count of 0 as well, which keeps the lists in step with the records.
        result.VertexCounts.push_back(static_cast<int>(vertices.size()));
        result.IndexCounts.push_back(static_cast<int>(indices.size()));
    }
    return &result;
}

void InitCpuCellDevice() {
    // If the allocation fails the buffer stays null, and both batch functions then return without
    // doing anything.
    if (cuHostRawCells == nullptr) cuHostRawCells = new (std::nothrow) HostCellRecord[kHostCellCapacity];
    SurfaceHooks::TriangulateBatch = CpuTriangulateBatch;
}
