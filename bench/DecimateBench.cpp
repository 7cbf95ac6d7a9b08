// Quadric decimation of a closed sphere of 1.58M triangles to a quarter of its triangles, with
// the mesh library's simplifier on the same mesh as the peer when it is installed. Counters:
// input triangles per second, the triangles kept and the mean distance (in units of the
// sphere's edge length) of the result's triangle points to the sphere. The surface of the
// 512^3 sphere volume (1.58M triangles) is reduced the same way on one and on every processor,
// with the mean and the largest distance, in voxels, of the result's points to the true sphere.
#include "MC/surface/HalfEdgeMesh.h"
#include "MC/surface/SurfaceInstall.h"
#include "MC/surface/TriangulationContext.h"
#include "bench/SphereVolume.h"
#include "ui/tools/OptionsState.h"

#include <benchmark/benchmark.h>

#ifdef MORV_HAVE_MESHOPTIMIZER
#include <meshoptimizer.h>
#endif

#include <algorithm>
#include <cmath>
#include <map>
#include <thread>
#include <tuple>
#include <vector>

namespace {

constexpr int kSide = 363;        // 6 x 363^2 x 2 = 1,581,228 triangles
constexpr float kRadius = 100;
constexpr float kKeep = 0.25f;

struct Sphere {
    std::vector<comms::cVec3> positions;
    std::vector<unsigned> indices;
};

// A cube of kSide x kSide squares per face, projected onto the sphere; lattice points shared by
// faces are one vertex.
const Sphere& TheSphere() {
    static const Sphere sphere = [] {
        Sphere s;
        std::map<std::tuple<int, int, int>, unsigned> ids;
        const auto vertex = [&](int x, int y, int z) {
            const auto key = std::make_tuple(x, y, z);
            const auto found = ids.find(key);
            if (found != ids.end()) return found->second;
            comms::cVec3 p(2.0f * x / kSide - 1, 2.0f * y / kSide - 1, 2.0f * z / kSide - 1);
            p *= kRadius / p.Length();
            s.positions.push_back(p);
            return ids[key] = static_cast<unsigned>(s.positions.size() - 1);
        };
        // Each face: a fixed axis at 0 or kSide, two running axes, wound outwards.
        for (int axis = 0; axis < 3; ++axis)
            for (int side = 0; side < 2; ++side)
                for (int j = 0; j < kSide; ++j)
                    for (int i = 0; i < kSide; ++i) {
                        const auto at = [&](int a, int b) {
                            int c[3];
                            c[axis] = side * kSide;
                            c[(axis + 1) % 3] = side ? a : b;
                            c[(axis + 2) % 3] = side ? b : a;
                            return vertex(c[0], c[1], c[2]);
                        };
                        const unsigned q[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
                        for (int k : {0, 1, 2, 0, 2, 3}) s.indices.push_back(q[k]);
                    }
        return s;
    }();
    return sphere;
}

// Mean distance of the centroids and edge midpoints of the triangles to the sphere.
double MeanDistance(const std::vector<comms::cVec3>& p, const std::vector<unsigned>& tris) {
    double sum = 0;
    long long n = 0;
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        const comms::cVec3 &a = p[tris[t]], &b = p[tris[t + 1]], &c = p[tris[t + 2]];
        for (const comms::cVec3& q : {(a + b + c) / 3, (a + b) / 2, (b + c) / 2, (c + a) / 2}) {
            sum += std::fabs(q.Length() - kRadius);
            ++n;
        }
    }
    const double edge = 2 * kRadius * 1.5707963 / kSide;  // about the original edge length
    return n > 0 ? sum / n / edge : 0;
}

void Report(benchmark::State& state, std::size_t keptTriangles, double distance) {
    const std::size_t input = TheSphere().indices.size() / 3;
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * input));
    state.counters["kept"] = static_cast<double>(keptTriangles) / static_cast<double>(input);
    state.counters["mean_distance_edges"] = distance;
}

// The timed loop: ctx built into a half-edge mesh and reduced to kKeep of its triangles on
// `processors` processors (every one of the machine for 0); the result read out, untimed, into out.
void Decimate(benchmark::State& state, TriangulationContext& ctx, int processors, TriangulationContext& out) {
    const int saved = AppOptionsFrameState::NumProcessors;
    AppOptionsFrameState::NumProcessors =
        processors > 0 ? processors : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    state.counters["processors"] = AppOptionsFrameState::NumProcessors;
    for (auto _ : state) {
        HalfEdgeMesh mesh;
        mesh.CreateFromTC(&ctx);
        float fraction = 1 - kKeep;
        mesh.CollapsePercent(fraction, false);
        state.PauseTiming();
        mesh.ExtractMesh(&out, true);
        state.ResumeTiming();
    }
    AppOptionsFrameState::NumProcessors = saved;
}

