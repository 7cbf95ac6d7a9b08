// The triangulation context's own reduction: 10 % of the global triangulation of the 256^3
// sphere removed by sampled edge collapses, on the driving thread alone and with a sampling
// worker per processor (counter: collapses per second); and the worker's part of one background
// meshing job after a brush-sized surface-mode edit of that sphere (copy, voxelize, triangulate).
#include "SphereVolume.h"

#include "MC/surface/SurfaceInstall.h"
#include "MC/surface/TriangulationContext.h"
#include "MC/picking/PickingInstall.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/ParallelVOB.h"
#include "MC/volume/VolumeObject.h"
#include "ui/tools/OptionsState.h"

#include <benchmark/benchmark.h>

#include <memory>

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

// The sphere meshed, with the vertices within 10 voxels of its top raised by up to 4 voxels and
// their pre-edit positions kept, as a surface-mode stroke leaves them.
VolumeObject& EditedSphere() {
    static std::unique_ptr<VolumeObject> v;
    if (v == nullptr) {
        InstallSurfaceHooks();
        InstallPickingHooks();
        v = bench::MakeSphere(true);
        v->UpdateMesh(false);
        const comms::cVec3 top(128, 128 + bench::kRadius, 128);
        ForEachCell(*v, [&](const tri_DWORD&, const VolumeCell* c) {
            VolumeCellAttrib* a = c->Attrib;
            if (a == nullptr || a->Vertices.NValues == 0) return;
            a->SurfVertices.AddValues(a->Vertices.GetValues(), a->Vertices.NValues);
            for (int i = 0; i < a->Vertices.NValues; ++i) {
                const float d2 = comms::cVec3::DistanceSq(a->Vertices[i].Pos, top);
                if (d2 < 100) a->Vertices[i].Pos.y += 4 * (1 - d2 / 100);
            }
        });
    }
    return *v;
}

void BM_BackgroundMeshingJob(benchmark::State& state) {
    VolumeObject& v = EditedSphere();
    ParallelVOB job;
    int cells = 0;
    for (auto _ : state) {
        job.Cancel = false;
        job.CloneForMeshing(&v);
        job.PerformMeshing();
        state.PauseTiming();
        cells = job.CellList.NValues;
        delete job.Working;
        job.Working = nullptr;
        state.ResumeTiming();
    }
    state.counters["cells"] = cells;
}
BENCHMARK(BM_BackgroundMeshingJob)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
