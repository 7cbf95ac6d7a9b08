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
    /// Non-zeros and floating-point operations of the factor the analysis predicts.
    double FactorNonZeros() const;
    double FactorFlops() const;
    void Release();

private:
    struct Common;
    Common* m_Common = nullptr;
    void* m_Factor = nullptr;  // cholmod_factor*
    void* m_Lower = nullptr;   // cholmod_sparse*: the lower triangle, values filled by Factor
    std::vector<int> m_Picked;  // the positions in the rows of the lower triangle's entries
};
