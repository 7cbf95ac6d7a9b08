// Surface extraction at the sculpt engine's working sizes: meshing a sphere of 256^3 and 512^3
// voxels from scratch, on every core and on one (512^3 also on 4 and 8 threads, to show how the
// passes scale), the per-cell meshing of the 512^3 surface alone on one thread, and re-meshing
// after a brush-sized edit (only its dirty cells). Reports triangles per second. A device
// without a display stands for the renderer, so the render meshes are built as in the program;
// the upload itself is the driver's and is not measured.
#include "MC/picking/PickingInstall.h"
#include "MC/surface/CellTriangulation.h"
#include "MC/surface/SurfaceHooks.h"
#include "MC/surface/SurfaceInstall.h"
#include "MC/volume/VolumeObject.h"
#include "bench/SphereVolume.h"
#include "framework/render/cRecordingDevice.h"

#include <benchmark/benchmark.h>
#include <tbb/global_control.h>
#include <tbb/info.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using bench::kRadius;
using bench::kSize;

// Takes the render buffers without keeping or recording them.
class UploadlessDevice : public comms::cRecordingDevice {
public:
    int GetVertexSize(int format) override {
        return format >= 0 && format < int(VertexFormats.size()) ? VertexFormats[format].GetVertexSize() : 0;
    }
    int AddVertexBuffer(const void*, int) override { return ++m_Buffers; }
    int AddIndexBuffer(const void*, int, int) override { return ++m_Buffers; }
    void FreeVertexBuffer(int) override {}
    void FreeIndexBuffer(int) override {}

private:
    int m_Buffers = 0;
};

// Installs the device for one benchmark run.
class DeviceScope {
public:
    DeviceScope() {
        comms::cRender::SetInstance(&m_Device);
        comms::cRender::Init(nullptr, 0);
    }
    ~DeviceScope() { comms::cRender::SetInstance(nullptr); }
    DeviceScope(const DeviceScope&) = delete;
    DeviceScope& operator=(const DeviceScope&) = delete;

private:
    UploadlessDevice m_Device;
};

void MarkAll(VolumeObject& v, int size) {
    const int cells = size / 8;
    for (int cz = 0; cz < cells; ++cz)
        for (int cy = 0; cy < cells; ++cy)
            for (int cx = 0; cx < cells; ++cx) v.MarkDirtyCell(cx, cy, cz, false);
}

// Arguments: the cube's size in voxels, and the thread count (0 for every core).
void BM_MeshSphereFromScratch(benchmark::State& state) {
    const int size = int(state.range(0));
    const int threads = state.range(1) > 0 ? int(state.range(1)) : tbb::info::default_concurrency();
    tbb::global_control limit(tbb::global_control::max_allowed_parallelism, std::size_t(threads));
    InstallSurfaceHooks();
    DeviceScope device;
    auto v = bench::MakeSphere(true, size);
    long long triangles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MarkAll(*v, size);
        state.ResumeTiming();
        v->UpdateMesh(false);
        state.PauseTiming();
        triangles += v->GetPolycount();
        state.ResumeTiming();
    }
    state.counters["threads"] = threads;
    state.counters["triangles/s"] = benchmark::Counter(double(triangles), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MeshSphereFromScratch)
    ->ArgNames({"size", "threads"})
    ->Args({256, 0})
    ->Args({256, 1})
    ->Args({512, 0})
    ->Args({512, 1})
    ->Args({512, 4})
    ->Args({512, 8})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The per-cell marching cubes with normals alone, on one thread, over the surface cells of the
// 512^3 sphere in the update's order: the work the update spreads over its workers.
void BM_TriangulateSurfaceCells(benchmark::State& state) {
    auto v = bench::MakeSphere(false, 512);
    struct Surface {
        const unsigned short* Block;
        int x, y, z;
    };
    std::vector<Surface> cells;
    for (int cz = 0; cz < 64; ++cz)
        for (int cy = 0; cy < 64; ++cy)
            for (int cx = 0; cx < 64; ++cx) {
                const VolumeCell* c = v->FindCell(cx, cy, cz);
                if (c != nullptr && c->HasSurface() && c->FilledVox() != nullptr) cells.push_back({c->FilledVox(), cx, cy, cz});
            }
    std::vector<MCVertex> vertices;
    std::vector<unsigned short> indices;
    long long triangles = 0;
    for (auto _ : state) {
        for (const Surface& c : cells) {
            TriangulateBlock(c.Block, c.x, c.y, c.z, v.get(), vertices, indices);
            triangles += static_cast<long long>(indices.size() / 3);
        }
    }
    state.counters["cells"] = double(cells.size());
    state.counters["triangles/s"] = benchmark::Counter(double(triangles), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TriangulateSurfaceCells)->Unit(benchmark::kMillisecond)->UseRealTime();

// A dab of radius 12 voxels on the sphere's top: its cells and their neighbours are re-meshed.
void BM_RemeshAfterBrushEdit(benchmark::State& state) {
    InstallSurfaceHooks();
    DeviceScope device;
    auto v = bench::MakeSphere(true);
    v->UpdateMesh(false);
    const float c = kSize / 2.0f, top = c + kRadius;
    long long triangles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        int marked = 0;
        for (int cz = int(top - 12) / 8 - 1; cz <= int(top + 12) / 8 + 1; ++cz)
            for (int cy = int(c - 12) / 8 - 1; cy <= int(c + 12) / 8 + 1; ++cy)
                for (int cx = int(c - 12) / 8 - 1; cx <= int(c + 12) / 8 + 1; ++cx) {
                    v->MarkDirtyCell(cx, cy, cz, false);
                    ++marked;
                }
        state.ResumeTiming();
        v->UpdateMesh(false);
        state.PauseTiming();
        for (int cz = int(top - 12) / 8 - 1; cz <= int(top + 12) / 8 + 1; ++cz)
            for (int cy = int(c - 12) / 8 - 1; cy <= int(c + 12) / 8 + 1; ++cy)
                for (int cx = int(c - 12) / 8 - 1; cx <= int(c + 12) / 8 + 1; ++cx)
                    if (const VolumeCell* cell = v->FindCell(cx, cy, cz))
                        if (cell->Attrib != nullptr) triangles += cell->Attrib->Indices.NValues / 3;
        state.counters["cells"] = marked;
        state.ResumeTiming();
    }
    state.counters["triangles/s"] = benchmark::Counter(double(triangles), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RemeshAfterBrushEdit)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Meshing from scratch at 512^3 on every core with the cell octree kept as in the program: every
// marked cell's box goes to it, and it is brought up to date after each update.
void BM_MeshSphereWithOcTree(benchmark::State& state) {
    InstallSurfaceHooks();
    InstallPickingHooks();
    DeviceScope device;
    auto v = bench::MakeSphere(true, 512);
    long long triangles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MarkAll(*v, 512);
        state.ResumeTiming();
        v->UpdateMesh(false);
        state.PauseTiming();
        triangles += v->GetPolycount();
        state.ResumeTiming();
    }
    // The octree goes with the volume; the benchmarks after this one run without it.
    v.reset();
    SurfaceHooks::AddDirtyCell = nullptr;
    SurfaceHooks::UpdateOcTree = nullptr;
    state.counters["triangles/s"] = benchmark::Counter(double(triangles), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MeshSphereWithOcTree)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
