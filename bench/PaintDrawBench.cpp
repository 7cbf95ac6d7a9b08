// Drawing the paint mesh at a realistic size, on the recording device: one dirty cycle of 1,000
// dirty blocks of a 4096^2 texel store (sums, normals, padding and the upload in tiles, in ms),
// and the render meshes of a 1M-face mesh built by `CreateMeshes` (faces per second).
#include "QuadGrid.h"
#include "framework/images/cImages.h"
#include "framework/render/AppVertexFormats.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "paint/layers/PaintLayersInstall.h"
#include "paint/mesh/MeshInCell.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kSide = 4096;
constexpr int kDirtyBlocks = 1000;
constexpr int kGrid = 1000;  // faces per side of the mesh

// The recording device and the image service, started once for the program.
void StartDevice() {
    static const bool started = [] {
        comms::cImages::InstallImageService();
        comms::cRender::SetInstance(new comms::cRecordingDevice);
        const bool ok = comms::cRender::Init(nullptr, 0);
        comms::RegisterAppVertexFormats();
        InstallPaintLayersHooks();
        return ok;
    }();
    (void)started;
}

void DirtyCycle(benchmark::State& state) {
    StartDevice();
    PolyMesh mesh;
    ModelPointsScope store;
    store.Mesh = &mesh;
    store.CreateTextures(kSide, kSide);
    OneLayerInfo* layer = mesh.GetLayer(1);
    for (int i = 0; i < kDirtyBlocks; ++i) {
        MapQuad* q = store.CreateQuad(bi_DWORD{unsigned(i % 256), unsigned(i / 256)});
        LayerQuad* b = q->AddLayerRef(&mesh, layer);
        for (int t = 0; t < kQuadTexels; ++t) {
            b->Points[t].Color = 0xFF000000u | unsigned(t * 977 + i);
            b->Points[t].Depth = float(t % 7) * 0.01f;
            q->Summ[t].SetKind(LayersSumm::kFace);
            q->Summ[t].ScaleU = q->Summ[t].ScaleV = 1;
        }
    }
    for (auto _ : state) {
        for (int i = 0; i < kDirtyBlocks; ++i) {
            const bi_DWORD key{unsigned(i % 256), unsigned(i / 256)};
            store.MarkQuad(key, store.FindQuad(int(key.a), int(key.b)));
        }
        static_cast<comms::cRecordingDevice*>(comms::cRender::GetInstance())->ClearCalls();
        store.UpdateDirtyQuads();
    }
    state.SetLabel("1000 dirty blocks of 4096^2, upload included");
}
BENCHMARK(DirtyCycle)->Unit(benchmark::kMillisecond);

// The grid on one target drawn from its own texture, in its spatial cells.
std::unique_ptr<PolyMesh> Grid() {
    std::unique_ptr<PolyMesh> m = MakeQuadGrid(kGrid);
    auto* rt = new MRenderTarget;
    rt->UseExternalTexture = true;
    m->RenderTargets.Add(rt);
    m->PutFacesInCells();
    return m;
}

void CreateMeshes(benchmark::State& state) {
    StartDevice();
    std::unique_ptr<PolyMesh> m = Grid();
    for (auto _ : state) {
        state.PauseTiming();
        m->DropCellMeshes([](const MeshInCell&) { return true; });
        static_cast<comms::cRecordingDevice*>(comms::cRender::GetInstance())->ClearCalls();
        state.ResumeTiming();
        m->CreateMeshes();
    }
    state.counters["faces/s"] =
        benchmark::Counter(double(kGrid) * kGrid * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(CreateMeshes)->Unit(benchmark::kMillisecond);

} // namespace
