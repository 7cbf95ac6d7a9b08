// The curve sets at their working sizes: the frame's rebuild of 50 curves after one point moved
// (under 16 ms), a 20-point tube of radius 10 merged into a 256^3 sphere volume (ms), and the
// pen stamped along a curve 100 long (stamps per second).
#include "MC/curves/SplineBox.h"
#include "MC/curves/SplineBoxHooks.h"
#include "MC/picking/models/ModelMerge.h"
#include "MC/volume/VolumeObject.h"
#include "bench/SphereVolume.h"
#include "ui/tools/PenFrameState.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// A wavy curve of n points from `start` along x, `step` apart, radius r.
void WavyCurve(SplineBox& box, comms::cVec3 start, int n, float step, float r) {
    const int c = box.AddCurve();
    for (int i = 0; i < n; ++i) {
        const comms::cVec3 p = start + comms::cVec3(step * i, 3 * std::sin(0.7f * i), 2 * std::cos(0.5f * i));
        box.AddPointToCurve(c, box.AddPoint(p, comms::cVec3(r, r, r)), nullptr);
    }
}

void BM_UpdateAfterOnePointMoved(benchmark::State& state) {
    SplineBox box;
    for (int k = 0; k < 50; ++k) WavyCurve(box, comms::cVec3(0, 10.0f * k, 0), 8, 5, 1.5f);
    box.Update();
    float shift = 0;
    for (auto _ : state) {
        shift = shift > 0 ? -0.5f : 0.5f;
        const int p = 3;
        box.SetPointPos(p, box.SharedPoints[p].Pos + comms::cVec3(0, shift, 0), true);
        box.Update();
    }
}
BENCHMARK(BM_UpdateAfterOnePointMoved)->Unit(benchmark::kMillisecond);

void BM_ToBodyTubeIntoSphere(benchmark::State& state) {
    SplineBoxHooks::MergeModelSymm = [](VolumeObject& v, comms::cMeshConatainer* mesh, const comms::cMat4& m, int mode,
                                        bool pass, bool separate, int negatives, int object) {
        v.MergeModelSymm(mesh, m, mode, pass, separate, negatives, object);
    };
    PenFrameState::SymmetryMask = 0;
    SplineBox box;
    WavyCurve(box, comms::cVec3(40, 128, 128), 20, 9, 10);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<VolumeObject> volume = bench::MakeSphere(false);
        box.Update();
        state.ResumeTiming();
        box.ToBody(volume.get(), false);
        state.PauseTiming();
        volume.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ToBodyTubeIntoSphere)->Unit(benchmark::kMillisecond);

void BM_RunBrushAlongCurve(benchmark::State& state) {
    PenShapeFrameState shape;
    PenFrameState::CurrentShapePtr = &shape;
    PenFrameState::SymmetryMask = 0;
    std::unique_ptr<VolumeObject> volume = bench::MakeSphere(false);
    SplineBox box;
    WavyCurve(box, comms::cVec3(78, 128, 228), 11, 10, 2);  // over the sphere's top, 100 long
    // Every stamp puts its point on the surface once: that counts them.
    static long long stamps = 0;
    stamps = 0;
    SplineBoxHooks::PutPointOnSurface = [](comms::cVec3 p, comms::cVec3) {
        ++stamps;
        return p;
    };
    for (auto _ : state) box.RunBrush(volume.get(), 0.5f, 0, 0, 0, 0, 0, false);
    state.counters["stamps/s"] = benchmark::Counter(double(stamps), benchmark::Counter::kIsRate);
    SplineBoxHooks::PutPointOnSurface = nullptr;
    PenFrameState::CurrentShapePtr = nullptr;
}
BENCHMARK(BM_RunBrushAlongCurve)->Unit(benchmark::kMillisecond);

}  // namespace
