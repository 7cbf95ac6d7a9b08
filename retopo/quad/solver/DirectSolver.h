/// The sparse direct solver in four phases on a matrix given by 1-based compressed rows:
/// analysis (11), numerical factorisation (22), solution with iterative refinement (33) and
/// release (-1), all right-hand-side columns with one factorisation. Every argument is passed by
/// address; `handle` (64 pointers, zeroed before the first phase) carries the factorisation from
/// phase to phase. A symmetric positive definite matrix is factored by CHOLMOD's Cholesky
/// factorisation, any other by UMFPACK's LU factorisation.
#pragma once

/// The error codes a phase leaves in *error (0 when it succeeded).
enum DirectSolverError {
    kDirectSolverInconsistent = -1,  // bad sizes, indexes out of range or unsorted, phases out of order
    kDirectSolverNoMemory = -2,
    kDirectSolverOrdering = -3,      // the analysis failed
    kDirectSolverZeroPivot = -4,     // the matrix is singular
    kDirectSolverNoLibrary = -5,     // a factorisation library is not installed (SolverMissingMessage)
};

/// One phase. `mtype` 11 is a real unsymmetric matrix; -2 and 2 are real symmetric ones given by
/// their upper triangle with diagonal. Parameters read: iparm[0] (0: defaults for the rest),
/// iparm[4] (in phase 11 of a symmetric matrix: 1 takes perm, n 1-based
/// unknowns in elimination order, as the fill-reducing ordering; 2 writes the ordering it chose
/// there; perm is untouched otherwise), iparm[7] (iterative refinement steps, 2 by default),
/// iparm[27] (1: a, b and x are floats);
/// written: iparm[17] (non-zeros in the factors, when asked for with a negative value) and
/// iparm[18] (factorisation megaflops, when asked for likewise). b and x are n x nrhs,
/// column-major; x is only written by a successful phase 33. `maxfct`, `mnum` and `msglvl` are
/// accepted and not used.
void DirectSolverPhase(void* handle[64], const int* maxfct, const int* mnum, const int* mtype, const int* phase,
                       const int* n, const void* a, const int* ia, const int* ja, int* perm, const int* nrhs,
                       int* iparm, const int* msglvl, void* b, void* x, int* error);
