// The shared packing grid: trying one common scale, placing islands shell by shell from the
// grid corner, and the search for the largest scale at which every island fits.
#include "ABF/unwrap/Wrapper.h"

#include "ABF/unwrap/PackAttempts.h"

#include "framework/platform/CompatFiles.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/TextManager.h"

#include <algorithm>
#include <cstdio>

#include <tbb/parallel_for.h>

ClustersMatrix clustmat;
const matrixI2D c_mat[4] = {{1, 0, 0, -1}, {0, 1, 1, 0}, {0, -1, -1, 0}, {-1, 0, 0, 1}};
const matrixI2D c_matID = {1, 0, 0, 1};
int n_cmat = 4;
float GlobalPrecFactor = 8.0f;
int InvalidClusterID = -1;
bool DisableVHash = false;

namespace {

// The attempt log is a debugging aid: written only by debug builds, into the user's Temp folder.
std::FILE* OpenClustersLog() {
#ifndef NDEBUG
    return std::fopen(GetSafeUserFolder("Temp/clusters.log"), "w");
#else
    return nullptr;
#endif
}

bool SameFootprints(const OneCluster& a, const OneCluster& b, const matrixI2D* maps, int mapCount) {
    for (int o = 0; o < mapCount; ++o)
        if (!(a.Footprint(maps[o]).runs == b.Footprint(maps[o]).runs)) return false;
    return true;
}

void MapCell(const OneCluster* island, int x, int y, const matrixI2D& m, float px, float py, float& gx, float& gy) {
    const float dx = px - static_cast<float>(island->centreX), dy = py - static_cast<float>(island->centreY);
    gx = static_cast<float>(x) + static_cast<float>(m.m0) * dx + static_cast<float>(m.m2) * dy;
    gy = static_cast<float>(y) + static_cast<float>(m.m1) * dx + static_cast<float>(m.m3) * dy;
}

} // namespace

void ClustersMatrix::Create(int w, int h) {
    width = w;
    height = h;
    const std::size_t cells = static_cast<std::size_t>(std::max(w, 0)) * static_cast<std::size_t>(std::max(h, 0));
    occupancy.assign(cells, 0u);
    owner.assign(cells, nullptr);
    freeRun.resize(cells);
    for (std::size_t cell = 0; cell < cells;)
        for (int run = w; run > 0; --run) freeRun[cell++] = run;
}

void ClustersMatrix::Clear() {
    std::vector<unsigned int>().swap(occupancy);
    std::vector<OneCluster*>().swap(owner);
    std::vector<int>().swap(freeRun);
}

bool ClustersMatrix::TryToPlaceCluster(const OneCluster* island, int x, int y, matrixI2D& m) {
    const IslandFootprint& f = island->Footprint(m);
    if (f.minX > f.maxX) return true;
    if (x + f.minX < 0 || y + f.minY < 0 || x + f.maxX >= width || y + f.maxY >= height) return false;
    for (const IslandFootprint::Run& r : f.runs)
        if (freeRun[static_cast<std::size_t>(y + r.dy) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x + r.dx)] < r.length)
            return false;
    return true;
}

void ClustersMatrix::WriteCluster(OneCluster* island, int x, int y, matrixI2D m, const char* text) {
    int x0 = width, x1 = -1, y0 = height, y1 = -1;
    unsigned int* taken = occupancy.data();
    OneCluster** owners = owner.data();
    const int cx = island->centreX, cy = island->centreY;
    for (WrapPoint& p : island->points) {
        const int dx = p.x - cx, dy = p.y - cy;
        const int gx = x + m.m0 * dx + m.m2 * dy, gy = y + m.m1 * dx + m.m3 * dy;
        p.placedX = gx;
        p.placedY = gy;
        const std::size_t cell = static_cast<std::size_t>(gy) * static_cast<std::size_t>(width) + static_cast<std::size_t>(gx);
        taken[cell] = p.fillValue;
        owners[cell] = island;
        x0 = std::min(x0, gx), x1 = std::max(x1, gx), y0 = std::min(y0, gy), y1 = std::max(y1, gy);
    }
    writtenCells += static_cast<int>(island->points.size());
    // The free runs of the rows written: from the rightmost cell written leftwards, until a run
    // left of the island comes out as it was.
    for (int gy = y0; gy <= y1; ++gy) {
        int* row = freeRun.data() + static_cast<std::size_t>(gy) * static_cast<std::size_t>(width);
        const unsigned int* cells = taken + static_cast<std::size_t>(gy) * static_cast<std::size_t>(width);
        for (int gx = x1; gx >= 0; --gx) {
            const int run = cells[gx] != 0 ? 0 : (gx + 1 < width ? row[gx + 1] : 0) + 1;
            if (gx < x0 && run == row[gx]) break;
            row[gx] = run;
        }
    }
    for (WrapVertex& v : island->vertices) MapCell(island, x, y, m, v.rasterPos[0], v.rasterPos[1], v.placed[0], v.placed[1]);
    if (text != nullptr && text[0] != 0) BasicTool::ShowProgress(writtenCells, totalCells, text);
    island->anchorX = x;
    island->anchorY = y;
    island->orientation = m;
}

