// Render meshes made from a 1M-triangle mesh container: the smooth per-position preview and the
// flat per-corner one (triangles per second). The device takes the buffers without keeping them.
#include "MC/render/staticmesh/StaticFromRawMesh.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/render/BaseMesh.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Hands out buffer ids without storing any vertices or indices, so the benchmark times the
// building of the meshes and not the recording of their buffers.
class DiscardingDevice : public comms::cRecordingDevice {
public:
    // The format number is checked against the table first; one outside it gives size 0 instead of
    // an out-of-range read.
    int GetVertexSize(int format) override {
        return format >= 0 && format < int(VertexFormats.size()) ? VertexFormats[format].GetVertexSize() : 0;
    }
    // Vertex and index buffers draw on one counter, incremented before use, so ids start at 1 and
    // the two kinds do not share an id.
    int AddVertexBuffer(const void*, int) override { return ++buffers_; }
    int AddIndexBuffer(const void*, int, int) override { return ++buffers_; }
    void FreeVertexBuffer(int) override {}
    void FreeIndexBuffer(int) override {}

private:
    int buffers_ = 0;
};

// A (side x side) grid of quads, each split into two triangles.
std::unique_ptr<comms::cMeshConatainer> TriangleGrid(int side) {
    auto m = std::make_unique<comms::cMeshConatainer>();
    for (int j = 0; j <= side; ++j)
        for (int i = 0; i <= side; ++i) m->Positions.Add(comms::cVec3(float(i), float(j), float((i * j) % 7) * 0.1f));
    using R = comms::cVec<int, 3>;
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i) {
            // The corners go around the quad and the split runs along a-c. With side 708 the first
            // quad is a = 0, b = 1, c = 710, d = 709.
            const int a = j * (side + 1) + i, b = a + 1, c = a + side + 2, d = a + side + 1;
            const int corners[6] = {a, b, c, a, c, d};
            for (int t = 0; t < 6; ++t) {
                // A header record holding the corner count precedes each triangle, at t = 0 and t
                // = 3, so a quad takes eight records in Raw.
                if (t % 3 == 0) m->Raw.Add(R(3, 0, 0));
                m->Raw.Add(R(corners[t], -1, -1));
            }
        }
    return m;
}

template <StaticMesh* (*Create)(comms::cMeshConatainer*)>
void BM_StaticFromRawMesh(benchmark::State& state) {
    DiscardingDevice device;
    comms::cRender::SetInstance(&device);
    comms::cRender::Init(nullptr, 0);
    const auto mesh = TriangleGrid(708);  // 1,002,528 triangles
    const int triangles = mesh->GetPolyCount();
    for (auto _ : state) {
        // The result is freed at the end of each round, so its destruction is timed too, and it
        // happens while the device is still installed.
        std::unique_ptr<StaticMesh> out(Create(mesh.get()));
        benchmark::DoNotOptimize(out.get());
    }
    state.SetItemsProcessed(state.iterations() * triangles);
    // This counter kind multiplies by the iteration count itself, so it takes the triangles of one
    // round, unlike SetItemsProcessed above.
    state.counters["triangles/s"] = benchmark::Counter(double(triangles), benchmark::Counter::kIsIterationInvariantRate);
    comms::cRender::Free(false);
    // The device is a local of this function, so the global pointer to it has to be cleared before
    // it goes out of scope.
    comms::cRender::SetInstance(nullptr);
}

BENCHMARK_TEMPLATE(BM_StaticFromRawMesh, CreateStaticFromRawMesh)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_StaticFromRawMesh, CreateStaticFromRawMesh2)->Unit(benchmark::kMillisecond);

} // namespace
