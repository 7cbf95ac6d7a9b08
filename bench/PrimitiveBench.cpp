// The primitives' generated meshes and their creation: the preview ring of a gear of order 16
// and of a tube of radius 40 rebuilt from scratch, and a sphere of radius 50 written into a
// volume of 256^3 voxels (32^3 cells).
#include <benchmark/benchmark.h>

#include <cfloat>

#include "MC/primitives/CylinderPrims.h"
#include "MC/primitives/SpherePrim.h"
#include "MC/volume/VolumeObject.h"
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
BENCHMARK(SphereIntoVolume)->Unit(benchmark::kMillisecond);
