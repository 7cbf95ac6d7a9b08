// The geometry helpers at the paint mesh's working size: the grid scan built over the boxes of a
// million triangles (ms), a million ray scans through it (rays per second), and one smoothing
// pass of a million-triangle mesh (ms per pass).
#include "tools/geometry/BasicMesh.h"
#include "tools/geometry/OcScan.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

// Times three jobs on one shared sphere of exactly 1,000,000 triangles: filling a grid scan with
// the triangles' boxes, shooting rays through a filled scan, and smoothing a mesh made from the
// same points and corners. The sphere is made on first use and handed out by const reference, so
// the cases can run alone or in any order. Build fills the scan inside the timed loop for the
// first case and ahead of it for the second. Bucket counts are set before the first item goes into
// a table.
constexpr int kSegments = 1000, kRings = 501;  // 2 * 1000 * 500 triangles
constexpr float kRadius = 100;

struct Sphere {
    std::vector<comms::cVec3> points;
    // Three indexes into points per triangle: face f owns entries 3f to 3f + 2.
    std::vector<int> corners;
};

// A closed latitude-longitude sphere: a pole vertex at each end, rings of kSegments between.
const Sphere& MillionTriangleSphere() {
    static const Sphere s = [] {
        Sphere out;
        out.points.emplace_back(0, kRadius, 0);
        for (int r = 1; r < kRings; ++r) {
            // The rings run from 1 to 500 of 501, so theta stays clear of 0 and pi and no ring
            // collapses onto a pole.
            const float theta = static_cast<float>(M_PI) * static_cast<float>(r) / kRings;
            for (int k = 0; k < kSegments; ++k) {
                const float phi = 2 * static_cast<float>(M_PI) * static_cast<float>(k) / kSegments;
                out.points.emplace_back(kRadius * std::sin(theta) * std::cos(phi), kRadius * std::cos(theta),
                                        kRadius * std::sin(theta) * std::sin(phi));
            }
        }
        const int south = static_cast<int>(out.points.size());
        out.points.emplace_back(0, -kRadius, 0);
        // Index 0 is the north pole, so ring 1 starts at 1 and ring 2 at 1001. The modulo closes
        // the seam: ring(1, 1000) is 1 again.
        const auto ring = [](int r, int k) { return 1 + (r - 1) * kSegments + (k % kSegments); };
        const auto tri = [&](int a, int b, int c) { out.corners.insert(out.corners.end(), {a, b, c}); };
        for (int k = 0; k < kSegments; ++k) tri(0, ring(1, k + 1), ring(1, k));
        // 499 bands of 2000 triangles, which with the 1000 of each cap make 1,000,000.
        for (int r = 1; r + 1 < kRings; ++r)
            for (int k = 0; k < kSegments; ++k) {
                tri(ring(r, k), ring(r, k + 1), ring(r + 1, k + 1));
                tri(ring(r, k), ring(r + 1, k + 1), ring(r + 1, k));
            }
        for (int k = 0; k < kSegments; ++k) tri(south, ring(kRings - 1, k), ring(kRings - 1, k + 1));
        return out;
    }();
    return s;
}

void Build(OcScan& scan, const Sphere& s) {
    AABoundBox all{comms::cVec3(-kRadius, -kRadius, -kRadius), comms::cVec3(kRadius, kRadius, kRadius)};
    scan.Create(all, 256);
    const int faces = static_cast<int>(s.corners.size() / 3);
    // Comes after Create and before the first AddAABB; here it gives 1,020,000 buckets.
    scan.Cells->NBuckets = faces + 20000;  // as the paint mesh sizes its grid
    for (int f = 0; f < faces; ++f) {
        const comms::cVec3 &a = s.points[s.corners[3 * f]], &b = s.points[s.corners[3 * f + 1]], &c = s.points[s.corners[3 * f + 2]];
        AABoundBox box{comms::cVec3(std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::min({a.z, b.z, c.z})),
                       comms::cVec3(std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y}), std::max({a.z, b.z, c.z}))};
        scan.AddAABB(box, f);
    }
}

