// The correction for new locks: with A the factored matrix, C the variables locked since it was
// factored and E their unit columns, the reduced system's solution x solves A x + E l = b,
// E^T x = x_C, so x = y - Z l with y = A^-1 b, Z = A^-1 E and (E^T Z) l = E^T y - x_C. The rows of
// C then say nothing and the other rows are exactly the reduced equations.
#include "retopo/quad/solver/KeptFactorisation.h"

#include "retopo/quad/solver/SolverLibraries.h"
#include "retopo/quad/solver/SparseMartixD.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int kRefinements = 2;
// Beyond this many new locks a numerical factorisation costs less than their columns.
constexpr int kMostCorrections = 256;

// Gaussian elimination with partial pivoting of the dense row-major k x k system a x = b, in place
// into b. False when a pivot vanishes.
bool DenseSolve(std::vector<double> a, std::vector<double>& b) {
    const int k = static_cast<int>(b.size());
    for (int c = 0; c < k; ++c) {
        int p = c;
        for (int r = c + 1; r < k; ++r)
            if (std::fabs(a[r * k + c]) > std::fabs(a[p * k + c])) p = r;
        if (a[p * k + c] == 0) return false;
        for (int j = 0; j < k; ++j) std::swap(a[c * k + j], a[p * k + j]);
        std::swap(b[c], b[p]);
        for (int r = c + 1; r < k; ++r) {
            const double f = a[r * k + c] / a[c * k + c];
            for (int j = c; j < k; ++j) a[r * k + j] -= f * a[c * k + j];
            b[r] -= f * b[c];
        }
    }
    for (int r = k - 1; r >= 0; --r) {
        for (int j = r + 1; j < k; ++j) b[r] -= a[r * k + j] * b[j];
        b[r] /= a[r * k + r];
    }
    return true;
}

}  // namespace

void KeptFactorisation::Release() {
    m_Cholesky.Release();
    m_Factored = false;
    m_Values.clear();
    m_Columns.clear();
}

bool KeptFactorisation::Analyse(const CompressedRows& rows, std::vector<int>& ordering) {
    Release();
    m_Layout = rows;
    m_Starts.resize(static_cast<std::size_t>(rows.n) + 1);
    for (int r = 0; r <= rows.n; ++r) m_Starts[r] = rows.rowptr[r] - 1;
    m_Indexes.resize(rows.colind.size());
    for (std::size_t p = 0; p < rows.colind.size(); ++p) m_Indexes[p] = rows.colind[p] - 1;
    std::vector<int> identity(static_cast<std::size_t>(rows.n));
    for (int k = 0; k < rows.n; ++k) identity[k] = k;
    m_Variable = rows.VariableOrder(identity.data());
    if (!IsSymmetric(rows.n, m_Starts, m_Indexes, rows.values)) return false;
    const std::vector<int> given = ordering.empty() ? std::vector<int>() : rows.CompactOrder(ordering);
    if (!m_Cholesky.Analyse(rows.n, m_Starts, m_Indexes, given.empty() ? nullptr : given.data())) return false;
    ordering = rows.VariableOrder(m_Cholesky.Ordering());
    m_Work.analysed = true;
    return true;
}

bool KeptFactorisation::Factor(const std::vector<double>& values, const std::vector<char>& locked) {
    std::vector<double> unit(values);
    for (int r = 0; r < m_Layout.n; ++r)
        for (int p = m_Starts[r]; p < m_Starts[r + 1]; ++p)
            if (locked[r] || locked[m_Indexes[p]]) unit[p] = m_Indexes[p] == r ? 1.0 : 0.0;
    m_Factored = IsSymmetric(m_Layout.n, m_Starts, m_Indexes, unit) && m_Cholesky.Factor(unit);
    if (!m_Factored) return false;
    m_Values = values;
    m_Masked = locked;
    m_ColumnOf.assign(static_cast<std::size_t>(m_Layout.n), -1);
    m_Columns.clear();
    m_Work.factored = true;
    return true;
}

