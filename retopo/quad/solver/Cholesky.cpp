// The rows of a symmetric matrix are also its columns, so the entries on and right of the
// diagonal of row r are column r of the lower triangle: CHOLMOD reads that half directly.
#include "retopo/quad/solver/Cholesky.h"

#include "retopo/quad/solver/SolverLibraries.h"

#include <algorithm>
#include <cmath>

bool IsSymmetric(int n, const std::vector<int>& starts, const std::vector<int>& indexes, const std::vector<double>& values) {
    for (int r = 0; r < n; ++r)
        for (int p = starts[r]; p < starts[r + 1]; ++p) {
            const int c = indexes[p];
            if (c <= r) continue;  // each pair is checked from its upper entry
            const auto first = indexes.begin() + starts[c], last = indexes.begin() + starts[c + 1];
            const auto mirror = std::lower_bound(first, last, r);
            const double m = mirror != last && *mirror == r ? values[static_cast<std::size_t>(mirror - indexes.begin())] : 0.0;
            if (std::fabs(values[p] - m) > 1e-12 * std::max(std::fabs(values[p]), std::fabs(m))) return false;
        }
    // Entries below the diagonal without an upper mirror must be 0 as well.
    for (int r = 0; r < n; ++r)
        for (int p = starts[r]; p < starts[r + 1] && indexes[p] < r; ++p) {
            const int c = indexes[p];
            const auto first = indexes.begin() + starts[c], last = indexes.begin() + starts[c + 1];
            if (values[p] != 0.0 && !std::binary_search(first, last, r)) return false;
        }
    return true;
}

struct Cholesky::Common {
    cholmod_common c;
};

namespace {

// The library is loaded while a factorisation is held: every member below Analyse runs then.
const CholmodCalls& Calls() { return LoadSolver()->Cholmod; }

} // namespace

bool Cholesky::Analyse(int n, const std::vector<int>& starts, const std::vector<int>& indexes, const int* given) {
    Release();
    const SolverCalls* solver = LoadSolver();
    if (solver == nullptr) return false;
    const CholmodCalls& lib = solver->Cholmod;
    m_Common = new Common;
    cholmod_common& c = m_Common->c;
    lib.Start(&c);
    c.print = 0;
    c.error_handler = nullptr;
    c.quick_return_if_not_posdef = 1;
    m_Picked.clear();
    for (int r = 0; r < n; ++r)
        for (int p = starts[r]; p < starts[r + 1]; ++p)
            if (indexes[p] >= r) m_Picked.push_back(p);
    auto* lower = lib.AllocateSparse(n, n, m_Picked.size(), 1, 1, -1, CHOLMOD_REAL, &c);
    if (lower == nullptr) {
        Release();
        return false;
    }
    m_Lower = lower;
    int* ap = static_cast<int*>(lower->p);
    int* ai = static_cast<int*>(lower->i);
    std::size_t at = 0;
    for (int r = 0; r < n; ++r) {
        ap[r] = static_cast<int>(at);
        for (int p = starts[r]; p < starts[r + 1]; ++p)
            if (indexes[p] >= r) ai[at++] = indexes[p];
    }
    ap[n] = static_cast<int>(at);
    std::fill_n(static_cast<double*>(lower->x), at, 0.0);
    if (given != nullptr) {
        c.nmethods = 1;
        c.method[0].ordering = CHOLMOD_GIVEN;
    }
    m_Factor = lib.AnalyzeP(lower, const_cast<int*>(given), nullptr, 0, &c);
    if (m_Factor == nullptr) {
        Release();
        return false;
    }
    return true;
}

bool Cholesky::Factor(const std::vector<double>& values) {
    auto* lower = static_cast<cholmod_sparse*>(m_Lower);
    auto* factor = static_cast<cholmod_factor*>(m_Factor);
    double* ax = static_cast<double*>(lower->x);
    for (std::size_t k = 0; k < m_Picked.size(); ++k) ax[k] = values[static_cast<std::size_t>(m_Picked[k])];
    cholmod_common& c = m_Common->c;
    ReleaseColumns();
    return Calls().Factorize(lower, factor, &c) != 0 && c.status == CHOLMOD_OK && factor->minor == factor->n;
}

void Cholesky::ReleaseColumns() {
    if (m_Columns == nullptr) return;
    auto* columns = static_cast<cholmod_factor*>(m_Columns);
    Calls().FreeFactor(&columns, &m_Common->c);
    m_Columns = nullptr;
}

bool Cholesky::MakeColumns() {
    if (m_Columns != nullptr) return true;
    const CholmodCalls& lib = Calls();
    cholmod_common& common = m_Common->c;
    cholmod_factor* copy = lib.CopyFactor(static_cast<cholmod_factor*>(m_Factor), &common);
    if (copy == nullptr) return false;
    m_Columns = copy;
    if (!lib.ChangeFactor(CHOLMOD_REAL, 1, 0, 1, 1, copy, &common) || !copy->is_ll || copy->is_super) {
        ReleaseColumns();
        return false;
    }
    const int n = static_cast<int>(copy->n);
    const int* lp = static_cast<const int*>(copy->p);
    const int* li = static_cast<const int*>(copy->i);
    const double* lx = static_cast<const double*>(copy->x);
    const int* perm = static_cast<const int*>(copy->Perm);
    m_Position.assign(static_cast<std::size_t>(n), 0);
    m_Parent.assign(static_cast<std::size_t>(n), -1);
    m_Diagonal.assign(static_cast<std::size_t>(n), 0.0);
    bool real = true;
    for (int k = 0; k < n; ++k) {
        m_Position[perm[k]] = k;
        // The parent is the first row below the diagonal, the smallest one in the column.
        for (int p = lp[k]; p < lp[k + 1]; ++p) {
            if (li[p] == k) m_Diagonal[k] = lx[p];
            if (li[p] > k && (m_Parent[k] < 0 || li[p] < m_Parent[k])) m_Parent[k] = li[p];
        }
        real = real && m_Diagonal[k] > 0 && std::isfinite(m_Diagonal[k]);
    }
    if (!real) ReleaseColumns();
    return real;
}

