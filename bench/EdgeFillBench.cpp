// Edge filling of a 4096 x 4096 colour map with scattered islands, as the exporters run it.
#include "framework/core/EdgeFill.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kSize = 4096;
constexpr unsigned kEmpty = 0;

// Square islands on a regular grid leave wide empty gutters for the passes to grow into.
std::vector<unsigned> IslandMap() {
    std::vector<unsigned> pixels(static_cast<size_t>(kSize) * kSize, kEmpty);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if ((x % 64) < 48 && (y % 64) < 48) pixels[static_cast<size_t>(y) * kSize + x] = 0xFF336699u;
        }
    }
    return pixels;
}

void BM_FillEdges(benchmark::State& state) {
    const std::vector<unsigned> source = IslandMap();
    const int passes = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<unsigned> pixels = source;
        state.ResumeTiming();
        FillEdges(pixels.data(), kSize, kSize, kSize * 4, kEmpty, passes, 0);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(kSize) * kSize);
}
BENCHMARK(BM_FillEdges)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond);

} // namespace
