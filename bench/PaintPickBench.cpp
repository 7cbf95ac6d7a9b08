// The per-frame pick and the stroke's drop onto the surface on a paint mesh of a million quads
// (1000 x 1000 unit quads), with the spatial cells and the face grid built once. Each iteration
// is one call; the time per iteration is the cost per frame (pick) or per stroke point.
#include "bench/QuadGrid.h"

#include "framework/render/CursorPos.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

constexpr int kSide = 1000;

PolyMesh& Mesh() {
    static std::unique_ptr<PolyMesh> mesh = [] {
        std::unique_ptr<PolyMesh> m = MakeQuadGrid(kSide);
        for (int f = 0; f < m->Faces.NValues; ++f) m->Faces[f].Visible = true;
        m->PutFacesInCells();
        m->CreateOcScan();
        return m;
    }();
    return *mesh;
}

std::vector<comms::cVec2> Spots(int n) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> at(0.5f, float(kSide) - 0.5f);
    std::vector<comms::cVec2> spots(size_t(n), comms::cVec2(0, 0));
    for (comms::cVec2& s : spots) s = comms::cVec2(at(random), at(random));
    return spots;
}

comms::cVec2 g_Mouse(0, 0);

void BM_PickUnderTheCursor(benchmark::State& state) {
    PolyMesh& m = Mesh();
    // A camera 50 units above a corner region, the cursor over random pixels of its window.
    comms::cViewer viewer;
    viewer.SetLookAtViewProjection(comms::cVec3(300, 300, 50), comms::cVec3(300, 300, 0), 60,
                                   comms::cRect(0, 0, 800, 600), 0.1f, 1000);
    comms::cRender::s_Viewer = &viewer;
    InitVP = Rct{0, 0, 800, 600};
    CursorHooks::GetMousePosition = [] { return g_Mouse; };
    std::mt19937 random(5);
    std::uniform_real_distribution<float> x(0, 800), y(0, 600);
    std::vector<comms::cVec2> mice(1024, comms::cVec2(0, 0));
    for (comms::cVec2& p : mice) p = comms::cVec2(x(random), y(random));
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        g_Mouse = mice[i++ & 1023];
        hits += m.Pick().Hit ? 1 : 0;
    }
    state.counters["hit share"] = double(hits) / double(std::max<size_t>(i, 1));
    comms::cRender::s_Viewer = nullptr;
    CursorHooks::GetMousePosition = nullptr;
}
BENCHMARK(BM_PickUnderTheCursor)->Unit(benchmark::kMicrosecond);

// Arg 0: the cell walk; arg 1: the face grid.
void BM_PutPointOnSurface(benchmark::State& state) {
    PolyMesh& m = Mesh();
    const bool skipGrid = state.range(0) == 0;
    const std::vector<comms::cVec2> spots = Spots(1024);
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const comms::cVec2 s = spots[i++ & 1023];
        unsigned face = 0xFFFFFFFFu;
        const comms::cVec3 p =
            m.PutPointOnSurface(comms::cVec3(s.x, s.y, 1), comms::cVec3(0, 0, 1), face, nullptr, false, skipGrid, false);
        benchmark::DoNotOptimize(p);
        hits += face != 0xFFFFFFFFu ? 1 : 0;
    }
    state.counters["hit share"] = double(hits) / double(std::max<size_t>(i, 1));
}
BENCHMARK(BM_PutPointOnSurface)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
