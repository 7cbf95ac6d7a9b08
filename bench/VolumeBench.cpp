// Baselines of the volume core at the sculpt engine's working size: filling a 256^3 sphere
// voxel by voxel and compacting it, trilinear sampling of the result, and backing every cell up.
#include "MC/volume/VolumeObject.h"
#include "bench/SphereVolume.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

using comms::cVec3;

namespace {

using bench::kRadius;
using bench::kSize;
using bench::SphereDensity;

std::unique_ptr<VolumeObject> MakeSphere() { return bench::MakeSphere(false); }

void BM_CreateAndFillSphere(benchmark::State& state) {
    for (auto _ : state) {
        std::unique_ptr<VolumeObject> v = MakeSphere();
        benchmark::DoNotOptimize(v->GetCellCount());
    }
    state.SetItemsProcessed(state.iterations() * kSize * kSize * kSize);
}
BENCHMARK(BM_CreateAndFillSphere)->Unit(benchmark::kMillisecond);

void BM_SetPreciseValueSphereShell(benchmark::State& state) {
    for (auto _ : state) {
        VolumeObject v;
        VOCellCash cache;
        long long written = 0;
        for (int z = 0; z < kSize; ++z)
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x) {
                    const unsigned short d = SphereDensity(x, y, z);
                    if (d == 0 || d == 65535) continue;
                    v.SetPreciseValue(x, y, z, d, &cache);
                    ++written;
                }
        state.counters["voxels"] = static_cast<double>(written);
    }
}
BENCHMARK(BM_SetPreciseValueSphereShell)->Unit(benchmark::kMillisecond);

void BM_SampleSphere(benchmark::State& state) {
    std::unique_ptr<VolumeObject> v = MakeSphere();
    constexpr int kSamples = 1 << 20;
    for (auto _ : state) {
        float sum = 0;
        unsigned int seed = 12345;
        for (int i = 0; i < kSamples; ++i) {
            seed = seed * 1664525u + 1013904223u;
            const cVec3 p((seed & 0xFFFF) * (kSize / 65536.0f), ((seed >> 8) & 0xFFFF) * (kSize / 65536.0f),
                          ((seed >> 16) & 0xFFFF) * (kSize / 65536.0f));
            sum += v->GetInterpValue(p, false);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_SampleSphere)->Unit(benchmark::kMillisecond);

void BM_BackupAndRestoreSphere(benchmark::State& state) {
    std::unique_ptr<VolumeObject> v = MakeSphere();
    constexpr int cells = kSize / 8;
    for (auto _ : state) {
        for (int cz = 0; cz < cells; ++cz)
            for (int cy = 0; cy < cells; ++cy)
                for (int cx = 0; cx < cells; ++cx) v->CreateBackup(cx, cy, cz);
        v->RestoreFromBackup();
    }
    state.SetItemsProcessed(state.iterations() * cells * cells * cells);
}
BENCHMARK(BM_BackupAndRestoreSphere)->Unit(benchmark::kMillisecond);

} // namespace
