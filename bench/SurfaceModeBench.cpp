// Surface-mode passes over the whole surface of the 256^3 sphere picked into the volume's pool
// (every vertex, about half a million picked copies): a clay pass of the link callbacks, a
// smoothing pass, and the write-back of the edited links into the cells.
#include "SphereVolume.h"

#include "MC/picking/PickingInstall.h"
#include "MC/sculpt/BrushGlobals.h"
#include "MC/sculpt/PickedPool.h"
#include "MC/sculpt/SculptInstall.h"
#include "MC/sculpt/SurfaceEditParams.h"
#include "MC/sculpt/SurfaceVertexCallbacks.h"
#include "MC/surface/SurfaceInstall.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/PenFrameState.h"

#include <benchmark/benchmark.h>

namespace {

const comms::cVec3 kCentre(128, 128, 128);

// The sphere meshed, with its whole surface in the pool; built once for all benchmarks.
VolumeObject& Picked() {
    static std::unique_ptr<VolumeObject> v;
    if (v == nullptr) {
        InstallSurfaceHooks();
        InstallPickingHooks();
        InstallSculptHooks();
        v = bench::MakeSphere(true);
        v->UpdateMesh(false);
        v->CreatePickPool(kCentre, 200);
    }
    return *v;
}

void Rate(benchmark::State& state, int links) {
    state.counters["links"] = links;
    state.counters["vertices/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * links, benchmark::Counter::kIsRate);
}

void BM_SurfaceClayPass(benchmark::State& state) {
    VolumeObject& v = Picked();
    static PenShapeFrameState shape;
    PenFrameState::CurrentShapePtr = &shape;
    vo_SphereCenter = kCentre;
    vo_SphereRadius2 = 150;
    vo_T = comms::cVec3(1, 0, 0);
    vo_B = comms::cVec3(0, 1, 0);
    vo_Norm = comms::cVec3(0, 0, 0);  // every vertex faces the pen
    vo_PlDeg = 0.01f;
    vo_PlDisp = 0.001f;
    for (auto _ : state) v.PickPool->Apply(GetClayValue, &v);
    PenFrameState::CurrentShapePtr = nullptr;
    Rate(state, v.PickPool->Links.NValues);
}
BENCHMARK(BM_SurfaceClayPass)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SurfaceSmoothPass(benchmark::State& state) {
    VolumeObject& v = Picked();
    SurfaceModificatorState::LastNormal = comms::cVec3(0, 0, 1);
    for (auto _ : state) v.PickPool->Smooth(kCentre, 200, 0.3f);
    Rate(state, v.PickPool->Links.NValues);
}
BENCHMARK(BM_SurfaceSmoothPass)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SurfaceUpload(benchmark::State& state) {
    VolumeObject& v = Picked();
    PickedPool& pool = *v.PickPool;
    int n = 0;
    for (auto _ : state) {
        // Every round moves the links a little, so that every record is written.
        const float step = (n++ % 2 == 0) ? 0.01f : -0.01f;
        for (int i = 0; i < pool.Links.NValues; ++i) pool.Links[i].Pos.z += step;
        pool.Upload(&v);
    }
    Rate(state, pool.UploadList.NValues);
}
BENCHMARK(BM_SurfaceUpload)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
