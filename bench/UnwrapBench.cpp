// UV unwrapping at working sizes: a 100,000-triangle sculpted surface (written by
// scripts/make_unwrap_surface.py, path in MORV_UNWRAP_OBJ, default /tmp/morv_unwrap_surface.obj)
// cut by the automatic seams and unwrapped, packed and scaled, with the packing efficiency (UV
// area over the unit square) and the area-weighted stretch as counters; and the conformal system
// of one 50,000-vertex island solved through the solver interface beside SuperLU's own driver
// on the same normal equations (the interface should cost at most 10% more). With
// MORV_UNWRAP_OUT set, the unwrapped surface is written there for scripts/bench-peers. And the
// six islands of a cube packed (orientation kept) and auto-scaled at texture aspects 0.5, 1 and
// 2: a handful of islands should pack as fast as a mesh of a thousand (goal: under 50 ms).
#include "ABF/unwrap/LeastSquaresSolver.h"
#include "framework/core/cMath.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "retopo/mesh/ClusteredMesh.h"
#include "tests/ABF/unwrap/FewIslands.h"

#include <superlu/slu_sdefs.h>

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string SurfacePath() {
    const char* env = std::getenv("MORV_UNWRAP_OBJ");
    return env != nullptr ? env : "/tmp/morv_unwrap_surface.obj";
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_UnwrapSculptSurface(benchmark::State& state) {
    comms::cMeshIO::Init();
    std::unique_ptr<comms::cMeshConatainer> obj(comms::cMeshIO::LoadMesh(SurfacePath().c_str()));
    if (obj == nullptr) {
        state.SkipWithError("run scripts/make_unwrap_surface.py first");
        return;
    }
    double seams = 0, unwrap = 0, efficiency = 0, stretch = 0, islands = 0;
    for (auto _ : state) {
        state.PauseTiming();
        comms::cMath::Randomize(1);
        ClusteredMesh m;
        m.CreateFromMC(obj.get());
        m.CalcFacesNormals();
        state.ResumeTiming();
        auto t = std::chrono::steady_clock::now();
        m.AutoEdges(true);
        seams += Seconds(t);
        t = std::chrono::steady_clock::now();
        m.Unwrap(1);
        unwrap += Seconds(t);
        state.PauseTiming();
        double uvTotal = 0, geoTotal = 0;
        for (int f = 0; f < m.Faces.NValues; ++f) uvTotal += m.CalcUvSq(f), geoTotal += m.CalcGeoSq(f);
        double weighted = 0;
        for (int f = 0; f < m.Faces.NValues; ++f) {
            const double g = m.CalcGeoSq(f), u = m.CalcUvSq(f);
            if (g <= 0 || u <= 0) continue;
            const double r = (u / uvTotal) / (g / geoTotal);
            weighted += g * std::max(r, 1 / r);
        }
        efficiency = uvTotal;
        stretch = weighted / geoTotal;
        islands = m.Clusters.NValues;
        // The unwrapped surface for scripts/bench-peers, whose peer row cuts the same seams.
        if (const char* out = std::getenv("MORV_UNWRAP_OUT")) {
            comms::cMeshConatainer unwrapped;
            m.VisToMesh(&unwrapped, 0, nullptr);
            comms::cMeshIO::SaveMesh(unwrapped, out);
        }
        state.ResumeTiming();
    }
    state.counters["AutoEdges_s"] = benchmark::Counter(seams / double(state.iterations()));
    state.counters["Unwrap_s"] = benchmark::Counter(unwrap / double(state.iterations()));
    state.counters["packing_efficiency"] = efficiency;
    state.counters["area_weighted_stretch"] = stretch;
    state.counters["islands"] = islands;
}
BENCHMARK(BM_UnwrapSculptSurface)->Unit(benchmark::kMillisecond)->Iterations(2);

// The cube's islands laid out again by `Pack(true)` or by `AutoScale`; the argument is the
// texture aspect (height over width) in quarters.
template <void (*Layout)(ClusteredMesh&)>
void BM_PackCube(benchmark::State& state) {
    const float aspect = float(state.range(0)) / 4.0f;
    for (auto _ : state) {
        state.PauseTiming();
        comms::cMath::Randomize(1);
        ClusteredMesh m;
        unwraptest::CubeOfSixIslands(m, aspect);
        state.ResumeTiming();
        Layout(m);
    }
}
void KeepingOrientation(ClusteredMesh& m) { m.Pack(true); }
void AutoScaling(ClusteredMesh& m) { m.AutoScale(); }
BENCHMARK(BM_PackCube<KeepingOrientation>)->Name("BM_PackCube")->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackCube<AutoScaling>)->Name("BM_AutoScaleCube")->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

// The conformal rows of a gently curved n x n grid island: (variable, coefficient) lists, the
// two corners of the bottom edge pinned at (0, 0) and (1, 0).
struct Rows {
    int variables = 0;
    std::vector<std::vector<std::pair<int, float>>> rows;
    std::vector<std::pair<int, float>> locked;
};

