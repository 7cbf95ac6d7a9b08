// The memory report of a volume, logged on request from the voxel tool.
#include "MC/volume/VolumeObject.h"

#include "MC/volume/VolumeHooks.h"
#include "framework/platform/cLog.h"

namespace {

constexpr double kMb = 1000000.0;
constexpr int kHistogramBins = 256;

// Bytes of the bookkeeping of one table: 8 per bucket and per free-list slot, plus its node blocks.
template <class Table>
double TableOverhead(const Table& table, double bytesPerBlock) {
    // A table can have its bucket count set before its bucket array exists, as the volume
    // constructor does for the dirty sets, so buckets count only once `Heads` is allocated.
    const double buckets = table.Heads != nullptr ? table.NBuckets : 0;
    return 8.0 * (buckets + table.FreeNodes.MaxValues) + bytesPerBlock * table.Blocks.NValues;
}

struct Histogram {
    int Bins[kHistogramBins] = {};
    int Above = 0;

    // Values must not be negative, as they index `Bins` directly; the callers pass list sizes. 255
    // falls in the last bin, 256 already in `Above`.
    void Add(int value) {
        if (value < kHistogramBins) {
            ++Bins[value];
        } else {
            ++Above;
        }
    }
    void Log(const char* title) const {
        comms::cLog::Message("%s", title);
        // Starts at 1, so cells whose list is empty are counted in bin 0 but not printed.
        for (int b = 1; b < kHistogramBins; ++b) comms::cLog::Message("%03d : %d", b, Bins[b]);
        comms::cLog::Message("Above: %d\n", Above);
    }
};

} // namespace

void VolumeObject::PrintMemUsageReport() {
    int all = 0, empty = 0, surface = 0, filled = 0;
    double vertexBytes = 0, indexBytes = 0;
    hash_context ctx;
    Cells.start_scan(ctx);
    while (VolumeCell** slot = Cells.next(ctx)) {
        const VolumeCell* cell = ReadSlot(slot);
        if (cell == nullptr) continue;
        ++all;
        // Attributes are tested before the block, so a cell with both counts as surface only and
        // the three counts add up to `all`. A uniform cell has no block and counts as empty even
        // when its density is not 0.
        if (cell->Attrib != nullptr) {
            ++surface;
            const int v = cell->Attrib->Vertices.NValues, i = cell->Attrib->Indices.NValues;
            // 100 vertices give 28 * 100 + 32 = 2832 bytes; an empty list adds nothing.
            if (v != 0) vertexBytes += 28.0 * v + 32;
            if (i != 0) indexBytes += 2.0 * i + 32;
        } else if (cell->Vox == nullptr) {
            ++empty;
        } else {
            ++filled;
        }
    }
    const double octree = VolumeHooks::OcTreeMemory != nullptr ? VolumeHooks::OcTreeMemory(*this) : 0;
    double meshEntries = 0;
    {
        hash_context mc;
        MeshCells.start_scan(mc);
        while (MCMeshInCell** entry = MeshCells.next(mc)) {
            const bool hasMesh = VolumeHooks::MeshCellHasMesh != nullptr && VolumeHooks::MeshCellHasMesh(*entry);
            // Without the hook, each entry is counted at the smaller size.
            meshEntries += hasMesh ? 216 : 64;
        }
    }
    const double extra = TableOverhead(Cells, 20488) + TableOverhead(DirtyCells, 32776) +
                         TableOverhead(DirtyMeshCells, 32776) + TableOverhead(ChangedCells, 32776) +
                         TableOverhead(MeshCells, 45064) + meshEntries;
    // Estimates from the counts: 1538 is the 80 of an empty cell plus a block of 729 two-byte
    // densities.
    const double emptyMb = 80.0 * empty / kMb, surfaceMb = 1666.0 * surface / kMb, filledMb = 1538.0 * filled / kMb;
    const double vMb = vertexBytes / kMb, iMb = indexBytes / kMb, oMb = octree / kMb, eMb = extra / kMb;
    const double vpool = VoxPool.GetMemoryUsed() / kMb, cpool = CellPool.GetMemoryUsed() / kMb,
                 apool = AttrPool.GetMemoryUsed() / kMb;
    // Part of both totals: the first adds it to the estimates per cell, the one in brackets to
    // what the pools report.
    const double shared = vMb + iMb + oMb + eMb;
    comms::cLog::Message(
        "\nMemory usage report:\nCells: %d\nEmpty cells: %d (%.02f mb)\nSurfaceCells: %d (%.02f mb)\nFilled cells: %d (%.02f mb)\n"
        "Vertex cash: %.02f mb\nIndex cash: %.02f mb\nOcTree: %.02f\nExtra data: %.02f mb\n\nTotal: %.02f mb (%.02f mb)\n"
        "vpool: %.02f mb\ncpool: %.02f mb\napool: %.02f\n",
        all, empty, emptyMb, surface, surfaceMb, filled, filledMb, vMb, iMb, oMb, eMb,
        emptyMb + surfaceMb + filledMb + shared, vpool + cpool + apool + shared, vpool, cpool, apool);

    // The histograms release each surface cell's lists; the next extraction rebuilds them.
    Histogram vertices, triangles;
    // This second scan must follow the sums above, because it empties the lists they measure.
    Cells.start_scan(ctx);
    while (VolumeCell** slot = Cells.next(ctx)) {
        const VolumeCell* cell = ReadSlot(slot);
        VolumeCellAttrib* a = cell != nullptr ? cell->Attrib : nullptr;
        if (a == nullptr) continue;
        vertices.Add(a->Vertices.NValues);
        // Three indices make a triangle: 300 indices go to bin 100.
        triangles.Add(a->Indices.NValues / 3);
        a->Vertices.Clear();
        a->Indices.Clear();
    }
    vertices.Log("Vertices usage stats:");
    triangles.Log("Triangles usage stats:");
}
