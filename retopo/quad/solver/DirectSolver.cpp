// The phases map onto a sparse Cholesky factorisation (CHOLMOD) when the matrix is symmetric
// and positive definite, as the least-squares normal equations of the parametrisation are: it
// needs half the work of an LU factorisation and orders the unknowns by nested dissection, which
// keeps the fill-in of large surface meshes small. Any other matrix, and a symmetric one whose
// Cholesky factorisation breaks down, goes to UMFPACK's symbolic analysis, numeric factorisation
// and solve. UMFPACK takes compressed columns: the rows handed in are the columns of the
// transpose, so its solve asks for the transposed system. A symmetric matrix given by its upper
// triangle is mirrored into the full pattern first.
#include "retopo/quad/solver/DirectSolver.h"

#include "retopo/quad/solver/Cholesky.h"
#include "retopo/quad/solver/SolverLibraries.h"

#include <algorithm>
#include <vector>

namespace {

// Every phase but the release starts by loading the libraries, so they are loaded below.
const UmfpackCalls& Umfpack() { return LoadSolver()->Umfpack; }

struct Factorisation {
    int n = 0;
    std::vector<int> starts, indexes;  // 0-based compressed rows of the full matrix
    std::vector<double> values;
    void* symbolic = nullptr;
    void* numeric = nullptr;
    Cholesky cholesky;      // in use while it holds an analysis; UMFPACK's handles otherwise
    bool factored = false;

