// The sparse direct solve of mesh coarsening at export size: 100k quads, three right-hand
// sides, through the solve member (four-phase adapter over UMFPACK) and through UMFPACK and
// SuperLU's dgssv called directly on the same compressed rows. The first run of each checks
// that its solution equals the member's within 1e-9.
#include "framework/meshes/cMeshConatainer.h"
#include "retopo/polysculpt/limit/MeshCoarsing.h"
#include "retopo/quad/solver/CompressedRows.h"
#include "retopo/quad/solver/SparseMartixD.h"

#include <benchmark/benchmark.h>
#include <suitesparse/umfpack.h>
#include <superlu/slu_ddefs.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// The grid has one more vertex than quads along each side: 317 x 317 = 100489 vertices.
constexpr int kSide = 316;  // 99856 quads

// Vertices are stored row by row, kSide + 1 to a row, and the height stays within 3 units of zero.
std::unique_ptr<comms::cMeshConatainer> WavyGrid() {
    auto m = std::make_unique<comms::cMeshConatainer>();
    for (int j = 0; j <= kSide; ++j)
        for (int i = 0; i <= kSide; ++i)
            m->Positions.Add(comms::cVec3(float(i), float(j), 3.0f * std::sin(0.05f * float(i)) * std::cos(0.07f * float(j))));
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i) {
            const int v = j * (kSide + 1) + i;
            // Each face is a header entry holding its corner count, followed by one entry per
            // corner. The first quad is a 4 followed by the corners 0, 1, 318 and 317, which go
            // once around it.
            m->Raw.Add(comms::cVec<int, 3>(4, 0, 0));
            for (int c : {v, v + 1, v + kSide + 2, v + kSide + 1}) m->Raw.Add(comms::cVec<int, 3>(c, -1, c));
        }
    return m;
}

// The member's solution of the coarsening system, and the system's compressed rows.
struct Reference {
    CompressedRows rows;
    std::vector<double> solution;
    // The rows are taken from the assembled system before it is solved, and the solution is copied
    // out because the system goes away with the constructor.
    Reference() {
        auto mesh = WavyGrid();
        SparseMartixD system;
        BuildCoarsingSystem(*mesh, system);
        rows.Build(system, false);
        system.solve_mkl2();
        solution.assign(system.X.Values, system.X.Values + system.X.NValues);
    }
};

// Assembled and solved once, on the first call, then shared by both direct solvers so that they
// work on identical input.
const Reference& TheReference() {
    static const Reference reference;
    return reference;
}

// The largest absolute difference between entries at the same index; `b` must be at least as long
// as `a`.
double LargestDifference(const std::vector<double>& a, const std::vector<double>& b) {
    double largest = 0;
    for (std::size_t i = 0; i < a.size(); ++i) largest = std::max(largest, std::fabs(a[i] - b[i]));
    return largest;
}

void BM_CoarsingSolveMember(benchmark::State& state) {
    auto mesh = WavyGrid();
    for (auto _ : state) {
        // Assembly is kept out of the timing, and each round solves a freshly built system.
        state.PauseTiming();
        SparseMartixD system;
        BuildCoarsingSystem(*mesh, system);
        state.ResumeTiming();
        benchmark::DoNotOptimize(system.solve_mkl2());
    }
    state.counters["unknowns"] = double(mesh->Positions.Count());
}
BENCHMARK(BM_CoarsingSolveMember)->Unit(benchmark::kMillisecond);

std::vector<double> UmfpackSolve(const CompressedRows& r) {
    const int n = r.n;
    std::vector<int> starts(r.rowptr), indexes(r.colind);
    // The compressed rows count from one while UMFPACK counts from zero. The shift is made on
    // copies, since the reference is const and is used again in every round.
    for (int& s : starts) --s;
    for (int& i : indexes) --i;
    double control[UMFPACK_CONTROL], info[UMFPACK_INFO];
    umfpack_di_defaults(control);
    // Allows at most two steps of iterative refinement in each solve.
    control[UMFPACK_IRSTEP] = 2;
    void *symbolic = nullptr, *numeric = nullptr;
    umfpack_di_symbolic(n, n, starts.data(), indexes.data(), r.values.data(), &symbolic, control, info);
    umfpack_di_numeric(starts.data(), indexes.data(), r.values.data(), symbolic, &numeric, control, info);
    std::vector<double> x(r.rhs.size());
    // UMFPACK expects compressed columns, so given rows it factors the transpose; `UMFPACK_At`
    // solves with the transpose of that, which is the original system. One factorization serves
    // all right-hand sides, which lie one after another: number k starts at k * n.
    for (int k = 0; k < r.nrhs; ++k)
        umfpack_di_solve(UMFPACK_At, starts.data(), indexes.data(), r.values.data(), x.data() + k * n, r.rhs.data() + k * n,
                         numeric, control, info);
    umfpack_di_free_numeric(&numeric);
    umfpack_di_free_symbolic(&symbolic);
    return x;
}

std::vector<double> SuperLUSolve(const CompressedRows& r) {
    const int n = r.n;
    std::vector<int> starts(r.rowptr), indexes(r.colind);
    for (int& s : starts) --s;
    for (int& i : indexes) --i;
    // `x` starts as the right-hand sides, and `dgssv` overwrites it in place with the solution.
    std::vector<double> values(r.values), x(r.rhs);
    std::vector<int> perm_r(n), perm_c(n);
    SuperMatrix A, L, U, B;
    // `SLU_NR` tells SuperLU that the arrays hold rows, so no transposed copy has to be made here.
    dCreate_CompCol_Matrix(&A, n, n, int(values.size()), values.data(), indexes.data(), starts.data(), SLU_NR, SLU_D, SLU_GE);
    dCreate_Dense_Matrix(&B, n, r.nrhs, x.data(), n, SLU_DN, SLU_D, SLU_GE);
    superlu_options_t options;
    set_default_options(&options);
    SuperLUStat_t stat;
    StatInit(&stat);
    int info = 0;
    dgssv(&options, &A, perm_c.data(), perm_r.data(), &L, &U, &B, &stat, &info);
    // `dgssv` allocated the factors, so they are destroyed whole. A and B only wrap the vectors'
    // memory, so just their store records are freed; destroying their arrays too would free that
    // memory twice.
    Destroy_SuperNode_Matrix(&L);
    Destroy_CompCol_Matrix(&U);
    Destroy_SuperMatrix_Store(&A);
    Destroy_SuperMatrix_Store(&B);
    StatFree(&stat);
    return x;
}

// The check costs one extra solve before the timed loop. When it fails, `SkipWithError` makes the
// loop run no rounds. The timed solves include the index copies, factorization and cleanup.
template <std::vector<double> (*Solve)(const CompressedRows&)>
void BM_CoarsingDirect(benchmark::State& state) {
    const Reference& reference = TheReference();
    const double difference = LargestDifference(Solve(reference.rows), reference.solution);
    if (difference > 1e-9) state.SkipWithError("the solution differs from the solve member's by more than 1e-9");
    for (auto _ : state) benchmark::DoNotOptimize(Solve(reference.rows));
    state.counters["difference"] = difference;
}
BENCHMARK_TEMPLATE(BM_CoarsingDirect, UmfpackSolve)->Name("BM_CoarsingUmfpackDirect")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_CoarsingDirect, SuperLUSolve)->Name("BM_CoarsingDgssvDirect")->Unit(benchmark::kMillisecond);

} // namespace
