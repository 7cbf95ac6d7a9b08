// The triangulation context's own reduction: 10 % of the global triangulation of the 256^3
// sphere removed by sampled edge collapses, on the driving thread alone and with a sampling
// worker per processor. Counter: collapses per second.
#include "SphereVolume.h"

#include "MC/surface/SurfaceInstall.h"
#include "MC/surface/TriangulationContext.h"
#include "MC/volume/VolumeObject.h"
#include "ui/tools/OptionsState.h"

#include <benchmark/benchmark.h>

namespace {

// The sphere's surface as one shared-vertex triangulation; built once for all benchmarks.
const TriangulationContext& SphereSurface() {
    static TriangulationContext ctx;
    if (ctx.Faces.NValues == 0) {
        InstallSurfaceHooks();
        auto v = bench::MakeSphere(true);
        v->UpdateMesh(false);
        v->PerformGlobalTriangulation(&ctx);
    }
    return ctx;
}

void CopyMesh(const TriangulationContext& from, TriangulationContext& to) {
    to.Clear();
    for (int i = 0; i < from.Verts.NValues; ++i) to.Verts.Add(from.Verts[i]);
    for (int i = 0; i < from.Faces.NValues; ++i) to.Faces.Add(from.Faces[i]);
}

// Argument: the processors the reduction uses (0 for all).
void BM_ContextReductionTenPercent(benchmark::State& state) {
    const TriangulationContext& sphere = SphereSurface();
    const int saved = AppOptionsFrameState::NumProcessors;
    AppOptionsFrameState::NumProcessors = state.range(0) > 0 ? int(state.range(0)) : comms::cThread::CpuCount();
    long long collapses = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TriangulationContext ctx;
        CopyMesh(sphere, ctx);
        const int verts = ctx.Verts.NValues;
        state.ResumeTiming();
        ctx.CollapsePercent2(10, false);
        collapses += verts - ctx.Verts.NValues;
    }
    AppOptionsFrameState::NumProcessors = saved;
    state.counters["faces"] = sphere.Faces.NValues / 3;
    state.counters["collapses/s"] = benchmark::Counter(double(collapses), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ContextReductionTenPercent)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
