/*
 * Drives the nl* solver through small systems whose answers can be worked out by hand, and checks
 * the assembled matrix, the solutions, the reuse of an ordering and of factors, and the failures.
 * The calls that fill and solve take no context argument: they act on the current context, so a
 * test creates one, fills it and deletes it before the next. Calls nest in a fixed order:
 * parameters, system, locked values, matrix, rows. OpenLeastSquares, Row and Close wrap that
 * order, and BuildChain combines the three. PrintAndParse looks into a matrix that is still open.
 */
#include "ABF/unwrap/LeastSquaresSolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A and b cover the free variables only, so a system of two variables with one locked reads back
// as 1 by 1.
struct Printed {
    std::vector<std::vector<float>> A;
    std::vector<float> b;
};

// Reads back what nlPrintMatrix writes: "A:", n rows of n values, "b:", n values.
Printed PrintAndParse(int n) {
    // The capture has to end before parsing. n must equal the number of free variables: if it is
    // too small, a number is read where "b:" is expected and the check below fails.
    testing::internal::CaptureStdout();
    nlPrintMatrix();
    std::istringstream in(testing::internal::GetCapturedStdout());
    Printed p;
    std::string word;
    in >> word;
    EXPECT_EQ(word, "A:");
    p.A.assign(n, std::vector<float>(n));
    for (auto& row : p.A)
        for (float& v : row) in >> v;
    in >> word;
    EXPECT_EQ(word, "b:");
    p.b.resize(n);
    for (float& v : p.b) in >> v;
    return p;
}

// Opens a least-squares system of `count` variables, locks those named with their values.
void OpenLeastSquares(int count, const std::vector<std::pair<int, float>>& locked) {
    // The variable count has to be known before the system opens, and the locks before the matrix
    // opens, because the matrix is built over the variables left free.
    nlNewContext();
    nlSolverParameteri(NL_PARAM_VARIABLE_COUNT, count);
    nlSolverParameteri(NL_PARAM_LEAST_SQUARES, 1);
    nlBegin(NL_PRIM_SYSTEM);
    for (auto [i, value] : locked) {
        nlSetVariable(i, value);
        nlLockVariable(i);
    }
    nlBegin(NL_PRIM_MATRIX);
}

// The right side is set while no row is open and belongs to the row that follows. In least-squares
// mode a row with coefficients a adds a[i] * a[j] to M(i, j) and a[i] * rhs to the right side.
void Row(const std::vector<std::pair<int, float>>& coefficients, float rhs) {
    nlRowParameterf(NL_ROW_PARAM_RHS, rhs);
    nlBegin(NL_PRIM_ROW);
    for (auto [i, a] : coefficients) nlCoefficient(i, a);
    nlEnd(NL_PRIM_ROW);
}

void Close() {
    nlEnd(NL_PRIM_MATRIX);
    nlEnd(NL_PRIM_SYSTEM);
}

TEST(LeastSquaresSolver, RowsFoldIntoNormalEquations) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, float>> coefficients;
        std::vector<std::pair<int, float>> locked;
        float rowRhs;
        float diagonal;  // M(0, 0)
        float rhs;       // rhs(0)
    };
    // A variable named twice in a row counts with the sum of its coefficients: 2 + 5 = 7 gives 7 *
    // 7 = 49 on the diagonal, not 4 + 25 = 29.
    const Case cases[] = {
        {"one free coefficient", {{0, 3.0f}}, {}, 2.0f, 9.0f, 6.0f},
        {"one variable named twice", {{0, 2.0f}, {0, 5.0f}}, {}, 1.0f, 49.0f, 7.0f},
        // 2 x0 + 4 x1 with x1 locked at 1.5 and rowRhs 1: (1 - 6) moves to the right, times 2.
        {"a locked variable goes right", {{0, 2.0f}, {1, 4.0f}}, {{1, 1.5f}}, 1.0f, 4.0f, -10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenLeastSquares(2, c.locked);
        Row(c.coefficients, c.rowRhs);
        const int n = 2 - static_cast<int>(c.locked.size());
        // The matrix is printed before Close and never solved, so the values are the sums that the
        // row alone has left.
        const Printed p = PrintAndParse(n);
        EXPECT_FLOAT_EQ(p.A[0][0], c.diagonal);
        EXPECT_FLOAT_EQ(p.b[0], c.rhs);
        if (!c.locked.empty()) {
            EXPECT_EQ(n, 1);  // the locked variable never enters M
        } else {
            // No coefficient names variable 1 in these cases, so its row and column stay zero.
            EXPECT_FLOAT_EQ(p.A[0][1], 0.0f);
            EXPECT_FLOAT_EQ(p.A[1][1], 0.0f);
        }
        nlDeleteContext(nlGetCurrent());
    }
    EXPECT_EQ(nlGetCurrent(), nullptr);
}

