// Subdivision at preview and import sizes: one level of 250k quads (positions, and weights
// recorded then evaluated), and the limit normals of a paint mesh of 1M faces.
#include "QuadGrid.h"

#include "framework/meshes/cMeshConatainer.h"
#include "retopo/polysculpt/limit/LimitSurface.h"
#include "retopo/polysculpt/subdiv/SubdWeights.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

// Builds n x n quads over (n + 1) x (n + 1) shared positions, with a sine wave in z so that the
// surface is curved.
std::unique_ptr<comms::cMeshConatainer> Grid(int n) {
    auto m = std::make_unique<comms::cMeshConatainer>();
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) m->Positions.Add(comms::cVec3(float(i), float(j), std::sin(0.1f * float(i + 2 * j))));
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int v = j * (n + 1) + i;
            m->Raw.Add(comms::cVec<int, 3>(4, 0, 0));
            // The corners follow the quad's outline: for n = 500 the first quad is 0, 1, 502, 501.
            // Only the position index is set; the other two stay at -1.
            for (int c : {v, v + 1, v + n + 2, v + n + 1}) m->Raw.Add(comms::cVec<int, 3>(c, -1, -1));
        }
    m->CalcNormals();
    return m;
}

void BM_SubdivideLevel(benchmark::State& state) {
    auto src = Grid(500);
    // Argument 0 subdivides positions alone, argument 1 also records the weights.
    const bool weights = state.range(0) != 0;
    for (auto _ : state) {
        // Target and weights are new in every round, so no round reuses the storage of the one
        // before, and their allocation and release are timed.
        comms::cMeshConatainer dst;
        SubdWeights level;
        level.Subdivide(src.get(), &dst, nullptr, false, weights);
        benchmark::DoNotOptimize(dst.Positions.Count());
    }
    // The rate counts source quads, 500 x 500 = 250,000, and must be changed together with the
    // grid size above.
    state.SetItemsProcessed(state.iterations() * 250000);
}
BENCHMARK(BM_SubdivideLevel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_EvaluateWeights(benchmark::State& state) {
    auto src = Grid(500);
    comms::cMeshConatainer dst;
    SubdWeights level;
    // The weights are recorded once, before timing starts; the loop then only evaluates them
    // against the same source positions.
    level.Subdivide(src.get(), &dst, nullptr, false, true);
    for (auto _ : state) {
        level.CalcNewPositions(src.get());
        benchmark::DoNotOptimize(level.Positions.Count());
    }
    // Here an item is one vertex of the subdivided level, not a source quad, so this rate does not
    // compare directly with BM_SubdivideLevel.
    state.SetItemsProcessed(state.iterations() * level.VertCount);
}
BENCHMARK(BM_EvaluateWeights)->Unit(benchmark::kMillisecond);

void BM_CalcLimitNormals(benchmark::State& state) {
    std::unique_ptr<PolyMesh> m = MakeQuadGrid(1000);
    // The height follows the vertex index, which bends the grid so that its normals differ from
    // place to place.
    for (int v = 0; v < m->Verts.NValues; ++v) m->Verts[v].z = std::sin(float(v) * 0.01f);
    for (auto _ : state) {
        CalcLimitNormals(m.get());
        benchmark::DoNotOptimize(m->Normals.Values);
    }
    state.SetItemsProcessed(state.iterations() * m->Faces.NValues);
}
BENCHMARK(BM_CalcLimitNormals)->Unit(benchmark::kMillisecond);

} // namespace
