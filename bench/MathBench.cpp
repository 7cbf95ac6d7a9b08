// Baselines of the per-vertex math kernels: transforming a point array, normalising vectors and
// casting a ray against every triangle of a mesh, at the size of a 1M-triangle mesh.
#include "framework/core/cMat4.h"
#include "framework/core/cMath.h"

#include <benchmark/benchmark.h>

#include <vector>

using comms::cMat4;
using comms::cMath;
using comms::cVec3;

namespace {

// Times vector and matrix kernels over arrays of 1,048,576 elements, plus a single matrix product.
// The array cases draw their input from RandomPoints with a fixed seed. Where a kernel overwrites
// its input in a way that would change the next pass, the array is restored from an untouched copy
// while the clock is paused. Results go through DoNotOptimize or ClobberMemory, so that the
// compiler cannot drop the work.
constexpr int kVertices = 1 << 20;

std::vector<cVec3> RandomPoints(int n, unsigned int seed) {
    // This seeds the generator behind RandRange1, so equal seeds give equal arrays.
    cMath::Randomize(seed);
    std::vector<cVec3> v(static_cast<size_t>(n));
    for (cVec3& p : v) p = cVec3::RandRange1() * 10.0f;
    return v;
}

void BM_TransformCoordinateAffine(benchmark::State& state) {
    const std::vector<cVec3> source = RandomPoints(kVertices, 1);
    std::vector<cVec3> points = source;
    const cMat4 m = cMat4().RotationXYZ(10, 20, 30) * cMat4().Scaling(1.5f) * cMat4().Translation(1, 2, 3);
    for (auto _ : state) {
        state.PauseTiming();
        // The transform works in place. Without this reset the 1.5 scale would compound, and the
        // coordinates would overflow float after a little over 200 passes.
        points = source;
        state.ResumeTiming();
        cVec3::TransformCoordinate(points.data(), kVertices, m);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertices);
}
BENCHMARK(BM_TransformCoordinateAffine);

void BM_TransformCoordinateProjective(benchmark::State& state) {
    const std::vector<cVec3> source = RandomPoints(kVertices, 2);
    std::vector<cVec3> points = source;
    // A perspective matrix makes w vary from point to point, unlike the affine matrix of the case
    // before.
    const cMat4 m = cMat4().LookAtViewProjection(cVec3(0, 0, 40), cVec3::Zero, 60, 1.5f, 0.1f, 100);
    for (auto _ : state) {
        state.PauseTiming();
        points = source;
        state.ResumeTiming();
        cVec3::TransformCoordinate(points.data(), kVertices, m);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertices);
}
BENCHMARK(BM_TransformCoordinateProjective);

void BM_TransformNormal(benchmark::State& state) {
    std::vector<cVec3> normals = RandomPoints(kVertices, 3);
    const cMat4 m = cMat4().RotationXYZ(1, 2, 3);
    for (auto _ : state) {
        // No reset is needed here: a pure rotation keeps the lengths, so repeated passes neither
        // grow nor shrink the vectors.
        cVec3::TransformNormal(normals.data(), kVertices, m);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertices);
}
BENCHMARK(BM_TransformNormal);

void BM_Normalize(benchmark::State& state) {
    const std::vector<cVec3> source = RandomPoints(kVertices, 4);
    std::vector<cVec3> v = source;
    for (auto _ : state) {
        for (cVec3& p : v) benchmark::DoNotOptimize(p.Normalize());
        state.PauseTiming();
        // After a pass the vectors are already of unit length, so the next one gets the original
        // lengths back. The first pass uses the copy made above.
        v = source;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kVertices);
}
BENCHMARK(BM_Normalize);

void BM_Normalize2(benchmark::State& state) {
    // The same seed as in BM_Normalize, so both cases work on identical vectors and their times
    // compare directly.
    const std::vector<cVec3> source = RandomPoints(kVertices, 4);
    std::vector<cVec3> v = source;
    for (auto _ : state) {
        for (cVec3& p : v) benchmark::DoNotOptimize(p.Normalize2());
        state.PauseTiming();
        v = source;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kVertices);
}
BENCHMARK(BM_Normalize2);

// One ray against every triangle of a 1M-triangle soup, as a brute-force pick does.
void BM_RayTri(benchmark::State& state) {
    const int triangles = kVertices;
    // Three corners of its own for each triangle, 3,145,728 points in all, with none shared.
    const std::vector<cVec3> corners = RandomPoints(3 * triangles, 5);
    const cVec3 orig(0, 0, 20), dir = cVec3(0.01f, -0.02f, -1).ToNormal();
    const bool cullBack = state.range(0) != 0;
    for (auto _ : state) {
        int hits = 0;
        float u, v, t;
        for (int i = 0; i < triangles; i++) {
            const cVec3* c = &corners[3 * static_cast<size_t>(i)];
            // The results are summed so that each call counts towards a value that is used; u, v
            // and t are overwritten and not read.
            hits += cMath::RayTri(orig, dir, c[0], c[1], c[2], u, v, t, cullBack);
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * triangles);
}
BENCHMARK(BM_RayTri)->Arg(0)->Arg(1);

void BM_Mat4Product(benchmark::State& state) {
    cMat4 a = cMat4().RotationXYZ(10, 20, 30), b = cMat4().Perspective(60, 1.5f, 0.1f, 100);
    for (auto _ : state) {
        // Marking both operands on each pass stops the compiler from computing the product once
        // and reusing it.
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        cMat4 c = a * b;
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_Mat4Product);

} // namespace
