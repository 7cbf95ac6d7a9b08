// The voxelizer at its working size: a closed mesh of about a million triangles (a sphere of
// radius 120 in a 256^3 volume) rasterized on three tasks and merged into an empty volume on
// all cores. Reports triangles per second and milliseconds per merge.
#include "MC/picking/MeshMerger.h"
#include "MC/volume/VolumeObject.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using Tri = std::array<comms::cVec3, 3>;

// 500 rings of 1000 segments: 998,000 triangles wound outwards.
const std::vector<Tri>& MillionTriangles() {
    static const std::vector<Tri> mesh = [] {
        const int rings = 500, segments = 1000;
        const float pi = 3.14159265358979f, r = 120;
        const comms::cVec3 c(128, 128, 128);
        auto P = [&](int i, int j) {
            const float th = pi * float(i) / float(rings), ph = 2 * pi * float(j) / float(segments);
            return c + comms::cVec3(std::sin(th) * std::cos(ph), std::sin(th) * std::sin(ph), std::cos(th)) * r;
        };
        std::vector<Tri> out;
        for (int i = 0; i < rings; ++i)
            for (int j = 0; j < segments; ++j) {
                const comms::cVec3 a = P(i, j), b = P(i + 1, j), d = P(i, j + 1), e = P(i + 1, j + 1);
                if (i > 0) out.push_back({a, b, d});
                if (i + 1 < rings) out.push_back({b, e, d});
            }
        return out;
    }();
    return mesh;
}

void BM_VoxelizeMillionTriangles(benchmark::State& state) {
    const std::vector<Tri>& mesh = MillionTriangles();
    long long triangles = 0;
    double mergeMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto volume = std::make_unique<VolumeObject>();
        auto merger = std::make_unique<MeshMerger>();
        state.ResumeTiming();
        for (const Tri& t : mesh) merger->AddPostponedTriangle(t[0], t[1], t[2]);
        merger->ApplyPostponed();
        const auto start = std::chrono::steady_clock::now();
        merger->Merge(volume.get(), MM_ADD, false);
        mergeMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        triangles += static_cast<long long>(mesh.size());
        state.PauseTiming();
        merger.reset();
        volume.reset();
        state.ResumeTiming();
    }
    state.counters["triangles/s"] = benchmark::Counter(double(triangles), benchmark::Counter::kIsRate);
    state.counters["ms/merge"] = mergeMs / double(state.iterations());
}
BENCHMARK(BM_VoxelizeMillionTriangles)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
