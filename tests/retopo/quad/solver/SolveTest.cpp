// Solving sparse systems through the four-phase direct solver and SuperLU: the self-test
// example, several right-hand sides, locked variables, the symmetric forms and failures.
#include "retopo/quad/solver/CompressedRows.h"
#include "retopo/quad/solver/DirectSolver.h"
#include "retopo/quad/solver/SparseMartix.h"
#include "retopo/quad/solver/SparseMartixD.h"
#include "retopo/quad/solver/TestMKL.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Gaussian elimination with partial pivoting of a dense row-major n x n system.
std::vector<double> DenseSolve(std::vector<double> a, std::vector<double> b) {
    // Reduces the matrix to upper triangular form and then substitutes backwards. Both arguments
    // are taken by value, so the caller's system stays as it was. The matrix must not be singular,
    // since each pivot is a divisor.
    const int n = static_cast<int>(b.size());
    for (int c = 0; c < n; ++c) {
        // The row with the largest entry of column c becomes the pivot row, which keeps the
        // factors f at most 1 in size and gets past a zero on the diagonal.
        int p = c;
        for (int r = c + 1; r < n; ++r)
            if (std::fabs(a[r * n + c]) > std::fabs(a[p * n + c])) p = r;
        for (int k = 0; k < n; ++k) std::swap(a[c * n + k], a[p * n + k]);
        std::swap(b[c], b[p]);
        for (int r = c + 1; r < n; ++r) {
            const double f = a[r * n + c] / a[c * n + c];
            // Starting at column c is enough: the entries to the left are already eliminated in
            // both rows.
            for (int k = c; k < n; ++k) a[r * n + k] -= f * a[c * n + k];
            b[r] -= f * b[c];
        }
    }
    std::vector<double> x(n);
    // The last unknown stands alone in its row; each earlier one needs those after it, hence the
    // descending rows.
    for (int r = n - 1; r >= 0; --r) {
        double s = b[r];
        for (int k = r + 1; k < n; ++k) s -= a[r * n + k] * x[k];
        x[r] = s / a[r * n + r];
    }
    return x;
}

// The self-test's matrix in full, from its upper triangle.
std::vector<double> SelfTestMatrix() {
    // Row starts and columns count from 1, hence the - 1 at each use. Row 1 runs from ia[1] = 5 to
    // before ia[2] = 8, which is positions 4 to 6: columns 2, 3 and 5 with the values -4, 8 and 2.
    const int ia[9] = {1, 5, 8, 10, 12, 15, 17, 18, 19};
    const int ja[18] = {1, 3, 6, 7, 2, 3, 5, 3, 8, 4, 7, 5, 6, 7, 6, 8, 7, 8};
    const double v[18] = {7, 1, 2, 7, -4, 8, 2, 1, 5, 7, 9, 5, 1, 5, -1, 5, 11, 5};
    std::vector<double> a(64, 0.0);
    for (int r = 0; r < 8; ++r)
        for (int p = ia[r] - 1; p < ia[r + 1] - 1; ++p) {
            const int c = ja[p] - 1;
            // Mirrors each entry across the diagonal; a diagonal entry is simply written twice
            // with one value.
            a[r * 8 + c] = a[c * 8 + r] = v[p];
        }
    return a;
}

TEST(DirectSolve, SelfTestSolvesTheFixedSystem) {
    // The solution is taken from the printed text, so the output has to be captured before the
    // call.
    testing::internal::CaptureStdout();
    TestMKL();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("\nReordering completed ... "), std::string::npos);
    EXPECT_NE(out.find("\nFactorization completed ... "), std::string::npos);
    EXPECT_NE(out.find("\nSolve completed ... \nThe solution of the system is: "), std::string::npos);
    EXPECT_NE(out.find("\n x [0] = -0.041860"), std::string::npos) << out;
    EXPECT_NE(out.find("\n x [7] =  0.190383"), std::string::npos) << out;
    // The right-hand side of the printed system is all ones, so the dense solver gives an
    // independent answer for every variable.
    const std::vector<double> dense = DenseSolve(SelfTestMatrix(), std::vector<double>(8, 1.0));
    for (int i = 0; i < 8; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "\n x [%d] = ", i);
        const std::size_t at = out.find(line);
        ASSERT_NE(at, std::string::npos) << i;
        // Reads the number straight after the label; stod skips the extra blank before a positive
        // value. The tolerance suits six printed decimals, which are off by at most 5e-7.
        EXPECT_NEAR(std::stod(out.substr(at + std::string(line).size())), dense[i], 1e-6) << i;
    }
}

// The self-test's system as a sparse system: all eight rows, or only the upper triangle.
template <class System>
void FillSelfTestSystem(System& s, bool upperOnly, int columns) {
    // elem takes the column first and the row second, so the entry of row r and column c goes to
    // elem(c, r). With upperOnly the entries below the diagonal are not created at all.
    const std::vector<double> a = SelfTestMatrix();
    s.Init(8, columns);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if (a[r * 8 + c] != 0 && (!upperOnly || c >= r)) s.elem(c, r) = a[r * 8 + c];
    // Column 0 is all ones as in the self-test, the others grow with the row: for k = 2 and r = 3
    // the value is 9. These small whole numbers are exact in float too.
    for (int k = 0; k < columns; ++k)
        for (int r = 0; r < 8; ++r) s.rhs(r, k) = static_cast<float>(1 + k * (r + 1));
}

