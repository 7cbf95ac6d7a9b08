// The rows of a symmetric matrix are also its columns, so the entries on and right of the
// diagonal of row r are column r of the lower triangle: CHOLMOD reads that half directly.
#include "retopo/quad/solver/Cholesky.h"

#include "retopo/quad/solver/SolverLibraries.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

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
    m_Columns.clear();
    if (m_Copy == nullptr) return;
    auto* copy = static_cast<cholmod_factor*>(m_Copy);
    Calls().FreeFactor(&copy, &m_Common->c);
    m_Copy = nullptr;
}

// A supernodal factor is L L^T already and its columns are read in place: each supernode holds
// its columns as one dense column-major block over the supernode's rows, its own columns first.
// A simplicial one holds L D L^T and is copied once into L L^T, whose columns start with their
// diagonal.
bool Cholesky::MakeColumns() {
    if (!m_Columns.empty()) return true;
    const auto* factor = static_cast<const cholmod_factor*>(m_Factor);
    const int n = static_cast<int>(factor->n);
    std::vector<Column> columns(static_cast<std::size_t>(n));
    const int* perm = static_cast<const int*>(factor->Perm);
    if (factor->is_super) {
        const int* super = static_cast<const int*>(factor->super);
        const int* lpi = static_cast<const int*>(factor->pi);
        const int* lpx = static_cast<const int*>(factor->px);
        const int* ls = static_cast<const int*>(factor->s);
        const double* lx = static_cast<const double*>(factor->x);
        for (std::size_t s = 0; s < factor->nsuper; ++s) {
            const int rows = lpi[s + 1] - lpi[s];
            for (int k = super[s], j = 0; k < super[s + 1]; ++k, ++j) {
                const double* column = lx + lpx[s] + static_cast<std::ptrdiff_t>(j) * rows;
                columns[k] = {column[j], ls + lpi[s] + j + 1, column + j + 1, rows - j - 1};
            }
        }
    } else {
        const CholmodCalls& lib = Calls();
        cholmod_common& common = m_Common->c;
        cholmod_factor* copy = lib.CopyFactor(static_cast<cholmod_factor*>(m_Factor), &common);
        if (copy == nullptr) return false;
        m_Copy = copy;
        if (!lib.ChangeFactor(CHOLMOD_REAL, 1, 0, 1, 1, copy, &common) || !copy->is_ll || copy->is_super) {
            ReleaseColumns();
            return false;
        }
        const int* lp = static_cast<const int*>(copy->p);
        const int* li = static_cast<const int*>(copy->i);
        const int* lnz = static_cast<const int*>(copy->nz);
        const double* lx = static_cast<const double*>(copy->x);
        perm = static_cast<const int*>(copy->Perm);
        for (int k = 0; k < n; ++k) columns[k] = {lx[lp[k]], li + lp[k] + 1, lx + lp[k] + 1, lnz[k] - 1};
    }
    m_Position.assign(static_cast<std::size_t>(n), 0);
    m_Parent.assign(static_cast<std::size_t>(n), -1);
    for (int k = 0; k < n; ++k) {
        const Column& column = columns[k];
        if (!(column.diagonal > 0) || !std::isfinite(column.diagonal)) {
            ReleaseColumns();
            return false;
        }
        m_Position[perm[k]] = k;
        // The rows ascend, so the parent is the first row below the diagonal.
        if (column.count > 0) m_Parent[k] = column.rows[0];
    }
    m_Columns = std::move(columns);
    return true;
}

// Forward substitution in column order: x[k] /= L[k][k], then x[i] -= L[i][k] x[k] below it.
void Cholesky::ForwardStep(int k, std::vector<double>& x) const {
    const Column& column = m_Columns[static_cast<std::size_t>(k)];
    x[k] /= column.diagonal;
    for (int p = 0; p < column.count; ++p) x[column.rows[p]] -= column.values[p] * x[k];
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

namespace {

// A backward error this many units of rounding or less means x solves a system that differs from
// the given one only in the last bits of its entries: a further step moves only those bits.
constexpr double kSettledBackwardError = 4 * std::numeric_limits<double>::epsilon();

// r = b - A x for the symmetric A whose lower triangle is `lower`, every column of b; returns the
// componentwise backward error of x, the largest |r_i| / (|A| |x| + |b|)_i.
double Residual(const cholmod_sparse& lower, const double* x, const std::vector<double>& b, double* r) {
    const std::size_t n = lower.ncol;
    const int* ap = static_cast<const int*>(lower.p);
    const int* ai = static_cast<const int*>(lower.i);
    const double* ax = static_cast<const double*>(lower.x);
    std::vector<double> scale(n);
    double error = 0;
    for (std::size_t column = 0; column * n < b.size(); ++column) {
        const double* xc = x + column * n;
        double* rc = r + column * n;
        for (std::size_t i = 0; i < n; ++i) {
            rc[i] = b[column * n + i];
            scale[i] = std::fabs(rc[i]);
        }
        for (std::size_t j = 0; j < n; ++j)
            for (int p = ap[j]; p < ap[j + 1]; ++p) {
                const std::size_t i = static_cast<std::size_t>(ai[p]);
                rc[i] -= ax[p] * xc[j];
                scale[i] += std::fabs(ax[p] * xc[j]);
                if (i == j) continue;
                rc[j] -= ax[p] * xc[i];
                scale[j] += std::fabs(ax[p] * xc[i]);
            }
        for (std::size_t i = 0; i < n; ++i)
            if (rc[i] != 0) error = std::max(error, scale[i] > 0 ? std::fabs(rc[i]) / scale[i] : HUGE_VAL);
    }
    return error;
}

}  // namespace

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
    // Refinement: r = b - A x, x += A^-1 r, until x is settled or its error stops shrinking.
    double last = HUGE_VAL;
    for (int step = 0; ok && step < refinements; ++step) {
        const double error = Residual(*lower, static_cast<const double*>(solution->x), b, static_cast<double*>(rhs->x));
        if (error <= kSettledBackwardError || error >= last) break;
        last = error;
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
