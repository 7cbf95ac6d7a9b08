// The paint mesh at a realistic size: a 1000 x 1000 grid of quads (1M faces). Reports faces per
// second for building the corner rings with the edge table, for the spatial cells, and for a
// pass over all faces on one part and on every processor.
#include "framework/platform/cThread.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/tools/OptionsState.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kSide = 1000;
constexpr long long kFaces = static_cast<long long>(kSide) * kSide;

// Positions, normals, corners, rings and edges of the grid, as the import builds them.
void BuildGrid(PolyMesh& m) {
    for (int j = 0; j <= kSide; ++j)
        for (int i = 0; i <= kSide; ++i) {
            m.AddVertexPos(comms::cVec3(float(i), float(j), 0));
            m.AddVertexN(comms::cVec3(0, 0, 1));
            VertexUV c{};
            c.PosIndex = c.NormalIndex = j * (kSide + 1) + i;
            c.u = float(i) / kSide;
            c.v = float(j) / kSide;
            m.AddVertexUV(&c);
        }
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i) {
            const unsigned f = unsigned(j * kSide + i), v0 = unsigned(j * (kSide + 1) + i);
            for (unsigned c : {v0, v0 + 1, v0 + kSide + 2, v0 + kSide + 1, v0}) m.AddFaceVertex(f, c);
            m.FinalizeFace(f);
        }
}

PolyMesh& SharedGrid() {
    static std::unique_ptr<PolyMesh> mesh = [] {
        auto m = std::make_unique<PolyMesh>();
        BuildGrid(*m);
        return m;
    }();
    return *mesh;
}

void Rate(benchmark::State& state) {
    state.counters["faces/s"] = benchmark::Counter(double(kFaces) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_BuildRingsAndEdges(benchmark::State& state) {
    for (auto _ : state) {
        auto m = std::make_unique<PolyMesh>();
        BuildGrid(*m);
        benchmark::DoNotOptimize(m->Faces.NValues);
        state.PauseTiming();
        m.reset();
        state.ResumeTiming();
    }
    Rate(state);
}
BENCHMARK(BM_BuildRingsAndEdges)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_PutFacesInCells(benchmark::State& state) {
    PolyMesh& m = SharedGrid();
    for (auto _ : state) {
        m.CellSize = 20;
        m.PutFacesInCells();
    }
    Rate(state);
}
BENCHMARK(BM_PutFacesInCells)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

std::vector<float> g_Centres;

// A per-face operation that reads the face's ring and positions.
void Centre(int face) {
    PolyMesh& m = *CPMS;
    hash_context ctx;
    m.FaceVerts.start_scan(unsigned(face), ctx);
    float x = 0;
    while (const unsigned* c = m.FaceVerts.next(ctx)) x += m.Verts[m.UVVerts[int(*c)].PosIndex].x;
    g_Centres[size_t(face)] = x;
}

void BM_AllFacesPass(benchmark::State& state) {
    PolyMesh& m = SharedGrid();
    g_Centres.assign(size_t(kFaces), 0.0f);
    const int parts = state.range(0) == 0 ? comms::cThread::CpuCount() : int(state.range(0));
    AppOptionsFrameState::NumProcessors = parts;
    for (auto _ : state) m.Apply_MT_Operation(0, Centre, 0, 0);
    state.counters["parts"] = parts;
    Rate(state);
}
BENCHMARK(BM_AllFacesPass)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
