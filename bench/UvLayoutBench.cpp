// The UV preview window at working size: the rebuild of its layout meshes over a 100k-face UV set
// (goal: under 50 ms, so that an edit of a large layout does not stall the frame after it).
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "framework/render/cVertex.h"
#include "retopo/mesh/ClusteredMesh.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A 316 x 316 grid of quads (about 100k), each with its own UV corners, gently stretched so
// that the face colours differ.
std::unique_ptr<ClusteredMesh> UVQuads() {
    auto m = std::make_unique<ClusteredMesh>();
    const int n = 316;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
            m->GetNewVert(comms::cVec3(float(i), float(j), 0.01f * float(i * j % 7)), comms::cVec3(0, 0, 1));
    DynArray<unsigned int, 15> ring, uvs;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const unsigned v0 = unsigned(j * (n + 1) + i);
            ring.NValues = uvs.NValues = 0;
            for (unsigned v : {v0, v0 + 1, v0 + unsigned(n) + 2, v0 + unsigned(n) + 1}) {
                ring.Add(v);
                uvs.Add(unsigned(m->UVVerts.NValues));
                const comms::cVec3& p = m->Verts[int(v)];
                m->UVVerts.Add(UVVert{int(v), 0, comms::cVec2(p.x / float(n), p.y * p.y / float(n * n))});
            }
            const unsigned f = m->GetNewFace(0, 0);
            m->FromDA(f, ring);
            m->FromDAUV(f, uvs);
        }
    m->CreateTopoLists();
    return m;
}

void CreateUVMesh100k(benchmark::State& state) {
    static comms::cRecordingDevice device;
    comms::cRender::SetInstance(&device);
    comms::cVertex::Register();
    std::unique_ptr<ClusteredMesh> m = UVQuads();
    m->RetopoMode = true;
    for (auto _ : state) {
        m->CreateUVMesh();
        benchmark::DoNotOptimize(m->UVPolyMesh);
    }
    state.counters["faces"] = double(m->Faces.NValues);
}
BENCHMARK(CreateUVMesh100k)->Unit(benchmark::kMillisecond);

} // namespace
