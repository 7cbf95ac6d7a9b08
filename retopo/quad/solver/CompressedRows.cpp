/*
 * Turns a system with locked variables into a compact matrix over its free ones, and carries
 * results back to the system's numbering. Build fills `compact`, the map from variable to compact
 * index that the other methods read, so it has to run first. Between Build and StoreSolution a
 * solver is expected to fill `solution`, which Build leaves at zero. The two ordering methods
 * translate elimination orders, so that an order found under one set of locks can serve under
 * another.
 */
#include "retopo/quad/solver/CompressedRows.h"

#include "retopo/quad/solver/SparseMartix.h"
#include "retopo/quad/solver/SparseMartixD.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <numeric>
#include <utility>

template <class System>
void CompressedRows::Build(System& system, bool upperTriangle, const std::vector<int>* numbering) {
    const int N = system.N;
    nrhs = system.NRhs;
    compact.assign(static_cast<std::size_t>(N), -1);
    std::vector<int> variable;
    // Only the sign of a `numbering` entry is read; the numbers come out the same because both
    // builds count upwards through the variables.
    for (int i = 0; i < N; ++i)
        if (numbering != nullptr ? (*numbering)[i] >= 0 : !system.Locked.get(i)) {
            compact[i] = static_cast<int>(variable.size());
            variable.push_back(i);
        }
    n = static_cast<int>(variable.size());
    // The rows are independent: each one's length first, so that they can then be filled side by
    // side into their places.
    constexpr int kRowsPerTask = 1024;
    rowptr.assign(static_cast<std::size_t>(n) + 1, 0);
    tbb::parallel_for(tbb::blocked_range<int>(0, n, kRowsPerTask), [&](const tbb::blocked_range<int>& range) {
        for (int r = range.begin(); r < range.end(); ++r) {
            int count = 0;
            bool diagonal = false;
            system.ForEachInEquation(variable[r], [&](const auto& t) {
                const int c = compact[t.index];
                if (c < 0 || (upperTriangle && c < r)) return;
                diagonal |= c == r;
                ++count;
            });
            // Each task writes only the slots of its own rows, so no locking is needed.
            rowptr[r + 1] = count + (upperTriangle && !diagonal ? 1 : 0);
        }
    });
    rowptr[0] = 1;
    // Lengths become 1-based starts: lengths 2, 3, 1 give 1, 3, 6, 7, hence 6 entries, with row 1
    // at positions 2 to 4.
    std::partial_sum(rowptr.begin(), rowptr.end(), rowptr.begin());
    colind.resize(static_cast<std::size_t>(rowptr[n] - 1));
    values.resize(colind.size());
    rhs.assign(static_cast<std::size_t>(n) * nrhs, 0.0);
    solution.assign(static_cast<std::size_t>(n) * nrhs, 0.0);
    tbb::parallel_for(tbb::blocked_range<int>(0, n, kRowsPerTask), [&](const tbb::blocked_range<int>& range) {
        std::vector<std::pair<int, double>> row;
        for (int r = range.begin(); r < range.end(); ++r) {
            const int j = variable[r];
            for (int k = 0; k < nrhs; ++k) rhs[r + static_cast<std::size_t>(k) * n] += system.B[j + k * N];
            row.clear();
            bool diagonal = false;
            system.ForEachInEquation(j, [&](const auto& t) {
                const int c = compact[t.index];
                // This test must precede the triangle test: -1 is below every r, so the column
                // would otherwise be dropped without reaching the right-hand side. For 2x + 3y =
                // 10 with y held at 2, the row becomes 2x = 4.
                if (c < 0) {
                    for (int k = 0; k < nrhs; ++k)
                        rhs[r + static_cast<std::size_t>(k) * n] -= static_cast<double>(t.c) * system.X[t.index + k * N];
                    return;
                }
                if (upperTriangle && c < r) return;
                diagonal |= c == r;
                row.emplace_back(c, static_cast<double>(t.c));
            });
            if (upperTriangle && !diagonal) row.emplace_back(r, 0.0);
            // ReadRows rejects unsorted columns, and IsSymmetric requires them ascending.
            std::sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            std::size_t at = static_cast<std::size_t>(rowptr[r] - 1);
            for (const auto& [c, a] : row) {
                colind[at] = c + 1;
                values[at++] = a;
            }
        }
    });
}

template <class System>
void CompressedRows::StoreSolution(System& system) const {
    using Value = std::remove_reference_t<decltype(system.X[0])>;
    for (int i = 0; i < system.N; ++i) {
        const int r = compact[i];
        if (r < 0) continue;
        for (int k = 0; k < nrhs; ++k) system.X[i + k * system.N] = static_cast<Value>(solution[r + static_cast<std::size_t>(k) * n]);
    }
}

// Always yields a permutation of 0..n-1, even from a stale order. With compact {0, -1, 1, 2}, the
// variables {3, 1, 3} give {2, 0, 1}.
std::vector<int> CompressedRows::CompactOrder(const std::vector<int>& variables) const {
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(n));
    std::vector<bool> placed(compact.size(), false);
    for (const int v : variables)
        if (v >= 0 && v < static_cast<int>(compact.size()) && compact[v] >= 0 && !placed[v]) {
            placed[v] = true;
            order.push_back(compact[v]);
        }
    for (std::size_t v = 0; v < compact.size(); ++v)
        if (compact[v] >= 0 && !placed[v]) order.push_back(compact[v]);
    return order;
}

// Inverts `compact`, then looks up each entry of `order`, which must lie in 0..n-1. The identity
// order returns the inverse map itself.
std::vector<int> CompressedRows::VariableOrder(const int* order) const {
    std::vector<int> variable(static_cast<std::size_t>(n));
    for (std::size_t v = 0; v < compact.size(); ++v)
        if (compact[v] >= 0) variable[compact[v]] = static_cast<int>(v);
    std::vector<int> variables(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) variables[k] = variable[order[k]];
    return variables;
}

// The template bodies are in this source file, so each system type used elsewhere needs its
// instantiation here to link.
template void CompressedRows::Build<SparseMartix>(SparseMartix&, bool, const std::vector<int>*);
template void CompressedRows::Build<SparseMartixD>(SparseMartixD&, bool, const std::vector<int>*);
template void CompressedRows::StoreSolution<SparseMartix>(SparseMartix&) const;
template void CompressedRows::StoreSolution<SparseMartixD>(SparseMartixD&) const;
