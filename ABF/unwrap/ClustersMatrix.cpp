// The shared packing grid: trying one common scale, placing islands shell by shell from the
// grid corner, the search for the largest scale at which every island fits, and writing out the
// layout it ends on.
#include "ABF/unwrap/Wrapper.h"

#include "ABF/unwrap/PackAttempts.h"

#include "framework/platform/CompatFiles.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/TextManager.h"

#include <algorithm>
#include <cstdio>
#include <limits>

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

// The progress text of placing an island: the scale tried.
void ScaleText(const OneCluster* island, char (&text)[256]) {
    std::snprintf(text, sizeof text, "%s%.5f", TextManager::GetText("AttemptToScale"), static_cast<double>(island->scaleU));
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
    owner.assign(static_cast<std::size_t>(std::max(w, 0)) * static_cast<std::size_t>(std::max(h, 0)), nullptr);
    EmptySearchCells();
}

void ClustersMatrix::EmptySearchCells() {
    const std::size_t w = static_cast<std::size_t>(std::max(width, 0)), cells = w * static_cast<std::size_t>(std::max(height, 0));
    occupancy.assign(cells, 0u);
    freeRun.resize(cells);
    if (cells == 0) return;
    for (std::size_t x = 0; x < w; ++x) freeRun[x] = static_cast<int>(w - x);
    for (std::size_t row = w; row < cells; row += w) std::copy(freeRun.begin(), freeRun.begin() + static_cast<std::ptrdiff_t>(w), freeRun.begin() + static_cast<std::ptrdiff_t>(row));
}

void ClustersMatrix::Clear() {
    std::vector<unsigned int>().swap(occupancy);
    std::vector<OneCluster*>().swap(owner);
    std::vector<int>().swap(freeRun);
}

bool ClustersMatrix::TryToPlaceCluster(const OneCluster* island, int x, int y, matrixI2D& m) { return Misfit(island->Footprint(m), x, y) == 0; }

int ClustersMatrix::Misfit(const IslandFootprint& f, int x, int y) const {
    if (f.minX > f.maxX) return 0;
    if (x + f.minX < 0 || y + f.minY < 0 || x + f.maxX >= width || y + f.maxY >= height) return 1;
    for (const IslandFootprint::Run& r : f.runs) {
        // The run's free cells: moving the anchor t cells left gives it at most t more, so no
        // anchor until it has the run's length fits.
        const int free = freeRun[static_cast<std::size_t>(y + r.dy) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x + r.dx)];
        if (free < r.length) return r.length - free;
    }
    return 0;
}

void ClustersMatrix::RefreshFreeRuns(int y, int x0, int x1) {
    int* row = freeRun.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    const unsigned int* cells = occupancy.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int x = x1; x >= 0; --x) {
        const int run = cells[x] != 0 ? 0 : (x + 1 < width ? row[x + 1] : 0) + 1;
        if (x < x0 && run == row[x]) break;
        row[x] = run;
    }
}

ClustersMatrix::Box ClustersMatrix::Put(OneCluster* island, int x, int y, const matrixI2D& m) {
    Box box{width, -1, height, -1};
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
        box.x0 = std::min(box.x0, gx), box.x1 = std::max(box.x1, gx), box.y0 = std::min(box.y0, gy), box.y1 = std::max(box.y1, gy);
    }
    for (WrapVertex& v : island->vertices) MapCell(island, x, y, m, v.rasterPos[0], v.rasterPos[1], v.placed[0], v.placed[1]);
    island->anchorX = x;
    island->anchorY = y;
    island->orientation = m;
    return box;
}

void ClustersMatrix::WriteCluster(OneCluster* island, int x, int y, matrixI2D m, const char* text) {
    const Box box = Put(island, x, y, m);
    writtenCells += static_cast<int>(island->points.size());
    for (int gy = box.y0; gy <= box.y1; ++gy) RefreshFreeRuns(gy, box.x0, box.x1);
    if (text != nullptr && text[0] != 0) BasicTool::ShowProgress(writtenCells, totalCells, text);
}

