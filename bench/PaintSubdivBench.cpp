// Subdivision and welding of the paint mesh at import sizes: one smoothing level of a 500 x 500
// grid of quads (250k faces to 1M; faces per second) and the exact weld of a mesh of 1M
// vertices in which every position appears twice (vertices per second).
#include "QuadGrid.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

void BM_CatmullClarkLevel(benchmark::State& state) {
    constexpr int kSide = 500;
    long long faces = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<PolyMesh> m = MakeQuadGrid(kSide);
        for (int v = 0; v < m->Verts.NValues; ++v) m->Verts[v].z = std::sin(float(v) * 0.01f);
        state.ResumeTiming();
        comms::cList<unsigned char> kinds;
        kinds.Add(0, m->Verts.NValues);
        const int count = m->Faces.NValues;
        for (int f = 0; f < count; ++f) m->DivideFace(unsigned(f), false, kinds, false);
        m->ApplyCatmullClark(0, kinds, false);
        benchmark::DoNotOptimize(m->Verts.Values);
        faces += count;
        state.PauseTiming();
        m.reset();
        state.ResumeTiming();
    }
    state.counters["faces/s"] = benchmark::Counter(double(faces), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CatmullClarkLevel)->Unit(benchmark::kMillisecond);

// A grid of 707 x 707 positions held twice; the faces of a checkerboard use one copy each, so
// every position is welded once. Each face has its own four corners.
struct DoubledGrid {
    std::unique_ptr<PolyMesh> Mesh = std::make_unique<PolyMesh>();
    std::vector<int> Original;

    DoubledGrid() {
        constexpr int kPoints = 707;
        PolyMesh& m = *Mesh;
        for (int copy = 0; copy < 2; ++copy)
            for (int j = 0; j < kPoints; ++j)
                for (int i = 0; i < kPoints; ++i) m.AddVertexPos(comms::cVec3(float(i), float(j), 0));
        m.AddVertexN(comms::cVec3(0, 0, 1));
        unsigned face = 0;
        for (int j = 0; j + 1 < kPoints; ++j)
            for (int i = 0; i + 1 < kPoints; ++i, ++face) {
                const int base = ((i + j) % 2) * kPoints * kPoints;
                const int ring[4] = {j * kPoints + i, j * kPoints + i + 1, (j + 1) * kPoints + i + 1, (j + 1) * kPoints + i};
                unsigned first = 0;
                for (int k = 0; k < 4; ++k) {
                    VertexUV c{};
                    c.PosIndex = base + ring[k];
                    const unsigned corner = m.AddVertexUV(&c);
                    if (k == 0) first = corner;
                    m.AddFaceVertex(face, corner);
                }
                m.AddFaceVertex(face, first);
            }
        for (int c = 0; c < m.UVVerts.NValues; ++c) Original.push_back(m.UVVerts[c].PosIndex);
    }
};

void BM_WeldDoubledVertices(benchmark::State& state) {
    DoubledGrid grid;
    PolyMesh& m = *grid.Mesh;
    long long vertices = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int c = 0; c < m.UVVerts.NValues; ++c) m.UVVerts[c].PosIndex = grid.Original[size_t(c)];
        state.ResumeTiming();
        m.WeldVertices();
        benchmark::DoNotOptimize(m.UVVerts.Values);
        vertices += m.Verts.NValues;
    }
    state.counters["vertices/s"] = benchmark::Counter(double(vertices), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WeldDoubledVertices)->Unit(benchmark::kMillisecond);

} // namespace
