// Applying a retopology UV layout to the scene mesh at production size: a 316 x 316 grid of quads
// (100k base faces) whose retopology mesh lays it out, the paint mesh subdivided twice (1.6M
// faces), its paint carried into the new layout of a 4096 x 4096 texel store (ms per apply).
#include "ABF/unwrap/ApplyUV.h"
#include "framework/render/AppVertexFormats.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "paint/texels/TexelStorageInstall.h"
#include "retopo/mesh/ClusteredMesh.h"
#include "tests/paint/mesh/MeshFixture.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

void BuildScene(ClusteredMesh& retopo, int side, int texture) {
    PMS.Clear(true);
    meshtest::BuildGrid(PMS, side, side, 0);
    for (int v = 0; v < PMS.Verts.NValues; ++v) PMS.Verts[v].z = std::sin(float(v) * 0.05f);
    retopo.CreateFromPMS(&PMS, false);
    // The layout: the grid turned a quarter round, so that every texel moves.
    for (int i = 0; i < retopo.UVVerts.NValues; ++i) {
        const comms::cVec2 uv = retopo.UVVerts[i].UV;
        retopo.UVVerts[i].UV = comms::cVec2(uv.y, 1.0f - uv.x);
    }
    for (int level = 0; level < 2; ++level) {
        comms::cList<unsigned char> kinds;
        kinds.Add(0, PMS.Verts.NValues * 4);
        const int faces = PMS.Faces.NValues;
        for (int f = 0; f < faces; ++f) PMS.DivideFace(unsigned(f), false, kinds, false);
    }
    auto* rt = new MRenderTarget;
    rt->rtSizeX = rt->rtSizeY = texture;
    rt->Store = new ModelPointsScope;
    rt->Store->Width = rt->Store->Height = texture;
    rt->Store->Mesh = &PMS;
    PMS.RenderTargets.Add(rt);
    PMS.CurrLayer = 1;
    rt->Store->CreateFromMesh(&PMS, 0, true);
    PMS.PutFacesInCells();
    PMS.CreateMeshes();
}

void BM_ApplyUVSetSubdividedTwice(benchmark::State& state) {
    comms::cRender::SetInstance(new comms::cRecordingDevice);
    comms::cRender::Init(nullptr, 0);
    comms::RegisterAppVertexFormats();
    InstallTexelStorageHooks();
    ClusteredMesh retopo;
    BuildScene(retopo, int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ApplyUVLayout(retopo, true, false, false));
        benchmark::DoNotOptimize(PMS.UVVerts.Values);
    }
    state.counters["faces"] = double(PMS.Faces.NValues);
    PMS.Clear(true);
    comms::cRender::Free(true);
}
// Side of the base grid, side of the texture.
BENCHMARK(BM_ApplyUVSetSubdividedTwice)->Args({316, 4096})->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
