// The retopology mesh's drawing and cleanup at working size, on the recording device: the buffer
// rebuild of a 100k-quad mesh (goal: under 16 ms) and the device's own copying within it, the same
// rebuild in the UV room over a 1M-face subdivided paint mesh, a frame without edits, the cleanup
// pass and the compaction of the face table over 100k faces.
#include "framework/render/AppVertexFormats.h"
#include "framework/render/BaseMesh.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cVertex.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/mesh/ClusteredMesh.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// A 316 x 316 grid of quads (about 100k) in z = 0, with adjacency and normals.
std::unique_ptr<ClusteredMesh> Quads() {
    auto m = std::make_unique<ClusteredMesh>();
    const int n = 316;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) m->GetNewVert(comms::cVec3(float(i), float(j), 0), comms::cVec3(0, 0, 1));
    DynArray<unsigned int, 15> ring;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const unsigned v0 = unsigned(j * (n + 1) + i);
            ring.NValues = 0;
            for (unsigned v : {v0, v0 + 1, v0 + unsigned(n) + 2, v0 + unsigned(n) + 1}) ring.Add(v);
            m->FromDA(m->GetNewFace(0, 0), ring);
        }
    m->CreateTopoLists();
    m->CalcFacesNormals();
    return m;
}

struct Device {
    comms::cRecordingDevice device;
    Device() {
        comms::cRender::SetInstance(&device);
        comms::cVertex::Register();
        comms::RegisterAppVertexFormats();
    }
};

Device& Recording() {
    static Device d;
    return d;
}

// Between rounds the device forgets its calls and the buffers handed over so far, as a real device
// releases a rebuild's buffers once the next rebuild frees them (this one would keep them all).
void ForgetRound() {
    comms::cRecordingDevice& d = Recording().device;
    d.ClearCalls();
    d.VertexBuffers.clear();
    d.IndexBuffers.clear();
}

// One buffer rebuild per round.
void Rebuilds(benchmark::State& state, ClusteredMesh& m) {
    for (auto _ : state) {
        m.Modified = true;
        m.DrawMesh();
        state.PauseTiming();
        ForgetRound();
        state.ResumeTiming();
    }
}

void DrawRebuild(benchmark::State& state) {
    Recording();
    std::unique_ptr<ClusteredMesh> m = Quads();
    m->RetopoMode = m->DrawWires = true;
    Rebuilds(state, *m);
}
BENCHMARK(DrawRebuild)->Unit(benchmark::kMillisecond);

// The UV room's rebuild reads, for every face, whether its paint face is hidden through the paint
// mesh's inverse parent list. Here the paint mesh is the quads' base mesh subdivided to 1M faces,
// ten to each base face.
void DrawRebuildInTheUVRoomOverA1MFaceSubdividedPaintMesh(benchmark::State& state) {
    Recording();
    std::unique_ptr<ClusteredMesh> m = Quads();
    m->RetopoMode = false;
    m->DrawWires = true;
    PMS.Clear(false);
    const int faces = 1000000;
    OneFace face{};
    face.Visible = face.Editable = true;
    PMS.Faces.Add(face, faces);
    for (int f = 0; f < faces; ++f) PMS.ParentList.Add(unsigned(f / 10));
    PMS.FaceVerts.add(0, 0);
    PMS.SubdRecords.Add(SubdRecord{0, 0, 1.0f});
    Rebuilds(state, *m);
    PMS.Clear(false);
}
BENCHMARK(DrawRebuildInTheUVRoomOverA1MFaceSubdividedPaintMesh)->Unit(benchmark::kMillisecond);

// The recording device's own share of a rebuild: taking copies of the same buffers, which no
// rebuild can go below on this device.
void DeviceCopyOfARebuild(benchmark::State& state) {
    Recording();
    std::unique_ptr<ClusteredMesh> m = Quads();
    m->RetopoMode = m->DrawWires = true;
    m->DrawMesh();
    std::vector<std::vector<unsigned char>> vertices, indices;
    for (int i = 0; i < m->DisplayMeshes.NValues; ++i) {
        const StaticMesh* mesh = m->DisplayMeshes[i];
        if (mesh->VB >= 0) vertices.push_back(Recording().device.VertexBuffers.at(size_t(mesh->VB)));
        if (mesh->IB16 >= 0) indices.push_back(Recording().device.IndexBuffers.at(size_t(mesh->IB16)));
    }
    for (auto _ : state) {
        for (const std::vector<unsigned char>& b : indices) comms::cRender::AddIndexBuffer(b.data(), int(b.size() / 2), 2);
        for (const std::vector<unsigned char>& b : vertices) comms::cRender::AddVertexBuffer(b.data(), int(b.size()));
        state.PauseTiming();
        ForgetRound();
        state.ResumeTiming();
    }
}
BENCHMARK(DeviceCopyOfARebuild)->Unit(benchmark::kMillisecond);

void DrawFrameWithoutEdits(benchmark::State& state) {
    Recording();
    std::unique_ptr<ClusteredMesh> m = Quads();
    m->RetopoMode = m->DrawWires = true;
    m->DrawMesh();
    for (auto _ : state) {
        m->DrawMesh();
        state.PauseTiming();
        Recording().device.ClearCalls();
        state.ResumeTiming();
    }
}
BENCHMARK(DrawFrameWithoutEdits)->Unit(benchmark::kMillisecond);

void CleanupOf100kFaces(benchmark::State& state) {
    std::unique_ptr<ClusteredMesh> m = Quads();
    for (auto _ : state) m->Cleanup(false);
}
BENCHMARK(CleanupOf100kFaces)->Unit(benchmark::kMillisecond);

void KillEmptyFacesOf100kFaces(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<ClusteredMesh> m = Quads();
        for (int f = 0; f < 100000; f += 50) m->EraseFace(unsigned(f));  // 2000 free slots
        state.ResumeTiming();
        m->KillEmptyFaces();
        benchmark::DoNotOptimize(m->Faces.NValues);
        state.PauseTiming();
        m.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(KillEmptyFacesOf100kFaces)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
