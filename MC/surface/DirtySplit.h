/// The surface update's view of its mark tables: `DirtySplit` sorts the dirty-cell marks into the
/// cells to triangulate and those whose box alone is refreshed, and `MarkedKeys` lists a table's
/// keys. Both work on TBB workers over fixed chunks of node numbers, so every list comes out in
/// node order whatever the number of threads.
#pragma once

#include "MC/volume/VolumeObject.h"

#include <tbb/parallel_for.h>

#include <algorithm>
#include <vector>

namespace dirtysplit {

// Nodes per allocation block of a mark table.
constexpr int kMarkBlock = 1024;

// Node numbers of a mark table are handled in fixed chunks, so what comes out is in node order
// whatever the number of threads.
constexpr int kScanChunk = 4096;

// make(n) for each n of 0 .. count - 1 (in ascending order) for which keep(n) holds, both run on
// TBB workers.
template <class T, class Keep, class Make>
std::vector<T> OrderedSelect(int count, Keep keep, Make make) {
    const int chunks = (count + kScanChunk - 1) / kScanChunk;
    std::vector<int> first(static_cast<std::size_t>(chunks) + 1, 0);
    auto forChunk = [&](int c, auto visit) {
        for (int n = c * kScanChunk, end = std::min(count, n + kScanChunk); n < end; ++n)
            if (keep(n)) visit(n);
    };
    tbb::parallel_for(0, chunks, [&](int c) { forChunk(c, [&](int) { ++first[c + 1]; }); });
    for (int c = 0; c < chunks; ++c) first[c + 1] += first[c];
    std::vector<T> out(static_cast<std::size_t>(first[chunks]));
    tbb::parallel_for(0, chunks, [&](int c) {
        int at = first[c];
        forChunk(c, [&](int n) { out[at++] = make(n); });
    });
    return out;
}

// The keys of a mark table in node order (read from the nodes: an empty table gets no chain heads).
inline std::vector<tri_DWORD> MarkedKeys(VolumeObject::CellSet& marks) {
    return OrderedSelect<tri_DWORD>(
        marks.Blocks.NValues * kMarkBlock, [&](int n) { return marks.key(n) != nullptr; },
        [&](int n) { return *marks.key(n); });
}

// A listed cell the passes work on.
struct CellRef {
    VolumeCell* Cell;
    tri_DWORD Key;
};

// The dirty marks as the update sees them, by node number: the cell of each mark and whether it
// is triangulated (mark 1 on an existing cell) or only has its box refreshed (mark 2, or gone).
class DirtySplit {
public:
    // A cell to triangulate that holds a surface gets its attribute record here, on this thread,
    // since the parallel pass must not take records from the shared pool.
    explicit DirtySplit(VolumeObject& v) : m_Marks(v.DirtyCells), m_Nodes(m_Marks.Blocks.NValues * kMarkBlock) {
        m_Cell.assign(static_cast<std::size_t>(m_Nodes), nullptr);
        m_Kind.assign(static_cast<std::size_t>(m_Nodes), Kind::None);
        tbb::parallel_for(0, m_Nodes, [&](int n) {
            const tri_DWORD* key = m_Marks.key(n);
            if (key == nullptr) return;
            VolumeCell* cell = m_Cell[n] = v.FindCell(*key);
            if (cell == nullptr || *m_Marks.elem(n) != 1) {
                m_Kind[n] = Kind::BoundsOnly;
            } else {
                m_Kind[n] = cell->HasSurface() && cell->Attrib == nullptr ? Kind::NeedsRecord : Kind::Triangulate;
            }
        });
        for (int n = 0; n < m_Nodes; ++n) {
            if (m_Kind[n] != Kind::NeedsRecord) continue;
            m_Cell[n]->AllocAttributes();
            m_Kind[n] = Kind::Triangulate;
        }
    }

    // Appends the keys to triangulate, or the others, in node order.
    void Keys(bool triangulate, DynArray<tri_DWORD, 15>& out) const {
        const Kind wanted = triangulate ? Kind::Triangulate : Kind::BoundsOnly;
        const std::vector<tri_DWORD> keys = OrderedSelect<tri_DWORD>(
            m_Nodes, [&](int n) { return m_Kind[n] == wanted; }, [&](int n) { return *m_Marks.key(n); });
        if (!keys.empty()) out.AddValues(keys.data(), static_cast<int>(keys.size()));
    }

    // The listed cells (only those to triangulate when asked) that hold an attribute record now:
    // the others are left alone by triangulation and box refresh alike.
    std::vector<CellRef> WithRecords(bool triangulateOnly) const {
        return OrderedSelect<CellRef>(
            m_Nodes,
            [&](int n) {
                const bool listed = !triangulateOnly || m_Kind[n] == Kind::Triangulate;
                return listed && m_Cell[n] != nullptr && m_Cell[n]->Attrib != nullptr;
            },
            [&](int n) { return CellRef{m_Cell[n], *m_Marks.key(n)}; });
    }

private:
    enum class Kind : unsigned char { None, Triangulate, NeedsRecord, BoundsOnly };
    VolumeObject::CellSet& m_Marks;
    int m_Nodes;
    std::vector<VolumeCell*> m_Cell;
    std::vector<Kind> m_Kind;
};

} // namespace dirtysplit
