#include "retopo/quad/solver/CompressedRows.h"

#include "retopo/quad/solver/SparseMartix.h"
#include "retopo/quad/solver/SparseMartixD.h"

#include <algorithm>
#include <utility>

template <class System>
void CompressedRows::Build(System& system, bool upperTriangle) {
    const int N = system.N;
    nrhs = system.NRhs;
    compact.assign(static_cast<std::size_t>(N), -1);
    n = 0;
    for (int i = 0; i < N; ++i)
        if (!system.Locked.get(i)) compact[i] = n++;
    rowptr.assign(static_cast<std::size_t>(n) + 1, 1);
    colind.clear();
    values.clear();
    rhs.assign(static_cast<std::size_t>(n) * nrhs, 0.0);
    solution.assign(static_cast<std::size_t>(n) * nrhs, 0.0);
    std::vector<std::pair<int, double>> row;
    for (int j = 0; j < N; ++j) {
        const int r = compact[j];
        if (r < 0) continue;
        for (int k = 0; k < nrhs; ++k) rhs[r + static_cast<std::size_t>(k) * n] += system.B[j + k * N];
        row.clear();
        bool diagonal = false;
        system.ForEachInEquation(j, [&](const auto& t) {
            const int c = compact[t.index];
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
        std::sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        rowptr[r] = static_cast<int>(colind.size()) + 1;
        for (const auto& [c, a] : row) {
            colind.push_back(c + 1);
            values.push_back(a);
        }
    }
    rowptr[n] = static_cast<int>(colind.size()) + 1;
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

template void CompressedRows::Build<SparseMartix>(SparseMartix&, bool);
template void CompressedRows::Build<SparseMartixD>(SparseMartixD&, bool);
template void CompressedRows::StoreSolution<SparseMartix>(SparseMartix&) const;
template void CompressedRows::StoreSolution<SparseMartixD>(SparseMartixD&) const;