    ~Factorisation() { Release(); }
    void Release() {
        if (symbolic != nullptr) Umfpack().FreeSymbolic(&symbolic);
        if (numeric != nullptr) Umfpack().FreeNumeric(&numeric);
        cholesky.Release();
        factored = false;
    }
};

int StatusError(int status, int fallback) {
    if (status == UMFPACK_OK) return 0;
    if (status == UMFPACK_ERROR_out_of_memory) return kDirectSolverNoMemory;
    if (status == UMFPACK_WARNING_singular_matrix) return kDirectSolverZeroPivot;
    return fallback;
}

double Value(const void* a, bool single, int at) {
    return single ? static_cast<const float*>(a)[at] : static_cast<const double*>(a)[at];
}

// Reads the 1-based rows into `f`, mirroring the upper triangle of a symmetric matrix. False
// when the rows are not well formed: pointers not ascending from 1, columns out of range, not
// strictly ascending within a row, or (symmetric) below the diagonal.
bool ReadRows(Factorisation& f, int n, bool symmetric, const void* a, bool single, const int* ia, const int* ja) {
    if (ia[0] != 1) return false;
    for (int r = 0; r < n; ++r) {
        if (ia[r + 1] < ia[r]) return false;
        for (int p = ia[r] - 1; p < ia[r + 1] - 1; ++p) {
            const int c = ja[p] - 1;
            if (c < 0 || c >= n || (p > ia[r] - 1 && c <= ja[p - 1] - 1) || (symmetric && c < r)) return false;
        }
    }
    f.n = n;
    std::vector<int> count(static_cast<std::size_t>(n) + 1, 0);
    for (int r = 0; r < n; ++r) {
        count[r] += ia[r + 1] - ia[r];
        if (!symmetric) continue;
        for (int p = ia[r] - 1; p < ia[r + 1] - 1; ++p)
            if (ja[p] - 1 != r) ++count[ja[p] - 1];
    }
    f.starts.assign(static_cast<std::size_t>(n) + 1, 0);
    for (int r = 0; r < n; ++r) f.starts[r + 1] = f.starts[r] + count[r];
    f.indexes.resize(static_cast<std::size_t>(f.starts[n]));
    f.values.resize(static_cast<std::size_t>(f.starts[n]));
    std::vector<int> fill(f.starts.begin(), f.starts.end() - 1);
    // Mirrored entries of row c come from rows r < c, met in ascending r, so they precede the
    // row's own entries (all at columns >= c) and every row stays sorted.
    if (symmetric) {
        for (int r = 0; r < n; ++r)
            for (int p = ia[r] - 1; p < ia[r + 1] - 1; ++p) {
                const int c = ja[p] - 1;
                if (c == r) continue;
                f.indexes[fill[c]] = r;
                f.values[fill[c]++] = Value(a, single, p);
            }
    }
    for (int r = 0; r < n; ++r)
        for (int p = ia[r] - 1; p < ia[r + 1] - 1; ++p) {
            f.indexes[fill[r]] = ja[p] - 1;
            f.values[fill[r]++] = Value(a, single, p);
        }
    return true;
}

void Controls(double* control, const int* iparm) {
    Umfpack().Defaults(control);
    control[UMFPACK_PRL] = 0;
    control[UMFPACK_IRSTEP] = iparm[0] != 0 ? iparm[7] : 2;
}

int AnalyseLU(Factorisation& f, int* iparm) {
    double control[UMFPACK_CONTROL], info[UMFPACK_INFO];
    Controls(control, iparm);
    const int status = Umfpack().Symbolic(f.n, f.n, f.starts.data(), f.indexes.data(), f.values.data(), &f.symbolic,
                                          control, info);
    const int error = StatusError(status, kDirectSolverOrdering);
    if (error == 0 && iparm[17] < 0) iparm[17] = static_cast<int>(info[UMFPACK_LNZ_ESTIMATE] + info[UMFPACK_UNZ_ESTIMATE]);
    if (error == 0 && iparm[18] < 0) iparm[18] = static_cast<int>(info[UMFPACK_FLOPS_ESTIMATE] / 1e6);
    return error;
}

// The 0-based form of a given 1-based ordering; empty when it is not a permutation of 0..n-1.
std::vector<int> GivenOrdering(int n, const int* perm) {
    std::vector<int> order(static_cast<std::size_t>(n));
    std::vector<bool> seen(static_cast<std::size_t>(n), false);
    for (int k = 0; k < n; ++k) {
        order[k] = perm[k] - 1;
        if (order[k] < 0 || order[k] >= n || seen[order[k]]) return {};
        seen[order[k]] = true;
    }
    return order;
}

int Analyse(Factorisation& f, int* iparm, int* perm) {
    f.Release();
    const std::vector<int> given = iparm[4] == 1 ? GivenOrdering(f.n, perm) : std::vector<int>();
    if (IsSymmetric(f.n, f.starts, f.indexes, f.values) &&
        f.cholesky.Analyse(f.n, f.starts, f.indexes, given.empty() ? nullptr : given.data())) {
        if (iparm[4] == 2)
            for (int k = 0; k < f.n; ++k) perm[k] = f.cholesky.Ordering()[k] + 1;
        if (iparm[17] < 0) iparm[17] = static_cast<int>(f.cholesky.FactorNonZeros());
        if (iparm[18] < 0) iparm[18] = static_cast<int>(f.cholesky.FactorFlops() / 1e6);
        return 0;
    }
    return AnalyseLU(f, iparm);
}

int Factor(Factorisation& f, int* iparm) {
    double control[UMFPACK_CONTROL], info[UMFPACK_INFO];
    Controls(control, iparm);
    if (f.cholesky.Analysed()) {
        f.factored = IsSymmetric(f.n, f.starts, f.indexes, f.values) && f.cholesky.Factor(f.values);
        if (f.factored) return 0;
        // Not positive definite after all: the LU factorisation decides.
        f.cholesky.Release();
        if (const int error = AnalyseLU(f, iparm)) return error;
    }
    if (f.symbolic == nullptr) return kDirectSolverInconsistent;
    if (f.numeric != nullptr) Umfpack().FreeNumeric(&f.numeric);
    f.factored = false;
    const int status = Umfpack().Numeric(f.starts.data(), f.indexes.data(), f.values.data(), f.symbolic, &f.numeric,
                                         control, info);
    if (iparm[17] < 0) iparm[17] = static_cast<int>(info[UMFPACK_LNZ] + info[UMFPACK_UNZ]);
    if (iparm[18] < 0) iparm[18] = static_cast<int>(info[UMFPACK_FLOPS] / 1e6);
    const int error = StatusError(status, kDirectSolverZeroPivot);
    f.factored = error == 0;
    return error;
}

int Solve(Factorisation& f, const int* iparm, int nrhs, void* b, void* x, bool single) {
    if (!f.factored)
        return f.numeric == nullptr && f.symbolic == nullptr && !f.cholesky.Analysed() ? kDirectSolverInconsistent
                                                                                     : kDirectSolverZeroPivot;
    double control[UMFPACK_CONTROL], info[UMFPACK_INFO];
    Controls(control, iparm);
    const std::size_t n = static_cast<std::size_t>(f.n);
    std::vector<int> wi(n);
    std::vector<double> w(5 * n), column(n), result(n);
    std::vector<double> solved(n * static_cast<std::size_t>(nrhs));
    for (int k = 0; k < nrhs; ++k) {
        for (std::size_t r = 0; r < n; ++r) column[r] = Value(b, single, static_cast<int>(r + k * n));
        if (f.cholesky.Analysed()) {
            if (!f.cholesky.Solve(column, result, static_cast<int>(control[UMFPACK_IRSTEP])))
                return kDirectSolverNoMemory;
            std::copy(result.begin(), result.end(), solved.begin() + static_cast<std::ptrdiff_t>(k * n));
            continue;
        }
        const int status = Umfpack().Wsolve(UMFPACK_At, f.starts.data(), f.indexes.data(), f.values.data(), result.data(),
                                            column.data(), f.numeric, control, info, wi.data(), w.data());
        if (const int error = StatusError(status, kDirectSolverInconsistent)) return error;
        std::copy(result.begin(), result.end(), solved.begin() + static_cast<std::ptrdiff_t>(k * n));
    }
    for (std::size_t p = 0; p < solved.size(); ++p) {
        if (single) {
            static_cast<float*>(x)[p] = static_cast<float>(solved[p]);
        } else {
            static_cast<double*>(x)[p] = solved[p];
        }
    }
    return 0;
}

} // namespace