Rows GridRows(int n) {
    Rows r;
    r.variables = 2 * n * n;
    const auto id = [n](int x, int y) { return y * n + x; };
    for (int y = 0; y + 1 < n; ++y)
        for (int x = 0; x + 1 < n; ++x)
            for (int t = 0; t < 2; ++t) {
                const int c[3] = {id(x, y), t == 0 ? id(x + 1, y) : id(x + 1, y + 1), t == 0 ? id(x + 1, y + 1) : id(x, y + 1)};
                // Right isosceles triangles with the right angle last: ratio sin 45 / sin 90,
                // so both the cosine and the sine term are 0.5.
                const float C = 0.5f, S = 0.5f;
                const int u1 = 2 * c[0], u2 = 2 * c[1], u3 = 2 * c[2];
                r.rows.push_back({{u1, C - 1}, {u1 + 1, -S}, {u2, -C}, {u2 + 1, S}, {u3, 1}});
                r.rows.push_back({{u1, S}, {u1 + 1, C - 1}, {u2, -S}, {u2 + 1, -C}, {u3 + 1, 1}});
            }
    r.locked = {{0, 0.0f}, {1, 0.0f}, {2 * (n - 1), 1.0f}, {2 * (n - 1) + 1, 0.0f}};
    return r;
}

const Rows& Island() {
    static const Rows rows = GridRows(224);  // 50,176 vertices
    return rows;
}

void BM_ConformalThroughSolver(benchmark::State& state) {
    const Rows& r = Island();
    for (auto _ : state) {
        NLContext c = nlNewContext();
        nlSolverParameteri(NL_PARAM_VARIABLE_COUNT, r.variables);
        nlSolverParameteri(NL_PARAM_LEAST_SQUARES, 1);
        nlBegin(NL_PRIM_SYSTEM);
        for (auto [i, v] : r.locked) {
            nlSetVariable(NLuint(i), v);
            nlLockVariable(NLuint(i));
        }
        nlBegin(NL_PRIM_MATRIX);
        for (const auto& row : r.rows) {
            nlBegin(NL_PRIM_ROW);
            for (auto [i, a] : row) nlCoefficient(NLuint(i), a);
            nlEnd(NL_PRIM_ROW);
        }
        nlEnd(NL_PRIM_MATRIX);
        nlEnd(NL_PRIM_SYSTEM);
        benchmark::DoNotOptimize(nlSolveAdvanced(nullptr, 1));
        nlDeleteContext(c);
    }
}
BENCHMARK(BM_ConformalThroughSolver)->Unit(benchmark::kMillisecond);

// The same normal equations assembled into compressed rows directly and given to sgssv.
void BM_ConformalDirectSgssv(benchmark::State& state) {
    const Rows& r = Island();
    for (auto _ : state) {
        std::vector<int> index(size_t(r.variables), 0);
        std::vector<float> value(size_t(r.variables), 0.0f);
        std::vector<bool> locked(size_t(r.variables), false);
        for (auto [i, v] : r.locked) locked[size_t(i)] = true, value[size_t(i)] = v;
        int n = 0;
        for (int i = 0; i < r.variables; ++i) index[size_t(i)] = locked[size_t(i)] ? -1 : n++;
        std::vector<std::map<int, float>> M(static_cast<size_t>(n));
        std::vector<float> rhs(size_t(n), 0.0f);
        for (const auto& row : r.rows) {
            float S = 0;
            for (auto [i, a] : row)
                if (locked[size_t(i)]) S += a * value[size_t(i)];
            for (auto [i, a] : row) {
                if (locked[size_t(i)]) continue;
                for (auto [j, b] : row)
                    if (!locked[size_t(j)]) M[size_t(index[size_t(i)])][index[size_t(j)]] += a * b;
                rhs[size_t(index[size_t(i)])] -= a * S;
            }
        }
        int nnz = 0;
        for (const auto& row : M) nnz += int(row.size());
        int* starts = intMalloc(n + 1);
        int* cols = intMalloc(nnz);
        float* vals = floatMalloc(nnz);
        float* b = floatMalloc(n);
        int k = 0;
        for (int i = 0; i < n; ++i) {
            starts[i] = k;
            for (auto [j, v] : M[size_t(i)]) cols[k] = j, vals[k++] = v;
            b[i] = rhs[size_t(i)];
        }
        starts[n] = k;
        SuperMatrix A, B, L, U;
        sCreate_CompCol_Matrix(&A, n, n, nnz, vals, cols, starts, SLU_NR, SLU_S, SLU_GE);
        sCreate_Dense_Matrix(&B, n, 1, b, n, SLU_DN, SLU_S, SLU_GE);
        int* perm_c = intMalloc(n);
        int* perm_r = intMalloc(n);
        superlu_options_t options;
        set_default_options(&options);
        options.ColPerm = COLAMD;
        SuperLUStat_t stat;
        StatInit(&stat);
        int info = 0;
        sgssv(&options, &A, perm_c, perm_r, &L, &U, &B, &stat, &info);
        benchmark::DoNotOptimize(info);
        Destroy_SuperNode_Matrix(&L);
        Destroy_CompCol_Matrix(&U);
        Destroy_CompCol_Matrix(&A);
        Destroy_SuperMatrix_Store(&B);
        SUPERLU_FREE(b);
        SUPERLU_FREE(perm_c);
        SUPERLU_FREE(perm_r);
        StatFree(&stat);
    }
}
BENCHMARK(BM_ConformalDirectSgssv)->Unit(benchmark::kMillisecond);

} // namespace
