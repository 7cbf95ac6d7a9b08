#include "retopo/quad/solver/CompressedRows.h"

#include "retopo/quad/solver/SparseMartix.h"
#include "retopo/quad/solver/SparseMartixD.h"

#include <algorithm>
#include <utility>

template <class System>
void CompressedRows::Build(System& system, bool upperTriangle, const std::vector<int>* numbering) {
    const int N = system.N;
    nrhs = system.NRhs;
    compact.assign(static_cast<std::size_t>(N), -1);
    n = 0;
    for (int i = 0; i < N; ++i)
        if (numbering != nullptr ? (*numbering)[i] >= 0 : !system.Locked.get(i)) compact[i] = n++;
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

std::vector<int> CompressedRows::VariableOrder(const int* order) const {
    std::vector<int> variable(static_cast<std::size_t>(n));
    for (std::size_t v = 0; v < compact.size(); ++v)
        if (compact[v] >= 0) variable[compact[v]] = static_cast<int>(v);
    std::vector<int> variables(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) variables[k] = variable[order[k]];
    return variables;
}

template void CompressedRows::Build<SparseMartix>(SparseMartix&, bool, const std::vector<int>*);
template void CompressedRows::Build<SparseMartixD>(SparseMartixD&, bool, const std::vector<int>*);
template void CompressedRows::StoreSolution<SparseMartix>(SparseMartix&) const;
template void CompressedRows::StoreSolution<SparseMartixD>(SparseMartixD&) const;
