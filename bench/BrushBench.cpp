// The brush engine's hot paths: sampling a colour-adjusted 4096 x 4096 texture pattern from
// parallel tasks, and building the trajectory of a 1,000-frame stroke.
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/TexturePattern.h"
#include "paint/brush/Trajectory.h"
#include "ui/tools/ModificatorState.h"

#include <benchmark/benchmark.h>
#include <tbb/blocked_range.h>
#include <tbb/parallel_reduce.h>

#include <cmath>
#include <vector>

namespace {

TexturePattern& Pattern() {
    // Built on the first call and kept for the process, so filling and adjusting 16,777,216 texels
    // happens once. `BM_PatternSampling` fetches it before its timed loop.
    static TexturePattern* pattern = [] {
        auto* p = new TexturePattern;
        const int side = 4096;
        p->Width = p->Height = side;
        p->Pixels.resize(size_t(side) * side);
        // The multiplication scatters neighbouring indices over the colour bits, and the OR forces
        // the top byte to FF whatever the product holds.
        for (size_t i = 0; i < p->Pixels.size(); ++i) p->Pixels[i] = 0xFF000000u | unsigned(i * 2654435761u >> 8);
        p->Hue = 30;
        p->Saturation = 0.8f;
        p->Contrast = 0.2f;
        p->ApplyHSLBC(p->Pixels.data(), false);
        return p;
    }();
    return *pattern;
}

void BM_PatternSampling(benchmark::State& state) {
    const TexturePattern& p = Pattern();
    const long long samples = 10000000;
    for (auto _ : state) {
        const float sum = tbb::parallel_reduce(
            tbb::blocked_range<long long>(0, samples), 0.f,
            [&](const tbb::blocked_range<long long>& r, float acc) {
                for (long long i = r.begin(); i < r.end(); ++i) {
                    // Both moduli are prime, so a (u, v) pair repeats only after 78,976,187
                    // samples, more than one pass takes. u reaches about 7.29 and v about 8.95, so
                    // coordinates far beyond 1 are sampled too.
                    const float u = float(i % 9973) * 0.000731f, v = float(i % 7919) * 0.00113f;
                    acc += p.getPixelUV(u, v).y;
                }
                return acc;
            },
            [](float a, float b) { return a + b; });
        // Keeps the compiler from dropping the sampling as unused work.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * samples);
}
BENCHMARK(BM_PatternSampling)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TrajectoryStroke(benchmark::State& state) {
    using SM = SurfaceModificatorState;
    // Static because `CurrentShapePtr` keeps its address; the pointer is cleared again at the end.
    static SimplePen shape;
    GeneralPen::CurrentShapePtr = &shape;
    long long points = 0;
    for (auto _ : state) {
        // Every pass starts from the same state; otherwise a stroke would continue from where the
        // last one ended.
        TMaster.Clear();
        SM::StartSp = 0;
        SM::CurrPos = comms::cVec3::Zero;
        SM::PrevR = SM::Radius = 1;
        SM::LastNormal = SM::PrevN = comms::cVec3::AxisZ;
        SM::RightDir = comms::cVec3::AxisX;
        SM::UpDir = comms::cVec3::AxisY;
        for (int frame = 1; frame <= 1000; ++frame) {
            // The old position has to be saved before it is overwritten. Frame 1 runs from the
            // origin to about (0.5, 0.2, 0).
            SM::PrevPos = SM::CurrPos;
            SM::CurrPos = comms::cVec3(frame * 0.5f, std::sin(frame * 0.01f) * 20, 0);
            TMaster.Create(true, true, 0.25f, false);
            points += TMaster.NewPoints.Count();
        }
    }
    // The items are trajectory points, not frames.
    state.SetItemsProcessed(points);
    GeneralPen::CurrentShapePtr = nullptr;
}
BENCHMARK(BM_TrajectoryStroke)->Unit(benchmark::kMillisecond);

} // namespace
