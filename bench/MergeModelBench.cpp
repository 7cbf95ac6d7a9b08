// The model merge at its working size: a closed model of 500,000 triangles (a sphere of radius
// 120 about the middle of a 256^3 volume) merged with all three mirror axes on (symmetry mask
// 7), so that eight copies are voxelized, on all cores. Reports milliseconds per merge.
#include "MC/picking/MeshMerger.h"
#include "MC/picking/models/ModelMerge.h"
#include "MC/volume/VolumeObject.h"
#include "framework/meshes/cMeshConatainer.h"
#include "ui/tools/PenFrameState.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

// 354 rings of 707 segments with shared corners: about 500,000 triangles wound outwards.
comms::cMeshConatainer& HalfMillionTriangles() {
    static comms::cMeshConatainer mesh;
    static const bool built = [] {
        const int rings = 354, segments = 707;
        const float pi = 3.14159265358979f, r = 120;
        comms::cMeshConatainer::Object o;
        o.Name = "Ball";
        mesh.Objects.Add(o);
        mesh.Positions.Add(comms::cVec3(0, 0, r));
        for (int i = 1; i < rings; ++i)
            for (int j = 0; j < segments; ++j) {
                const float th = pi * float(i) / float(rings), ph = 2 * pi * float(j) / float(segments);
                mesh.Positions.Add(comms::cVec3(std::sin(th) * std::cos(ph), std::sin(th) * std::sin(ph), std::cos(th)) * r);
            }
        const int south = mesh.Positions.Add(comms::cVec3(0, 0, -r));
        auto at = [&](int i, int j) { return i == 0 ? 0 : i == rings ? south : 1 + (i - 1) * segments + j % segments; };
        auto tri = [&](int a, int b, int c) {
            mesh.Raw.Add(comms::cVec<int, 3>(3, 0, 0));
            for (int k : {a, b, c}) mesh.Raw.Add(comms::cVec<int, 3>(k, -1, -1));
        };
        for (int i = 0; i < rings; ++i)
            for (int j = 0; j < segments; ++j) {
                if (i > 0) tri(at(i, j), at(i + 1, j), at(i, j + 1));
                if (i + 1 < rings) tri(at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
            }
        return true;
    }();
    (void)built;
    return mesh;
}

void BM_MergeModelSymm(benchmark::State& state) {
    comms::cMeshConatainer& mesh = HalfMillionTriangles();
    PenFrameState::SymmetryMask = 7;
    PenFrameState::SymmCenter = comms::cVec3(128, 128, 128);
    const comms::cMat4 place = comms::cMat4().Translation(120, 124, 128);
    for (auto _ : state) {
        state.PauseTiming();
        auto volume = std::make_unique<VolumeObject>();
        state.ResumeTiming();
        volume->MergeModelSymm(&mesh, place, MM_ADD, false, false, 0, -1);
        state.PauseTiming();
        volume.reset();
        state.ResumeTiming();
    }
    PenFrameState::SymmetryMask = 0;
    state.counters["triangles"] = static_cast<double>(mesh.GetPolyCount());
}
BENCHMARK(BM_MergeModelSymm)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
