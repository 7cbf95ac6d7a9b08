// The retopology mesh at working sizes: built from a 1M-face paint mesh (beside loading the same
// mesh from an OBJ file, which it should stay within twice of), the adjacency rebuild, the
// record stored and read back, and the export of 100k quads.
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "QuadGrid.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "retopo/mesh/ClusteredMesh.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The 1000 x 1000 quad grid as a paint mesh whose polygons are its faces, and as an OBJ file.
struct PaintFixture {
    std::unique_ptr<PolyMesh> mesh = MakeQuadGrid(1000);
    std::string folder, path;

    PaintFixture() {
        hash_context all;
        mesh->FaceVerts.start_scan(all);
        for (int node; (node = mesh->FaceVerts.next_i(all)) >= 0;) {
            mesh->BaseFaceVerts.add(*mesh->FaceVerts.key(node), *mesh->FaceVerts.elem(node));
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "morv_retopobench_XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) folder = pattern;
        path = folder + "/grid.obj";
        ClusteredMesh m;
        m.CreateFromPMS(mesh.get(), false);
        comms::cMeshConatainer c;
        m.ToMesh(&c, 0, nullptr);
        comms::cMeshIO::SaveMesh(c, path.c_str());
    }
    ~PaintFixture() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

PaintFixture& Paint() {
    static PaintFixture fixture;
    return fixture;
}

// A 316 x 316 grid of quads (about 100k) built through the mesh's own slots.
ClusteredMesh& Quads() {
    static ClusteredMesh* mesh = [] {
        auto* m = new ClusteredMesh;
        const int n = 316;
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i) m->GetNewVert(comms::cVec3(float(i), float(j), 0), comms::cVec3(0, 0, 1));
        DynArray<unsigned int, 15> ring;
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                const unsigned v0 = unsigned(j * (n + 1) + i);
                ring.NValues = 0;
                for (unsigned v : {v0, v0 + 1, v0 + unsigned(n) + 2, v0 + unsigned(n) + 1}) ring.Add(v);
                m->FromDA(m->GetNewFace(-1, -1), ring);
            }
        m->CreateTopoLists();
        m->CalcFacesNormals();
        return m;
    }();
    return *mesh;
}

void BM_CreateFromPMS1MFaces(benchmark::State& state) {
    PaintFixture& f = Paint();
    for (auto _ : state) {
        ClusteredMesh m;
        m.CreateFromPMS(f.mesh.get(), false);
        benchmark::DoNotOptimize(m.Faces.NValues);
    }
}
BENCHMARK(BM_CreateFromPMS1MFaces)->Unit(benchmark::kMillisecond);

void BM_LoadObj1MQuads(benchmark::State& state) {
    PaintFixture& f = Paint();
    for (auto _ : state) {
        comms::cMeshConatainer* m = comms::cMeshIO::LoadMesh(f.path.c_str());
        benchmark::DoNotOptimize(m);
        delete m;
    }
}
BENCHMARK(BM_LoadObj1MQuads)->Unit(benchmark::kMillisecond);

void BM_CreateTopoLists100kQuads(benchmark::State& state) {
    ClusteredMesh& m = Quads();
    for (auto _ : state) m.CreateTopoLists();
}
BENCHMARK(BM_CreateTopoLists100kQuads)->Unit(benchmark::kMillisecond);

void BM_StoreRestore100kQuads(benchmark::State& state) {
    ClusteredMesh& m = Quads();
    ClusteredMesh back;
    for (auto _ : state) {
        MemoryBinStream s;
        m.StoreInfo(s);
        benchmark::DoNotOptimize(back.RestoreInfo(s));
    }
}
BENCHMARK(BM_StoreRestore100kQuads)->Unit(benchmark::kMillisecond);

void BM_ToMesh100kQuads(benchmark::State& state) {
    ClusteredMesh& m = Quads();
    for (auto _ : state) {
        comms::cMeshConatainer c;
        m.ToMesh(&c, 0, nullptr);
        benchmark::DoNotOptimize(c.Raw.Count());
    }
}
BENCHMARK(BM_ToMesh100kQuads)->Unit(benchmark::kMillisecond);

} // namespace
