// Ptex mapping of an imported quad model: 100k base quads mapped with a budget of 4096 texels
// (every patch at its least size), reported as faces per second. Each run maps a fresh mesh.
#include "QuadGrid.h"
#include "ClassEngine/containers/cList.h"
#include "framework/meshes/PtexQuad.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/TexelStorageInstall.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kGrid = 316;  // 99,856 quads
constexpr int kBudget = 4096;

// The grid with every face its own base face and no render target yet.
std::unique_ptr<PolyMesh> BaseQuads() {
    std::unique_ptr<PolyMesh> m = MakeQuadGrid(kGrid);
    for (int f = 0; f < m->Faces.NValues; ++f) {
        m->Faces[f].RTIdx = -1;
        hash_context ctx;
        m->FaceVerts.start_scan(unsigned(f), ctx);
        while (const unsigned* c = m->FaceVerts.next(ctx)) m->BaseFaceVerts.add(unsigned(f), *c);
    }
    return m;
}

void BM_PtexMapping(benchmark::State& state) {
    InstallTexelStorageHooks();
    long long faces = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<PolyMesh> m = BaseQuads();
        comms::cList<comms::PtexQuad> none;
        state.ResumeTiming();
        m->AssignPtexMapping(none, kBudget, false);
        benchmark::DoNotOptimize(m->UVVerts.NValues);
        faces += m->Faces.NValues;
        state.PauseTiming();
        m.reset();
        CPMS = &PMS;
        state.ResumeTiming();
    }
    state.counters["faces/s"] = benchmark::Counter(double(faces), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PtexMapping)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
