// Whole-volume operations at realistic sizes: eight axial copies of the 256^3 sphere merged back
// into its volume.
#include "SphereVolume.h"

#include "MC/sculpt/SculptHooks.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VoxTreeBranch.h"

#include <benchmark/benchmark.h>

namespace {

void BM_AxialCopies(benchmark::State& state) {
    auto v = bench::MakeSphere(true);
    SculptHooks::AxialAxis = [](comms::cVec3& a, comms::cVec3& b) {
        a = comms::cVec3(160, 0, 128), b = comms::cVec3(160, 1, 128);  // off the centre: eight distinct copies
    };
    VoxelSculptToolState::NumAxialClones = 8;
    for (auto _ : state) {
        state.PauseTiming();
        ForEachCell(*v, [&](const tri_DWORD& k, const VolumeCell*) { v->MarkDirtyCell(k.x, k.y, k.z, false); });
        v->UpdateMesh(false);
        state.ResumeTiming();
        VoxelSculptToolState::APPLY_AXIAL(v.get());
    }
    SculptHooks::AxialAxis = nullptr;
    CurVObj = nullptr;
}
BENCHMARK(BM_AxialCopies)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