// Forward substitution in column order: x[k] /= L[k][k], then x[i] -= L[i][k] x[k] below it.
void Cholesky::ForwardStep(int k, std::vector<double>& x) const {
    const auto* columns = static_cast<const cholmod_factor*>(m_Columns);
    const int* lp = static_cast<const int*>(columns->p);
    const int* li = static_cast<const int*>(columns->i);
    const double* lx = static_cast<const double*>(columns->x);
    x[k] /= m_Diagonal[k];
    for (int p = lp[k]; p < lp[k + 1]; ++p)
        if (li[p] > k) x[li[p]] -= lx[p] * x[k];
}

bool Cholesky::ForwardColumn(int c, std::vector<int>& positions, std::vector<double>& values) {
    positions.clear();
    values.clear();
    if (!MakeColumns()) return false;
    std::vector<double> x(m_Position.size(), 0.0);
    for (int k = m_Position[c]; k >= 0; k = m_Parent[k]) positions.push_back(k);
    x[positions[0]] = 1;
    for (const int k : positions) {
        ForwardStep(k, x);
        values.push_back(x[k]);
    }
    return true;
}

bool Cholesky::Forward(const std::vector<double>& b, std::vector<double>& u) {
    if (!MakeColumns()) return false;
    const std::size_t n = m_Position.size();
    std::vector<double> x(n);
    for (std::size_t column = 0; column * n < b.size(); ++column) {
        for (std::size_t k = 0; k < n; ++k) x[m_Position[k]] = b[column * n + k];
        for (std::size_t k = 0; k < n; ++k) ForwardStep(static_cast<int>(k), x);
        std::copy(x.begin(), x.end(), u.begin() + static_cast<std::ptrdiff_t>(column * n));
    }
    return true;
}

bool Cholesky::Solve(const std::vector<double>& b, std::vector<double>& x, int refinements) {
    const CholmodCalls& lib = Calls();
    cholmod_common& c = m_Common->c;
    auto* lower = static_cast<cholmod_sparse*>(m_Lower);
    auto* factor = static_cast<cholmod_factor*>(m_Factor);
    const std::size_t n = lower->nrow, size = b.size();
    if (n == 0 || size == 0) return true;
    cholmod_dense* rhs = lib.AllocateDense(n, size / n, n, CHOLMOD_REAL, &c);
    if (rhs == nullptr) return false;
    std::copy(b.begin(), b.end(), static_cast<double*>(rhs->x));
    cholmod_dense* solution = lib.Solve(CHOLMOD_A, factor, rhs, &c);
    bool ok = solution != nullptr;
    // Refinement: r = b - A x, x += A^-1 r, while the largest residual still shrinks.
    double last = HUGE_VAL;
    for (int step = 0; ok && step < refinements; ++step) {
        std::copy(b.begin(), b.end(), static_cast<double*>(rhs->x));
        double minusOne[2] = {-1, 0}, one[2] = {1, 0};
        lib.Sdmult(lower, 0, minusOne, one, solution, rhs, &c);
        const double* r = static_cast<const double*>(rhs->x);
        double largest = 0;
        for (std::size_t i = 0; i < size; ++i) largest = std::max(largest, std::fabs(r[i]));
        if (largest == 0 || largest >= last) break;
        last = largest;
        cholmod_dense* correction = lib.Solve(CHOLMOD_A, factor, rhs, &c);
        if (correction == nullptr) {
            ok = false;
            break;
        }
        double* xs = static_cast<double*>(solution->x);
        const double* dx = static_cast<const double*>(correction->x);
        for (std::size_t i = 0; i < size; ++i) xs[i] += dx[i];
        lib.FreeDense(&correction, &c);
    }
    if (ok) std::copy_n(static_cast<const double*>(solution->x), size, x.begin());
    lib.FreeDense(&solution, &c);
    lib.FreeDense(&rhs, &c);
    return ok;
}

const int* Cholesky::Ordering() const { return static_cast<const int*>(static_cast<cholmod_factor*>(m_Factor)->Perm); }

double Cholesky::FactorNonZeros() const { return m_Common != nullptr ? m_Common->c.lnz : 0; }

double Cholesky::FactorFlops() const { return m_Common != nullptr ? m_Common->c.fl : 0; }

void Cholesky::Release() {
    if (m_Common == nullptr) return;
    ReleaseColumns();
    const CholmodCalls& lib = Calls();
    cholmod_common& c = m_Common->c;
    if (m_Factor != nullptr) {
        auto* factor = static_cast<cholmod_factor*>(m_Factor);
        lib.FreeFactor(&factor, &c);
    }
    if (m_Lower != nullptr) {
        auto* lower = static_cast<cholmod_sparse*>(m_Lower);
        lib.FreeSparse(&lower, &c);
    }
    m_Factor = m_Lower = nullptr;
    lib.Finish(&c);
    delete m_Common;
    m_Common = nullptr;
}