void ClustersMatrix::WriteFound(OneCluster* island, int x, int y, const matrixI2D& m) {
    char text[256];
    std::snprintf(text, sizeof text, "%s%.5f", TextManager::GetText("AttemptToScale"), static_cast<double>(island->scaleU));
    WriteCluster(island, x, y, m, text);
}

bool ClustersMatrix::FindPlaceForCluster(OneCluster* island, matrixI2D) { return FindPlaceFrom(island, 0); }

bool ClustersMatrix::FindPlaceFrom(OneCluster* island, int firstShell) {
    const int S = std::max(width, height);
    const int orientations = n_cmat > 1 ? 4 : 1;
    const matrixI2D* list = n_cmat > 1 ? c_mat : &c_matID;
    // The anchors at which each orientation stays inside the grid, and the box round them all:
    // no anchor outside it can take the island, so the shells beyond it are not walked.
    struct Range {
        int x0, x1, y0, y1;
    };
    Range range[4];
    Range all{width, -1, height, -1};
    for (int o = 0; o < orientations; ++o) {
        const IslandFootprint& f = island->Footprint(list[o]);
        range[o] = f.minX > f.maxX ? Range{0, width - 1, 0, height - 1} : Range{-f.minX, width - 1 - f.maxX, -f.minY, height - 1 - f.maxY};
        all.x0 = std::min(all.x0, range[o].x0), all.x1 = std::max(all.x1, range[o].x1);
        all.y0 = std::min(all.y0, range[o].y0), all.y1 = std::max(all.y1, range[o].y1);
    }
    long long best = 100000000;
    int bestX = 0, bestY = 0;
    matrixI2D bestM;
    auto Try = [&](int x, int y, int k, int l) {
        if (x >= width || y >= height) return;
        if (occupancy[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] != 0) return;
        const long long d = static_cast<long long>(k) * k + static_cast<long long>(l) * l;
        for (int o = 0; o < orientations && d < best; ++o) {
            const Range& r = range[o];
            if (x < r.x0 || x > r.x1 || y < r.y0 || y > r.y1) continue;
            matrixI2D m = list[o];
            if (TryToPlaceCluster(island, x, y, m)) best = d, bestX = x, bestY = y, bestM = m;
        }
    };
    const int last = std::min(S - 1, std::max(all.x1, all.y1));
    for (int k = firstShell; k <= last; ++k) {
        if (k >= all.x0 && k <= all.x1)
            for (int l = std::max(0, all.y0); l <= std::min(k, all.y1); ++l) Try(k, l, k, l);
        if (k >= all.y0 && k <= all.y1)
            for (int l = std::min(k - 1, all.x1); l >= std::max(0, all.x0); --l) Try(l, k, k, l);
        if (best < 100000000) {
            WriteFound(island, bestX, bestY, bestM);
            return true;
        }
    }
    return false;
}

int ClustersMatrix::PlaceClusters(std::vector<OneCluster*>& islands, float& s) {
    PackAttempts alone;
    return PlaceClusters(islands, s, alone);
}