TEST(DirectSolve, EveryMemberSolvesASymmetricSystemInEveryColumn) {
    std::vector<std::vector<double>> expected;
    // Builds the same right-hand sides as FillSelfTestSystem, so the two formulas must be changed
    // together.
    for (int k = 0; k < 3; ++k) {
        std::vector<double> b(8);
        for (int r = 0; r < 8; ++r) b[r] = 1 + k * (r + 1);
        expected.push_back(DenseSolve(SelfTestMatrix(), b));
    }
    const struct {
        const char* name;
        bool upperOnly;
        int columns;
        double tolerance;
        // Takes both systems so that members of either class fit in one table; single tells which
        // of the two is filled and read back, while the other is left unfilled.
        std::function<bool(SparseMartixD&, SparseMartix&)> solve;
        bool single;
    } cases[] = {
        {"SparseMartixD::solve_mkl2", false, 3, 1e-12, [](SparseMartixD& d, SparseMartix&) { return d.solve_mkl2(); }, false},
        {"SparseMartixD::solve_symm_mkl2", true, 3, 1e-12, [](SparseMartixD& d, SparseMartix&) { return d.solve_symm_mkl2(); }, false},
        {"SparseMartix::solve_mkl2", false, 3, 1e-5, [](SparseMartixD&, SparseMartix& f) { return f.solve_mkl2(); }, true},
        {"SparseMartix::solve_symm_mkl2", true, 3, 1e-5, [](SparseMartixD&, SparseMartix& f) { return f.solve_symm_mkl2(); }, true},
        {"SparseMartix::solve_symm_mkl1", true, 3, 1e-4, [](SparseMartixD&, SparseMartix& f) { return f.solve_symm_mkl1(); }, true},
        {"SparseMartix::solve_symm_mkl", true, 3, 1e-5, [](SparseMartixD&, SparseMartix& f) { return f.solve_symm_mkl(); }, true},
        {"SparseMartix::solve", false, 3, 1e-4, [](SparseMartixD&, SparseMartix& f) { return f.solve(); }, true},
        {"SparseMartix::solve_symm", false, 1, 1e-4, [](SparseMartixD&, SparseMartix& f) { return f.solve_symm(); }, true},
    };
    for (const auto& c : cases) {
        SparseMartixD d;
        SparseMartix f;
        if (c.single) {
            FillSelfTestSystem(f, c.upperOnly, c.columns);
        } else {
            FillSelfTestSystem(d, c.upperOnly, c.columns);
        }
        // A false return ends the test here, before any variable is read back.
        ASSERT_TRUE(c.solve(d, f)) << c.name;
        for (int k = 0; k < c.columns; ++k)
            for (int i = 0; i < 8; ++i) {
                const double x = c.single ? f.GetVar(i, k) : d.GetVar(i, k);
                EXPECT_NEAR(x, expected[k][i], c.tolerance) << c.name << " column " << k << " variable " << i;
            }
    }
}

TEST(DirectSolve, UnsymmetricSystemsAreSolvedAsGiven) {
    // [[2 1 0] [0 3 1] [4 0 5]] x = (3, 4, 9): x = (1, 1, 1).
    const double a[3][3] = {{2, 1, 0}, {0, 3, 1}, {4, 0, 5}};
    SparseMartixD d;
    SparseMartix f, g;
    d.Init(3, 1);
    f.Init(3, 1);
    g.Init(3, 1);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            if (a[r][c] != 0) d.elem(c, r) = f.elem(c, r) = g.elem(c, r) = static_cast<float>(a[r][c]);
        // Each right-hand side is its row's sum, which makes the answer all ones. A solver that
        // took rows for columns would be caught: the transposed system has x2 = 49/34.
        d.rhs(r, 0) = f.rhs(r, 0) = g.rhs(r, 0) = static_cast<float>(a[r][0] + a[r][1] + a[r][2]);
    }
    ASSERT_TRUE(d.solve_mkl2());
    ASSERT_TRUE(f.solve());
    ASSERT_TRUE(g.solve_mkl2());
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(d.GetVar(i, 0), 1.0, 1e-12) << i;
        EXPECT_NEAR(f.GetVar(i, 0), 1.0f, 1e-5) << i;
        EXPECT_NEAR(g.GetVar(i, 0), 1.0f, 1e-5) << i;
    }
}