void BM_QuadricHalfEdge(benchmark::State& state) {
    const Sphere& s = TheSphere();
    TriangulationContext ctx;
    for (const comms::cVec3& p : s.positions) ctx.Verts.Add(p);
    for (unsigned i : s.indices) ctx.Faces.Add(static_cast<int>(i));
    TriangulationContext out;
    Decimate(state, ctx, static_cast<int>(state.range(0)), out);
    std::vector<comms::cVec3> positions(out.Verts.GetValues(), out.Verts.GetValues() + out.Verts.NValues);
    std::vector<unsigned> tris(out.Faces.GetValues(), out.Faces.GetValues() + out.Faces.NValues);
    Report(state, tris.size() / 3, MeanDistance(positions, tris));
}
BENCHMARK(BM_QuadricHalfEdge)->Arg(1)->Arg(6)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The surface of the 512^3 sphere volume as the program hands it to the decimation.
TriangulationContext& VoxelSphereSurface() {
    static TriangulationContext surface;
    static const bool made = [] {
        InstallSurfaceHooks();
        auto v = bench::MakeSphere(true, 512);
        v->UpdateMesh(true);
        v->PerformGlobalTriangulation(&surface);
        return true;
    }();
    (void)made;
    return surface;
}

// The mean and the largest distance to the sphere of radius r about c of the result's vertices,
// edge midpoints and triangle centroids (the largest: the result's side of the Hausdorff distance).
void SphereDistances(const TriangulationContext& m, const comms::cVec3& c, float r, double& mean, double& largest) {
    double sum = 0;
    long long n = 0;
    largest = 0;
    for (int f = 0; f + 2 < m.Faces.NValues; f += 3) {
        const comms::cVec3 &a = m.Verts[m.Faces[f]], &b = m.Verts[m.Faces[f + 1]], &d = m.Verts[m.Faces[f + 2]];
        for (const comms::cVec3& q : {a, (a + b + d) / 3, (a + b) / 2, (b + d) / 2, (d + a) / 2}) {
            const double e = std::fabs((q - c).Length() - r);
            sum += e;
            largest = std::max(largest, e);
            ++n;
        }
    }
    mean = n > 0 ? sum / double(n) : 0;
}

void BM_QuadricHalfEdgeVoxelSphere(benchmark::State& state) {
    TriangulationContext& source = VoxelSphereSurface();
    TriangulationContext out;
    Decimate(state, source, static_cast<int>(state.range(0)), out);
    const int input = source.Faces.NValues / 3;
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * input));
    state.counters["triangles_in"] = input;
    state.counters["kept"] = double(out.Faces.NValues / 3) / double(input);
    double mean = 0, largest = 0;
    SphereDistances(out, comms::cVec3(256, 256, 256), bench::SphereRadius(512), mean, largest);
    state.counters["mean_error_voxels"] = mean;
    state.counters["hausdorff_voxels"] = largest;
    SphereDistances(source, comms::cVec3(256, 256, 256), bench::SphereRadius(512), mean, largest);
    state.counters["input_hausdorff_voxels"] = largest;
}
BENCHMARK(BM_QuadricHalfEdgeVoxelSphere)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef MORV_HAVE_MESHOPTIMIZER
void BM_MeshoptSimplify(benchmark::State& state) {
    const Sphere& s = TheSphere();
    std::vector<unsigned> result(s.indices.size());
    std::size_t count = 0;
    const std::size_t target = static_cast<std::size_t>(s.indices.size() / 3 * kKeep) * 3;
    for (auto _ : state) {
        count = meshopt_simplify(result.data(), s.indices.data(), s.indices.size(), &s.positions[0].x, s.positions.size(),
                                 sizeof(comms::cVec3), target, 1.0f, 0, nullptr);
        benchmark::DoNotOptimize(result.data());
    }
    result.resize(count);
    Report(state, count / 3, MeanDistance(s.positions, result));
}
BENCHMARK(BM_MeshoptSimplify)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

} // namespace
