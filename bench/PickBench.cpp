// Octree picks at the sculpt engine's working size: a million rays from random points around a
// meshed 256^3 sphere towards its centre through `OcScanRayAll`. Reports rays per second.
#include "MC/picking/PickingInstall.h"
#include "MC/surface/SurfaceInstall.h"
#include "MC/volume/VoxTreeBranch.h"
#include "bench/SphereVolume.h"

#include <benchmark/benchmark.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <vector>

namespace {

// The seeded generator gives the same rays on each run, and the scene is built before the timed
// loop, so meshing is not measured.
void BM_MillionOcScanRayAllPicks(benchmark::State& state) {
    InstallSurfaceHooks();
    InstallPickingHooks();
    // release() gives up the smart pointer's ownership; VTree and the layer are handed the raw
    // pointer.
    VolumeObject* volume = bench::MakeSphere(true).release();
    volume->UpdateMesh(false);
    VTree.Add(volume);
    VoxTreeBranch* layer = new VoxTreeBranch;
    layer->SetMatrix(comms::cMat4::Identity);
    layer->Parent = &RootVTree;
    layer->Volume = volume;
    RootVTree.ChildObjects.Add(layer);

    std::mt19937 random(7);
    std::normal_distribution<float> normal;
    std::vector<comms::cVec3> starts(1000);
    for (comms::cVec3& s : starts) {
        comms::cVec3 d(normal(random), normal(random), normal(random));
        d.Normalize();
        // Normalised normal draws spread evenly over directions. At 300 from the centre each start
        // lies outside the 256-wide cube, whose corners are about 222 away.
        s = comms::cVec3(128, 128, 128) + d * 300;
    }
    const long long rays = 1000000;
    long long hits = 0;
    for (auto _ : state) {
        for (long long i = 0; i < rays; ++i) {
            comms::cVec3 p = starts[static_cast<std::size_t>(i % 1000)];
            // The target sits up to half a unit off the centre on each axis, so rays avoid the
            // exact lattice point.
            comms::cVec3 dir = comms::cVec3(128.5f, 127.5f, 128.25f) - p;
            dir.Normalize();
            hits += VolumeObject::OcScanRayAll(p, dir, 100000, true, FLT_MAX, nullptr, false) ? 1 : 0;
        }
    }
    state.counters["rays/s"] = benchmark::Counter(double(rays) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["hits"] = double(hits) / double(state.iterations());
    // The scene hangs on globals, which outlive this function.
    RootVTree.ChildObjects.reset_class(&RootVTree.ChildObjects);
    VTree.reset_class(&VTree);
}
// UseRealTime makes rays/s a wall-clock rate.
BENCHMARK(BM_MillionOcScanRayAllPicks)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