TEST(DirectSolve, SymmetricFormsReadOnlyTheUpperTriangle) {
    // Below the diagonal stands garbage; the upper triangle says [[2 1] [1 2]].
    SparseMartixD d;
    d.Init(2, 1);
    d.elem(1, 0) = 1;
    // Column 0 of row 1, below the diagonal. If it were read as part of a full matrix, x0 would be
    // -3/46 instead of 1.
    d.elem(0, 1) = 50;
    d.elem(0, 0) = 2;
    d.elem(1, 1) = 2;
    d.rhs(0, 0) = 3;
    d.rhs(1, 0) = 3;
    ASSERT_TRUE(d.solve_symm_mkl2());
    EXPECT_NEAR(d.GetVar(0, 0), 1.0, 1e-12);
    EXPECT_NEAR(d.GetVar(1, 0), 1.0, 1e-12);
}

TEST(DirectSolve, LockedVariablesMoveToTheRightHandSide) {
    // x0 + 2 x1 = 5, 3 x0 + x1 + x2 = 9 (x2 locked at 2), equation 2 has elements but drops out.
    SparseMartixD d;
    d.Init(3, 2);
    d.elem(0, 0) = 1;
    d.elem(1, 0) = 2;
    d.elem(0, 1) = 3;
    d.elem(1, 1) = 1;
    d.elem(2, 1) = 1;
    // Row 2 belongs to the locked variable, so these large coefficients must leave no trace in the
    // answer.
    d.elem(0, 2) = 100;
    d.elem(2, 2) = 100;
    d.rhs(0, 0) = 5;
    d.rhs(1, 0) = 9;
    d.rhs(0, 1) = 0;
    d.rhs(1, 1) = 0;
    d.LockVar(2, true);
    // A locked variable has one value per right-hand side, so the two columns move different
    // amounts.
    d.SetVar(2, 0, 2.0);
    d.SetVar(2, 1, -5.0);

    CompressedRows rows;
    rows.Build(d, false);
    EXPECT_EQ(rows.n, 2);
    // Counted from 1 with one closing entry: each of the two free rows holds two entries, as the
    // coefficient of x2 is gone from row 1.
    EXPECT_EQ(rows.rowptr, (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(rows.colind, (std::vector<int>{1, 2, 1, 2}));
    // The columns follow one another. Row 1 gives 9 - 1 * 2 = 7 in the first and 0 - 1 * (-5) = 5
    // in the second.
    EXPECT_EQ(rows.rhs, (std::vector<double>{5, 7, 0, 5}));

    ASSERT_TRUE(d.solve_mkl2());
    // Column 0: x0 + 2 x1 = 5, 3 x0 + x1 = 7 -> (9/5, 8/5); column 1: 3 x0 + x1 = 5, x0 = -2 x1.
    EXPECT_NEAR(d.GetVar(0, 0), 9.0 / 5.0, 1e-12);
    EXPECT_NEAR(d.GetVar(1, 0), 8.0 / 5.0, 1e-12);
    EXPECT_NEAR(d.GetVar(0, 1), 2.0, 1e-12);
    EXPECT_NEAR(d.GetVar(1, 1), -1.0, 1e-12);
    // Locked values must come back untouched, so the comparison is exact.
    EXPECT_EQ(d.GetVar(2, 0), 2.0);
    EXPECT_EQ(d.GetVar(2, 1), -5.0);
}

TEST(DirectSolve, CompressedRowsOfEdgeCases) {
    SparseMartixD d;
    d.Init(3, 1);
    d.elem(2, 0) = 4;   // row 0: only a locked variable
    d.elem(0, 1) = 1;   // row 1: below the diagonal only
    d.elem(2, 1) = 3;
    // Row 2 belongs to the variable locked next, so this entry is dropped along with its equation.
    d.elem(1, 2) = 5;
    d.LockVar(2, true);
    d.SetVar(2, 0, 1.0);
    CompressedRows rows;
    rows.Build(d, false);
    EXPECT_EQ(rows.rowptr, (std::vector<int>{1, 1, 2}));  // an empty free row
    // No right-hand side was set, so it starts from 0, and the locked value 1 takes off 4 in row 0
    // and 3 in row 1.
    EXPECT_EQ(rows.rhs, (std::vector<double>{-4, -3}));
    // Builds into the same object again: the results must replace the earlier ones, not follow
    // them.
    rows.Build(d, true);
    // The upper triangle: row 0 gets its zero diagonal, row 1 drops (1, 0) and gets a zero too.
    EXPECT_EQ(rows.rowptr, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(rows.colind, (std::vector<int>{1, 2}));
    EXPECT_EQ(rows.values, (std::vector<double>{0, 0}));
}

// Thousands of rows, built in parts side by side: each row holds exactly its free entries, by
// ascending column, whatever order they were made in, and its right-hand side the moved columns
// of the locked variables.
TEST(DirectSolve, CompressedRowsOfALargeSystemHoldEveryFreeEntryInOrder) {
    const int n = 5000, reach = 3;
    // j is the row and i the column. The entries of a row all differ, and so do (j, i) and (i, j)
    // off the diagonal, so a misplaced or transposed value shows.
    auto coefficient = [](int j, int i) { return 1.0 + j + 0.001 * i; };
    // Locks 3, 10, 17 and so on. Seven neighbouring variables hold exactly one of them, so away
    // from the ends a free row has one locked column to move.
    auto locked = [](int v) { return v % 7 == 3; };
    SparseMartixD d;
    d.Init(n, 1);
    for (int j = 0; j < n; ++j) {
        // Creates the columns from high to low, against the order in which the rows must come out.
        for (int i = std::min(n - 1, j + reach); i >= std::max(0, j - reach); --i) d.elem(i, j) = coefficient(j, i);
        d.rhs(j, 0) = 1;
        if (locked(j)) {
            d.LockVar(j, true);
            d.SetVar(j, 0, 2.0);
        }
    }
    for (const bool upper : {false, true}) {
        SCOPED_TRACE(upper ? "upper triangle" : "all entries");
        CompressedRows rows;
        rows.Build(d, upper);
        std::vector<int> free;
        for (int v = 0; v < n; ++v)
            if (!locked(v)) free.push_back(v);
        ASSERT_EQ(rows.n, static_cast<int>(free.size()));
        for (int r = 0; r < rows.n; ++r) {
            const int j = free[r];
            std::vector<int> columns;
            std::vector<double> values;
            double rhs = 1;
            // Rebuilds the expected row by ascending column. A locked column moves to the
            // right-hand side even in the upper form and below the diagonal. Row 0 keeps columns
            // 1, 2 and 3, and its right-hand side is 1 - 1.003 * 2 = -1.006.
            for (int i = std::max(0, j - reach); i <= std::min(n - 1, j + reach); ++i) {
                if (locked(i)) {
                    rhs -= coefficient(j, i) * 2.0;
                } else if (!upper || i >= j) {
                    // compact turns a variable into its place among the free ones, counted from 0:
                    // with 3 locked, variable 4 has place 3 and is written as column 4.
                    columns.push_back(rows.compact[i] + 1);
                    values.push_back(coefficient(j, i));
                }
            }
            const auto first = rows.rowptr[r] - 1, last = rows.rowptr[r + 1] - 1;
            ASSERT_EQ(std::vector<int>(rows.colind.begin() + first, rows.colind.begin() + last), columns) << "row " << r;
            ASSERT_EQ(std::vector<double>(rows.values.begin() + first, rows.values.begin() + last), values) << "row " << r;
            // The right-hand side comes out of subtractions, so it is compared to within a few
            // last places, unlike the columns and values above.
            ASSERT_DOUBLE_EQ(rows.rhs[r], rhs) << "row " << r;
        }
    }
}

TEST(DirectSolve, FailuresArePrintedAndAnswered) {
    // x0 + x1 twice: singular.
    const auto fill = [](auto& s) {
        s.Init(2, 1);
        s.elem(0, 0) = 1;
        s.elem(1, 0) = 1;
        s.elem(0, 1) = 1;
        s.elem(1, 1) = 1;
        // The two equal rows ask for 1 and for 2, so no answer exists either.
        s.rhs(0, 0) = 1;
        s.rhs(1, 0) = 2;
        // A value left from before: the first case passes only if the failed solve has also set it
        // to 0.
        s.SetVar(0, 0, 9);
    };
    const struct {
        const char* name;
        std::function<bool()> solve;
        // Whether the failure prints the numerical factorization message; solve_symm_mkl is
        // expected to answer false without it.
        bool prints;
    } cases[] = {
        {"SparseMartixD::solve_mkl2", [&] { SparseMartixD s; fill(s); const bool ok = s.solve_mkl2(); return ok || s.GetVar(0, 0) != 0; }, true},
        {"SparseMartixD::solve_symm_mkl2", [&] { SparseMartixD s; fill(s); return s.solve_symm_mkl2(); }, true},
        {"SparseMartix::solve_mkl2", [&] { SparseMartix s; fill(s); return s.solve_mkl2(); }, true},
        {"SparseMartix::solve_symm_mkl2", [&] { SparseMartix s; fill(s); return s.solve_symm_mkl2(); }, true},
        {"SparseMartix::solve_symm_mkl1", [&] { SparseMartix s; fill(s); return s.solve_symm_mkl1(); }, true},
        {"SparseMartix::solve_symm_mkl", [&] { SparseMartix s; fill(s); return s.solve_symm_mkl(); }, false},
        {"SparseMartix::solve", [&] { SparseMartix s; fill(s); return s.solve(); }, true},
        {"SparseMartix::solve_symm", [&] { SparseMartix s; fill(s); return s.solve_symm(); }, true},
    };
    for (const auto& c : cases) {
        // The capture surrounds one solve alone, so that a message cannot be credited to another
        // member.
        testing::internal::CaptureStdout();
        const bool answered = c.solve();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_FALSE(answered) << c.name;
        EXPECT_EQ(out.find("\nERROR during numerical factorization: ") != std::string::npos, c.prints) << c.name << out;
    }
}

TEST(DirectSolve, MalformedRowsAreRefused) {
    const int n = 2, mtype = 11, one = 1, analysis = 11, release = -1;
    // Row 0 has two entries and row 1 has one. The first column list gives row 0 the columns 2, 1
    // in falling order, the second puts a column 3 into a matrix of two.
    const int ia[3] = {1, 3, 4};
    const int unsorted[3] = {2, 1, 2}, outside[3] = {1, 3, 2};
    const double a[3] = {1, 2, 3};
    for (const int* ja : {unsorted, outside}) {
        // Fresh null handles for each list, so the second case cannot pass on what the first one
        // left.
        void* pt[64] = {};
        int iparm[64] = {}, perm = 0, error = 0;
        double dummy = 0;
        DirectSolverPhase(pt, &one, &one, &mtype, &analysis, &n, a, ia, ja, &perm, &one, iparm, &one, &dummy, &dummy, &error);
        EXPECT_EQ(error, kDirectSolverInconsistent);
        // The release is called even after a refused analysis and must leave the first handle
        // null.
        DirectSolverPhase(pt, &one, &one, &mtype, &release, &n, a, ia, ja, &perm, &one, iparm, &one, &dummy, &dummy, &error);
        EXPECT_EQ(pt[0], nullptr);
    }
}

// A grid Laplacian of side k plus `shift` on the diagonal, row-major dense: positive definite for
// a positive shift, indefinite for a shift between the smallest and largest eigenvalue.
std::vector<double> GridMatrix(int k, double shift) {
    const int n = k * k;
    std::vector<double> a(static_cast<std::size_t>(n * n), 0.0);
    for (int i = 0; i < n; ++i) {
        // For k = 7 the eigenvalues without a shift run from 4 - 4 cos(pi/8), about 0.30, to about
        // 7.70. A shift of 0.5 therefore keeps them all positive, while -2.9 takes the smallest to
        // about -2.60 and leaves the largest above 0.
        a[i * n + i] = 4 + shift;
        // Unknown i sits at column x and row y of the grid. The test on x keeps the last of one
        // row from being joined to the first of the next: for k = 7, unknown 6 has x = 6 and no
        // link to 7.
        const int x = i % k, y = i / k;
        if (x + 1 < k) a[i * n + i + 1] = a[(i + 1) * n + i] = -1;
        if (y + 1 < k) a[i * n + i + k] = a[(i + k) * n + i] = -1;
    }
    return a;
}

TEST(DirectSolve, SymmetricAndUnsymmetricSystemsGiveTheDenseAnswer) {
    const int k = 7, n = k * k;
    std::vector<double> nearly = GridMatrix(k, 0.5);
    // Row 1, column 0 becomes -1.000001 while its mirror stays -1. The tolerance of 1e-10 below is
    // tight enough to show a solver that ignores a difference in the sixth decimal.
    nearly[1 * n + 0] *= 1 + 1e-6;  // a hair off symmetric: must not be read by its lower half
    const struct {
        const char* name;
        std::vector<double> a;
    } cases[] = {
        {"positive definite", GridMatrix(k, 0.5)},
        {"indefinite", GridMatrix(k, -2.9)},
        {"nearly symmetric", nearly},
    };
    for (const auto& c : cases) {
        SparseMartixD s;
        s.Init(n, 2);
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
                if (c.a[j * n + i] != 0) s.elem(i, j) = c.a[j * n + i];
        std::vector<std::vector<double>> b(2, std::vector<double>(n));
        for (int col = 0; col < 2; ++col)
            for (int j = 0; j < n; ++j) s.rhs(j, col) = b[col][j] = std::sin(1.0 + j * (col + 2));
        ASSERT_TRUE(s.solve_mkl2()) << c.name;
        for (int col = 0; col < 2; ++col) {
            const std::vector<double> x = DenseSolve(c.a, b[col]);
            for (int i = 0; i < n; ++i) EXPECT_NEAR(s.GetVar(i, col), x[i], 1e-10) << c.name << " column " << col << " variable " << i;
        }
    }
}

TEST(DirectSolve, NewValuesOfTheSamePatternAreFactoredAsGiven) {
    // Analysed as the symmetric positive definite [[4 1] [1 3]], factored as the unsymmetric
    // [[4 2] [1 3]], and then as the indefinite symmetric [[1 2] [2 1]].
    const int n = 2, mtype = 11, one = 1, analysis = 11, factor = 22, solve = 33, release = -1;
    // All four places are present, so one analysis fits each of the matrices below.
    const int ia[3] = {1, 3, 5}, ja[4] = {1, 2, 1, 2};
    const double spd[4] = {4, 1, 1, 3}, unsymmetric[4] = {4, 2, 1, 3}, indefinite[4] = {1, 2, 2, 1};
    double b[2] = {6, 4}, x[2] = {};
    // The handles carry the analysis and the factor from call to call: they start as null, the
    // same array goes into each phase, and the release at the end gives up what they hold.
    void* pt[64] = {};
    int iparm[64] = {}, perm = 0, error = 0;
    DirectSolverPhase(pt, &one, &one, &mtype, &analysis, &n, spd, ia, ja, &perm, &one, iparm, &one, b, x, &error);
    ASSERT_EQ(error, 0);
    const struct {
        const double* a;
        double x0, x1;
    } cases[] = {{unsymmetric, 1, 1}, {indefinite, 2.0 / 3, 8.0 / 3}, {spd, 14.0 / 11, 10.0 / 11}};
    // For b = (6, 4) the first case reads 4 + 2 = 6 and 1 + 3 = 4, hence (1, 1). The last one
    // returns to the analysed values after an unsymmetric and an indefinite factor.
    for (const auto& c : cases) {
        // Each round factors the new values on the one analysis made above, and the solve that
        // follows must use this factor and not the previous one.
        DirectSolverPhase(pt, &one, &one, &mtype, &factor, &n, c.a, ia, ja, &perm, &one, iparm, &one, b, x, &error);
        ASSERT_EQ(error, 0);
        DirectSolverPhase(pt, &one, &one, &mtype, &solve, &n, c.a, ia, ja, &perm, &one, iparm, &one, b, x, &error);
        ASSERT_EQ(error, 0);
        EXPECT_NEAR(x[0], c.x0, 1e-12);
        EXPECT_NEAR(x[1], c.x1, 1e-12);
    }
    DirectSolverPhase(pt, &one, &one, &mtype, &release, &n, spd, ia, ja, &perm, &one, iparm, &one, b, x, &error);
}

TEST(DirectSolve, ASolveAgainAfterNewLocksReusesTheOrderingAndStaysExact) {
    const int k = 6, n = k * k;
    const std::vector<double> a = GridMatrix(k, 0.5);
    SparseMartixD s;
    s.Init(n, 1);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            if (a[j * n + i] != 0) s.elem(i, j) = a[j * n + i];
    for (int j = 0; j < n; ++j) s.rhs(j, 0) = std::cos(0.3 * j);
    ASSERT_TRUE(s.solve_mkl2());
    ASSERT_EQ(s.Ordering.size(), static_cast<std::size_t>(n));
    // Sorted, a complete order without repeats reads 0, 1, 2 and so on up to n - 1.
    std::vector<int> sorted(s.Ordering);
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < n; ++i) EXPECT_EQ(sorted[i], i);
    // Lock two variables, one of them at the front of the order, and add a stray index to the
    // kept order: the next solve must still give the answer of the reduced system.
    const int locked[2] = {s.Ordering[0], 17};
    s.Ordering.push_back(n + 5);
    for (const int v : locked) {
        s.LockVar(v, true);
        s.SetVar(v, 0, 2.5);
    }
    ASSERT_TRUE(s.solve_mkl2());
    // Writes out the reduced system by hand: the rows and columns of the free variables, with the
    // locked columns times 2.5 taken off the right-hand side.
    std::vector<int> free;
    for (int i = 0; i < n; ++i)
        if (i != locked[0] && i != locked[1]) free.push_back(i);
    const int m = static_cast<int>(free.size());
    std::vector<double> reduced(static_cast<std::size_t>(m * m)), b(static_cast<std::size_t>(m));
    for (int r = 0; r < m; ++r) {
        b[r] = std::cos(0.3 * free[r]);
        for (const int v : locked) b[r] -= a[free[r] * n + v] * 2.5;
        for (int c = 0; c < m; ++c) reduced[r * m + c] = a[free[r] * n + free[c]];
    }
    const std::vector<double> x = DenseSolve(reduced, b);
    for (int r = 0; r < m; ++r) EXPECT_NEAR(s.GetVar(free[r], 0), x[r], 1e-12) << free[r];
    for (const int v : locked) EXPECT_EQ(s.GetVar(v, 0), 2.5);
    // A new system orders anew.
    s.Init(n, 1);
    // Init drops the kept order, whereas WalkEveryReuseCase expects the kept analysis to outlive
    // an Init.
    EXPECT_TRUE(s.Ordering.empty());
}

// A dense mirror of a system under test: its matrix, right-hand side and locks, in two columns
// (the second right-hand side is 2 b - 1, the second value of a locked variable its first + 0.5).
struct DenseSystem {
    int n;
    // a is stored row by row, so the coefficient of variable i in equation j is a[j * n + i],
    // which the system calls elem(i, j). b holds the first right-hand side only; Rhs derives the
    // second.
    std::vector<double> a, b;
    std::vector<bool> locked;
    std::vector<double> value;  // of the locked variables

    // The - 1 keeps the second column from being a plain multiple of the first, so a mixed-up
    // column shows: 0.5 gives 0 and 2 gives 3.
    static double Rhs(double b, int column) { return column == 0 ? b : 2 * b - 1; }
    static double Value(double v, int column) { return v + 0.5 * column; }
    void Fill(SparseMartixD& s) const {
        // Sets the system up anew from the mirror. Zeros are left out so that the pattern holds
        // just the real entries, since a new entry in the pattern costs a new analysis.
        s.Init(n, 2);
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i < n; ++i)
                if (a[j * n + i] != 0) s.elem(i, j) = a[j * n + i];
            for (int col = 0; col < 2; ++col) s.rhs(j, col) = Rhs(b[j], col);
            if (locked[j]) {
                s.LockVar(j, true);
                for (int col = 0; col < 2; ++col) s.SetVar(j, col, Value(value[j], col));
            }
        }
    }
    // The reduced system's answer for every variable in a column.
    std::vector<double> Answer(int column) const {
        std::vector<int> free;
        for (int i = 0; i < n; ++i)
            if (!locked[i]) free.push_back(i);
        const int m = static_cast<int>(free.size());
        std::vector<double> reduced(static_cast<std::size_t>(m * m)), rhs(static_cast<std::size_t>(m));
        for (int r = 0; r < m; ++r) {
            rhs[r] = Rhs(b[free[r]], column);
            for (int v = 0; v < n; ++v)
                if (locked[v]) rhs[r] -= a[free[r] * n + v] * Value(value[v], column);
            for (int c = 0; c < m; ++c) reduced[r * m + c] = a[free[r] * n + free[c]];
        }
        const std::vector<double> x = DenseSolve(reduced, rhs);
        std::vector<double> all(static_cast<std::size_t>(n));
        // Starts with the stored value of every variable; for the free ones it means nothing and
        // is overwritten by the solution just below.
        for (int v = 0; v < n; ++v) all[v] = Value(value[v], column);
        for (int r = 0; r < m; ++r) all[free[r]] = x[r];
        return all;
    }
    void Expect(SparseMartixD& s, double tolerance, const char* name) const {
        for (int col = 0; col < 2; ++col) {
            const std::vector<double> x = Answer(col);
            for (int i = 0; i < n; ++i) EXPECT_NEAR(s.GetVar(i, col), x[i], tolerance) << name << ", variable " << i << ", column " << col;
        }
    }
};

