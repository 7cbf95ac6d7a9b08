/// The surface update's view of its mark tables: `DirtySplit` sorts the dirty-cell marks into the
/// cells to triangulate and those whose box alone is refreshed, in one pass over the marks, and
/// `MarkedKeys` lists a table's keys. Both work on TBB workers over fixed chunks of node numbers,
/// so every list comes out in node order whatever the number of threads.
#pragma once

#include "MC/volume/VolumeObject.h"

#include <vector>

namespace dirtysplit {

// Nodes per allocation block of a mark table.
constexpr int kMarkBlock = 1024;

// Node numbers of a mark table are handled in fixed chunks, so what comes out is in node order
// whatever the number of threads.
constexpr int kScanChunk = 4096;

/// The keys of a mark table in node order (read from the nodes: an empty table gets no chain heads).
std::vector<tri_DWORD> MarkedKeys(VolumeObject::CellSet& marks);

/// A listed cell the passes work on; `Cell` is null for a mark whose cell does not exist.
struct CellRef {
    VolumeCell* Cell;
    tri_DWORD Key;
};

/// The dirty marks as the update sees them, in node order: the cells to triangulate (mark 1 on an
/// existing cell) and the others, whose box alone is refreshed (mark 2, or no cell). The cells
/// are looked up once, here; they stay valid for the update, which creates and deletes none.
class DirtySplit {
public:
    /// A cell to triangulate that holds a surface gets its attribute record here, on this thread
    /// and in node order, since the parallel pass must not take records from the shared pool.
    /// Every mark is kept, for `Keys` and `ForEach`, only with `keepAll`. Each listed cell's
    /// changed flag is cleared: the marks are consumed.
    DirtySplit(VolumeObject& v, bool keepAll);

    /// How many marks are listed to triangulate, or as the others.
    int Count(bool triangulate) const { return m_Count[triangulate]; }
    /// Appends the keys to triangulate, or the others, in node order (none unless kept).
    void Keys(bool triangulate, DynArray<tri_DWORD, 15>& out) const;
    /// Calls f(ref) for every mark to triangulate, or every other one, in node order (none
    /// unless kept).
    template <class F>
    void ForEach(bool triangulate, F f) const {
        for (const Chunk& c : m_Chunks)
            for (const Mark& m : c.Marks)
                if (m.Triangulate == triangulate) f(m.Ref);
    }
    /// The listed cells to triangulate, or the others, that held an attribute record once the
    /// records were given out, in node order: the cells that triangulation and box refresh work
    /// on. The others are left alone by both.
    const std::vector<CellRef>& WithRecords(bool triangulate) const { return m_WithRecords[triangulate]; }

private:
    struct Mark {
        CellRef Ref;
        bool Triangulate;
    };
    // One chunk's marks when kept, and by kind (index 1: to triangulate) their count and those
    // of them that hold, or for a cell to triangulate with a surface will get, an attribute
    // record; and the cells of the latter kind that are still to get one.
    struct Chunk {
        std::vector<Mark> Marks;
        int Count[2] = {0, 0};
        std::vector<CellRef> Recorded[2];
        std::vector<VolumeCell*> ToRecord;
    };
    std::vector<Chunk> m_Chunks;
    std::vector<CellRef> m_WithRecords[2];
    int m_Count[2] = {0, 0};
};

} // namespace dirtysplit
