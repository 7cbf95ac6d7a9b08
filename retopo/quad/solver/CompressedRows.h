/// The equations of a sparse system's free variables as a 1-based compressed-row matrix with a
/// dense right-hand side, the form handed to the direct solvers, and the way back from their
/// solution into X. Locked variables take no part: their columns move to the right-hand side.
#pragma once

#include <vector>

struct CompressedRows {
    int n = 0;                  // free variables, numbered in ascending variable order
    int nrhs = 0;
    std::vector<int> compact;   // per variable: its compact index, -1 when locked
    std::vector<int> rowptr;    // n + 1 entries; row r holds positions rowptr[r] - 1 .. rowptr[r + 1] - 2
    std::vector<int> colind;    // compact column + 1, ascending within a row
    std::vector<double> values;
    std::vector<double> rhs;    // n x nrhs, column-major
    std::vector<double> solution;

    /// Builds from a system; with `upperTriangle` only the entries on or above the diagonal are
    /// kept and a row without diagonal gets an explicit zero there.
    template <class System>
    void Build(System& system, bool upperTriangle);
    /// Writes the solution of every free variable into the system's X; locked ones keep theirs.
    template <class System>
    void StoreSolution(System& system) const;
};
