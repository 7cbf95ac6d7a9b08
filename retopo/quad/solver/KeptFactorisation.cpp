// The update of the kept factor A, factored with the locks of that time as unit rows and
// columns: the matrix of a solve, masked the same way, differs from A only in the rows and columns
// of a set R (rows with new values), by G = (new - A)[R, R]; and the variables C locked since then
// are held by multipliers l. With U and E the unit columns of R and C, the solution x solves
//   A x + U z + E l = b,  G U^T x = z,  E^T x = x_C,
// so x = A^-1 (b - U z - E l), where z and l solve a dense system of their size made of
// S = Q^T A^-1 Q and y = Q^T A^-1 b (Q = [U E]). With A(P, P) = L L^T, the entries of S and y are
// dot products of the forward columns L^-1 P e_q, which are sparse, with each other and with
// L^-1 P b (half a solve).
#include "retopo/quad/solver/KeptFactorisation.h"

#include "retopo/quad/solver/SolverLibraries.h"
#include "retopo/quad/solver/SparseMartixD.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int kRefinements = 2;
// Beyond this many changed rows (or a quarter of them all) a numerical factorisation costs less
// than their columns and their dense system.
constexpr int kMostChangedRows = 256;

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

double Dot(const std::vector<int>& positions, const std::vector<double>& values, const double* dense) {
    double dot = 0;
    for (std::size_t p = 0; p < positions.size(); ++p) dot += values[p] * dense[positions[p]];
    return dot;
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
    m_Columns.clear();
    std::vector<double> unit(values);
    for (int r = 0; r < m_Layout.n; ++r)
        for (int p = m_Starts[r]; p < m_Starts[r + 1]; ++p)
            if (locked[r] || locked[m_Indexes[p]]) unit[p] = m_Indexes[p] == r ? 1.0 : 0.0;
    m_Factored = IsSymmetric(m_Layout.n, m_Starts, m_Indexes, unit) && m_Cholesky.Factor(unit);
    if (!m_Factored) return false;
    m_Values = values;
    m_Masked = locked;
    m_Work.factored = true;
    return true;
}

std::vector<double> KeptFactorisation::RightHandSide(SparseMartixD& system, const CompressedRows& rows,
                                                     const std::vector<char>& locked) const {
    // The unit rows hold their variables' values; their columns move to the right.
    const int n = m_Layout.n;
    std::vector<double> b(rows.rhs);
    for (int r = 0; r < n; ++r)
        for (int col = 0; col < m_NRhs; ++col) {
            double& br = b[r + static_cast<std::size_t>(col) * n];
            if (locked[r]) {
                br = system.X[m_Variable[r] + col * m_N];
                continue;
            }
            for (int p = m_Starts[r]; p < m_Starts[r + 1]; ++p)
                if (locked[m_Indexes[p]]) br -= rows.values[p] * system.X[m_Variable[m_Indexes[p]] + col * m_N];
        }
    return b;
}

