/*
 * Builds and evaluates A X = B for both precisions. Init zeroes X and B and gives the element hash
 * one bucket per equation; AddRow, AddCol and AddMinTerm then accumulate term lists through elem,
 * which finds or creates a coefficient. A list ends at index -1; indexes from 0 name variables,
 * and those below -1 are constants of a right-hand-side column.
 */
#include "retopo/quad/solver/SparseSystem.h"

#include <cmath>

template <class Value, class Term>
void SparseSystem<Value, Term>::Init(int n, int nrhs) {
    Clear();
    if (n < 1 || nrhs < 1) return;
    // Formed in 64 bits, so that an n x nrhs beyond the int range is refused instead of wrapping.
    // After a refusal or a failed Add, N stays 0.
    const long long count = static_cast<long long>(n) * nrhs;
    if (count > 0x7FFFFFFF || X.Add(Value(0), static_cast<int>(count)) < 0 || B.Add(Value(0), static_cast<int>(count)) < 0) {
        Clear();
        return;
    }
    N = n;
    NRhs = nrhs;
    // One bucket per equation: every equation's elements form a chain of their own.
    Elements.NBuckets = n;
}

template <class Value, class Term>
void SparseSystem<Value, Term>::Clear() {
    Elements.reset();
    X.Clear();
    B.Clear();
    Locked.clear();
    Ordering.clear();
    N = NRhs = 0;
}

template <class Value, class Term>
Value& SparseSystem<Value, Term>::elem(int i, int j) {
    if (Elements.Heads != nullptr) {
        for (Node* n = Elements.Heads[static_cast<unsigned>(j) % static_cast<unsigned>(Elements.NBuckets)]; n; n = n->next)
            if (n->key == j && n->elem.index == i) return n->elem.c;
    }
    Term* made = Elements.add_quick(j, Term{i, Value(0)});
    if (made == nullptr) {
        // Zeroed at every failure, so what one caller adds to this shared spare does not reach the
        // next.
        m_Lost = Value(0);
        return m_Lost;
    }
    return made->c;
}

template <class Value, class Term>
void SparseSystem<Value, Term>::AddRow(int j, const Term* terms) {
    for (const Term* t = terms; t->index != -1; ++t) {
        if (t->index < -1) {
            rhs(j, TermColumn(t->index)) += t->c;
        } else if (t->c != Value(0)) {
            elem(t->index, j) += t->c;
        }
    }
}

template <class Value, class Term>
void SparseSystem<Value, Term>::AddCol(int i, const Term* terms) {
    for (const Term* t = terms; t->index != -1; ++t)
        if (t->index >= 0 && t->c != Value(0)) elem(i, t->index) += t->c;
}

template <class Value, class Term>
void SparseSystem<Value, Term>::AddMinTerm(const Term* terms, Value weight) {
    // Setting the derivative of the weighted square to zero gives one equation per variable n,
    // with constants moved to B by a minus sign. For 2 x0 - 6 and weight 1, A[0][0] gains 4 and
    // B[0] gains 12, hence x0 = 3.
    for (const Term* o = terms; o->index != -1; ++o) {
        if (o->c == Value(0)) continue;
        for (const Term* n = terms; n->index != -1; ++n) {
            if (n->index < 0) continue;
            const Value h = o->c * n->c * weight;
            if (o->index < -1) {
                rhs(n->index, TermColumn(o->index)) -= h;
            } else if (h != Value(0)) {
                elem(n->index, o->index) += h;
            }
        }
    }
}

template <class Value, class Term>
Value SparseSystem<Value, Term>::CalcTerm(const Term* terms, int k) {
    Value sum = Value(0);
    for (const Term* t = terms; t->index != -1; ++t) sum += t->index >= 0 ? t->c * GetVar(t->index, k) : t->c;
    return sum;
}

template <class Value, class Term>
void SparseSystem<Value, Term>::BtoX() {
    for (int i = 0; i < N * NRhs; ++i) X[i] = B[i];
}

template <class Value, class Term>
void SparseSystem<Value, Term>::XtoB() {
    for (int i = 0; i < N * NRhs; ++i) B[i] = X[i];
}

template <class Value, class Term>
float SparseSystem<Value, Term>::ChkSymm() {
    float largest = 0.0f;
    // elem may add nodes during this walk. The walk rereads the block count at each step, so it
    // copes with a growing table.
    ForEachElement([&](int j, Term& t) {
        const Value a = t.c;
        const float d = static_cast<float>(std::fabs(a - elem(j, t.index)));
        if (d > largest) largest = d;
    });
    return largest;
}

template <class Value, class Term>
void SparseSystem<Value, Term>::MultiplyRows() {
    for (int k = 0; k < NRhs; ++k)
        for (int j = 0; j < N; ++j) {
            Value sum = Value(0);
            // Reads B and writes X, so the input columns survive the product.
            ForEachInEquation(j, [&](const Term& t) { sum += t.c * B[t.index + k * N]; });
            X[j + k * N] = sum;
        }
}

template class SparseSystem<float, EL>;
template class SparseSystem<double, ELD>;