DenseSystem GridSystem(int k) {
    const int n = k * k;
    // b is left empty for the loop to fill, and nothing is locked. The shift of 0.5 makes the
    // matrix positive definite.
    DenseSystem d{n, GridMatrix(k, 0.5), {}, std::vector<bool>(n, false), std::vector<double>(n, 0.0)};
    for (int j = 0; j < n; ++j) d.b.push_back(std::cos(0.3 * j));
    return d;
}

// n unknowns coupled to every unknown within `band` of them, weaker with the distance, and
// diagonally dominant: dense enough that its factor is kept in supernodes, dense blocks of
// columns, where a grid's is kept column by column.
DenseSystem BandSystem(int n, int band) {
    DenseSystem d{n, std::vector<double>(static_cast<std::size_t>(n * n), 0.0), {}, std::vector<bool>(n, false),
                  std::vector<double>(n, 0.0)};
    for (int i = 0; i < n; ++i) {
        // sum gathers negative numbers, so 1 - sum exceeds the sizes of the row's other entries
        // together by 1. A neighbour at distance 1 gets -0.25, one at distance 4 gets -0.1.
        double sum = 0;
        for (int j = std::max(0, i - band); j <= std::min(n - 1, i + band); ++j)
            if (j != i) sum += d.a[i * n + j] = -0.5 / (1 + std::abs(i - j));
        d.a[i * n + i] = 1 - sum;
        d.b.push_back(std::cos(0.3 * i));
    }
    return d;
}