void ClustersMatrix::Take(OneCluster* island, int x, int y, const matrixI2D& m) {
    for (const IslandFootprint::Run& r : island->Footprint(m).runs) {
        const std::size_t start = static_cast<std::size_t>(y + r.dy) * static_cast<std::size_t>(width);
        const int gx = x + r.dx;
        std::fill_n(occupancy.begin() + static_cast<std::ptrdiff_t>(start + static_cast<std::size_t>(gx)), r.length, island->fillColour);
        // The run's cells were free: they have no free run now, and the free cells left of it
        // up to the next taken one end where it starts.
        int* row = freeRun.data() + start;
        std::fill_n(row + gx, r.length, 0);
        for (int free = gx - 1; free >= 0 && row[free] != 0; --free) row[free] = gx - free;
    }
    writtenCells += static_cast<int>(island->pointCount);
    char text[256];
    ScaleText(island, text);
    BasicTool::ShowProgress(writtenCells, totalCells, text);
    island->anchorX = x;
    island->anchorY = y;
    island->orientation = m;
}

bool ClustersMatrix::FindPlaceForCluster(OneCluster* island, matrixI2D) {
    int x = 0, y = 0;
    matrixI2D m;
    if (!FindPlaceFrom(island, 0, x, y, m)) return false;
    char text[256];
    ScaleText(island, text);
    WriteCluster(island, x, y, m, text);
    return true;
}

bool ClustersMatrix::FindPlaceFrom(const OneCluster* island, int firstShell, int& bestX, int& bestY, matrixI2D& bestM) {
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
    // Per orientation, the largest x in the row walked at which it may still fit.
    int reach[4];
    auto Try = [&](int x, int y, int k, int l, bool alongRow) {
        if (x >= width || y >= height) return;
        if (occupancy[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] != 0) return;
        const long long d = static_cast<long long>(k) * k + static_cast<long long>(l) * l;
        for (int o = 0; o < orientations && d < best; ++o) {
            const Range& r = range[o];
            if (x < r.x0 || x > r.x1 || y < r.y0 || y > r.y1 || x > reach[o]) continue;
            const int misfit = Misfit(island->Footprint(list[o]), x, y);
            if (misfit == 0) best = d, bestX = x, bestY = y, bestM = list[o];
            else if (alongRow) reach[o] = x - misfit;
        }
    };
    const int last = std::min(S - 1, std::max(all.x1, all.y1));
    for (int k = firstShell; k <= last; ++k) {
        std::fill(reach, reach + 4, std::numeric_limits<int>::max());
        if (k >= all.x0 && k <= all.x1)
            for (int l = std::max(0, all.y0); l <= std::min(k, all.y1); ++l) Try(k, l, k, l, false);
        // Along the row the anchors go leftwards, and those no orientation can reach are passed.
        if (k >= all.y0 && k <= all.y1)
            for (int l = std::min(k - 1, all.x1); l >= std::max(0, all.x0);) {
                const int next = *std::max_element(reach, reach + orientations);
                if (next < l) {
                    l = next;
                    continue;
                }
                Try(l, k, k, l, true);
                --l;
            }
        if (best < 100000000) return true;
    }
    return false;
}

int ClustersMatrix::PlaceClusters(std::vector<OneCluster*>& islands, float& s) {
    PackAttempts alone;
    const int result = Attempt(islands, s, alone);
    if (result == 1) WriteLayout(islands);
    return result;
}

int ClustersMatrix::PlaceClusters(std::vector<OneCluster*>& islands, float& s, PackAttempts& attempts) {
    // At a scale tried before, the attempt ends as it did.
    if (const PackAttempts::Attempt* before = attempts.AtScale(s); before != nullptr) {
        if (before->result == -1) InvalidClusterID = before->invalidIsland;
        s = before->fill;
        return before->result;
    }
    return Attempt(islands, s, attempts);
}

