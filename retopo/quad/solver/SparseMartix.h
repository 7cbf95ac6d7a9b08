/// `SparseMartix`: the single-precision sparse system, without expressions, with its solve
/// members (a sparse direct solver through the four-phase adapter, or the SuperLU simple driver).
/// Every solve member answers false when the solver failed, after printing why.
#pragma once

#include "retopo/quad/solver/SparseSystem.h"

class SparseMartix : public SparseSystem<float, EL> {
public:
    /// X = A B, equation by equation.
    void MulMB() { MultiplyRows(); }

    /// All entries of the free equations, real unsymmetric, values passed as doubles.
    bool solve_mkl2();
    /// The upper triangle with diagonal as a real symmetric indefinite matrix, as doubles.
    bool solve_symm_mkl2();
    /// The same in single precision throughout.
    bool solve_symm_mkl1();
    /// The upper triangle through the create / structure / reorder / factor / solve sequence;
    /// prints nothing.
    bool solve_symm_mkl();
    /// All entries of the free equations through SuperLU's simple driver, every column.
    bool solve();
    /// The entries on or below the diagonal, taken as a symmetric matrix, through SuperLU's
    /// simple driver; the first column only.
    bool solve_symm();
};
