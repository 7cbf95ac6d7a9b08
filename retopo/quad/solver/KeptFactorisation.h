/// `KeptFactorisation`: the Cholesky factorisation of a double system's last solve, kept for its
/// next one. The parametrisation solves one system up to sixteen times, each time with a few more
/// variables locked or a few more terms of the same pattern, and a factorisation costs many
/// solves with its factor. So a solve whose equations differ from those factored in a few rows,
/// or only by a few more locked variables, solves with the kept factor and corrects for those
/// rows and locks (a forward column of the factor for each, which touches only its path in the
/// elimination tree, half a solve and a dense system of their size); one whose pattern is the one
/// analysed factors anew on the kept analysis (locked variables as unit rows and columns);
/// anything else analyses anew, starting from the system's last ordering. The answer is that of
/// the reduced system in every case.
#pragma once

#include "retopo/quad/solver/Cholesky.h"
#include "retopo/quad/solver/CompressedRows.h"

#include <unordered_map>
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
    /// Factors the values with every row and column of a locked variable turned into a unit one.
    bool Factor(const std::vector<double>& values, const std::vector<char>& locked);
    std::vector<double> RightHandSide(SparseMartixD& system, const CompressedRows& rows, const std::vector<char>& locked) const;
    /// Turns b into b - U z - E l for `values`, which differ from those factored in the rows
    /// `changed`, with the variables `locks` locked since; false when the factor cannot give their
    /// columns or their dense system is singular.
    bool Update(std::vector<double>& b, const std::vector<int>& changed, const std::vector<int>& locks,
                const std::vector<double>& values, SparseMartixD& system);

    Cholesky m_Cholesky;
    bool m_Factored = false;
    int m_N = 0, m_NRhs = 0;
    CompressedRows m_Layout;         // the free variables and the pattern analysed
    std::vector<int> m_Variable;     // per compact index of the layout: its variable
    std::vector<int> m_Starts, m_Indexes;  // the pattern, 0-based
    std::vector<double> m_Values;    // the values factored, before the locks were made unit rows
    std::vector<char> m_Masked;      // per compact index: locked as a unit row in the factor
    struct Column {
        std::vector<int> positions;
        std::vector<double> values;
    };
    std::unordered_map<int, Column> m_Columns;  // per compact index: its forward column of the factor
    Work m_Work;
};
