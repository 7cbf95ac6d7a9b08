/// `Cholesky`: the sparse Cholesky factorisation (CHOLMOD) of a symmetric positive definite
/// matrix given by 0-based compressed rows of its full pattern, with a fill-reducing ordering,
/// and its solve with iterative refinement; and `IsSymmetric`, which tells whether such rows
/// describe a symmetric matrix.
#pragma once

#include <vector>

/// True when every stored entry equals its mirror (a missing mirror counts as 0), to a relative
/// 1e-12. The rows of each row must be sorted by ascending column.
bool IsSymmetric(int n, const std::vector<int>& starts, const std::vector<int>& indexes, const std::vector<double>& values);

class Cholesky {
public:
    Cholesky() = default;
    Cholesky(const Cholesky&) = delete;
    Cholesky& operator=(const Cholesky&) = delete;
    ~Cholesky() { Release(); }

    /// Orders and analyses the lower triangle of the pattern, in the elimination order `given`
    /// (n 0-based unknowns) when it is not null, else in one of its own. False when CHOLMOD
    /// fails (out of memory) or is not installed; nothing is then held.
    bool Analyse(int n, const std::vector<int>& starts, const std::vector<int>& indexes, const int* given);
    /// The elimination order of the analysis: n 0-based unknowns.
    const int* Ordering() const;
    bool Analysed() const { return m_Factor != nullptr; }
    /// Factors the values (in the rows' order) of the analysed pattern. False when the matrix is not positive
    /// definite (or memory ran out); the analysis is kept.
    bool Factor(const std::vector<double>& values);
    /// x = A^-1 b for every column of b (n each, column-major; x sized alike), with up to
    /// `refinements` steps of iterative refinement. False when memory ran out.
    bool Solve(const std::vector<double>& b, std::vector<double>& x, int refinements);
    /// The column w = L^-1 P e_c of the factored A(P, P) = L L^T for unknown c, non-zero only on
    /// the path from c to the root of the elimination tree: its positions, ascending, and values.
    /// For two unknowns, (A^-1)[i][j] is the dot product of their columns. False when memory ran
    /// out or the factor has no real square root.
    bool ForwardColumn(int c, std::vector<int>& positions, std::vector<double>& values);
    /// u = L^-1 P b for every column of b (n each; u sized alike): half a solve, whose dot product
    /// with the forward column of unknown c is (A^-1 b)[c]. False as above.
    bool Forward(const std::vector<double>& b, std::vector<double>& u);
    /// Non-zeros and floating-point operations of the factor the analysis predicts.
    double FactorNonZeros() const;
    double FactorFlops() const;
    void Release();

private:
    /// One column of L below its diagonal: `count` rows, ascending, and their values.
    struct Column {
        double diagonal;
        const int* rows;
        const double* values;
        int count;
    };
    bool MakeColumns();
    void ForwardStep(int k, std::vector<double>& x) const;
    void ReleaseColumns();

    struct Common;
    Common* m_Common = nullptr;
    void* m_Factor = nullptr;  // cholmod_factor*
    void* m_Lower = nullptr;   // cholmod_sparse*: the lower triangle, values filled by Factor
    void* m_Copy = nullptr;    // cholmod_factor*: a simplicial L L^T copy of a simplicial L D L^T factor
    std::vector<Column> m_Columns;  // per position: its column, in the factor or in the copy
    std::vector<int> m_Position;    // per unknown: its position in the elimination order
    std::vector<int> m_Parent;      // per position: its parent in the elimination tree, -1 at a root
    std::vector<int> m_Picked;  // the positions in the rows of the lower triangle's entries
};
