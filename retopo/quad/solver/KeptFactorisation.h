/// `KeptFactorisation`: the Cholesky factorisation of a double system's last solve, kept for its
/// next one. The parametrisation solves one system up to sixteen times, each time with a few more
/// variables locked or a few more terms of the same pattern, and a factorisation costs many
/// solves with its factor. So a solve whose equations are those factored, with only more
/// variables locked, solves with the kept factor and corrects that solution for the new locks
/// (one solve per new lock and a dense system of their size); one whose pattern is the one
/// analysed, with variables locked since then, factors anew on the kept analysis (the new locks
/// as unit rows and columns); anything else analyses anew, starting from the system's last
/// ordering. The answer is that of the reduced system in every case.
#pragma once

#include "retopo/quad/solver/Cholesky.h"
#include "retopo/quad/solver/CompressedRows.h"

#include <vector>

class SparseMartixD;

class KeptFactorisation {
public:
    enum class Outcome {
        Solved,          // X holds the solution of the free variables
        NotCholesky,     // the matrix of the free variables is not symmetric positive definite: X untouched
        NoLibrary,       // the solver libraries are missing (after their box): X untouched
    };

    /// Solves the free equations of `system` (all entries of its free rows) into its X with
    /// two steps of iterative refinement; locked variables keep their values.
    Outcome Solve(SparseMartixD& system);
    /// Frees the factorisation; the next solve analyses anew.
    void Release();

    /// How the last `Solve` went, for tests and benchmarks.
    struct Work {
        bool analysed = false, factored = false, corrected = false;
    };
    const Work& LastWork() const { return m_Work; }

private:
    bool Analyse(const CompressedRows& rows, std::vector<int>& ordering);
    bool Factor(const std::vector<double>& values, const std::vector<char>& locked);
    bool Correct(std::vector<double>& y, const std::vector<int>& corrections, SparseMartixD& system);

    Cholesky m_Cholesky;
    bool m_Factored = false;
    int m_N = 0, m_NRhs = 0;
    CompressedRows m_Layout;         // the free variables and the pattern analysed
    std::vector<int> m_Variable;     // per compact index of the layout: its variable
    std::vector<int> m_Starts, m_Indexes;  // the pattern, 0-based
    std::vector<double> m_Values;    // the values factored, before the locks were made unit rows
    std::vector<char> m_Masked;      // per compact index: locked as a unit row in the factor
    std::vector<int> m_ColumnOf;     // per compact index: its column in m_Columns, -1 for none
    std::vector<double> m_Columns;   // n per column: A^-1 e_c of the factored matrix
    Work m_Work;
};