void BM_OcScanBuildMillionTriangles(benchmark::State& state) {
    const Sphere& s = MillionTriangleSphere();
    for (auto _ : state) {
        // The scan lives inside the loop, so its destruction is timed along with the build.
        OcScan scan;
        Build(scan, s);
        benchmark::DoNotOptimize(scan.Cells);
    }
    state.counters["triangles"] = static_cast<double>(s.corners.size() / 3);
}
BENCHMARK(BM_OcScanBuildMillionTriangles)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OcScanMillionRays(benchmark::State& state) {
    const Sphere& s = MillionTriangleSphere();
    OcScan scan;
    Build(scan, s);
    std::mt19937 random(7);
    std::normal_distribution<float> normal;
    std::vector<comms::cVec3> starts(1000);
    for (comms::cVec3& p : starts) {
        // Three independent normal values give directions spread evenly over the sphere, which
        // coordinates drawn from a cube would not.
        comms::cVec3 d(normal(random), normal(random), normal(random));
        d.Normalize();
        p = d * (kRadius * 1.5f);
    }
    const long long rays = 1000000;
    long long found = 0;
    DynArray<int, 15> out;
    for (auto _ : state) {
        for (long long i = 0; i < rays; ++i) {
            // Each of the 1000 starts, 150 from the centre, serves 1000 rays aimed at the centre.
            const comms::cVec3& p = starts[static_cast<std::size_t>(i % 1000)];
            comms::cVec3 dir = -p;
            dir.Normalize();
            scan.Scan(p, dir, 0, kRadius, out, 256);
            found += out.NValues;
        }
    }
    benchmark::DoNotOptimize(found);
    state.counters["rays/s"] = benchmark::Counter(static_cast<double>(rays) * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OcScanMillionRays)->Unit(benchmark::kMillisecond)->Iterations(1);

// The mesh's tables sized for a million triangles before anything is added, as an owner that
// knows the size would; the default 3517 buckets would give chains of hundreds of nodes.
template <class Table>
void Size(Table& t, int n) {
    t.NBuckets = n;
}

void BM_BasicMeshSmoothPassMillionTriangles(benchmark::State& state) {
    const Sphere& s = MillionTriangleSphere();
    BasicMesh mesh;
    const int nv = static_cast<int>(s.points.size()), nt = static_cast<int>(s.corners.size() / 3);
    for (BasicMesh::IdMap* t : {&mesh.VertVerts, &mesh.VertTris, &mesh.VertEdges}) Size(*t, nv);
    for (BasicMesh::IdMap* t : {&mesh.TriEdges, &mesh.TriTris}) Size(*t, nt);
    Size(mesh.Verts, nv);
    Size(mesh.Tris, nt);
    // In a closed triangle mesh two triangles share each edge, so 1,000,000 triangles have
    // 1,500,000 edges.
    Size(mesh.Edges, nt * 3 / 2);
    Size(mesh.EdgeTris, nt * 3 / 2);
    // The corners are passed below as vertex ids, so the automatic ids have to follow the order of
    // s.points from 0.
    for (const comms::cVec3& p : s.points) mesh.AddVertex(p, BasicMesh::kAutoId, 0xFFFFFFFF, 0, 0);
    for (int f = 0; f < nt; ++f) {
        mesh.AddTriangle(static_cast<unsigned int>(s.corners[3 * f]), static_cast<unsigned int>(s.corners[3 * f + 1]),
                         static_cast<unsigned int>(s.corners[3 * f + 2]), 0);
    }
    // The mesh is not rebuilt between iterations, so a later pass starts from what the one before
    // left.
    for (auto _ : state) mesh.smart_smooth(1, 0.5, 0.5);
    state.counters["triangles"] = nt;
}
BENCHMARK(BM_BasicMeshSmoothPassMillionTriangles)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
