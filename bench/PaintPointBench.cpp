// The per-point paint routines as a stroke runs them: the standard and the growth texel routine
// over every texel of a 4096 x 4096 store, block by block (16 x 16 texels), serially and on TBB
// over the blocks. Reports points per second.
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/mesh/LayerInfo.h"
#include "paint/texels/TexelRecords.h"
#include "ui/tools/ModificatorState.h"

#include <benchmark/benchmark.h>
#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <vector>

namespace {

constexpr int kSide = 4096;
constexpr int kBlockSide = 16;
constexpr int kBlocks = (kSide / kBlockSide) * (kSide / kBlockSide);
constexpr int kTexels = kBlockSide * kBlockSide;

using Routine = float (*)(float, ModPointInfoPL&, float, float);

// The layer values of the whole store; the sums and stroke-start values are one block's worth
// shared by all blocks (they are only read).
struct Store {
    std::vector<OneLayerPoint2D> Values = std::vector<OneLayerPoint2D>(size_t(kSide) * kSide, OneLayerPoint2D{0, 0x80808080u, 0, 64, 0});
    std::vector<LayersSumm> Summ = std::vector<LayersSumm>(kTexels, LayersSumm{});
    std::vector<OneLayerPoint2D> Start = std::vector<OneLayerPoint2D>(kTexels, OneLayerPoint2D{0, 0x80808080u, 0, 64, 0});
    OneLayerInfo Layer;
};

Store& TheStore() {
    static Store store;
    return store;
}

void SetUpPen(SimplePen& shape) {
    GeneralPen::CurrentShapePtr = &shape;
    GeneralPen::CurrentPen = GeneralPen::CurrentPattern = GeneralPen::CurrentStrip = 0;
    GeneralPen::EnableChannel[0] = GeneralPen::EnableChannel[1] = GeneralPen::EnableChannel[3] = true;
    GeneralPen::CurrColor1 = comms::cVec4(0.2f, 0.4f, 0.9f, 1);
    GeneralPen::ColorOpacity = 0.7f;
    SurfaceModificatorState::UseViewDir = true;
    SurfaceModificatorState::ViewDir = comms::cVec3(0, 0, -1);
}

// One block as the modificator's per-face body walks it: the pen disc spans the whole store.
float PaintBlock(Store& s, Routine routine, int block) {
    const int bx = block % (kSide / kBlockSide), by = block / (kSide / kBlockSide);
    float sum = 0;
    for (int i = 0; i < kTexels; ++i) {
        const int x = bx * kBlockSide + i % kBlockSide, y = by * kBlockSide + i / kBlockSide;
        ModPointInfoPL p{};
        p.Texel = &s.Summ[size_t(i)];
        p.Layer = &s.Values[size_t(x) + size_t(y) * kSide];
        p.Start = &s.Start[size_t(i)];
        p.Position = comms::cVec3(float(x), float(y), 0);
        p.Normal = comms::cVec3(0, 0, 1);
        p.X = (x + 0.5f) * (2.f / kSide) - 1;
        p.Y = (y + 0.5f) * (2.f / kSide) - 1;
        p.Weight = 1;
        p.TexX = x;
        p.TexY = y;
        p.LayerInfo = &s.Layer;
        sum += routine(1, p, 1, 1);
    }
    return sum;
}

void Serial(benchmark::State& state, Routine routine) {
    SimplePen shape;
    SetUpPen(shape);
    Store& s = TheStore();
    for (auto _ : state) {
        float sum = 0;
        for (int b = 0; b < kBlocks; ++b) sum += PaintBlock(s, routine, b);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kSide * kSide);
    GeneralPen::CurrentShapePtr = nullptr;
}

void Parallel(benchmark::State& state, Routine routine) {
    SimplePen shape;
    SetUpPen(shape);
    Store& s = TheStore();
    for (auto _ : state) {
        tbb::parallel_for(tbb::blocked_range<int>(0, kBlocks), [&](const tbb::blocked_range<int>& r) {
            float sum = 0;
            for (int b = r.begin(); b < r.end(); ++b) sum += PaintBlock(s, routine, b);
            benchmark::DoNotOptimize(sum);
        });
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kSide * kSide);
    GeneralPen::CurrentShapePtr = nullptr;
}

void BM_ModifyPointPL_Serial(benchmark::State& state) { Serial(state, GeneralPen::ModifyPointPL); }
void BM_ModifyPointPL_TBB(benchmark::State& state) { Parallel(state, GeneralPen::ModifyPointPL); }
void BM_ModifyPointGrowPL_Serial(benchmark::State& state) { Serial(state, GeneralPen::ModifyPointGrowPL); }
void BM_ModifyPointGrowPL_TBB(benchmark::State& state) { Parallel(state, GeneralPen::ModifyPointGrowPL); }

BENCHMARK(BM_ModifyPointPL_Serial)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ModifyPointPL_TBB)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ModifyPointGrowPL_Serial)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ModifyPointGrowPL_TBB)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
