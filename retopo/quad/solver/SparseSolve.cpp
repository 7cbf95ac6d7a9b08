// The solve members that go through the four-phase direct solver: the free equations in
// compressed rows, one factorisation for every right-hand-side column, the solution back into X.
#include "retopo/quad/solver/CompressedRows.h"
#include "retopo/quad/solver/DirectSolver.h"
#include "retopo/quad/solver/SolverLibraries.h"
#include "retopo/quad/solver/SparseMartix.h"
#include "retopo/quad/solver/SparseMartixD.h"

#include <cstdio>
#include <vector>

namespace {

constexpr int kUnsymmetric = 11;
constexpr int kSymmetricIndefinite = -2;

void SetParameters(int* iparm, bool single) {
    for (int i = 0; i < 64; ++i) iparm[i] = 0;
    iparm[0] = 1;    // the values below replace the defaults
    iparm[1] = 3;    // parallel nested-dissection ordering
    iparm[2] = 1;    // processors
    iparm[7] = 2;    // iterative refinement steps
    iparm[9] = 13;   // pivot perturbation 1e-13
    iparm[10] = 1;   // scaling
    iparm[12] = 1;   // weighted matching
    iparm[17] = -1;  // report the non-zeros in the factors
    iparm[18] = -1;  // and the factorisation megaflops
    if (single) iparm[27] = 1;
}

// Analysis, factorisation, solution and release on `rows`; the solution lands in
// rows.solution. The factorisation starts from `ordering` (variable indexes) when it is not
// empty, and leaves there the order it chose (empty when it chose none). With `report` each
// failing phase prints its error; the sequence goes on and the release always runs. True when
// every phase succeeded; false after a box, with nothing run, when the libraries are missing.
bool RunPhases(CompressedRows& rows, int mtype, bool single, bool report, std::vector<int>& ordering) {
    if (LoadSolverForUser() == nullptr) return false;
    void* handle[64] = {};
    int iparm[64];
    SetParameters(iparm, single);
    std::vector<int> perm = rows.CompactOrder(ordering);
    for (int& k : perm) ++k;
    iparm[4] = ordering.empty() ? 2 : 1;  // take the previous order, or hand back the one chosen
    if (perm.empty()) perm.push_back(0);
    if (iparm[4] == 2) perm[0] = 0;        // stays 0 when no order is handed back
    const int one = 1, msglvl = 1;
    int error = 0;
    std::vector<float> values, rhs, solution;
    const void* a = rows.values.data();
    void* b = rows.rhs.data();
    void* x = rows.solution.data();
    if (single) {
        values.assign(rows.values.begin(), rows.values.end());
        rhs.assign(rows.rhs.begin(), rows.rhs.end());
        solution.assign(rows.solution.size(), 0.0f);
        a = values.data();
        b = rhs.data();
        x = solution.data();
    }
    bool ok = true;
    const struct {
        int phase;
        const char* message;
    } phases[] = {{11, "\nERROR during symbolic factorization: %d"},
                  {22, "\nERROR during numerical factorization: %d"},
                  {33, "\nERROR during solution: %d"}};
    for (const auto& step : phases) {
        if (step.phase == 33) iparm[7] = 2;
        DirectSolverPhase(handle, &one, &one, &mtype, &step.phase, &rows.n, a, rows.rowptr.data(), rows.colind.data(),
                          perm.data(), &rows.nrhs, iparm, &msglvl, b, x, &error);
        if (error != 0) {
            ok = false;
            if (report) {
                std::printf(step.message, error);
                std::fflush(stdout);
            } else {
                break;
            }
        }
    }
    const int release = -1;
    double dummy = 0.0;
    DirectSolverPhase(handle, &one, &one, &mtype, &release, &rows.n, &dummy, rows.rowptr.data(), rows.colind.data(),
                      perm.data(), &rows.nrhs, iparm, &msglvl, nullptr, nullptr, &error);
    if (single) rows.solution.assign(solution.begin(), solution.end());
    if (iparm[4] == 2) {
        // Back to variable indexes; a solve that ordered nothing leaves perm[0] at 0.
        ordering.clear();
        if (perm[0] != 0) {
            for (int& k : perm) --k;
            ordering = rows.VariableOrder(perm.data());
        }
    }
    return ok;
}

template <class System>
bool SolveThroughPhases(System& system, bool upperTriangle, bool single, bool report) {
    CompressedRows rows;
    rows.Build(system, upperTriangle);
    const bool ok = RunPhases(rows, upperTriangle ? kSymmetricIndefinite : kUnsymmetric, single, report, system.Ordering);
    rows.StoreSolution(system);
    return ok;
}

} // namespace

bool SparseMartixD::solve_mkl2() {
    SubstAllVariables();
    const KeptFactorisation::Outcome outcome = Kept.Solve(*this);
    const bool ok = outcome == KeptFactorisation::Outcome::Solved ||
                    (outcome == KeptFactorisation::Outcome::NotCholesky && SolveThroughPhases(*this, false, false, true));
    CalcSubstedValues();
    return ok;
}

bool SparseMartixD::solve_symm_mkl2() { return SolveThroughPhases(*this, true, false, true); }

bool SparseMartix::solve_mkl2() { return SolveThroughPhases(*this, false, false, true); }

bool SparseMartix::solve_symm_mkl2() { return SolveThroughPhases(*this, true, false, true); }

bool SparseMartix::solve_symm_mkl1() { return SolveThroughPhases(*this, true, true, true); }

bool SparseMartix::solve_symm_mkl() { return SolveThroughPhases(*this, true, false, false); }
