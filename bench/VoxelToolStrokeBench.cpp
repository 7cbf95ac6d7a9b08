// The voxel tool's stroke step on the 256^3 sphere: strokes of 20 points, radius 30 voxels, along
// the surface, each point one frame of the tool (the trajectory, the mode's edit of the
// densities) followed by the re-extraction of the cells it changed: a build stroke, and rasp
// strokes with Ctrl held, whose segments are bounded by the background plane: the plane of the
// stroke's first pick, as the tool has it, and a plane seen edge-on by the stroke.
#include "SphereVolume.h"

#include "MC/tool/StrokeStepInstall.h"
#include "MC/tool/VoxelFrameStepHooks.h"
#include "MC/sculpt/BrushGlobals.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/core/KeyCodes.h"
#include "framework/platform/KeyState.h"
#include "paint/brush/BrushInstall.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/PenFrameState.h"
#include "ui/widgets/Widgets.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using comms::cVec3;
using SM = SurfaceModificatorState;

// A point of the sphere's surface at angle a of the great circle through its top in x-z.
cVec3 OnSurface(float a) {
    const float c = bench::kSize / 2.0f, r = bench::SphereRadius(bench::kSize);
    return cVec3(c + r * std::sin(a), c, c + r * std::cos(a));
}

cVec3 Outward(const cVec3& p) {
    cVec3 n = p - cVec3(bench::kSize / 2.0f, bench::kSize / 2.0f, bench::kSize / 2.0f);
    n.Normalize();
    return n;
}

// Strokes of the given mode, with Ctrl held or not, from the angle `arc` on; reports the frames
// per second.
void StrokeFrames(benchmark::State& state, int mode, bool ctrl, float arc = 0) {
    static std::unique_ptr<VolumeObject> v;
    if (v == nullptr) {
        v = bench::MakeSphere(true);
        v->UpdateMesh(false);
        InstallBrushHooks();
        InstallStrokeStepHooks();
        InitWinCodes();
        VoxelFrameStepHooks::PickValid = [] { return true; };
    }
    static bool held = false;
    held = ctrl;
    KeyStateHooks::IsDown = [](int code) { return held && GetVKByCode(code) == 17; };
    CurVObj = v.get();
    VoxelSculptTool::CurrentMode = mode;
    const float r = 30;
    PenFrameState::PenRadius = r;
    SM::Radius = SM::PrevR = r;
    int stroke = 0;
    for (auto _ : state) {
        // Each stroke runs along another part of the circle, its points 6 voxels apart.
        const float start = arc + 0.05f * float(stroke++ % 10);
        // The stroke's first pick: where the background plane of the plane-bounded modes lies.
        vo_FirstPick = OnSurface(start);
        vo_FirstDir = -Outward(vo_FirstPick);
        Widgets::lPressed = true;
        for (int k = 0; k < 20; ++k) {
            SM::PrevPos = OnSurface(start + 0.06f * float(k));
            SM::CurrPos = OnSurface(start + 0.06f * float(k + 1));
            SM::PrevN = Outward(SM::PrevPos);
            SM::LastNormal = Outward(SM::CurrPos);
            Widgets::MouseX = k + 1;  // the pen moves every frame
            m_VoxelSculptTool.Process();
            v->UpdateMesh(false);
        }
        Widgets::lPressed = false;
        m_VoxelSculptTool.Process();
    }
    held = false;
    state.counters["frames/s"] = benchmark::Counter(20.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_BuildStrokeFrames(benchmark::State& state) { StrokeFrames(state, 6, false); }
BENCHMARK(BM_BuildStrokeFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The rasp file with Ctrl held adds material up to the background plane of the stroke's first
// pick, as the tool's mode makes it.
void BM_CtrlRaspStrokeFrames(benchmark::State& state) {
    LayerTreeHooks::CurrentMode = [] { return VoxelSculptTool::CurrentMode; };
    StrokeFrames(state, 10, true);
    LayerTreeHooks::CurrentMode = nullptr;
}
BENCHMARK(BM_CtrlRaspStrokeFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Without the tool's mode the background is the plane across the view (down -z), which the
// strokes along the sphere's side see edge-on.
void BM_CtrlRaspEdgeOnPlaneFrames(benchmark::State& state) { StrokeFrames(state, 10, true, 1.45f); }
BENCHMARK(BM_CtrlRaspEdgeOnPlaneFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
