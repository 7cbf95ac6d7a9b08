// The search for an island's place passes the anchors it can tell will not take the island; on
// grids partly taken it must still find the place that trying every anchor of every shell, point
// by point, finds.
#include "ABF/unwrap/Wrapper.h"

#include "framework/core/cMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace {

constexpr int kGrid = 96;

// An island of the given UV corners, a fan from the first, rasterized as the packing does at
// scale 1 on a grid kGrid cells wide.
std::unique_ptr<OneCluster> Island(const std::vector<std::pair<float, float>>& corners) {
    auto c = std::make_unique<OneCluster>();
    for (const auto& [u, v] : corners) {
        WrapVertex w;
        w.uv[0] = w.startUv[0] = w.placed[0] = u;
        w.uv[1] = w.startUv[1] = w.placed[1] = v;
        c->AddVertex(w);
    }
    for (int i = 2; i < static_cast<int>(corners.size()); ++i) {
        WrapTriangle t;
        t.index[0] = 0, t.index[1] = i - 1, t.index[2] = i;
        c->AddTriangle(t);
    }
    c->CreatePoints(kGrid, kGrid, 1.0f, 1.0f);
    return c;
}

struct Place {
    bool found = false;
    int x = 0, y = 0;
    matrixI2D m;
};

bool Fits(const ClustersMatrix& g, const OneCluster& island, int x, int y, const matrixI2D& m) {
    for (const WrapPoint& p : island.points) {
        const int dx = p.x - island.centreX, dy = p.y - island.centreY;
        const int gx = x + m.m0 * dx + m.m2 * dy, gy = y + m.m1 * dx + m.m3 * dy;
        if (gx < 0 || gy < 0 || gx >= g.width || gy >= g.height) return false;
        if (g.occupancy[static_cast<size_t>(gy) * static_cast<size_t>(g.width) + static_cast<size_t>(gx)] != 0) return false;
    }
    return true;
}

// The innermost shell round the grid corner with room, and in it the anchor nearest the corner,
// the first one met on ties: shell k holds (k, 0) ... (k, k), then (k - 1, k) ... (0, k).
Place PlainSearch(const ClustersMatrix& g, const OneCluster& island, const matrixI2D* maps, int mapCount) {
    Place best;
    long long bestD = 100000000;
    for (int k = 0; k < std::max(g.width, g.height) && !best.found; ++k) {
        const auto Try = [&](int x, int y, int l) {
            if (x >= g.width || y >= g.height) return;
            if (g.occupancy[static_cast<size_t>(y) * static_cast<size_t>(g.width) + static_cast<size_t>(x)] != 0) return;
            const long long d = static_cast<long long>(k) * k + static_cast<long long>(l) * l;
            for (int o = 0; o < mapCount; ++o)
                if (d < bestD && Fits(g, island, x, y, maps[o])) bestD = d, best = Place{true, x, y, maps[o]};
        };
        for (int l = 0; l <= k; ++l) Try(k, l, l);
        for (int l = k - 1; l >= 0; --l) Try(l, k, l);
    }
    return best;
}

// Rectangles, overlapping or not, written at random places of a fresh grid until about `fill`
// of its cells are taken.
void TakeAtRandom(ClustersMatrix& g, std::mt19937& random, float fill, std::vector<std::unique_ptr<OneCluster>>& blockers) {
    g.Create(kGrid, kGrid);
    std::uniform_real_distribution<float> side(0.02f, 0.12f);
    std::uniform_int_distribution<int> at(0, kGrid - 1);
    const auto Taken = [&g] { return std::count_if(g.occupancy.begin(), g.occupancy.end(), [](unsigned int c) { return c != 0; }); };
    while (Taken() < static_cast<long>(fill * kGrid * kGrid)) {
        const float w = side(random), h = side(random);
        auto b = Island({{0, 0}, {w, 0}, {w, h}, {0, h}});
        const int x = at(random), y = at(random);
        const IslandFootprint& f = b->Footprint(c_matID);
        if (x + f.minX < 0 || y + f.minY < 0 || x + f.maxX >= kGrid || y + f.maxY >= kGrid) continue;
        g.WriteCluster(b.get(), x, y, c_matID, "");
        blockers.push_back(std::move(b));
    }
}

TEST(PlaceSearch, FindsThePlaceEveryAnchorTriedPointByPointFinds) {
    // An L (not convex, its centre cell outside it), a trapezoid that every turn lays out
    // differently, a long thin sliver and a small square.
    const std::vector<std::vector<std::pair<float, float>>> shapes = {
        {{0, 0}, {0.2f, 0}, {0.2f, 0.05f}, {0.05f, 0.05f}, {0.05f, 0.25f}, {0, 0.25f}},
        {{0, 0}, {0.22f, 0}, {0.12f, 0.1f}, {0, 0.1f}},
        {{0, 0}, {0.4f, 0}, {0.4f, 0.02f}, {0, 0.02f}},
        {{0, 0}, {0.06f, 0}, {0.06f, 0.06f}, {0, 0.06f}},
    };
    const float fills[] = {0.2f, 0.45f, 0.7f};
    comms::cMath::Randomize(3);
    std::mt19937 random(17);
    int found = 0, cases = 0;
    for (int turns : {1, 4}) {
        n_cmat = turns;
        const matrixI2D* maps = turns > 1 ? c_mat : &c_matID;
        for (size_t s = 0; s < shapes.size(); ++s)
            for (float fill : fills)
                for (int grid = 0; grid < 8; ++grid) {
                    SCOPED_TRACE(testing::Message() << "turns " << turns << " shape " << s << " fill " << fill << " grid " << grid);
                    ClustersMatrix g;
                    std::vector<std::unique_ptr<OneCluster>> blockers;
                    TakeAtRandom(g, random, fill, blockers);
                    auto island = Island(shapes[s]);
                    const Place expected = PlainSearch(g, *island, maps, turns);
                    ASSERT_EQ(g.FindPlaceForCluster(island.get(), c_matID), expected.found);
                    ++cases;
                    if (!expected.found) continue;
                    ++found;
                    EXPECT_EQ(island->anchorX, expected.x);
                    EXPECT_EQ(island->anchorY, expected.y);
                    const matrixI2D& m = island->orientation;
                    EXPECT_TRUE(m.m0 == expected.m.m0 && m.m1 == expected.m.m1 && m.m2 == expected.m.m2 && m.m3 == expected.m.m3);
                    // Where it went the cells are its own now.
                    for (const WrapPoint& p : island->points)
                        EXPECT_EQ(g.owner[static_cast<size_t>(p.placedY) * kGrid + static_cast<size_t>(p.placedX)], island.get());
                }
    }
    n_cmat = 4;
    // Both outcomes are met, most grids having room.
    EXPECT_GT(found, cases / 2);
    EXPECT_LT(found, cases);
}

} // namespace
