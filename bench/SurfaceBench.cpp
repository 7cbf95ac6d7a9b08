// Surface extraction at the sculpt engine's working size: meshing a 256^3 sphere from scratch,
// and re-meshing after a brush-sized edit (only its dirty cells). Reports triangles per second.
#include "MC/surface/SurfaceInstall.h"
#include "MC/volume/VolumeObject.h"
#include "bench/SphereVolume.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using bench::kRadius;
using bench::kSize;

std::unique_ptr<VolumeObject> MakeSphere() { return bench::MakeSphere(true); }

void MarkAll(VolumeObject& v) {
    constexpr int cells = kSize / 8;
    for (int cz = 0; cz < cells; ++cz)
        for (int cy = 0; cy < cells; ++cy)
            for (int cx = 0; cx < cells; ++cx) v.MarkDirtyCell(cx, cy, cz, false);
}

void BM_MeshSphereFromScratch(benchmark::State& state) {
    InstallSurfaceHooks();
    auto v = MakeSphere();
    long long triangles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MarkAll(*v);
        state.ResumeTiming();
        v->UpdateMesh(false);
        triangles += v->GetPolycount();
    }
    state.counters["triangles/s"] = benchmark::Counter(double(triangles), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MeshSphereFromScratch)->Unit(benchmark::kMillisecond)->UseRealTime();

// A dab of radius 12 voxels on the sphere's top: its cells and their neighbours are re-meshed.
void BM_RemeshAfterBrushEdit(benchmark::State& state) {
    InstallSurfaceHooks();
    auto v = MakeSphere();
    v->UpdateMesh(false);
    const float c = kSize / 2.0f, top = c + kRadius;
    long long triangles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        int marked = 0;
        for (int cz = int(top - 12) / 8 - 1; cz <= int(top + 12) / 8 + 1; ++cz)
            for (int cy = int(c - 12) / 8 - 1; cy <= int(c + 12) / 8 + 1; ++cy)
                for (int cx = int(c - 12) / 8 - 1; cx <= int(c + 12) / 8 + 1; ++cx) {
                    v->MarkDirtyCell(cx, cy, cz, false);
                    ++marked;
                }
        state.ResumeTiming();
        v->UpdateMesh(false);
        state.PauseTiming();
        for (int cz = int(top - 12) / 8 - 1; cz <= int(top + 12) / 8 + 1; ++cz)
            for (int cy = int(c - 12) / 8 - 1; cy <= int(c + 12) / 8 + 1; ++cy)
                for (int cx = int(c - 12) / 8 - 1; cx <= int(c + 12) / 8 + 1; ++cx)
                    if (VolumeCell* cell = v->FindCell(cx, cy, cz))
                        if (cell->Attrib != nullptr) triangles += cell->Attrib->Indices.NValues / 3;
        state.counters["cells"] = marked;
        state.ResumeTiming();
    }
    state.counters["triangles/s"] = benchmark::Counter(double(triangles), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RemeshAfterBrushEdit)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
