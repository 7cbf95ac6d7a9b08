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
    /// kept and a row without diagonal gets an explicit zero there. With `numbering` (a `compact`
    /// of an earlier build of the same system), the variables it numbers are the free ones and
    /// keep its numbers, whatever the system's locks say now.
    template <class System>
    void Build(System& system, bool upperTriangle, const std::vector<int>* numbering = nullptr);
    /// Writes the solution of every free variable into the system's X; locked ones keep theirs.
    template <class System>
    void StoreSolution(System& system) const;

    /// The free variables in the order of `variables` (variable indexes; others and repeats are
    /// skipped), then those it lacks in ascending order: n 0-based compact indexes.
    std::vector<int> CompactOrder(const std::vector<int>& variables) const;
    /// The variable of each compact index of `order` (n of them).
    std::vector<int> VariableOrder(const int* order) const;
};
