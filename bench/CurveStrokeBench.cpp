// The curve tool's hot paths: mapping points into curve coordinates on a 50-point curve (the
// target is at least 1M mapped points per second on one core), and one Enter stroke of a
// 20-point curve of radius 10 over a paint mesh of 1M faces (reported in ms).
#include "tests/paint/mesh/MeshFixture.h"
#include "tests/support/TempFolder.h"

#include "framework/platform/Main.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "paint/modificator/ModificatorInstall.h"
#include "paint/modificator/SurfaceModificator.h"
#include "tools/curves/CurveTool.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using comms::cVec2;
using comms::cVec3;

void LayWave(CurveTool& c, int n, float length, float radius, float z) {
    c.ClearAllPoints();
    for (int i = 0; i < n; ++i) {
        const float x = length * float(i) / float(n - 1);
        c.InsertPoint(i, cVec3(x + 10, 500 + 20 * std::sin(x * 0.05f), z), cVec3(0, 0, 1), radius, radius / 2, 0);
    }
    c.OnModel = true;
    c.CreateSpline();
}

void BM_TransformPointBySpline(benchmark::State& state) {
    CurveTool c;
    LayWave(c, 50, 400, 5, 0);
    c.RadiusScale = c.FlipFactor = 1;
    // Points of the stroke's faces: along the curve and within its radius across it.
    unsigned k = 0;
    for (auto _ : state) {
        const float x = float(k % 4000) * 0.1f;
        cVec3 p(10 + x, 500 + 20 * std::sin(x * 0.05f) + float(k % 11) - 5, 0);
        cVec2 A, B;
        cVec3 N;
        float d = 0, t = 0, h = 0;
        benchmark::DoNotOptimize(c.TransformPointBySpline(p, A, B, N, d, t, h));
        ++k;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TransformPointBySpline);

void BM_EnterStrokeOnAMillionFaces(benchmark::State& state) {
    static bool built = false;
    if (!built) {
        // The strokes' undo files go to a folder of the run's own.
        static TempFolder scratch("morv_bench");
        cMain_WorkPath = scratch.Path().c_str();
        meshtest::BuildGrid(PMS, 1000, 1000, 0);
        for (int f = 0; f < PMS.Faces.NValues; ++f) {
            meshtest::GiveGrid(PMS, f, 2, 2);
            OneFace& face = PMS.Faces[f];
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 2; ++x)
                    face.Points[x + 2 * y].Pos =
                        cVec3(float(f % 1000) + (float(x) + 0.5f) / 2, float(f / 1000) + (float(y) + 0.5f) / 2, 0);
        }
        PMS.PutFacesInCells();
        PMS.CurrLayer = 1;
        InstallSurfaceModificatorHooks();
        built = true;
    }
    static comms::cViewer viewer;
    viewer.Forward = cVec3(0, 0, -1);
    comms::cRender::s_Viewer = &viewer;
    CurveTool c;
    LayWave(c, 20, 400, 10, 0);
    for (auto _ : state) {
        c.OnKeyNV(13);
        PMS.FreeUndoHistory();
    }
    comms::cRender::s_Viewer = nullptr;
}
BENCHMARK(BM_EnterStrokeOnAMillionFaces)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
