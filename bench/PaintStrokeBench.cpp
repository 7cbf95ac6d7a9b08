// A paint stroke through the stroke core at a realistic size: 100 dabs of radius 50 along a
// straight drag over a 1M-face mesh (a 1000 x 1000 grid of unit quads, one quad per pixel of
// the view) painted per texel in a 2048 x 2048 store. Reports dabs per second.
#include "QuadGrid.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/texels/TexelRecords.h"
#include "paint/layers/PaintLayersInstall.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/StrokePass.h"
#include "paint/texels/ModelPointsScope.h"
#include "paint/texels/TexelStorageInstall.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int kGrid = 1000;
constexpr int kSide = 2048;
constexpr int kDabs = 100;
constexpr float kRadius = 50;
constexpr float kSpacing = 8;

using SM = SurfaceModificator;

struct StrokeScene {
    std::unique_ptr<PolyMesh> Mesh = MakeQuadGrid(kGrid);
    ModelPointsScope* Store = nullptr;
    StrokeScene() {
        // The pass flushes the immediate drawing; a recording device takes it.
        comms::cRender::SetInstance(new comms::cRecordingDevice);
        comms::cRender::Init(nullptr, 0);
        InstallTexelStorageHooks();
        InstallPaintLayersHooks();
        auto* rt = new MRenderTarget;
        rt->rtSizeX = rt->rtSizeY = kSide;
        Mesh->RenderTargets.Add(rt);
        rt->Store = Store = new ModelPointsScope;
        Store->Width = Store->Height = kSide;
        Store->Mesh = Mesh.get();
        Mesh->AddLayer(true, -1, 0);
        Store->CreateFromMesh(Mesh.get(), 0, true);
        Store->SetCurrentLayer(0);
        PaintMeshHooks::NearFaces = [] { return &SM::NearFaces; };
    }
};

/// The faces of the grid within `reach` of the segment's box.
void FacesAround(const comms::cVec3& a, const comms::cVec3& b, float reach) {
    SM::NearFaces.Clear();
    const int x0 = std::max(0, int(std::min(a.x, b.x) - reach)), x1 = std::min(kGrid - 1, int(std::max(a.x, b.x) + reach));
    const int y0 = std::max(0, int(std::min(a.y, b.y) - reach)), y1 = std::min(kGrid - 1, int(std::max(a.y, b.y) + reach));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) SM::NearFaces.Add(y * kGrid + x);
}

/// Paints the colour ramp of the pen, as a pen routine does: colour, opacity and depth.
float Dab(float, ModPointInfoPL& p, float, float) {
    const float d = p.X * p.X + p.Y * p.Y;
    if (d >= 1 || p.Layer == nullptr) return 0;
    p.Layer->Color = 0xC0000000u | (unsigned((p.X + 1) * 120) << 8) | unsigned((p.Y + 1) * 120);
    p.Layer->Depth += (1 - d) * 0.01f;
    return 1 - d;
}

void BM_HundredDabStroke(benchmark::State& state) {
    static StrokeScene scene;
    SM::M = scene.Mesh.get();
    SM::SimplifiedMaker = false;
    GeneralPen::PenPressureType = 0;
    for (auto _ : state) {
        comms::cVec3 prev(100, 500, 0);
        for (int i = 0; i < kDabs; ++i) {
            const comms::cVec3 curr = prev + comms::cVec3(kSpacing, 0, 0);
            SM::PrevPrevPos = SM::PrevPos = prev;
            SM::CurrPos = curr;
            SM::PrevR = SM::Radius = kRadius;
            SM::PrevPrevR = -1;
            FacesAround(prev, curr, kRadius * 1.3f);
            SM::ApplyModFunfcionPL(Dab, false);
            prev = curr;
        }
    }
    state.counters["dabs"] = benchmark::Counter(double(kDabs) * double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_HundredDabStroke)->Unit(benchmark::kMillisecond)->UseRealTime();
