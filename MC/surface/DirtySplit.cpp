#include "MC/surface/DirtySplit.h"

#include <tbb/parallel_for.h>

#include <algorithm>

namespace dirtysplit {
namespace {

// One Chunk per kScanChunk node numbers of a table of `nodes` nodes, each filled by
// fill(chunk, first, end) from its node numbers first .. end - 1, the chunks on TBB workers.
template <class Chunk, class Fill>
std::vector<Chunk> ScanChunks(int nodes, Fill fill) {
    std::vector<Chunk> chunks(static_cast<std::size_t>((nodes + kScanChunk - 1) / kScanChunk));
    tbb::parallel_for(0, static_cast<int>(chunks.size()), [&](int c) {
        const int first = c * kScanChunk;
        fill(chunks[c], first, std::min(nodes, first + kScanChunk));
    });
    return chunks;
}

// The lists that part(chunk) gives, one chunk after the other.
template <class T, class Chunk, class Part>
std::vector<T> Concat(const std::vector<Chunk>& chunks, Part part) {
    std::size_t total = 0;
    for (const Chunk& c : chunks) total += part(c).size();
    std::vector<T> out;
    out.reserve(total);
    for (const Chunk& c : chunks) out.insert(out.end(), part(c).begin(), part(c).end());
    return out;
}

} // namespace

std::vector<tri_DWORD> MarkedKeys(VolumeObject::CellSet& marks) {
    using Keys = std::vector<tri_DWORD>;
    const std::vector<Keys> chunks = ScanChunks<Keys>(marks.Blocks.NValues * kMarkBlock, [&](Keys& out, int first, int end) {
        out.reserve(static_cast<std::size_t>(end - first));
        for (int n = first; n < end; ++n)
            if (const tri_DWORD* key = marks.key(n)) out.push_back(*key);
    });
    return Concat<tri_DWORD>(chunks, [](const Keys& k) -> const Keys& { return k; });
}

DirtySplit::DirtySplit(VolumeObject& v, bool keepAll) {
    VolumeObject::CellSet& marks = v.DirtyCells;
    m_Chunks = ScanChunks<Chunk>(marks.Blocks.NValues * kMarkBlock, [&](Chunk& out, int first, int end) {
        if (keepAll) out.Marks.reserve(static_cast<std::size_t>(end - first));
        // The chunk's cells are looked up in one batch, whose reads overlap.
        thread_local std::vector<tri_DWORD> keys;
        thread_local std::vector<int> nodes;
        thread_local std::vector<VolumeCell*> cells;
        keys.clear();
        nodes.clear();
        for (int n = first; n < end; ++n) {
            if (const tri_DWORD* key = marks.key(n)) {
                keys.push_back(*key);
                nodes.push_back(n);
            }
        }
        cells.resize(keys.size());
        v.GetCells(keys.data(), static_cast<int>(keys.size()), cells.data());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            VolumeCell* cell = cells[i];
            const bool triangulate = cell != nullptr && *marks.elem(nodes[i]) == 1;
            const CellRef ref{cell, keys[i]};
            if (keepAll) out.Marks.push_back(Mark{ref, triangulate});
            ++out.Count[triangulate];
            if (cell == nullptr) continue;
            // The mark is consumed here: the next edit's changed flag then says what that edit changed.
            cell->ClearFlags(VCF_DIRTY);
            if (cell->Attrib != nullptr) {
                out.Recorded[triangulate].push_back(ref);
            } else if (triangulate && cell->HasSurface()) {
                out.Recorded[1].push_back(ref);
                out.ToRecord.push_back(cell);
            }
        }
    });
    // Only the cells still without a record are visited again, so a re-meshing of cells that
    // keep their records does no serial pass over them.
    bool refused = false;
    for (const Chunk& c : m_Chunks) {
        for (int kind = 0; kind < 2; ++kind) m_Count[kind] += c.Count[kind];
        for (VolumeCell* cell : c.ToRecord) {
            cell->AllocAttributes();
            refused = refused || cell->Attrib == nullptr;
        }
    }
    for (int kind = 0; kind < 2; ++kind) {
        std::vector<CellRef>& list = m_WithRecords[kind];
        list = Concat<CellRef>(m_Chunks, [kind](const Chunk& c) -> const std::vector<CellRef>& { return c.Recorded[kind]; });
        // A record the pool could not give leaves its cell out.
        if (refused)
            list.erase(std::remove_if(list.begin(), list.end(), [](const CellRef& r) { return r.Cell->Attrib == nullptr; }),
                       list.end());
    }
}

void DirtySplit::Keys(bool triangulate, DynArray<tri_DWORD, 15>& out) const {
    if (!out.Check(out.NValues + Count(triangulate))) return;
    ForEach(triangulate, [&](const CellRef& r) { out.Add(r.Key); });
}

} // namespace dirtysplit
