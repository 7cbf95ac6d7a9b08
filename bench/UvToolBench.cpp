// The UV tool at working sizes: relaxing a temporary selection of 10,201 UV vertices (a 100 x 100
// grid of quads over a wavy surface, its UVs a jittered flat grid), one pass as the UV pen runs
// it and five as the smoothing command's last round, on every processor and on one (the result
// is the same); and building the temporary UV topology that every UV action starts from.
#include "ABF/unwrap/UVTempTopology.h"
#include "retopo/mesh/ClusteredMesh.h"

#include <benchmark/benchmark.h>
#include <tbb/task_arena.h>

#include <cmath>
#include <memory>

namespace {

std::unique_ptr<ClusteredMesh> WavyGrid(int n) {
    auto m = std::make_unique<ClusteredMesh>();
    for (int y = 0; y <= n; ++y)
        for (int x = 0; x <= n; ++x) {
            const float z = 0.3f * std::sin(float(x) * 0.2f) * std::cos(float(y) * 0.15f);
            const unsigned v = m->GetNewVert(comms::cVec3(float(x), float(y), z), comms::cVec3(0, 0, 1));
            const float jitter = 0.2f / float(n);
            const comms::cVec2 uv(float(x) / float(n) + jitter * std::sin(float(v) * 1.7f),
                                  float(y) / float(n) + jitter * std::cos(float(v) * 2.3f));
            m->UVVerts.Add(UVVert{int(v), 0, uv});
        }
    DynArray<unsigned int, 15> ring;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const unsigned a = unsigned(y * (n + 1) + x);
            ring.NValues = 0;
            for (unsigned c : {a, a + 1, a + unsigned(n) + 2, a + unsigned(n) + 1}) ring.Add(c);
            const unsigned f = m->GetNewFace(0, 0);
            m->FromDA(f, ring);
            m->FromDAUV(f, ring);
        }
    m->CreateTopoLists();
    for (int i = 0; i < m->UVVerts.NValues; ++i) {
        m->TempSelUVVerts.Add(unsigned(i));
        m->TempSelWeights.Add(1.0f);
    }
    return m;
}

// Arguments: the passes, and 1 to run on one thread (0: every processor).
void BM_RelaxTempSelected10k(benchmark::State& state) {
    auto m = WavyGrid(100);
    uvTempHash topology;
    topology.Create(m.get());
    const int passes = int(state.range(0));
    tbb::task_arena arena(state.range(1) == 1 ? 1 : tbb::task_arena::automatic);
    for (auto _ : state) arena.execute([&] { topology.RelaxTempSelected(1, passes); });
    state.counters["uv_vertices"] = double(m->UVVerts.NValues);
}
BENCHMARK(BM_RelaxTempSelected10k)->Args({1, 0})->Args({1, 1})->Args({5, 0})->Args({5, 1})->Unit(benchmark::kMillisecond);

void BM_UVTempHashCreate10k(benchmark::State& state) {
    auto m = WavyGrid(100);
    for (auto _ : state) {
        uvTempHash topology;
        topology.Create(m.get());
        benchmark::DoNotOptimize(topology);
    }
}
BENCHMARK(BM_UVTempHashCreate10k)->Unit(benchmark::kMillisecond);

} // namespace