TEST(LeastSquaresSolver, SolvesOverdeterminedSystemAndReportsParameters) {
    // x0 + x1 = 3, x0 - x1 = 1, 2 x0 = 4.2: least squares gives x0 = 2.04 (weighted), x1 = 1.
    OpenLeastSquares(2, {});
    Row({{0, 1.0f}, {1, 1.0f}}, 3.0f);
    Row({{0, 1.0f}, {1, -1.0f}}, 1.0f);
    Row({{0, 2.0f}}, 4.2f);
    Close();
    ASSERT_EQ(nlSolve(), 1);
    // Normal equations: [6 0; 0 2] x = [12.4; 2].
    EXPECT_NEAR(nlGetVariable(0), 12.4f / 6.0f, 1e-5f);
    EXPECT_NEAR(nlGetVariable(1), 1.0f, 1e-5f);
    NLint count = 0, ls = 0, sym = 0;
    nlGetIntergerv(NL_PARAM_VARIABLE_COUNT, &count);
    nlGetIntergerv(NL_PARAM_LEAST_SQUARES, &ls);
    nlGetIntergerv(NL_PARAM_SYMMETRIC, &sym);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(ls, 1);
    EXPECT_EQ(sym, 1);  // least-squares mode sets the flag when the matrix opens
    // Starts at -1 so that reading 0 proves the call wrote the value.
    NLfloat error = -1.0f;
    nlGetFloatv(NL_PARAM_ERROR, &error);
    EXPECT_EQ(error, 0.0f);
    nlDeleteContext(nlGetCurrent());
}

TEST(LeastSquaresSolver, PlainSquareSystemEntryByEntry) {
    // Rows state sum(a x) = -rowRhs; nlMatrixAdd / nlRightHandSideAdd fill M x = rhs directly.
    nlNewContext();
    nlSolverParameteri(NL_PARAM_VARIABLE_COUNT, 2);
    nlSolverParameteri(NL_PARAM_SYMMETRIC, 1);
    nlBegin(NL_PRIM_SYSTEM);
    nlBegin(NL_PRIM_MATRIX);
    // The system is 2 x0 + x1 = 5 and x0 + 3 x1 = 10, solved by x0 = 1, x1 = 3. Both off-diagonal
    // entries are added by hand, even with the symmetric flag set.
    nlMatrixAdd(0, 0, 2.0f);
    nlMatrixAdd(0, 1, 1.0f);
    nlMatrixAdd(1, 0, 1.0f);
    nlMatrixAdd(1, 1, 3.0f);
    nlRightHandSideAdd(0, 5.0f);
    nlRightHandSideAdd(1, 10.0f);
    Close();
    ASSERT_EQ(nlSolveAdvanced(nullptr, 0), 1);
    EXPECT_NEAR(nlGetVariable(0), 1.0f, 1e-5f);
    EXPECT_NEAR(nlGetVariable(1), 3.0f, 1e-5f);
    nlDeleteContext(nlGetCurrent());

    nlNewContext();
    nlSolverParameteri(NL_PARAM_VARIABLE_COUNT, 1);
    nlBegin(NL_PRIM_SYSTEM);
    nlBegin(NL_PRIM_MATRIX);
    Row({{0, 4.0f}}, 2.0f);  // 4 x = -2
    Close();
    ASSERT_EQ(nlSolve(), 1);
    EXPECT_NEAR(nlGetVariable(0), -0.5f, 1e-6f);
    nlDeleteContext(nlGetCurrent());
}

// A 1D Laplacian chain pinned at both ends: the order COLAMD chose can be handed to a new context.
void BuildChain(int count, float left, float right) {
    // Each row asks two neighbours to be equal. With the ends locked this spreads the difference
    // evenly: ends 0 and 39 over 40 variables give x[i] = i. The system is left closed but not
    // solved, so the caller picks the solve call.
    OpenLeastSquares(count, {{0, left}, {count - 1, right}});
    for (int i = 0; i + 1 < count; ++i) Row({{i, 1.0f}, {i + 1, -1.0f}}, 0.0f);
    Close();
}

