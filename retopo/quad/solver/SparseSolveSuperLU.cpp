// The single-precision solve members through SuperLU's simple driver. The driver sees the
// free equations as compressed rows, so it solves A X = B itself and not the transpose.
#include "retopo/quad/solver/CompressedRows.h"
#include "retopo/quad/solver/SolverLibraries.h"
#include "retopo/quad/solver/SparseMartix.h"

#include <cstdio>
#include <vector>

namespace {

// Factorises the n x n matrix of 0-based compressed rows and solves `columns` right-hand sides
// of `rows.rhs` into `rows.solution`. Prints and answers false when the driver fails, and answers
// false after a box when SuperLU is not installed.
bool DriverSolve(CompressedRows& rows, std::vector<int>& starts, std::vector<int>& indexes, std::vector<float>& values,
                 int columns) {
    const int n = rows.n;
    if (n == 0) return true;
    const SolverCalls* solver = LoadSolverForUser();
    if (solver == nullptr) return false;
    const SuperLUCalls& lib = solver->SuperLU;
    // The driver only reads and writes these arrays: they are the caller's to free.
    std::vector<float> rhs(rows.rhs.begin(), rows.rhs.begin() + static_cast<std::ptrdiff_t>(n) * columns);
    std::vector<int> perm_r(static_cast<std::size_t>(n)), perm_c(static_cast<std::size_t>(n));

    SuperMatrix A, L, U, B;
    lib.CreateCompColMatrix(&A, n, n, static_cast<int>(values.size()), values.data(), indexes.data(), starts.data(),
                            SLU_NR, SLU_S, SLU_GE);
    lib.CreateDenseMatrix(&B, n, columns, rhs.data(), n, SLU_DN, SLU_S, SLU_GE);
    superlu_options_t options;
    lib.SetDefaultOptions(&options);
    options.ColPerm = COLAMD;
    SuperLUStat_t stat;
    lib.InitStat(&stat);
    int info = 0;
    lib.Gssv(&options, &A, perm_c.data(), perm_r.data(), &L, &U, &B, &stat, &info);
    if (info == 0) {
        for (std::size_t p = 0; p < static_cast<std::size_t>(n) * columns; ++p) rows.solution[p] = rhs[p];
    } else {
        std::printf("\nERROR during numerical factorization: %d", info);
        std::fflush(stdout);
    }
    if (info <= n) {
        lib.DestroySuperNodeMatrix(&L);
        lib.DestroyCompColMatrix(&U);
    }
    lib.DestroySuperMatrixStore(&A);
    lib.DestroySuperMatrixStore(&B);
    lib.FreeStat(&stat);
    return info == 0;
}

} // namespace

bool SparseMartix::solve() {
    CompressedRows rows;
    rows.Build(*this, false);
    std::vector<int> starts(rows.rowptr.begin(), rows.rowptr.end()), indexes(rows.colind.begin(), rows.colind.end());
    for (int& s : starts) --s;
    for (int& i : indexes) --i;
    std::vector<float> values(rows.values.begin(), rows.values.end());
    const bool ok = DriverSolve(rows, starts, indexes, values, NRhs);
    rows.StoreSolution(*this);
    return ok;
}

bool SparseMartix::solve_symm() {
    CompressedRows rows;
    rows.Build(*this, false);
    // The lower half, diagonal included, stands for the whole symmetric matrix: each entry below
    // the diagonal is mirrored above it.
    const int n = rows.n;
    std::vector<int> count(static_cast<std::size_t>(n), 0);
    for (int r = 0; r < n; ++r)
        for (int p = rows.rowptr[r] - 1; p < rows.rowptr[r + 1] - 1; ++p) {
            const int c = rows.colind[p] - 1;
            if (c > r) continue;
            ++count[r];
            if (c != r) ++count[c];
        }
    std::vector<int> starts(static_cast<std::size_t>(n) + 1, 0);
    for (int r = 0; r < n; ++r) starts[r + 1] = starts[r] + count[r];
    std::vector<int> indexes(static_cast<std::size_t>(starts[n])), fill(starts.begin(), starts.end() - 1);
    std::vector<float> values(indexes.size());
    for (int r = 0; r < n; ++r)
        for (int p = rows.rowptr[r] - 1; p < rows.rowptr[r + 1] - 1; ++p) {
            const int c = rows.colind[p] - 1;
            if (c > r) continue;
            indexes[fill[r]] = c;
            values[fill[r]++] = static_cast<float>(rows.values[p]);
        }
    // Row c receives its mirrored entries (columns r > c) in ascending r, after its own.
    for (int r = 0; r < n; ++r)
        for (int p = rows.rowptr[r] - 1; p < rows.rowptr[r + 1] - 1; ++p) {
            const int c = rows.colind[p] - 1;
            if (c >= r) continue;
            indexes[fill[c]] = r;
            values[fill[c]++] = static_cast<float>(rows.values[p]);
        }
    // Only the first column is solved and written back; the others keep their X values.
    rows.nrhs = NRhs > 0 ? 1 : 0;
    const bool ok = DriverSolve(rows, starts, indexes, values, rows.nrhs);
    rows.StoreSolution(*this);
    return ok;
}