int ClustersMatrix::PlaceClusters(std::vector<OneCluster*>& islands, float& s, PackAttempts& attempts) {
    writtenCells = 0;
    totalCells = 0;
    const matrixI2D* maps = n_cmat > 1 ? c_mat : &c_matID;
    const int mapCount = n_cmat > 1 ? 4 : 1;
    PackAttempts::Attempt attempt;
    attempt.scale = s;
    // At a scale tried before, the attempt ends as it did; one that fitted is made again below,
    // as the search may end on it.
    if (const PackAttempts::Attempt* before = attempts.AtScale(s); before != nullptr && before->result != 1) {
        if (before->result == -1) InvalidClusterID = before->invalidIsland;
        s = before->fill;
        return before->result;
    }
    std::FILE* log = OpenClustersLog();
    if (log != nullptr) std::fprintf(log, "clusters: %d\n", static_cast<int>(islands.size()));
    // Every placeable island rasterized at s: the fill colours drawn in list order, the cells of
    // each island (and its footprints under the maps tried) on threads of their own.
    std::vector<OneCluster*> placeable;
    for (OneCluster* island : islands)
        if (island->placeable) placeable.push_back(island), island->DrawFillColour();
    tbb::parallel_for(std::size_t(0), placeable.size(), [&](std::size_t i) {
        OneCluster* island = placeable[i];
        if (n_cmat > 1) island->FixFlipping();
        island->ClearRasterInfo();
        island->BuildPoints(width, width, s, s);
        for (int o = 0; o < mapCount && island->rasterWidth != -1 && island->rasterHeight != -1; ++o) island->Footprint(maps[o]);
    });
    long long total = 0;
    int result = 1;
    for (std::size_t i = 0; i < islands.size() && result == 1; ++i) {
        const OneCluster* island = islands[i];
        if (!island->placeable) continue;
        if (island->rasterWidth == -1) {
            InvalidClusterID = static_cast<int>(i);
            result = -1;
            break;
        }
        total += static_cast<long long>(island->points.size());
        if (island->rasterHeight == -1 || total > static_cast<long long>(width) * height) {
            InvalidClusterID = static_cast<int>(i);
            result = -1;
            break;
        }
        if (log != nullptr)
            std::fprintf(log, "%.5d  %.5d\n", static_cast<int>(island->points.size()), static_cast<int>(island->triangles.size()));
    }
    if (log != nullptr) std::fclose(log);
    const auto Done = [&](int r) {
        attempt.result = r;
        attempt.fill = s;
        attempt.invalidIsland = InvalidClusterID;
        attempts.Add(std::move(attempt));
        return r;
    };
    if (result != 1) return Done(result);
    if (total == 0) return Done(1);
    s = static_cast<float>(total) / static_cast<float>(width) / static_cast<float>(height);
    totalCells = static_cast<int>(total);
    // An empty grid again (its memory kept for the next attempt).
    Create(width, height);
    // The islands that came out as an earlier attempt's go where they went then.
    std::size_t same = 0;
    const PackAttempts::Attempt* alike = attempts.Alike(placeable, maps[0], same);
    for (std::size_t i = 0; i < placeable.size(); ++i) {
        OneCluster* island = placeable[i];
        PackAttempts::Island record;
        if (i < same) {
            record = alike->islands[i];
            if (record.placed) WriteFound(island, record.x, record.y, record.map);
        } else {
            // An island with the cells of the one placed just before it (the sides of a box, which
            // the largest-first order puts side by side) finds no room inside that one's shell, on
            // a grid that has only filled up since.
            const OneCluster* previous = i > 0 ? placeable[i - 1] : nullptr;
            const int firstShell = previous != nullptr && SameFootprints(*previous, *island, maps, mapCount)
                                       ? std::max(previous->anchorX, previous->anchorY)
                                       : 0;
            record.cells = island->Footprint(maps[0]).runs;
            record.placed = FindPlaceFrom(island, firstShell);
            record.x = island->anchorX, record.y = island->anchorY, record.map = island->orientation;
        }
        attempt.islands.push_back(record);
        if (!record.placed) return Done(0);
    }
    // The grid takes one fill value for every island.
    writtenCells = 0;
    for (OneCluster* island : placeable)
        for (WrapPoint& p : island->points) {
            p.fillValue = 0xFFFFFFFFu;
            occupancy[static_cast<std::size_t>(p.placedY) * static_cast<std::size_t>(width) + static_cast<std::size_t>(p.placedX)] = p.fillValue;
            ++writtenCells;
        }
    return Done(1);
}

bool ClustersMatrix::RunWrapProcess(std::vector<OneCluster*>& islands) {
    float s = width == height ? 1.0f : 0.8f;
    float e = 0.3f;
    float bestFail = 1e9f;
    bool lastOk = false, sparseFail = false;
    // The search keeps the last scale that fitted: a run that ends on a failed attempt (only
    // possible at the attempt bound) places the islands once more at that scale.
    float lastOkScale = -1.0f;
    bool endedOk = false;
    PackAttempts attempts;
    for (int attempt = 0; attempt < kMaxWrapAttempts; ++attempt) {
        float f = s;
        const int r = PlaceClusters(islands, f, attempts);
        const bool ok = r == 1;
        endedOk = ok;
        if (!ok) bestFail = std::min(bestFail, s);
        const float fill = f;
        if (fill < 0.4f && !ok) sparseFail = true;
        if (!ok) {
            if (lastOk) e = e / 2;
            const float step = std::min(s / 2, e);
            s = s - step;
            e = step;
            lastOk = false;
            continue;
        }
        lastOkScale = s;
        if (!sparseFail && fill < 0.4f && bestFail > s / fill) {
            s = 2 * s;
            e = 2 * e;
        }
        if (!lastOk) e = e / 2;
        const float step = std::min(s / 2, e);
        s = s + step;
        lastOk = true;
        if (static_cast<float>(static_cast<double>(step)) <= static_cast<float>(static_cast<double>(s) / GlobalPrecFactor + 1e-8))
            return true;
        e = step;
    }
    if (endedOk) return true;
    if (lastOkScale < 0.0f) return false;
    float f = lastOkScale;
    return PlaceClusters(islands, f, attempts) == 1;
}
