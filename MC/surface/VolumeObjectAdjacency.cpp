// The cross-cell adjacency structure: global vertex numbers per cell and, per triangle side, the
// triangle on the other side, possibly in a neighbouring cell.
#include "MC/surface/MCVertexFields.h"
#include "MC/surface/TriangulationContext.h"
#include "MC/volume/CellMeshLink.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VolumeObject.h"

#include <new>
#include <vector>

namespace {

constexpr int kNoNeighbour = 0xFFFF;

struct SurfaceCell {
    tri_DWORD Key;
    VolumeCell* Cell;
};

// Directed triangle sides, chained per bucket in insertion order.
class SideTable {
public:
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
        return static_cast<std::size_t>((key >> 29) % m_Heads.size());
    }
    std::vector<int> m_Heads, m_Tails;
    std::vector<Node> m_Nodes;
};

unsigned GlobalOf(const CellMeshLink& link, int local) {
    return local < link.Second.NValues ? static_cast<unsigned>(link.Second[local]) & 0x7FFFFFFFu : 0u;
}

} // namespace

void VolumeObject::CreateIndexedStructure() {
    if (IndexedTop != 0) return;
    std::vector<SurfaceCell> cells;
    ForEachCell(*this, [&](const tri_DWORD& c, VolumeCell* cell) {
        if (cell->Attrib != nullptr) cells.push_back(SurfaceCell{c, cell});
    });
    TriangulationContext ctx;
    SizeEdgeVerts(*this, ctx);  // the default bucket count would give long chains on large surfaces
    for (const SurfaceCell& sc : cells) {
        VolumeCellAttrib& a = *sc.Cell->Attrib;
        CellMeshLink* link = new (std::nothrow) CellMeshLink;
        delete a.MeshLink;
        a.MeshLink = link;
        if (link == nullptr) continue;
        AddGlobalCellTriangulation2(sc.Key.x, sc.Key.y, sc.Key.z, sc.Cell, &ctx, comms::cMat4::Identity, &link->Second);
        for (int j = 0; j < link->Second.NValues && j < a.Vertices.NValues; ++j) {
            if (static_cast<unsigned short>(GetEdgeKey(a.Vertices[j])) < 0xFFFE) link->Second[j] |= 1 << 31;
        }
    }
    // One bucket per side keeps the chains at about one node; which side matches does not
    // depend on the bucket count, only on the order of insertion.
    long long sideCount = 0;
    for (const SurfaceCell& sc : cells) sideCount += sc.Cell->Attrib->Indices.NValues;
    SideTable sides(static_cast<int>(sideCount + 10));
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
                const unsigned from = GlobalOf(*link, a.Indices[t * 3 + (k + 1) % 3]);
                const unsigned to = GlobalOf(*link, a.Indices[t * 3 + k]);
                int& entry = link->First[t * 3 + k];
                sides.ForEach(from, to, [&](int triangle, int corner, int owner) {
                    int place = 0;
                    if (owner != static_cast<int>(i)) {
                        const SurfaceCell& other = cells[static_cast<std::size_t>(owner)];
                        int at = -1;
                        for (int n = 0; n < link->Cells.NValues; ++n) {
                            if (link->Cells[n].Cell == other.Cell) at = n;
                        }
                        if (at < 0) {
                            at = link->Cells.Add(CellMeshLinkedCell{other.Cell, other.Key.x, other.Key.y, other.Key.z});
                        }
                        place = at + 1;
                    }
                    entry = (triangle & 0xFFFF) | (corner << 16) | (place << 24);
                });
            }
        }
    }
    IndexedTop = ctx.Verts.NValues - 1;
}
