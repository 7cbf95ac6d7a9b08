/*
 * Takes one small system through analysis, factorisation, solution and release, in that order. The
 * four calls share pt and iparm, which carry the solver's state from phase to phase, so neither
 * may be cleared in between. A nonzero error ends the process before the next phase can use an
 * incomplete result.
 */
#include "retopo/quad/solver/TestMKL.h"

#include "retopo/quad/solver/DirectSolver.h"

#include <cstdio>
#include <cstdlib>

void TestMKL() {
    // A real symmetric indefinite 8 x 8 system by its upper triangle, in 1-based rows.
    int ia[9] = {1, 5, 8, 10, 12, 15, 17, 18, 19};
    // Row r owns entries ia[r-1] to ia[r] - 1, counted from 1. Row 5 has entries 12 to 14: columns
    // 5, 6, 7 with values 5, 1, 5. The closing 19 is the entry count plus one.
    int ja[18] = {1, 3, 6, 7, 2, 3, 5, 3, 8, 4, 7, 5, 6, 7, 6, 8, 7, 8};
    double a[18] = {7, 1, 2, 7, -4, 8, 2, 1, 5, 7, 9, 5, 1, 5, -1, 5, 11, 5};
    const int n = 8, mtype = -2, nrhs = 1, maxfct = 1, mnum = 1, msglvl = 1;
    double b[8], x[8];
    for (int i = 0; i < n; ++i) b[i] = 1.0;
    void* pt[64] = {};
    int iparm[64] = {};
    iparm[0] = 1;
    iparm[1] = 2;
    iparm[2] = 1;
    iparm[7] = 2;
    iparm[9] = 13;
    iparm[10] = 1;
    iparm[12] = 1;
    // This slot and the next are read back after phase 11 for the two figures printed there.
    iparm[17] = -1;
    iparm[18] = -1;
    int perm = 0, error = 0;
    double ddum = 0.0;

    int phase = 11;
    // ddum fills the places of b and x, which have no part until phase 33.
    DirectSolverPhase(pt, &maxfct, &mnum, &mtype, &phase, &n, a, ia, ja, &perm, &nrhs, iparm, &msglvl, &ddum, &ddum, &error);
    if (error != 0) {
        std::printf("\nERROR during symbolic factorization: %d", error);
        std::exit(1);
    }
    std::printf("\nReordering completed ... ");
    std::printf("\nNumber of nonzeros in factors = %d", iparm[17]);
    std::printf("\nNumber of factorization MFLOPS = %d", iparm[18]);

    phase = 22;
    DirectSolverPhase(pt, &maxfct, &mnum, &mtype, &phase, &n, a, ia, ja, &perm, &nrhs, iparm, &msglvl, &ddum, &ddum, &error);
    if (error != 0) {
        std::printf("\nERROR during numerical factorization: %d", error);
        std::exit(2);
    }
    std::printf("\nFactorization completed ... ");

    phase = 33;
    iparm[7] = 2;
    for (int i = 0; i < n; ++i) x[i] = 0.0;
    DirectSolverPhase(pt, &maxfct, &mnum, &mtype, &phase, &n, a, ia, ja, &perm, &nrhs, iparm, &msglvl, b, x, &error);
    if (error != 0) {
        std::printf("\nERROR during solution: %d", error);
        std::exit(3);
    }
    std::printf("\nSolve completed ... ");
    std::printf("\nThe solution of the system is: ");
    for (int i = 0; i < n; ++i) std::printf("\n x [%d] = % f", i, x[i]);
    std::printf("\n");

    phase = -1;
    DirectSolverPhase(pt, &maxfct, &mnum, &mtype, &phase, &n, &ddum, ia, ja, &perm, &nrhs, iparm, &msglvl, &ddum, &ddum, &error);
    std::fflush(stdout);
}
