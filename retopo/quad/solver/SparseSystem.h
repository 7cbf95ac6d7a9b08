/// `SparseSystem<Value, Term>`: what the float and double sparse systems share: N equations in N
/// variables with NRhs right-hand-side columns (A X = B), A kept as one element per (equation,
/// variable) pair in a hash filed by equation, X and B dense and column-major, and the set of
/// locked variables whose X values act as constants. Indexes are the caller's to keep in range.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/containers/uni_hash.h"
#include "framework/core/UnlimitedBitset.h"
#include "retopo/quad/solver/LinearTerms.h"

#include <vector>

template <class Value, class Term>
class SparseSystem {
public:
    using ElementTable = uni_hash<Term, int, 2048, 2048>;
    using Node = typename ElementTable::temp_s;

    SparseSystem() = default;
    SparseSystem(const SparseSystem&) = delete;
    SparseSystem& operator=(const SparseSystem&) = delete;

    /// Clears, then sizes the system to n equations (n >= 1) and nrhs columns, all zeros.
    void Init(int n, int nrhs);
    /// Releases the elements, X, B and the locks; N = NRhs = 0.
    void Clear();

    /// The coefficient of variable i in equation j, created as 0 when absent.
    Value& elem(int i, int j);
    Value& rhs(int j, int k) { return B[j + k * N]; }
    /// The value of variable i in column k; writing it sets a locked variable's value.
    Value& GetVar(int i, int k) { return X[i + k * N]; }
    void SetVar(int i, int k, Value value) { X[i + k * N] = value; }
    void LockVar(int i, bool lock) { Locked.set(i, lock); }

    /// Adds a term list to equation j: constants to B, non-zero variable terms to A.
    void AddRow(int j, const Term* terms);
    /// Adds the non-zero variable terms of a list to the coefficients of variable i in the
    /// equations they name; constants are ignored.
    void AddCol(int i, const Term* terms);
    /// Adds the normal equations that minimise weight x (value of the list)^2.
    void AddMinTerm(const Term* terms, Value weight);
    /// The list's value for column k: variable terms from X plus every constant, whatever its
    /// column. 0 for an empty list.
    Value CalcTerm(const Term* terms, int k);

    void BtoX();
    void XtoB();
    /// The largest |A[j][i] - A[i][j]| over the stored elements; the missing mirrors are
    /// created as zeros on the way, so the pattern is symmetric afterwards.
    float ChkSymm();

    /// Calls f(equation, term) for every stored element in creation order.
    template <class F>
    void ForEachElement(F f);
    /// Calls f(term) for every stored element of equation j, newest first.
    template <class F>
    void ForEachInEquation(int j, F f) const;

    DynArray<Value, 15> X;
    DynArray<Value, 15> B;
    int N = 0;
    int NRhs = 0;
    ElementTable Elements;
    UnlimitedBitset Locked;
    /// The variables in the elimination order the last solve's factorisation chose, empty when
    /// it chose none. The next solve of the same system, which usually differs only by a few
    /// locks and terms, starts from it instead of ordering anew.
    std::vector<int> Ordering;

protected:
    /// X = A B, equation by equation.
    void MultiplyRows();

private:
    Value m_Lost{};  // what elem hands out when no node can be had
};

template <class Value, class Term>
template <class F>
void SparseSystem<Value, Term>::ForEachElement(F f) {
    constexpr int kBlock = 2048;
    for (long long p = 0; p < static_cast<long long>(Elements.Blocks.NValues) * kBlock; ++p) {
        Node& node = Elements.Blocks[static_cast<int>(p / kBlock)][p % kBlock];
        if (node.index >= 0) f(node.key, node.elem);
    }
}

template <class Value, class Term>
template <class F>
void SparseSystem<Value, Term>::ForEachInEquation(int j, F f) const {
    if (Elements.Heads == nullptr) return;
    for (Node* n = Elements.Heads[static_cast<unsigned>(j) % static_cast<unsigned>(Elements.NBuckets)]; n; n = n->next)
        if (n->key == j) f(n->elem);
}

extern template class SparseSystem<float, EL>;
extern template class SparseSystem<double, ELD>;
