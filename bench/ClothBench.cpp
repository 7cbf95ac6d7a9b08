// One cloth step (five dynamics passes, each followed by five link passes) of a 100 x 100 plane
// lying on the top of the 256^3 sphere, with one work slot and with one per processor.
#include "SphereVolume.h"

#include "MC/sculpt/ClothSim.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/volume/VORenderQueue.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/core/Threader.h"
#include "framework/meshes/cMeshConatainer.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A square plane of n x n quads with unit spacing at height y over the sphere's centre.
std::unique_ptr<comms::cMeshConatainer> Plane(int n, float y) {
    auto m = std::make_unique<comms::cMeshConatainer>();
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) m->Positions.Add(comms::cVec3(128 + (i - n / 2.0f), y, 128 + (j - n / 2.0f)));
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int a = j * (n + 1) + i;
            m->Raw.Add(comms::cVec<int, 3>(4, 0, 0));
            for (int c : {a, a + n + 1, a + n + 2, a + 1}) m->Raw.Add(comms::cVec<int, 3>(c, -1, -1));
        }
    return m;
}

int g_Slots = 1;

// state.range(0): 1 for one slot, 0 for one per processor.
void BM_ClothStep(benchmark::State& state) {
    const Threader::PartsSource saved = Threader::NumProcessors;
    g_Slots = static_cast<int>(state.range(0));
    if (g_Slots > 0) Threader::NumProcessors = [] { return g_Slots; };
    auto v = bench::MakeSphere(false);
    CurVObj = v.get();
    VORenderQueue::LastVisTree.Add(VORenderQueue{nullptr, v.get(), comms::cMat4::Identity, comms::cMat4::Identity});
    auto plane = Plane(100, 128 + bench::kRadius + 1);
    VoxelSculptToolState::StartClothSimulation(plane.get(), comms::cMat4::Identity);
    for (auto _ : state) VoxelSculptToolState::StepClothSimulation();
    state.counters["slots"] = Threader::GetParts();
    mccs.ClothMesh = nullptr;
    VORenderQueue::LastVisTree.Del(0, VORenderQueue::LastVisTree.NValues);
    CurVObj = nullptr;
    Threader::NumProcessors = saved;
}
BENCHMARK(BM_ClothStep)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
