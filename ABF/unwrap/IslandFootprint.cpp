// An island's points as runs along the grid's rows under each right-angle map, made once per
// rasterization from the cells that are points and read by every placement test of it.
#include "ABF/unwrap/Wrapper.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

bool SameMap(const matrixI2D& a, const matrixI2D& b) { return a.m0 == b.m0 && a.m1 == b.m1 && a.m2 == b.m2 && a.m3 == b.m3; }

// A stride through n items that is prime to n and near n times the golden section, so that the
// items it visits in turn lie far apart.
std::size_t SpreadingStride(std::size_t n) {
    std::size_t g = std::max<std::size_t>(1, n * 618 / 1000);
    while (std::gcd(g, n) != 1) ++g;
    return g;
}

IslandFootprint MakeFootprint(const OneCluster& island, const matrixI2D& m) {
    IslandFootprint f;
    f.map = m;
    if (island.pointCount == 0) return f;
    f.minX = f.minY = std::numeric_limits<int>::max();
    f.maxX = f.maxY = std::numeric_limits<int>::min();
    // The raster's cells that are points.
    const int x0 = island.rasterX0, y0 = island.rasterY0, w = island.rasterWidth, h = island.rasterHeight;
    const unsigned char* mask = island.margin.data();
    // A map that keeps rows as rows walks the raster's rows, one that turns them its columns;
    // along a line the grid offset dx runs from one end to the other in steps of one.
    const bool rowsStay = m.m1 == 0;
    const int lines = rowsStay ? h : w, length = rowsStay ? w : h;
    const int step = rowsStay ? m.m0 : m.m2;
    std::vector<IslandFootprint::Run> runs;
    for (int line = 0; line < lines; ++line) {
        const int across = rowsStay ? (y0 + line - island.centreY) : (x0 + line - island.centreX);
        const int dy = rowsStay ? m.m3 * across : m.m1 * across;
        const auto Set = [&](int along) {
            const int k = step > 0 ? along : length - 1 - along;  // cells in order of growing dx
            const std::size_t cell = rowsStay ? static_cast<std::size_t>(line) * static_cast<std::size_t>(w) + static_cast<std::size_t>(k)
                                              : static_cast<std::size_t>(k) * static_cast<std::size_t>(w) + static_cast<std::size_t>(line);
            return mask[cell] != 0;
        };
        const int first = rowsStay ? x0 - island.centreX : y0 - island.centreY;  // of the raster coordinate along
        for (int along = 0; along < length;) {
            if (!Set(along)) {
                ++along;
                continue;
            }
            int end = along;
            while (end < length && Set(end)) ++end;
            // dx of the run's first cell, which is its leftmost in the grid.
            const int k = step > 0 ? along : length - 1 - along;
            const int dx = step * (first + k);
            runs.push_back(IslandFootprint::Run{dx, dy, end - along});
            f.minX = std::min(f.minX, dx), f.maxX = std::max(f.maxX, dx + end - along - 1);
            f.minY = std::min(f.minY, dy), f.maxY = std::max(f.maxY, dy);
            along = end;
        }
    }
    const std::size_t stride = SpreadingStride(runs.size());
    f.runs.reserve(runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) f.runs.push_back(runs[i * stride % runs.size()]);
    return f;
}

} // namespace

const IslandFootprint& OneCluster::Footprint(const matrixI2D& m) const {
    for (const IslandFootprint& f : footprints)
        if (SameMap(f.map, m)) return f;
    footprints.push_back(MakeFootprint(*this, m));
    return footprints.back();
}