// One system solved again and again as the parametrisation does: each step changes it (on the
// system itself and on its dense mirror) and says how much of the kept factorisation it may
// reuse (up to a quarter of the rows changed since the factorisation are corrected for); every
// solve must give the reduced system's answer.
void WalkEveryReuseCase(DenseSystem d) {
    // d is a copy, so the caller's system is not changed by the walk. The steps name variables up
    // to 40, so the system must have more unknowns than that.
    const int n = d.n;
    // A change goes to the system and the mirror together; one made on a single side would turn up
    // as a wrong answer in Expect.
    auto lock = [&](SparseMartixD& s, int v, double x) {
        s.LockVar(v, true);
        for (int col = 0; col < 2; ++col) s.SetVar(v, col, DenseSystem::Value(x, col));
        d.locked[v] = true;
        d.value[v] = x;
    };
    auto unlock = [&](SparseMartixD& s, int v) {
        s.LockVar(v, false);
        d.locked[v] = false;
        d.value[v] = 0;
    };
    // Adds to row j, column i alone. To keep the matrix symmetric the caller must add to the
    // mirrored place as well, as the steps do for (5, 6) and (6, 5).
    auto add = [&](SparseMartixD& s, int i, int j, double c) {
        s.elem(i, j) += c;
        d.a[j * n + i] += c;
    };
    // The steps share one system and run in this order: each expectation depends on the factor and
    // the locks left by those before it.
    const struct Step {
        const char* name;
        std::function<void(SparseMartixD&)> change;
        // The work expected of the solve. All three false means that the kept factor serves as it
        // stands.
        bool analysed, factored, corrected;
    } steps[] = {
        {"the first solve analyses and factors", [](SparseMartixD&) {}, true, true, false},
        {"the same system again only solves", [](SparseMartixD&) {}, false, false, false},
        {"a new right-hand side only solves",
         [&](SparseMartixD& s) {
             for (int j = 0; j < n; ++j) {
                 d.b[j] = std::sin(0.7 * j);
                 for (int col = 0; col < 2; ++col) s.rhs(j, col) = DenseSystem::Rhs(d.b[j], col);
             }
         },
         false, false, false},
        {"new locks correct the kept factor",
         [&](SparseMartixD& s) {
             lock(s, 3, 1.5);
             lock(s, 24, -2.0);
             lock(s, 40, 0.25);
         },
         false, false, true},
        {"more locks add to the correction",
         [&](SparseMartixD& s) {
             lock(s, 10, 4.0);
             lock(s, 11, -1.0);
         },
         false, false, true},
        {"new values in a few rows correct the kept factor as well",
         [&](SparseMartixD& s) {
             // With these, rows 3, 24, 40, 10, 11, 5 and 6 have changed since the factorisation:
             // seven, within a quarter of the grid's 49, so a correction is still enough.
             add(s, 5, 5, 2.0);
             add(s, 5, 6, -0.5);
             add(s, 6, 5, -0.5);
         },
         false, false, true},
        {"a lock taken off corrects it too",
         [&](SparseMartixD& s) { unlock(s, 24); },
         false, false, true},
        {"new values in many rows factor on the kept analysis",
         [&](SparseMartixD& s) {
             // The new factor is made with 3, 10, 11 and 40 locked and so lacks them. That is why
             // freeing 10 two steps later needs another factor, while 24, locked only after the
             // first factor was made, could be freed by a correction.
             for (double& x : d.a) x *= 1.5;
             d.Fill(s);
         },
         false, true, false},
        {"and the corrections start again from that factor",
         [&](SparseMartixD& s) { lock(s, 30, 3.0); }, false, false, true},
        {"a lock that factor holds taken off factors anew",
         [&](SparseMartixD& s) { unlock(s, 10); },
         false, true, false},
        {"a new entry of the pattern analyses anew",
         [&](SparseMartixD& s) {
             // Couples the first and the last unknown, a place empty in both the grid and the
             // band. Both halves are added to keep the matrix symmetric.
             add(s, 0, n - 1, 0.1);
             add(s, n - 1, 0, 0.1);
         },
         true, true, false},
        {"a system set up again with the same pattern and new values factors on the kept analysis",
         [&](SparseMartixD& s) {
             // The entry added one step before is part of the pattern by now and Fill writes it
             // again, so the kept analysis still fits.
             for (double& x : d.a) x *= 2;
             d.Fill(s);
         },
         false, true, false},
    };
    SparseMartixD s;
    d.Fill(s);
    for (const Step& step : steps) {
        step.change(s);
        ASSERT_TRUE(s.solve_mkl2()) << step.name;
        // Describes the latest solve, so it is read after each one. Right answers alone would not
        // reveal a needless analysis or factorisation.
        const KeptFactorisation::Work& work = s.Kept.LastWork();
        EXPECT_EQ(work.analysed, step.analysed) << step.name;
        EXPECT_EQ(work.factored, step.factored) << step.name;
        EXPECT_EQ(work.corrected, step.corrected) << step.name;
        d.Expect(s, 1e-11, step.name);
    }
}

