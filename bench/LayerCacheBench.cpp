// The disk cache of idle layers on the 256^3 sphere: caching and uncaching with method 0 (the
// volume emptied) and 2 (a proxy at 0.2475), and the surface edit transfer after 10% of the
// proxy's surface was moved, with one worker and with every processor.
#include "bench/SphereScene.h"

#include "MC/picking/PickingInstall.h"
#include "MC/surface/SurfaceInstall.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/VolProc.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/core/Threader.h"
#include "framework/platform/Main.h"
#include "ui/tools/OptionsState.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// A scene whose one layer shows the meshed sphere, in a work folder removed at exit.
VolumeObject* Scene() {
    return bench::SphereScene("/tmp/voxcachebenchXXXXXX", [] {
        LayerTreeHooks::ToSurfMode = [](VolumeObject& volume) { volume.SurfMode = true; };
    });
}

double Ms(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

void BM_CacheAndUncache(benchmark::State& state) {
    VolumeObject* v = Scene();
    AppOptionsFrameState::CachingMethod = static_cast<int>(state.range(0));
    double cache = 0, uncache = 0;
    for (auto _ : state) {
        auto t = std::chrono::steady_clock::now();
        v->ToCache();
        cache += Ms(t);
        v->SurfMode = false;  // the plain restore, without the edit transfer
        t = std::chrono::steady_clock::now();
        v->FromCache();
        uncache += Ms(t);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["cache_ms"] = cache / n;
    state.counters["uncache_ms"] = uncache / n;
}
BENCHMARK(BM_CacheAndUncache)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int g_Workers = 1;

void BM_EditTransfer(benchmark::State& state) {
    VolumeObject* v = Scene();
    AppOptionsFrameState::CachingMethod = 2;
    v->ToCache();
    // Every tenth proxy cell with a surface is pushed half a voxel outwards.
    int n = 0;
    ForEachCell(*v, [&](const tri_DWORD&, const VolumeCell* c) {
        VolumeCellAttrib* a = c->Attrib;
        if (a == nullptr || a->Vertices.NValues == 0 || n++ % 10 != 0) return;
        a->Vertices.CopyArrayTo(a->SurfVertices);
        for (int i = 0; i < a->Vertices.NValues; ++i) a->Vertices[i].Pos += a->Vertices[i].N * 0.5f;
    });
    VolProc::Record(*v);
    const comms::cMat4 proxy = v->Transform;
    v->FromCache();
    VolProc::SetSpaces(proxy, v->Transform);
    g_Workers = state.range(0) == 0 ? static_cast<int>(std::thread::hardware_concurrency()) : static_cast<int>(state.range(0));
    Threader::NumProcessors = [] { return g_Workers; };
    for (auto _ : state) VolProc::Correct();
    state.counters["workers"] = Threader::GetParts();
    Threader::NumProcessors = nullptr;
    VolProc::Clear();
    v->SurfMode = false;
}
BENCHMARK(BM_EditTransfer)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
