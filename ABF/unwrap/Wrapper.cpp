// Packing a set of islands: copy detection, the largest-first order, the scale search and the
// copies following their masters.
#include "ABF/unwrap/Wrapper.h"

#include "framework/platform/cLog.h"

#include <cmath>

namespace {

// Cell of a grid with 1024 steps per UV unit. Floor, not truncation, keeps negatives apart: u =
// -0.001 gives cell -1, stored as its unsigned wrap, instead of sharing cell 0.
bi_DWORD CellKey(float u, float v) {
    return bi_DWORD{static_cast<unsigned int>(static_cast<int>(std::floor(u * 1024.0f))),
                    static_cast<unsigned int>(static_cast<int>(std::floor(v * 1024.0f)))};
}

// Marks the islands that repeat an earlier island's UVs exactly as copies of it.
void FindCopies(std::vector<OneCluster*>& islands) {
    VertexCopyTable table;
    for (OneCluster* island : islands) {
        island->master = nullptr;
        std::vector<int> match;
        int masterIsland = -1;
        // An island without vertices is no copy, since no vertex could pick its master.
        bool copy = !island->vertices.empty() && !DisableVHash;
        for (std::size_t i = 0; i < island->vertices.size() && copy; ++i) {
            WrapVertex* found = getVhash(&island->vertices[i], table, masterIsland);
            if (found == nullptr) {
                copy = false;
                break;
            }
            // The first match picks the master; the remaining vertices must then match within that
            // same island.
            if (masterIsland < 0) masterIsland = found->islandIndex;
            match.push_back(found->localIndex);
        }
        if (copy) {
            island->placeable = false;
            island->master = islands[static_cast<std::size_t>(masterIsland)];
            for (std::size_t i = 0; i < island->vertices.size(); ++i) island->vertices[i].masterIndex = match[i];
        } else {
            // Copies stay out of the table, so a master is never itself a copy and no chains
            // arise.
            for (WrapVertex& v : island->vertices) addVhash(&v, table);
        }
    }
}

} // namespace

// The table keeps the pointer, so an island's vertex vector must not reallocate while the table is
// in use.
void addVhash(WrapVertex* v, VertexCopyTable& table) { table.add(CellKey(v->uv[0], v->uv[1]), v); }

WrapVertex* getVhash(WrapVertex* v, VertexCopyTable& table, int island) {
    if (DisableVHash) return nullptr;
    // Half a cell back gives the lower corner of the 2 x 2 cells nearest the point: u = 0.5 gives
    // 511.5, so columns 511 and 512 are searched. The match radius of 1e-4 is about 0.1 cell, so
    // these four cells are enough.
    const int c = static_cast<int>(std::floor(v->uv[0] * 1024.0f - 0.5f));
    const int d = static_cast<int>(std::floor(v->uv[1] * 1024.0f - 0.5f));
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
            const bi_DWORD key{static_cast<unsigned int>(c + dx), static_cast<unsigned int>(d + dy)};
            // Several vertices can share a cell; n steps through them until the table has no more.
            for (int n = 0;; ++n) {
                WrapVertex** stored = table.get(key, n, false);
                if (stored == nullptr) break;
                const float du = (*stored)->uv[0] - v->uv[0], dv = (*stored)->uv[1] - v->uv[1];
                if (du * du + dv * dv < 1e-8f && (island < 0 || (*stored)->islandIndex == island)) return *stored;
            }
        }
    return nullptr;
}

Wrapper::~Wrapper() { Clear(); }

// The wrapper owns its islands. The size is zeroed too, so it must be set again before the next
// Wrap.
void Wrapper::Clear() {
    for (OneCluster* island : islands) delete island;
    islands.clear();
    width = height = 0;
}

void Wrapper::Wrap(bool rotate) {
    n_cmat = rotate ? 4 : 1;
    clustmat.Clear();
    clustmat.Create(width, height);
    // Must come before FindCopies, which looks the master up by islandIndex. The index holds only
    // for the order before the sort below; afterwards the master pointer is used.
    for (std::size_t k = 0; k < islands.size(); ++k) {
        std::vector<WrapVertex>& vertices = islands[k]->vertices;
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            vertices[i].localIndex = static_cast<int>(i);
            vertices[i].islandIndex = static_cast<int>(k);
            vertices[i].masterIndex = -1;
        }
    }
    FindCopies(islands);

    std::vector<OneCluster*> kept;
    std::vector<std::size_t> sizes;
    for (OneCluster* island : islands) {
        if (island->triangles.empty()) {
            // A copy of a dropped island has no master left to follow.
            for (OneCluster* other : islands)
                if (other->master == island) other->master = nullptr, other->placeable = true;
            delete island;
            continue;
        }
        // Half-size trial raster, made only to measure each island's point count for the ordering.
        island->axisFactorU = island->axisFactorV = 0.5f;
        island->CreatePoints(128, 128, 0.5f, 0.5f);
        sizes.push_back(island->points.size());
        kept.push_back(island);
    }
    // Largest first, sizes and islands swapped together: 10, 40, 20 becomes 40, 10, 20, then 40,
    // 20, 10.
    for (std::size_t k = 0; k < kept.size(); ++k)
        for (std::size_t l = k + 1; l < kept.size(); ++l)
            if (sizes[k] < sizes[l]) std::swap(sizes[k], sizes[l]), std::swap(kept[k], kept[l]);
    islands = kept;
    for (OneCluster* island : islands) island->axisFactorU = island->axisFactorV = 1.0f;

    // What an island keeps when nothing fits at any scale tried.
    std::vector<std::vector<WrapVertex>> before;
    // Saved after the sort, so before[k] lines up with islands[k].
    for (OneCluster* island : islands) before.push_back(island->vertices);
    if (!clustmat.RunWrapProcess(islands)) {
        comms::cLog::Warning("Wrapper::Wrap: the UV islands do not fit the layout at any scale; they stay as they were");
        for (std::size_t k = 0; k < islands.size(); ++k) islands[k]->vertices = before[k];
    }
    for (OneCluster* island : islands) {
        if (island->master == nullptr || !island->inActiveSet) continue;
        island->placeable = true;
        // One pass works in any order, as masters are not copies; masterIndex is the matching
        // vertex's place in the master's list.
        for (WrapVertex& v : island->vertices) {
            const WrapVertex& m = island->master->vertices[static_cast<std::size_t>(v.masterIndex)];
            v.uv[0] = m.uv[0], v.uv[1] = m.uv[1];
            v.startUv[0] = m.startUv[0], v.startUv[1] = m.startUv[1];
            v.placed[0] = m.placed[0], v.placed[1] = m.placed[1];
        }
    }
    // n_cmat is global, so a call without turning must not leave it at 1.
    n_cmat = 4;
}
