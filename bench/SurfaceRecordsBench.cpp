// The whole-surface records of a 256^3 sphere: joining the cell meshes into one shared-vertex
// mesh and building the cross-cell adjacency (triangles per second), and writing back the
// surface edits of 200 cells (milliseconds per call).
#include "MC/picking/PickingInstall.h"
#include "MC/surface/SurfaceInstall.h"
#include "MC/surface/TriangulationContext.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VolumeObject.h"
#include "bench/SphereVolume.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// The hooks are installed before the first UpdateMesh, and MakeSphere is asked to mark its cells
// dirty so that this update has the whole sphere to mesh.
std::unique_ptr<VolumeObject> MeshedSphere() {
    InstallSurfaceHooks();
    InstallPickingHooks();
    auto v = bench::MakeSphere(true);
    v->UpdateMesh(true);
    return v;
}

void BM_PerformGlobalTriangulation(benchmark::State& state) {
    auto v = MeshedSphere();
    long long triangles = 0;
    for (auto _ : state) {
        // A new context for each round keeps the joined mesh from piling up on the previous one;
        // its construction and destruction are part of the time.
        TriangulationContext ctx;
        v->PerformGlobalTriangulation(&ctx);
        // Faces holds three entries per triangle, hence the division.
        triangles += ctx.Faces.NValues / 3;
    }
    state.counters["triangles/s"] = benchmark::Counter(double(triangles), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PerformGlobalTriangulation)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CreateIndexedStructure(benchmark::State& state) {
    auto v = MeshedSphere();
    // Read once, outside the timing: rebuilding the adjacency leaves the cell meshes as they are,
    // so the count holds for every round.
    const long long polycount = v->GetPolycount();
    long long triangles = 0;
    for (auto _ : state) {
        v->IndexedTop = 0;  // build again
        v->CreateIndexedStructure();
        triangles += polycount;
    }
    state.counters["triangles/s"] = benchmark::Counter(double(triangles), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CreateIndexedStructure)->Unit(benchmark::kMillisecond)->UseRealTime();

// The vertices of the first 200 cells with a surface pushed 2 voxels outward.
void MoveVerticesOf200Cells(VolumeObject& v) {
    int cells = 0;
    const comms::cVec3 centre(bench::kSize / 2.0f, bench::kSize / 2.0f, bench::kSize / 2.0f);
    ForEachCell(v, [&](const tri_DWORD&, const VolumeCell* c) {
        // After 200 cells the callback returns at once, but the walk still visits the remaining
        // cells. Cells without vertices do not count towards the 200.
        if (cells >= 200 || c->Attrib == nullptr || c->Attrib->Vertices.NValues == 0) return;
        ++cells;
        VolumeCellAttrib& a = *c->Attrib;
        // The unmoved vertices must be copied before the loop below shifts them, so that
        // SurfVertices keeps the old position of each vertex under the same index.
        a.SurfVertices.Clear();
        a.SurfVertices.AddValues(a.Vertices.GetValues(), a.Vertices.NValues);
        // The push is along the line from the sphere's centre: a vertex at (128, 128, 228) moves
        // to (128, 128, 230).
        for (int i = 0; i < a.Vertices.NValues; ++i) a.Vertices[i].Pos += (a.Vertices[i].Pos - centre).ToNormal() * 2.0f;
    });
}

void BM_ApplyMeshChange200Cells(benchmark::State& state) {
    // One volume serves all rounds and is not reset, so each round starts from the surface the
    // last one left.
    auto v = MeshedSphere();
    for (auto _ : state) {
        state.PauseTiming();
        MoveVerticesOf200Cells(*v);
        state.ResumeTiming();
        v->ApplyMeshChange(false);
        state.PauseTiming();
        // Re-meshing is left out of the time; it prepares the cell meshes that the next round
        // moves.
        v->UpdateMesh(true);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ApplyMeshChange200Cells)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
