// The voxel tool's stroke step on the 256^3 sphere: a build stroke of 20 points, radius 30
// voxels, along the surface, each point one frame of the tool (the trajectory, the mode's edit
// of the densities) followed by the re-extraction of the cells it changed.
#include "SphereVolume.h"

#include "MC/tool/StrokeStepInstall.h"
#include "MC/tool/VoxelFrameStepHooks.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/VoxTreeBranch.h"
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

void BM_BuildStrokeFrames(benchmark::State& state) {
    static std::unique_ptr<VolumeObject> v;
    if (v == nullptr) {
        v = bench::MakeSphere(true);
        v->UpdateMesh(false);
        InstallBrushHooks();
        InstallStrokeStepHooks();
        VoxelFrameStepHooks::PickValid = [] { return true; };
    }
    CurVObj = v.get();
    VoxelSculptTool::CurrentMode = 6;
    const float r = 30;
    PenFrameState::PenRadius = r;
    SM::Radius = SM::PrevR = r;
    int stroke = 0;
    for (auto _ : state) {
        // Each stroke runs along another part of the circle, its points 6 voxels apart.
        const float start = 0.05f * float(stroke++ % 10);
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
    state.counters["frames/s"] = benchmark::Counter(20.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BuildStrokeFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
