// Cell pools and selection smoothing on the sphere in surface mode: splitting the cells into
// parts, leaving back faces alone, and the soft growth of a selection's weights.
#include "SurfModeFixture.h"

#include "MC/sculpt/CellPickPool.h"

#include <set>

using namespace surfmode;
using comms::cVec3;

namespace {

class CellPool : public SurfScene {};

std::set<VolumeCell*> CellsOf(const CellPickPool& p) {
    std::set<VolumeCell*> s;
    for (int i = 0; i < p.Cells.NValues; ++i) s.insert(p.Cells[i].Cell);
    return s;
}

} // namespace

TEST_F(CellPool, TwoPartsTakeEveryOtherCellAndTogetherAllOfThem) {
    const cVec3 c(32, 32, 52);
    CellPickPool all, odd, even;
    all.Create(c, 10, v, nullptr, nullptr, false, 0, 1);
    odd.Create(c, 10, v, nullptr, nullptr, false, 1, 2);
    even.Create(c, 10, v, nullptr, nullptr, false, 0, 2);
    const auto a = CellsOf(all), o = CellsOf(odd), e = CellsOf(even);
    ASSERT_GT(o.size(), 0u);
    ASSERT_GT(e.size(), 0u);
    std::set<VolumeCell*> both = o;
    both.insert(e.begin(), e.end());
    EXPECT_EQ(both, a);
    EXPECT_EQ(o.size() + e.size(), a.size());
}

TEST_F(CellPool, WithBackFacesIgnoredVerticesFacingAlongTheViewStay) {
    SurfaceModificatorState::IgnoreBackFaces = true;
    SurfaceModificatorState::LastNormal = cVec3(0, 0, 1);
    const auto before = Vertices(*v);
    const cVec3 c(52, 32, 32);
    v->ApplyToPickPool(c, 8, [](const cVec3&, cVec3& p, unsigned short) { p.x += 0.5f; });
    int moved = 0, kept = 0;
    ForEachCell(*v, [&](const tri_DWORD& k, const VolumeCell* cell) {
        if (cell->Attrib == nullptr) return;
        const auto& old = before.at(Key{k.x, k.y, k.z});
        const auto& base = BaseVertices(*cell->Attrib);
        for (int i = 0; i < cell->Attrib->Vertices.NValues; ++i) {
            if (cVec3::DistanceSq(old[static_cast<std::size_t>(i)].Pos, c) > 64) continue;
            const bool facesAway = cVec3::Dot(base[i].N, cVec3(0, 0, 1)) > 0;
            const bool didMove = cell->Attrib->Vertices[i].Pos.x != old[static_cast<std::size_t>(i)].Pos.x;
            // A vertex shared with a cell outside the pool may be taken along by its twin.
            if (facesAway) kept += !didMove;
            else moved += didMove;
            if (facesAway && EdgeCode(base[i]) == kNoEdgeCode) {
                EXPECT_FALSE(didMove);
            }
        }
    });
    EXPECT_GT(moved, 10);
    EXPECT_GT(kept, 10);
}

TEST_F(CellPool, SelectionSmoothingGrowsASelectionSoftlyAndLeavesAnEmptyOneEmpty) {
    const cVec3 c(32, 32, 52);
    v->CreatePickPool(c, 10);
    PickedPool& pool = *v->PickPool;
    for (int i = 0; i < pool.Links.NValues; ++i) pool.Links[i].Weight = 0;
    pool.SmoothSelection(c, 6, 1, v);
    for (int i = 0; i < pool.Links.NValues; ++i) ASSERT_EQ(pool.Links[i].Weight, 0u);

    int centre = 0;
    for (int i = 0; i < pool.Links.NValues; ++i)
        if (cVec3::DistanceSq(pool.Links[i].Pos, c) < cVec3::DistanceSq(pool.Links[centre].Pos, c)) centre = i;
    pool.Links[centre].Weight = 65535;
    const cVec3 selected = pool.Links[centre].Pos;
    pool.SmoothSelection(c + cVec3(0.5f, 0, 0), 6, 1, v);
    // Only selected points are averaged: the selected vertex keeps its weight, its neighbours
    // within 4 voxels pick up weight, and vertices farther away stay unselected.
    EXPECT_EQ(pool.Links[centre].Weight, 65535u);
    int grown = 0;
    for (int i = 0; i < pool.Links.NValues; ++i) {
        const float d2 = cVec3::DistanceSq(pool.Links[i].Pos, selected);
        if (i != centre && d2 > 0 && pool.Links[i].Weight > 0) ++grown;
        if (d2 >= 16) {
            EXPECT_EQ(pool.Links[i].Weight, 0u);
        }
    }
    EXPECT_GT(grown, 0);
}
