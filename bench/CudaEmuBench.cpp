// A radius-32 sphere edit and the re-meshing of its dirty cells on a 256^3 sphere volume, on the
// emulated device against the processor path; the counters give cells per second.
#include "MC/cuda/CudaInstall.h"
#include "MC/sculpt/SculptHooks.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/surface/DeviceTriangulation.h"
#include "MC/surface/SurfaceHooks.h"
#include "MC/surface/SurfaceInstall.h"
#include "MC/volume/VolumeObject.h"
#include "framework/platform/cuda/DeviceRuntime.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

namespace {

// A ball of radius 100 about the centre of cells 0..31 (256 voxels a side).
void MakeVolume(VolumeObject& v) {
    for (int cz = 0; cz < 32; ++cz)
        for (int cy = 0; cy < 32; ++cy)
            for (int cx = 0; cx < 32; ++cx) {
                VolumeCell* c = v.GetCell(cx, cy, cz, true, false, false);
                c->Explicit(3, false);
                for (int k = 0; k < 9; ++k)
                    for (int j = 0; j < 9; ++j)
                        for (int i = 0; i < 9; ++i) {
                            const float x = float(8 * cx + i) - 128, y = float(8 * cy + j) - 128, z = float(8 * cz + k) - 128;
                            const float d = 100 - std::sqrt(x * x + y * y + z * z);
                            c->Vox[CellSampleIndex(i, j, k)] =
                                static_cast<unsigned short>(std::clamp(32768 + d * 8192, 0.f, 65535.f));
                        }
                c->Compact(true, false);
                c->ClearFlags(VCF_DIRTY);
            }
}

void SetPath(bool device) {
    static bool installed = false;
    if (!installed) {
        InstallSurfaceHooks();
        devrt::Emulation::SetDevicePresent(true);
        InstallCudaDevice();
        SurfaceHooks::UseCUDA = &VoxelSculptToolState::UseCUDA;
        installed = true;
    }
    VoxelSculptToolState::UseCUDA = device;
}

void SphereEditAndRemesh(benchmark::State& state) {
    const bool device = state.range(0) != 0;
    SetPath(device);
    VolumeObject v;
    MakeVolume(v);
    long long cells = 0;
    bool carve = false;
    for (auto _ : state) {
        // Alternately add and carve, so every step changes the same cells.
        v.CreateSphere(comms::cVec3(128, 128, 228), 32, carve, false);
        carve = !carve;
        hash_context ctx;
        v.DirtyCells.start_scan(ctx);
        while (v.DirtyCells.next_i(ctx) >= 0) ++cells;
        v.UpdateMesh(false);
    }
    state.counters["cells/s"] = benchmark::Counter(double(cells), benchmark::Counter::kIsRate);
    state.SetLabel(device ? "emulated device" : "processor");
}

BENCHMARK(SphereEditAndRemesh)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
