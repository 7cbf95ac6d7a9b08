// The triangle rasterizers at a texture's size: about a million 8 x 8-pixel triangles (two
// layers of the triangle pairs of every 8 x 8 cell, the second half a pixel off) drawn into a
// 4096^2 depth buffer by each of the three rasterizers. Reports triangles and pixels per second.
#include "retopo/quad/raster/RasterOp.h"
#include "retopo/quad/raster/RasterOpGeo.h"
#include "retopo/quad/raster/RasterOpGeoUV.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace {

constexpr int kSide = 4096;
constexpr int kCell = 8;

using Tri = std::array<comms::cVec3, 3>;

const std::vector<Tri>& MillionTriangles() {
    static const std::vector<Tri> tris = [] {
        std::vector<Tri> out;
        const int cells = kSide / kCell;
        for (float shift : {0.0f, 0.5f})
            for (int j = 0; j < cells; ++j)
                for (int i = 0; i < cells; ++i) {
                    const float x = float(i * kCell) + shift, y = float(j * kCell) + shift;
                    const comms::cVec3 a(x, y, 1), b(x + kCell, y, 2), c(x, y + kCell, 3), d(x + kCell, y + kCell, 4);
                    out.push_back({a, b, c});
                    out.push_back({c, b, d});
                }
        return out;
    }();
    return tris;
}

// Keeps the nearest depth per pixel of the buffer, as the depth and texel rasterizers do.
template <class Base>
struct DepthBuffer : Base {
    std::vector<float> depth = std::vector<float>(size_t(kSide) * kSide, 1e30f);
    long long pixels = 0;
    void OnPoint(int x, int y, float z, float, float) override {
        if (unsigned(x) >= unsigned(kSide) || unsigned(y) >= unsigned(kSide)) return;
        float& d = depth[size_t(y) * kSide + size_t(x)];
        if (z < d) d = z;
        ++pixels;
    }
};

template <class Base>
void RunRaster(benchmark::State& state) {
    const std::vector<Tri>& tris = MillionTriangles();
    DepthBuffer<Base> buffer;
    long long triangles = 0;
    for (auto _ : state) {
        for (const Tri& t : tris) buffer.Rasterize(t[0], t[1], t[2]);
        triangles += static_cast<long long>(tris.size());
    }
    benchmark::DoNotOptimize(buffer.depth.data());
    state.counters["triangles/s"] = benchmark::Counter(double(triangles), benchmark::Counter::kIsRate);
    state.counters["pixels/s"] = benchmark::Counter(double(buffer.pixels), benchmark::Counter::kIsRate);
}

void BM_ScanLineMillionTriangles(benchmark::State& state) { RunRaster<RasterOp>(state); }
void BM_HalfSpaceMillionTriangles(benchmark::State& state) { RunRaster<RasterOpGeo>(state); }
void BM_HalfSpaceWeightsMillionTriangles(benchmark::State& state) { RunRaster<RasterOpGeoUV>(state); }

} // namespace

BENCHMARK(BM_ScanLineMillionTriangles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HalfSpaceMillionTriangles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HalfSpaceWeightsMillionTriangles)->Unit(benchmark::kMillisecond);
