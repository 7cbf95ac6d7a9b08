// Linking the triangle sides of cell meshes across cells through their global vertex indices.
#include "MC/surface/CellSideLinks.h"

#include "MC/volume/CellMeshLink.h"
#include "MC/volume/VolumeCell.h"

#include <cstddef>

namespace {

// In the packed layout below this reads as triangle 65535, corner 0, in the cell itself.
constexpr int kNoNeighbour = 0xFFFF;

// Directed triangle sides, chained per bucket in insertion order.
class SideTable {
public:
    // The tails start as a copy of the heads, all -1 for empty, which relies on m_Heads being
    // declared first. The bucket count must be positive, because Bucket divides by it.
    explicit SideTable(int buckets) : m_Heads(static_cast<std::size_t>(buckets), -1), m_Tails(m_Heads) {}

    void Add(unsigned from, unsigned to, int triangle, int corner, int owner) {
        const std::size_t b = Bucket(from, to);
        const int n = static_cast<int>(m_Nodes.size());
        m_Nodes.push_back(Node{from, to, triangle, corner, owner, -1});
        if (m_Tails[b] < 0) m_Heads[b] = n;
        else m_Nodes[static_cast<std::size_t>(m_Tails[b])].Next = n;
        m_Tails[b] = n;
    }
    /// Calls fn(triangle, corner, owner) for every node of the side from -> to, in chain order.
    template <class Fn> void ForEach(unsigned from, unsigned to, const Fn& fn) const {
        for (int n = m_Heads[Bucket(from, to)]; n >= 0; n = m_Nodes[static_cast<std::size_t>(n)].Next) {
            const Node& node = m_Nodes[static_cast<std::size_t>(n)];
            // A bucket can also hold unrelated sides, so both ends are compared.
            if (node.From == from && node.To == to) fn(node.Triangle, node.Corner, node.Owner);
        }
    }

private:
    struct Node {
        unsigned From, To;
        int Triangle, Corner, Owner;
        int Next;
    };
    std::size_t Bucket(unsigned from, unsigned to) const {
        // Neighbouring surface points have neighbouring indices: mix both before reducing.
        const unsigned long long key = (static_cast<unsigned long long>(from) << 32 | to) * 0x9E3779B97F4A7C15ull;
        // The from index enters the product only at bit 32 and above; the shift brings those bits
        // down next to the mixed bits of to.
        return static_cast<std::size_t>((key >> 29) % m_Heads.size());
    }
    std::vector<int> m_Heads, m_Tails;
    std::vector<Node> m_Nodes;
};

// Bit 31 is masked off because the second pass of LinkCellSides may set it in a record while later
// triangles are still being matched by id.
unsigned GlobalOf(const CellMeshLink& link, int local) {
    return local < link.Second.NValues ? static_cast<unsigned>(link.Second[local]) & 0x7FFFFFFFu : 0u;
}

} // namespace

void LinkCellSides(const std::vector<SurfaceCellRef>& cells, bool markShared) {
    // One bucket per side keeps the chains at about one node; which side matches does not
    // depend on the bucket count, only on the order of insertion.
    long long sideCount = 0;
    for (const SurfaceCellRef& sc : cells) sideCount += sc.Cell->Attrib->Indices.NValues;
    // The extra ten buckets keep the count positive when no cell has any indices.
    SideTable sides(static_cast<int>(sideCount + 10));
    // Every side goes in before the first lookup, since a cell's neighbour may stand later in the
    // list. A triangle with ids 5, 9, 7 adds 5 to 9, 9 to 7 and 7 to 5.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const VolumeCellAttrib& a = *cells[i].Cell->Attrib;
        if (a.MeshLink == nullptr) continue;
        for (int t = 0; t * 3 + 2 < a.Indices.NValues; ++t) {
            for (int k = 0; k < 3; ++k) {
                sides.Add(GlobalOf(*a.MeshLink, a.Indices[t * 3 + k]), GlobalOf(*a.MeshLink, a.Indices[t * 3 + (k + 1) % 3]),
                          t, k, static_cast<int>(i));
            }
        }
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const VolumeCellAttrib& a = *cells[i].Cell->Attrib;
        CellMeshLink* link = a.MeshLink;
        if (link == nullptr) continue;
        link->First.Clear();
        link->First.Check(a.Indices.NValues);
        for (int e = 0; e < a.Indices.NValues; ++e) link->First.Add(kNoNeighbour);
        for (int t = 0; t * 3 + 2 < a.Indices.NValues; ++t) {
            for (int k = 0; k < 3; ++k) {
                // The ends are exchanged: two triangles of the same winding run along their common
                // side in opposite directions, so side 5 to 9 is matched by a stored 9 to 5.
                const unsigned from = GlobalOf(*link, a.Indices[t * 3 + (k + 1) % 3]);
                const unsigned to = GlobalOf(*link, a.Indices[t * 3 + k]);
                int& entry = link->First[t * 3 + k];
                sides.ForEach(from, to, [&](int triangle, int corner, int owner) {
                    int place = 0;
                    // Place 0 means the same cell; a neighbour gets its index in link->Cells plus
                    // one. A neighbour already listed is reused, so several sides towards one cell
                    // share one place.
                    if (owner != static_cast<int>(i)) {
                        const SurfaceCellRef& other = cells[static_cast<std::size_t>(owner)];
                        int at = -1;
                        for (int n = 0; n < link->Cells.NValues; ++n) {
                            if (link->Cells[n].Cell == other.Cell) at = n;
                        }
                        if (at < 0) {
                            at = link->Cells.Add(CellMeshLinkedCell{other.Cell, other.Key.x, other.Key.y, other.Key.z});
                        }
                        place = at + 1;
                    }
                    // Triangle in bits 0 to 15, corner from bit 16, place from bit 24: triangle 5,
                    // corner 2, place 1 gives 0x01020005. Each further match overwrites the entry,
                    // which is why the last one inserted wins.
                    entry = (triangle & 0xFFFF) | (corner << 16) | (place << 24);
                    if (place != 0 && markShared) {
                        // Only the mark is added and the id beneath it stays, so 5 becomes
                        // 0x80000005.
                        link->Second[a.Indices[t * 3 + k]] |= 1 << 31;
                        link->Second[a.Indices[t * 3 + (k + 1) % 3]] |= 1 << 31;
                    }
                });
            }
        }
    }
}
