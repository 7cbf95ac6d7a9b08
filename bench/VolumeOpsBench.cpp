// Whole-volume operations at realistic sizes: one cloth frame (five dynamics passes, each
// followed by five constraint passes) of a 20,000-vertex sheet draped over the 256^3 sphere, and
// eight axial copies of the sphere merged back into its volume.
#include "SphereVolume.h"

#include "MC/sculpt/ClothSim.h"
#include "MC/sculpt/SculptHooks.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VORenderQueue.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/meshes/cMeshConatainer.h"

#include <benchmark/benchmark.h>

namespace {

// A square sheet of n x n quads with unit spacing at height y over the sphere's centre.
std::unique_ptr<comms::cMeshConatainer> Sheet(int n, float y) {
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

void BM_ClothFrame(benchmark::State& state) {
    auto v = bench::MakeSphere(false);
    CurVObj = v.get();
    VORenderQueue::LastVisTree.Add(VORenderQueue{nullptr, v.get(), comms::cMat4::Identity, comms::cMat4::Identity});
    auto sheet = Sheet(140, 128 + bench::kRadius + 1);  // 141^2 = 19,881 vertices, resting on the top
    VoxelSculptToolState::StartClothSimulation(sheet.get(), comms::cMat4::Identity);
    for (auto _ : state) VoxelSculptToolState::StepClothSimulation();
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    mccs.ClothMesh = nullptr;
    VORenderQueue::LastVisTree.Del(0, VORenderQueue::LastVisTree.NValues);
    CurVObj = nullptr;
}
BENCHMARK(BM_ClothFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AxialCopies(benchmark::State& state) {
    auto v = bench::MakeSphere(true);
    SculptHooks::AxialAxis = [](comms::cVec3& a, comms::cVec3& b) {
        a = comms::cVec3(160, 0, 128), b = comms::cVec3(160, 1, 128);  // off the centre: eight distinct copies
    };
    VoxelSculptToolState::NumAxialClones = 8;
    for (auto _ : state) {
        state.PauseTiming();
        ForEachCell(*v, [&](const tri_DWORD& k, VolumeCell*) { v->MarkDirtyCell(k.x, k.y, k.z, false); });
        v->UpdateMesh(false);
        state.ResumeTiming();
        VoxelSculptToolState::APPLY_AXIAL(v.get());
    }
    SculptHooks::AxialAxis = nullptr;
    CurVObj = nullptr;
}
BENCHMARK(BM_AxialCopies)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
