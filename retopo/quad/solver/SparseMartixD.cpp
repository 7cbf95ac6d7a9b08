/*
 * Keeps the owned expression lists in step with the shared system and forms its matrix products.
 * The lists are freed before `Expressions` is cleared, because it holds the pointers that own
 * them.
 */
#include "retopo/quad/solver/SparseMartixD.h"

#include <vector>

void SparseMartixD::Init(int n, int nrhs) {
    ClearExpressions();
    SparseSystem::Init(n, nrhs);
    // A negative result of `Add` empties the whole system rather than leave variables without an
    // expression entry.
    if (N > 0 && Expressions.Add(nullptr, N) < 0) Clear();
}

void SparseMartixD::Clear() {
    ClearExpressions();
    SparseSystem::Clear();
}

void SparseMartixD::ClearExpressions() {
    for (int i = 0; i < Expressions.NValues; ++i) delete[] Expressions[i];
    Expressions.Clear();
}

void SparseMartixD::SetExpression(int v, ELD* list) {
    delete[] Expressions[v];
    Expressions[v] = list;
}

// The element in row j and column t.index carries row j of B into row t.index of X; column k
// starts at k * N.
void SparseMartixD::MulMB() {
    for (int i = 0; i < N * NRhs; ++i) X[i] = 0.0;
    ForEachElement([&](int j, ELD& t) {
        for (int k = 0; k < NRhs; ++k) X[t.index + k * N] += t.c * B[j + k * N];
    });
}

void SparseMartixD::MulMBT2() {
    for (int i = 0; i < N * NRhs; ++i) X[i] = 0.0;
    ForEachElement([&](int j, ELD& t) {
        for (int k = 0; k < NRhs; ++k) X[j + k * N] += t.c * B[t.index + k * N];
    });
}

void SparseMartixD::check4() {
    const std::size_t size = static_cast<std::size_t>(N) * NRhs + 32;
    std::vector<double> product(size, 0.0), transposed(size, 0.0);
    ForEachElement([&](int j, ELD& t) {
        for (int k = 0; k < NRhs; ++k) {
            product[j + k * N] += t.c * X[t.index + k * N];
            transposed[t.index + k * N] += t.c * X[j + k * N];
        }
    });
}