TEST(LeastSquaresSolver, PermutationIsFilledAndReusable) {
    const int count = 40;
    // The order covers the free variables only, hence count - 2 entries. The -1 in the first one
    // marks the order as not chosen yet, and the solve fills it in.
    std::vector<NLint> perm(count - 2, 0);
    perm[0] = -1;
    BuildChain(count, 0.0f, 39.0f);
    ASSERT_EQ(nlSolveAdvanced(perm.data(), 0), 1);
    std::vector<float> first;
    for (int i = 0; i < count; ++i) first.push_back(nlGetVariable(i));
    nlDeleteContext(nlGetCurrent());
    std::vector<NLint> sorted(perm);
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < count - 2; ++i) ASSERT_EQ(sorted[i], i);  // a true permutation
    for (int i = 0; i < count; ++i) EXPECT_NEAR(first[i], static_cast<float>(i), 1e-3f);

    const std::vector<NLint> kept(perm);
    BuildChain(count, 0.0f, 39.0f);
    ASSERT_EQ(nlSolveAdvanced(perm.data(), 0), 1);
    EXPECT_EQ(perm, kept);  // a given order is used, not overwritten
    // Exact equality is meant: the same system eliminated in the same order repeats the same
    // arithmetic.
    for (int i = 0; i < count; ++i) EXPECT_EQ(nlGetVariable(i), first[i]);
    nlDeleteContext(nlGetCurrent());
}

TEST(LeastSquaresSolver, KeptFactorsSolveNewLockedValues) {
    const int count = 11;
    BuildChain(count, 0.0f, 10.0f);
    // The 1 keeps the factors for the next solve in this context, which is therefore not deleted
    // in between.
    ASSERT_EQ(nlSolveAdvanced(nullptr, 1), 1);
    EXPECT_NEAR(nlGetVariable(5), 5.0f, 1e-4f);
    // The ends are still locked from BuildChain, so only their values change. M depends on the
    // coefficients and on which variables are locked, so the old factors still fit, but the right
    // side has to be rebuilt by giving the same rows again. The step becomes (30 - 10) / 10 = 2.
    nlBegin(NL_PRIM_SYSTEM);
    nlSetVariable(0, 10.0f);
    nlSetVariable(count - 1, 30.0f);
    nlBegin(NL_PRIM_MATRIX);
    for (int i = 0; i + 1 < count; ++i) Row({{i, 1.0f}, {i + 1, -1.0f}}, 0.0f);
    Close();
    ASSERT_EQ(nlSolveAdvanced(nullptr, 1), 1);
    for (int i = 0; i < count; ++i) EXPECT_NEAR(nlGetVariable(i), 10.0f + 2.0f * i, 1e-4f) << i;
    nlDeleteContext(nlGetCurrent());
}

TEST(LeastSquaresSolver, SingularSystemFailsAndKeepsValues) {
    for (int advanced = 0; advanced < 2; ++advanced) {
        SCOPED_TRACE(advanced);
        nlNewContext();
        nlSolverParameteri(NL_PARAM_VARIABLE_COUNT, 2);
        nlSolverParameteri(NL_PARAM_LEAST_SQUARES, 1);
        nlBegin(NL_PRIM_SYSTEM);
        // These are starting values, not locks. The only row would pull variable 0 to 2, so still
        // reading 7 afterwards shows that a failed solve writes nothing back.
        nlSetVariable(0, 7.0f);
        nlSetVariable(1, -3.0f);
        nlBegin(NL_PRIM_MATRIX);
        Row({{0, 1.0f}}, 2.0f);  // variable 1 appears in no row: its column is empty
        Close();
        EXPECT_EQ(advanced ? nlSolveAdvanced(nullptr, 1) : nlSolve(), 0);
        EXPECT_EQ(nlGetVariable(0), 7.0f);
        EXPECT_EQ(nlGetVariable(1), -3.0f);
        nlDeleteContext(nlGetCurrent());
    }
}

TEST(LeastSquaresSolverDeathTest, MisuseAborts) {
    // The threadsafe style starts the test binary afresh for each death check instead of only
    // forking, which matters once other threads run. Contexts made inside the blocks live in the
    // child process, so none needs deleting here.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    const std::string stateCheck =
        "OpenNL assertion failed: __nlCurrentContext->state == state, file:ABF/opennl, line:[0-9]+";
    EXPECT_DEATH(
        {
            nlNewContext();
            nlBegin(NL_PRIM_MATRIX);
        },
        stateCheck);
    EXPECT_DEATH(
        {
            nlNewContext();
            nlSolverParameteri(NL_PARAM_VARIABLE_COUNT, 0);
        },
        "OpenNL assertion failed: param > 0");
    EXPECT_DEATH(
        {
            nlNewContext();
            nlSolverParameteri(0x999, 1);
        },
        "OpenNL should not have reached this point: file:ABF/opennl");
    // With two variables the valid indices are 0 and 1, so index 2 is the first one past the end.
    EXPECT_DEATH(
        {
            OpenLeastSquares(2, {});
            nlBegin(NL_PRIM_ROW);
            nlCoefficient(2, 1.0f);
        },
        "OpenNL range assertion failed: 2.000000 in \\[ 0.000000 ... 1.000000 \\]");
}

} // namespace