bool KeptFactorisation::Update(std::vector<double>& b, const std::vector<int>& changed, const std::vector<int>& locks,
                               const std::vector<double>& values, SparseMartixD& system) {
    const std::size_t n = static_cast<std::size_t>(m_Layout.n), kr = changed.size(), k = kr + locks.size();
    std::vector<int> q(changed);
    q.insert(q.end(), locks.begin(), locks.end());
    std::vector<const Column*> w;
    std::vector<int> at(n, -1);
    for (std::size_t i = 0; i < k; ++i) {
        if (i < kr) at[q[i]] = static_cast<int>(i);
        auto found = m_Columns.find(q[i]);
        if (found == m_Columns.end()) {
            Column column;
            if (!m_Cholesky.ForwardColumn(q[i], column.positions, column.values)) return false;
            found = m_Columns.emplace(q[i], std::move(column)).first;
        }
        w.push_back(&found->second);
    }
    // S, from the dot products of the columns (their positions ascend).
    std::vector<double> s(k * k);
    for (std::size_t i = 0; i < k; ++i)
        for (std::size_t j = i; j < k; ++j) {
            const Column &a = *w[i], &c = *w[j];
            double dot = 0;
            for (std::size_t p = 0, r = 0; p < a.positions.size() && r < c.positions.size();) {
                if (a.positions[p] < c.positions[r]) {
                    ++p;
                } else if (c.positions[r] < a.positions[p]) {
                    ++r;
                } else {
                    dot += a.values[p++] * c.values[r++];
                }
            }
            s[i * k + j] = s[j * k + i] = dot;
        }
    std::vector<double> g(kr * kr, 0.0);
    for (std::size_t i = 0; i < kr; ++i)
        for (int p = m_Starts[changed[i]]; p < m_Starts[changed[i] + 1]; ++p)
            if (at[m_Indexes[p]] >= 0) g[i * kr + at[m_Indexes[p]]] = values[p] - m_Values[p];
    // The rows of z: (I + G S_RR) z + G S_RC l = G y_R; the rows of l: S_CR z + S_CC l = y_C - x_C.
    std::vector<double> m(k * k);
    for (std::size_t i = 0; i < k; ++i)
        for (std::size_t j = 0; j < k; ++j) {
            if (i >= kr) {
                m[i * k + j] = s[i * k + j];
                continue;
            }
            double sum = i == j ? 1.0 : 0.0;
            for (std::size_t t = 0; t < kr; ++t) sum += g[i * kr + t] * s[t * k + j];
            m[i * k + j] = sum;
        }
    std::vector<double> u(b.size());
    if (!m_Cholesky.Forward(b, u)) return false;
    for (int col = 0; col < m_NRhs; ++col) {
        const double* uc = u.data() + col * n;
        std::vector<double> y(k), rhs(k, 0.0);
        for (std::size_t i = 0; i < k; ++i) y[i] = Dot(w[i]->positions, w[i]->values, uc);
        for (std::size_t i = 0; i < k; ++i) {
            if (i >= kr) {
                rhs[i] = y[i] - system.X[m_Variable[q[i]] + col * m_N];
                continue;
            }
            for (std::size_t t = 0; t < kr; ++t) rhs[i] += g[i * kr + t] * y[t];
        }
        if (!DenseSolve(m, rhs)) return false;
        for (std::size_t i = 0; i < k; ++i) b[q[i] + col * n] -= rhs[i];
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
    // Against the factor: the rows with new values (outside its locks) and the new locks; a
    // lock of the factor taken off, or too many of either, factors anew.
    std::vector<int> changed, locks;
    bool update = m_Factored;
    for (int r = 0; update && r < n; ++r) {
        if (m_Masked[r]) {
            update = locked[r];
            continue;
        }
        if (locked[r]) locks.push_back(r);
        for (int p = m_Starts[r]; p < m_Starts[r + 1]; ++p)
            if (!m_Masked[m_Indexes[p]] && rows.values[p] != m_Values[p]) {
                changed.push_back(r);
                break;
            }
    }
    update = update && static_cast<int>(changed.size() + locks.size()) <= std::min(kMostChangedRows, n / 4);
    std::vector<double> b;
    if (update) {
        b = RightHandSide(system, rows, m_Masked);
        m_Work.corrected = !changed.empty() || !locks.empty();
        if (m_Work.corrected) update = Update(b, changed, locks, rows.values, system);
    }
    if (!update) {
        m_Work.corrected = false;
        if (!Factor(rows.values, locked)) {
            Release();
            return Outcome::NotCholesky;
        }
        b = RightHandSide(system, rows, locked);
    }
    std::vector<double> y(b.size());
    if (!m_Cholesky.Solve(b, y, kRefinements)) {
        Release();
        return Outcome::NotCholesky;
    }
    for (int c = 0; c < n; ++c)
        if (!locked[c])
            for (int col = 0; col < m_NRhs; ++col) system.X[m_Variable[c] + col * m_N] = y[c + static_cast<std::size_t>(col) * n];
    return Outcome::Solved;
}