void DirectSolverPhase(void* handle[64], const int*, const int*, const int* mtype, const int* phase, const int* n,
                       const void* a, const int* ia, const int* ja, int* perm, const int* nrhs, int* iparm, const int*,
                       void* b, void* x, int* error) {
    *error = 0;
    Factorisation*& f = *reinterpret_cast<Factorisation**>(&handle[0]);
    if (*phase == -1) {
        delete f;
        f = nullptr;
        return;
    }
    if (LoadSolver() == nullptr) {
        *error = kDirectSolverNoLibrary;
        return;
    }
    const bool single = iparm[0] != 0 && iparm[27] == 1;
    const bool symmetric = *mtype == -2 || *mtype == 2;
    if (*n < 0 || (*mtype != 11 && !symmetric)) {
        *error = kDirectSolverInconsistent;
        return;
    }
    if (f == nullptr) {
        if (*phase != 11) {
            *error = kDirectSolverInconsistent;
            return;
        }
        f = new Factorisation;
    }
    if (*n == 0) {
        // Nothing is free: every phase succeeds at once.
        f->n = 0;
        f->factored = true;
        return;
    }
    switch (*phase) {
    case 11:
        if (!ReadRows(*f, *n, symmetric, a, single, ia, ja)) {
            f->Release();
            *error = kDirectSolverInconsistent;
            return;
        }
        *error = Analyse(*f, iparm, perm);
        return;
    case 22:
        if (f->n != *n || !ReadRows(*f, *n, symmetric, a, single, ia, ja)) {
            *error = kDirectSolverInconsistent;
            return;
        }
        *error = Factor(*f, iparm);
        return;
    case 33:
        if (f->n != *n || *nrhs < 1) {
            *error = kDirectSolverInconsistent;
            return;
        }
        *error = Solve(*f, iparm, *nrhs, b, x, single);
        return;
    default:
        *error = kDirectSolverInconsistent;
    }
}
