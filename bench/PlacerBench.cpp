// One frame of a handle scheme (move step, processing, picking and drawing every part) on the
// recording device: the box placer's 31 parts, the cylinder placer's 19 and the sheet placer's 25.
#include <benchmark/benchmark.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "MC/primitives/CubePlacer.h"
#include "MC/primitives/RoundPlacers.h"
#include "MC/primitives/SheetPlacer.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/platform/cIO.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "ui/widgets/Widgets.h"

namespace {

// The shipped handle meshes are read from the data folder (run from the build folder or the
// source root); without it the parts are picked but draw nothing. Nothing is written there.
struct Device {
    comms::cRecordingDevice recorder;
    Device() {
        for (const char* data : {"../data/ToolsPresets", "data/ToolsPresets"}) {
            char full[PATH_MAX];
            if (realpath(data, full) == nullptr) continue;
            std::string folder(full);
            comms::cIO::SetDefaultSourceFolder(folder.substr(0, folder.rfind('/')).c_str());
            break;
        }
        comms::cMeshIO::Init();
        comms::cRender::SetInstance(&recorder);
        comms::cRender::Init(nullptr, 0);
    }
};

template <class Scheme>
void Frames(benchmark::State& state, Scheme& scheme) {
    static Device device;
    int k = 0;
    for (auto _ : state) {
        Widgets::MouseX = 200 + (k++ & 7);
        Widgets::MouseY = 150;
        scheme.Render();
        device.recorder.ClearCalls();
    }
}

void BoxPlacerFrame(benchmark::State& state) {
    static Device device;
    CubePlacer box;
    box._init();
    box.SetParams(comms::cVec3::Zero, comms::cVec3::AxisX, comms::cVec3::AxisY, comms::cVec3::AxisZ,
                  comms::cVec3(50, 50, 50));
    Frames(state, box);
}

void CylinderPlacerFrame(benchmark::State& state) {
    static Device device;
    CylinderPlacer cylinder;
    cylinder.SetParams(comms::cVec3::Zero, comms::cVec3(0, 100, 0), 40, 40, 1, 1);
    Frames(state, cylinder);
}

void SheetPlacerFrame(benchmark::State& state) {
    static Device device;
    SheetPlacer sheet;
    sheet.SetParams(comms::cVec3::Zero, comms::cVec3::AxisZ, comms::cVec3::AxisX, comms::cVec3::AxisY, 200, 100);
    Frames(state, sheet);
}

} // namespace

BENCHMARK(BoxPlacerFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(CylinderPlacerFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(SheetPlacerFrame)->Unit(benchmark::kMicrosecond);