bool KeptFactorisation::Correct(std::vector<double>& y, const std::vector<int>& corrections, SparseMartixD& system) {
    const std::size_t n = static_cast<std::size_t>(m_Layout.n);
    std::vector<int> missing;
    for (const int c : corrections)
        if (m_ColumnOf[c] < 0) missing.push_back(c);
    if (!missing.empty()) {
        std::vector<double> units(n * missing.size(), 0.0), columns(units.size());
        for (std::size_t j = 0; j < missing.size(); ++j) units[j * n + missing[j]] = 1;
        if (!m_Cholesky.Solve(units, columns, kRefinements)) return false;
        const int first = static_cast<int>(m_Columns.size() / n);
        for (std::size_t j = 0; j < missing.size(); ++j) m_ColumnOf[missing[j]] = first + static_cast<int>(j);
        m_Columns.insert(m_Columns.end(), columns.begin(), columns.end());
    }
    const std::size_t k = corrections.size();
    std::vector<double> s(k * k);
    for (std::size_t i = 0; i < k; ++i)
        for (std::size_t j = 0; j < k; ++j) s[i * k + j] = m_Columns[m_ColumnOf[corrections[j]] * n + corrections[i]];
    for (int col = 0; col < m_NRhs; ++col) {
        double* yc = y.data() + col * n;
        std::vector<double> l(k);
        for (std::size_t i = 0; i < k; ++i) l[i] = yc[corrections[i]] - system.X[m_Variable[corrections[i]] + col * m_N];
        if (!DenseSolve(s, l)) return false;
        for (std::size_t j = 0; j < k; ++j) {
            const double* z = m_Columns.data() + m_ColumnOf[corrections[j]] * n;
            for (std::size_t r = 0; r < n; ++r) yc[r] -= l[j] * z[r];
        }
    }
    return true;
}

KeptFactorisation::Outcome KeptFactorisation::Solve(SparseMartixD& system) {
    m_Work = {};
    if (LoadSolverForUser() == nullptr) return Outcome::NoLibrary;
    // On the kept layout when every variable outside it is still locked and the pattern is the same.
    CompressedRows rows;
    bool kept = m_Factored && system.N == m_N && system.NRhs == m_NRhs;
    for (int v = 0; kept && v < m_N; ++v) kept = m_Layout.compact[v] >= 0 || system.Locked.get(v);
    if (kept) {
        rows.Build(system, false, &m_Layout.compact);
        kept = rows.rowptr == m_Layout.rowptr && rows.colind == m_Layout.colind;
    }
    if (!kept) {
        m_N = system.N;
        m_NRhs = system.NRhs;
        rows.Build(system, false);
        if (rows.n == 0) {
            Release();
            return Outcome::Solved;  // everything is locked
        }
        if (!Analyse(rows, system.Ordering)) {
            Release();
            return Outcome::NotCholesky;
        }
    }
    const int n = m_Layout.n;
    std::vector<char> locked(static_cast<std::size_t>(n));
    for (int c = 0; c < n; ++c) locked[c] = system.Locked.get(m_Variable[c]);
    // Correct when the values are those factored and no lock of the factor was taken off.
    std::vector<int> corrections;
    bool correct = m_Factored && rows.values == m_Values;
    for (int c = 0; correct && c < n; ++c) {
        if (m_Masked[c] && !locked[c]) correct = false;
        if (locked[c] && !m_Masked[c]) corrections.push_back(c);
    }
    correct = correct && static_cast<int>(corrections.size()) <= kMostCorrections;
    if (!correct) {
        corrections.clear();
        if (!Factor(rows.values, locked)) {
            Release();
            return Outcome::NotCholesky;
        }
    }
    // The unit rows of the factor hold their variables' values; their columns move to the right.
    std::vector<double>& b = rows.rhs;
    for (int r = 0; r < n; ++r)
        for (int col = 0; col < m_NRhs; ++col) {
            double& br = b[r + static_cast<std::size_t>(col) * n];
            if (m_Masked[r]) {
                br = system.X[m_Variable[r] + col * m_N];
                continue;
            }
            for (int p = m_Starts[r]; p < m_Starts[r + 1]; ++p)
                if (m_Masked[m_Indexes[p]]) br -= rows.values[p] * system.X[m_Variable[m_Indexes[p]] + col * m_N];
        }
    std::vector<double> y(b.size());
    if (!m_Cholesky.Solve(b, y, kRefinements)) {
        Release();
        return Outcome::NotCholesky;
    }
    if (!corrections.empty()) {
        m_Work.corrected = true;
        if (!Correct(y, corrections, system)) {
            Release();
            return Outcome::NotCholesky;
        }
    }
    for (int c = 0; c < n; ++c)
        if (!locked[c])
            for (int col = 0; col < m_NRhs; ++col) system.X[m_Variable[c] + col * m_N] = y[c + static_cast<std::size_t>(col) * n];
    return Outcome::Solved;
}
