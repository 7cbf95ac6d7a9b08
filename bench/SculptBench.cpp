// Brush dabs on the 256^3 sphere: one shape edit of radius 10, 20 or 60 voxels at the surface
// and the re-extraction of the cells it marked (counted per dab), and the whole-volume
// smoothing pass.
#include "SphereVolume.h"

#include "ui/tools/ModificatorState.h"

#include <benchmark/benchmark.h>

namespace {

comms::cVec3 g_Centre(128, 128, 228);
float g_Radius = 20;

float Ball(comms::cVec3 p) { return 0.5f + (g_Radius - (p - g_Centre).Length()) / 2; }

void BM_DabAndRemesh(benchmark::State& state) {
    static std::unique_ptr<VolumeObject> v;
    if (v == nullptr) {
        v = bench::MakeSphere(true);
        v->UpdateMesh(false);
    }
    g_Radius = static_cast<float>(state.range(0));
    // The stroke's radius sets the sampling stride of the cell search, as in a real stroke.
    SurfaceModificatorState::Radius = SurfaceModificatorState::PrevR = g_Radius;
    const comms::cVec3 r(g_Radius, g_Radius, g_Radius);
    const AABoundBox box{g_Centre - r, g_Centre + r};
    int n = 0;
    double marked = 0;
    const VolumeObject::CellSet& marks = v->DirtyCells;
    for (auto _ : state) {
        // Union and subtract take turns so that every dab changes the field.
        v->CreateFuncShape(Ball, g_Centre, box, n++ % 2, false, false, false);
        marked += marks.Blocks.NValues * 1024 - marks.FreeNodes.NValues;
        v->UpdateMesh(false);
    }
    state.counters["dabs/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["cells_marked"] = marked / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DabAndRemesh)->Arg(10)->Arg(20)->Arg(60)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TotalSmooth(benchmark::State& state) {
    auto v = bench::MakeSphere(false);
    for (auto _ : state) v->TotalSmooth(1);
    state.counters["passes/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TotalSmooth)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
