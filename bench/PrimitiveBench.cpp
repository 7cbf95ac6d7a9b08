// The primitives' generated meshes and their creation: the preview ring of a gear of order 16
// and of a tube of radius 40 rebuilt from scratch, the shipped free-form block's preview after
// one cage handle moved, and a sphere of radius 50 written into a volume of 256^3 voxels.
#include <benchmark/benchmark.h>

#include <cfloat>

#include "MC/primitives/CylinderPrims.h"
#include "MC/primitives/FreeFormPlacer.h"
#include "MC/primitives/SpherePrim.h"
#include "MC/volume/VolumeObject.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"

namespace {

// The render meshes of the previews are made on the recording device.
struct Device {
    comms::cRecordingDevice recorder;
    Device() {
        comms::cRender::SetInstance(&recorder);
        comms::cRender::Init(nullptr, 0);
    }
};

template <class Shape>
void Preview(benchmark::State& state, Shape& shape) {
    static Device device;
    for (auto _ : state) {
        shape.PreviewKey = FLT_MAX;  // forces the rebuild
        shape.UpdateMesh();
        benchmark::DoNotOptimize(shape.PreviewMesh);
    }
}

void GearPreview(benchmark::State& state) {
    GearPrim gear;
    Preview(state, gear);
}

void TubePreview(benchmark::State& state) {
    TubePrim tube;
    Preview(state, tube);
}

// The shipped block preset (run from the build folder or the source root); skipped without it.
void FreeFormMove(benchmark::State& state) {
    static Device device;
    comms::cMeshIO::Init();
    FreeFormPlacer placer;
    for (const char* path : {"../data/ToolsPresets/FreeFormPrimitives/Volume/Block/Surface.obj",
                             "data/ToolsPresets/FreeFormPrimitives/Volume/Block/Surface.obj"}) {
        placer.AssignMesh(path);
        if (!placer.CageHandles.empty()) break;
    }
    if (placer.CageHandles.empty()) {
        state.SkipWithError("the block preset is not found");
        return;
    }
    placer.Process();
    BoundSpherePrim* corner = placer.CageHandles.back();
    corner->Captured = true;
    float k = 0;
    for (auto _ : state) {
        corner->Pos = corner->Pos + comms::cVec3(1, 0, 0) * ((k += 1) > 5 ? -1.0f : 1.0f);
        if (k > 10) k = 0;
        placer.Process();
    }
}

void SphereIntoVolume(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        VolumeObject volume;
        SpherePrim sphere;
        sphere.Placer.Pos = comms::cVec3(128, 128, 128);
        sphere.Placer.Radius = 50;
        state.ResumeTiming();
        sphere.CreateObject(&volume, 0);
    }
}

} // namespace

BENCHMARK(GearPreview)->Unit(benchmark::kMillisecond);
BENCHMARK(TubePreview)->Unit(benchmark::kMillisecond);
BENCHMARK(FreeFormMove)->Unit(benchmark::kMillisecond);
BENCHMARK(SphereIntoVolume)->Unit(benchmark::kMillisecond);
