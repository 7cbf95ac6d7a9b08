// Strokes on the 256^3 sphere: 100 grow and carve steps of radius 20 voxels along the surface,
// each followed by the re-extraction of the cells it changed; and the signed selection buffer of
// a lasso about 1024 pixels across, on all cores and on one.
#include "SphereVolume.h"

#include "paint/brush/SelectionBuffers.h"
#include "ui/tools/ModificatorState.h"

#include <benchmark/benchmark.h>
#include <tbb/global_control.h>

#include <cmath>

namespace {

using comms::cVec3;

// A point of the sphere's surface at angle a of the great circle through its top in x-z.
cVec3 OnSurface(float a) {
    const float c = bench::kSize / 2.0f, r = bench::SphereRadius(bench::kSize);
    return cVec3(c + r * std::sin(a), c, c + r * std::cos(a));
}

cVec3 Inward(const cVec3& p) {
    cVec3 n = cVec3(bench::kSize / 2.0f, bench::kSize / 2.0f, bench::kSize / 2.0f) - p;
    n.Normalize();
    return n;
}

void BM_GrowAndCarveStroke(benchmark::State& state) {
    static std::unique_ptr<VolumeObject> v;
    if (v == nullptr) {
        v = bench::MakeSphere(true);
        v->UpdateMesh(false);
    }
    const float r = 20;
    SurfaceModificatorState::Radius = SurfaceModificatorState::PrevR = r;
    int stroke = 0;
    for (auto _ : state) {
        // Each stroke runs along another part of the circle; steps 5 voxels apart.
        const float start = 0.02f * float(stroke++ % 20);
        for (int k = 0; k < 100; ++k) {
            const cVec3 p1 = OnSurface(start + k * 0.025f), p2 = OnSurface(start + (k + 1) * 0.025f);
            if (k % 2 == 0) v->GrowSurfaceSymm(p1, Inward(p1), 0.5f, p2, Inward(p2), 0.5f, r, r, false, false, false);
            else v->CreateSegmentSymm(p1, Inward(p1), 0.5f, p2, Inward(p2), 0.5f, r, r, 0, true, false, false);
            v->UpdateMesh(false);
        }
    }
    state.counters["steps/s"] = benchmark::Counter(100.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GrowAndCarveStroke)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_SignedLassoBuffer(benchmark::State& state) {
    // A wavy closed lasso of 4000 points about 1024 pixels across.
    DynArray<OneSelPoint, 15> pts;
    for (int i = 0; i < 4000; ++i) {
        const float a = 6.2831853f * i / 4000, r = 480 + 30 * std::sin(a * 13);
        OneSelPoint q;
        q.x = 512 + r * std::cos(a);
        q.y = 512 + r * std::sin(a);
        pts.Add(q);
    }
    const int threads = static_cast<int>(state.range(0));
    tbb::global_control limit(tbb::global_control::max_allowed_parallelism,
                              threads > 0 ? size_t(threads) : tbb::global_control::active_value(
                                                                  tbb::global_control::max_allowed_parallelism));
    CurveBuffer b;
    for (auto _ : state) {
        b.CreateSignedCurveBuffer(pts, false);
        benchmark::DoNotOptimize(b.Data.data());
    }
}
BENCHMARK(BM_SignedLassoBuffer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