TEST(KeptFactorisation, EachSolveReusesWhatStillFitsAndGivesTheReducedAnswer) {
    {
        SCOPED_TRACE("a grid, factored column by column");
        WalkEveryReuseCase(GridSystem(7));
    }
    {
        SCOPED_TRACE("a band, factored in supernodes");
        WalkEveryReuseCase(BandSystem(120, 50));
    }
}

// An unsymmetric system goes to the direct solver's phases, which still give its answer; the
// next system is analysed anew.
TEST(KeptFactorisation, UnsymmetricSystemsAreSolvedThroughThePhases) {
    const int k = 4;
    DenseSystem spd = GridSystem(k), unsymmetric = spd;
    const int n = spd.n;
    // Only row 0, column 1 changes, from -1 to 0.75; the pattern stays that of the grid, so the
    // values alone give the asymmetry away.
    unsymmetric.a[0 * n + 1] = 0.75;
    const struct {
        const char* name;
        const DenseSystem& system;
        bool kept;
    } cases[] = {{"unsymmetric", unsymmetric, false}, {"symmetric", spd, true}};
    // One system serves both cases, so the symmetric one is solved with whatever the unsymmetric
    // solve left behind.
    SparseMartixD s;
    for (const auto& c : cases) {
        c.system.Fill(s);
        ASSERT_TRUE(s.solve_mkl2()) << c.name;
        // For the unsymmetric system both flags must be false though an answer comes out, as the
        // work is done by the phases instead.
        EXPECT_EQ(s.Kept.LastWork().analysed, c.kept) << c.name;
        EXPECT_EQ(s.Kept.LastWork().factored, c.kept) << c.name;
        c.system.Expect(s, 1e-10, c.name);
    }
}

} // namespace
