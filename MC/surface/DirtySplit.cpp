#include "MC/surface/DirtySplit.h"

#include <tbb/parallel_for.h>

#include <algorithm>

namespace dirtysplit {
namespace {

// One Chunk per kScanChunk node numbers of a table of `nodes` nodes, each made by
// start(chunk, count) and filled by visit(n, chunk) for its `count` node numbers in ascending
// order, the chunks on TBB workers.
template <class Chunk, class Start, class Visit>
std::vector<Chunk> ScanChunks(int nodes, Start start, Visit visit) {
    std::vector<Chunk> chunks(static_cast<std::size_t>((nodes + kScanChunk - 1) / kScanChunk));
    tbb::parallel_for(0, static_cast<int>(chunks.size()), [&](int c) {
        const int first = c * kScanChunk, end = std::min(nodes, first + kScanChunk);
        start(chunks[c], end - first);
        for (int n = first; n < end; ++n) visit(n, chunks[c]);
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
    const std::vector<Keys> chunks = ScanChunks<Keys>(
        marks.Blocks.NValues * kMarkBlock, [](Keys& out, int count) { out.reserve(static_cast<std::size_t>(count)); },
        [&](int n, Keys& out) {
            if (const tri_DWORD* key = marks.key(n)) out.push_back(*key);
        });
    return Concat<tri_DWORD>(chunks, [](const Keys& k) -> const Keys& { return k; });
}

DirtySplit::DirtySplit(VolumeObject& v) {
    VolumeObject::CellSet& marks = v.DirtyCells;
    m_Chunks = ScanChunks<Chunk>(
        marks.Blocks.NValues * kMarkBlock, [](Chunk& out, int count) { out.Marks.reserve(static_cast<std::size_t>(count)); },
        [&](int n, Chunk& out) {
            const tri_DWORD* key = marks.key(n);
            if (key == nullptr) return;
            VolumeCell* cell = v.FindCell(*key);
            const bool triangulate = cell != nullptr && *marks.elem(n) == 1;
            const CellRef ref{cell, *key};
            out.Marks.push_back(Mark{ref, triangulate});
            out.Triangulate += triangulate;
            if (cell != nullptr && (cell->Attrib != nullptr || (triangulate && cell->HasSurface())))
                out.Recorded[triangulate].push_back(ref);
        });
    for (const Chunk& c : m_Chunks) {
        m_Count[1] += c.Triangulate;
        m_Count[0] += static_cast<int>(c.Marks.size()) - c.Triangulate;
        for (const CellRef& r : c.Recorded[1]) r.Cell->AllocAttributes();
    }
    for (int kind = 0; kind < 2; ++kind) {
        std::vector<CellRef>& list = m_WithRecords[kind];
        list = Concat<CellRef>(m_Chunks, [kind](const Chunk& c) -> const std::vector<CellRef>& { return c.Recorded[kind]; });
        // A record the pool could not give leaves its cell out.
        list.erase(std::remove_if(list.begin(), list.end(), [](const CellRef& r) { return r.Cell->Attrib == nullptr; }),
                   list.end());
    }
}

void DirtySplit::Keys(bool triangulate, DynArray<tri_DWORD, 15>& out) const {
    if (!out.Check(out.NValues + Count(triangulate))) return;
    ForEach(triangulate, [&](const CellRef& r) { out.Add(r.Key); });
}

} // namespace dirtysplit
