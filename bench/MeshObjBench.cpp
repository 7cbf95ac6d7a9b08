// Loading and saving a 1M-triangle OBJ through the mesh codec registry.
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Times saving and loading one OBJ file, with a shared fixture that owns both the mesh and the
// temporary folder. Its constructor already saves the mesh once, so the load case has a file to
// read even when it runs alone. The save case then overwrites that same path.
struct Fixture {
    std::string folder, path;
    comms::cMeshConatainer* mesh = nullptr;

    Fixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "morv_objbench_XXXXXX").string();
        // mkdtemp writes the final name over the X characters, so it needs a buffer it can change.
        if (mkdtemp(pattern.data()) != nullptr) folder = pattern;
        path = folder + "/plane.obj";
        comms::cMeshConatainer::PlaneArgs args;
        args.WidthSegs = 1000;
        args.HeightSegs = 500;
        // 1000 x 500 segments give 500,000 quads, which split into two triangles each. The
        // destructor deletes the mesh.
        mesh = comms::cMeshConatainer::GenPlane(args);
        mesh->Triangulate();  // 1,000,000 triangles
        mesh->Objects.Add(comms::cMeshConatainer::Object{"plane", comms::cMat4::Identity});
        comms::cMeshIO::SaveMesh(*mesh, path.c_str());
    }
    ~Fixture() {
        delete mesh;
        std::error_code ec;
        // The overload with an error code reports failure without throwing, since an exception
        // leaving a destructor would end the program.
        std::filesystem::remove_all(folder, ec);
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_SaveObj1MTriangles(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) benchmark::DoNotOptimize(comms::cMeshIO::SaveMesh(*f.mesh, f.path.c_str()));
}
BENCHMARK(BM_SaveObj1MTriangles)->Unit(benchmark::kMillisecond);

void BM_LoadObj1MTriangles(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        comms::cMeshConatainer* m = comms::cMeshIO::LoadMesh(f.path.c_str());
        benchmark::DoNotOptimize(m);
        // The caller owns the loaded mesh; freeing it is part of the measured time.
        delete m;
    }
}
BENCHMARK(BM_LoadObj1MTriangles)->Unit(benchmark::kMillisecond);

} // namespace