int ClustersMatrix::Attempt(std::vector<OneCluster*>& islands, float& s, PackAttempts& attempts) {
    writtenCells = 0;
    totalCells = 0;
    const matrixI2D* maps = n_cmat > 1 ? c_mat : &c_matID;
    const int mapCount = n_cmat > 1 ? 4 : 1;
    PackAttempts::Attempt attempt;
    attempt.scale = s;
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
        island->BuildMargin(width, width, s, s);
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
        total += static_cast<long long>(island->pointCount);
        if (island->rasterHeight == -1 || total > static_cast<long long>(width) * height) {
            InvalidClusterID = static_cast<int>(i);
            result = -1;
            break;
        }
        if (log != nullptr)
            std::fprintf(log, "%.5d  %.5d\n", static_cast<int>(island->pointCount), static_cast<int>(island->triangles.size()));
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
    EmptySearchCells();
    // The islands that came out as an earlier attempt's go where they went then.
    std::size_t same = 0;
    const PackAttempts::Attempt* alike = attempts.Alike(placeable, maps[0], same);
    for (std::size_t i = 0; i < placeable.size(); ++i) {
        OneCluster* island = placeable[i];
        PackAttempts::Island record;
        if (i < same) {
            record = alike->islands[i];
        } else {
            // An island with the cells of the one placed just before it (the sides of a box, which
            // the largest-first order puts side by side) finds no room inside that one's shell, on
            // a grid that has only filled up since.
            const OneCluster* previous = i > 0 ? placeable[i - 1] : nullptr;
            const int firstShell = previous != nullptr && SameFootprints(*previous, *island, maps, mapCount)
                                       ? std::max(previous->anchorX, previous->anchorY)
                                       : 0;
            record.cells = island->Footprint(maps[0]).runs;
            record.placed = FindPlaceFrom(island, firstShell, record.x, record.y, record.map);
        }
        if (record.placed) Take(island, record.x, record.y, record.map);
        attempt.islands.push_back(record);
        if (!record.placed) return Done(0);
    }
    return Done(1);
}

void ClustersMatrix::WriteLayout(std::vector<OneCluster*>& islands) {
    std::vector<OneCluster*> placeable;
    long long total = 0;
    for (OneCluster* island : islands)
        if (island->placeable) placeable.push_back(island), total += static_cast<long long>(island->pointCount);
    // An attempt with no cells to place places nothing.
    if (total == 0) return;
    Create(width, height);
    // Every island written at its anchor as `WriteCluster` writes it, with one fill value for
    // all. The islands share no cell, so each is written on a thread of its own; the free runs
    // follow, row by row.
    tbb::parallel_for(std::size_t(0), placeable.size(), [&](std::size_t i) {
        OneCluster* island = placeable[i];
        island->MakePoints();
        for (WrapPoint& p : island->points) p.fillValue = 0xFFFFFFFFu;
        Put(island, island->anchorX, island->anchorY, island->orientation);
    });
    tbb::parallel_for(0, height, [&](int y) { RefreshFreeRuns(y, 0, width - 1); });
    writtenCells = static_cast<int>(total);
}

bool ClustersMatrix::EndOn(std::vector<OneCluster*>& islands, float s, PackAttempts& attempts) {
    float f = s;
    if (!attempts.LastMadeFits(s) && Attempt(islands, f, attempts) != 1) return false;
    WriteLayout(islands);
    return true;
}

bool ClustersMatrix::RunWrapProcess(std::vector<OneCluster*>& islands) {
    float s = width == height ? 1.0f : 0.8f;
    float e = 0.3f;
    float bestFail = 1e9f;
    bool lastOk = false, sparseFail = false;
    // The search ends on the last scale that fitted, also when it stops at the attempt bound.
    float lastOkScale = -1.0f;
    PackAttempts attempts;
    for (int attempt = 0; attempt < kMaxWrapAttempts; ++attempt) {
        float f = s;
        const int r = PlaceClusters(islands, f, attempts);
        const bool ok = r == 1;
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
            return EndOn(islands, lastOkScale, attempts);
        e = step;
    }
    return lastOkScale >= 0.0f && EndOn(islands, lastOkScale, attempts);
}
