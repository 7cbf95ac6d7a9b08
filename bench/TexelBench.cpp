// The texel store at a realistic size: a 4096 x 4096 target with three layers. Reports texels
// per second for filling every texel of a layer through the channel write, for bilinear samples
// of the sums, and for building the store from a 1M-face mesh.
#include "QuadGrid.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "paint/texels/TexelChannels.h"
#include "paint/texels/TexelStorageInstall.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kSide = 4096;
constexpr long long kTexels = static_cast<long long>(kSide) * kSide;
constexpr int kLayers = 3;
constexpr int kGrid = 1000;  // faces per side of the mesh
constexpr int kSamples = 1000000;

void Rate(benchmark::State& state, long long perIteration, const char* name) {
    state.counters[name] = benchmark::Counter(double(perIteration) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// A mesh with layers 1..3 and a 4096^2 store whose every block holds all three layer blocks.
struct FullStore {
    PolyMesh Mesh;
    ModelPointsScope Store;
    FullStore() {
        Store.Width = Store.Height = kSide;
        Store.Mesh = &Mesh;
        for (int l = 1; l <= kLayers; ++l) Mesh.GetLayer(l);
        MapQuadRef ref;
        for (int y = 0; y < kSide; y += 16)
            for (int x = 0; x < kSide; x += 16) {
                Store.GetQuadRef(ref, x, y, true, false, false);
                for (int l = 1; l <= kLayers; ++l) ref.Quad->AddLayerRef(&Mesh, Mesh.GetLayer(l));
                for (LayersSumm& s : ref.Quad->Summ) s.Color = unsigned(x * 2654435761u + y);
            }
    }
};

FullStore& Shared() {
    static std::unique_ptr<FullStore> store = std::make_unique<FullStore>();
    return *store;
}

void BM_FillThroughSetChannel(benchmark::State& state) {
    FullStore& f = Shared();
    float value = 0.25f;
    for (auto _ : state) {
        MapQuadRef ref(2);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                f.Store.GetQuadRef(ref, x, y, false, false, false);
                SetChannel(&ref.Summ(), &ref.LayerBlock->Points[ref.Index], 0, 0, comms::cVec2(value, 1), 1, true);
            }
        value = 1 - value;
    }
    Rate(state, kTexels, "texels/s");
}
BENCHMARK(BM_FillThroughSetChannel)->Unit(benchmark::kMillisecond);

void BM_BilinearSumSamples(benchmark::State& state) {
    FullStore& f = Shared();
    LayersSumm out{};
    for (auto _ : state) {
        unsigned seed = 12345;
        for (int i = 0; i < kSamples; ++i) {
            seed = seed * 1664525u + 1013904223u;
            const float u = float(seed >> 8) / 16777216.0f;
            seed = seed * 1664525u + 1013904223u;
            const float v = float(seed >> 8) / 16777216.0f;
            f.Store.GetInterpLayersSumm(u, v, &out);
        }
        benchmark::DoNotOptimize(out);
    }
    Rate(state, kSamples, "texels/s");  // one sampled position each
}
BENCHMARK(BM_BilinearSumSamples)->Unit(benchmark::kMillisecond);

// A kGrid x kGrid grid of quads whose UVs cover the whole texture.
PolyMesh& GridMesh() {
    static std::unique_ptr<PolyMesh> mesh = MakeQuadGrid(kGrid);
    return *mesh;
}

void BM_BuildFromMillionFaces(benchmark::State& state) {
    InstallTexelStorageHooks();
    PolyMesh& mesh = GridMesh();
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<ModelPointsScope>();
        store->Width = store->Height = kSide;
        state.ResumeTiming();
        store->CreateFromMesh(&mesh, 0, true);
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    Rate(state, kTexels, "texels/s");
}
BENCHMARK(BM_BuildFromMillionFaces)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace
