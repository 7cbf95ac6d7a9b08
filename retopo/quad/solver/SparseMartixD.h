/// `SparseMartixD`: the double-precision sparse system used by the parametrisation and the
/// coarsening. Besides coefficients and locks it can define variables as linear expressions of
/// others; the solve folds those into the remaining variables and evaluates them afterwards.
#pragma once

#include "retopo/quad/solver/KeptFactorisation.h"
#include "retopo/quad/solver/SparseSystem.h"

class SparseMartixD : public SparseSystem<double, ELD> {
public:
    SparseMartixD() = default;
    ~SparseMartixD() { ClearExpressions(); }

    /// As the shared `Init`, with one empty expression entry per variable.
    void Init(int n, int nrhs);
    /// As the shared `Clear`, releasing every expression too.
    void Clear();

    /// X = A^T B: X[i, k] = sum over elements (j, i) of A[j][i] B[j, k], in creation order.
    void MulMB();
    /// X = A B, elements in creation order.
    void MulMBT2();
    /// X = A B, equation by equation.
    void MulMBT() { MultiplyRows(); }
    /// Forms A X and A^T X in scratch arrays and discards them; changes nothing.
    void check4();

    /// Reads the list as the relation sum = 0 and defines variable v from it, unless the
    /// coefficients of v sum to 0.
    void SubstExpression(const ELD* terms, int v);
    /// As above for the first non-zero variable term whose variable has no expression yet.
    void SubstExpression(const ELD* terms);
    /// Defines variable v as the value of the list.
    void SubstVariable(const ELD* terms, int v);
    /// Expands every expression into variables without one, locks the defined variables and
    /// folds their columns into the others and the right-hand sides. An expression that reaches
    /// its own variable or a cycle of definitions is dropped; the variable is locked all the same
    /// and keeps its X values.
    void SubstAllVariables();
    /// The values of the defined variables from the current X.
    void CalcSubstedValues();

    /// All entries of the free equations, real unsymmetric, with the substitution steps. A
    /// symmetric positive definite system is solved through `Kept`, which the next solve of this
    /// system reuses; any other through the direct solver's phases.
    bool solve_mkl2();
    /// The upper triangle with diagonal, real symmetric indefinite.
    bool solve_symm_mkl2();

    /// Per variable: null, or an owned list (with terminator) defining it.
    DynArray<ELD*, 15> Expressions;
    /// The factorisation of the last solve; `Init` and `Clear` keep it, since a solve checks
    /// whether it still fits.
    KeptFactorisation Kept;

private:
    void ClearExpressions();
    void SetExpression(int v, ELD* list);
};
