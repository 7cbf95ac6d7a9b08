// Building sparse systems: elements, rows, columns, normal equations, term values, symmetry
// checks and the products.
#include "retopo/quad/solver/SparseMartix.h"
#include "retopo/quad/solver/SparseMartixD.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Small systems are filled by hand and then read back exactly, which fixes the conventions callers
// depend on. `elem(v, e)` takes the variable first and the equation second. In a term list, index
// -1 ends the list and -2, -3 stand for constants of right-hand side columns 0, 1. Reading through
// `elem` inserts a missing element, so the order of reads and `ElementCount` calls matters
// throughout.
template <class System>
int ElementCount(System& s) {
    int count = 0;
    s.ForEachElement([&](int, auto&) { ++count; });
    return count;
}

TEST(SparseSystem, ElemCreatesOnceAndKeepsZeroedElements) {
    SparseMartixD s;
    s.Init(4, 1);
    // This read already creates the element, with value 0; the assignment below reuses it.
    EXPECT_EQ(s.elem(2, 1), 0.0);
    s.elem(2, 1) = 5.0;
    EXPECT_EQ(s.elem(2, 1), 5.0);
    EXPECT_EQ(&s.elem(2, 1), &s.elem(2, 1));
    EXPECT_EQ(s.elem(1, 2), 0.0);  // the mirror is another element
    EXPECT_EQ(ElementCount(s), 2);
    s.elem(2, 1) = 0.0;
    EXPECT_EQ(ElementCount(s), 2);
    s.LockVar(3, true);
    // Init with the same size still drops the elements and the lock on variable 3.
    s.Init(4, 1);
    EXPECT_EQ(ElementCount(s), 0);
    EXPECT_FALSE(s.Locked.get(3));
}

TEST(SparseSystem, AddRowSendsConstantsToTheirColumnAndSkipsZeroTerms) {
    SparseMartixD s;
    s.Init(3, 2);
    const ELD row[] = {{0, 2.0}, {1, 0.0}, {-2, 4.0}, {-3, 7.0}, {2, -1.0}, ELD::END};
    // Adding the row twice accumulates: the -2 constant gives 4 + 4 = 8 in column 0, and variable
    // 0 gets 2 + 2 = 4.
    s.AddRow(1, row);
    s.AddRow(1, row);
    EXPECT_EQ(s.rhs(1, 0), 8.0);
    EXPECT_EQ(s.rhs(1, 1), 14.0);
    EXPECT_EQ(s.elem(0, 1), 4.0);
    EXPECT_EQ(s.elem(2, 1), -2.0);
    EXPECT_EQ(ElementCount(s), 2);  // no element for the zero term

    const ELD col[] = {{0, 3.0}, {2, 0.0}, {-2, 9.0}, ELD::END};
    // For a column the list indices are equations and the first argument is the variable. The
    // constant 9 is ignored, so the right-hand side stays 0.
    s.AddCol(1, col);
    EXPECT_EQ(s.elem(1, 0), 3.0);  // variable 1 in equation 0
    EXPECT_EQ(ElementCount(s), 3);
    EXPECT_EQ(s.rhs(0, 0), 0.0);
}

TEST(SparseSystem, AddMinTermAddsTheNormalEquations) {
    SparseMartixD s;
    s.Init(2, 1);
    const ELD terms[] = {{0, 1.0}, {1, -1.0}, {-2, 5.0}, ELD::END};
    // Minimises 2 (x0 - x1 + 5)^2. Each pair of terms adds weight * ci * cj, and the constant
    // moves across with its sign flipped: -2 * 1 * 5 = -10 for x0. AddRow keeps the sign instead.
    s.AddMinTerm(terms, 2.0);
    EXPECT_EQ(s.elem(0, 0), 2.0);
    EXPECT_EQ(s.elem(1, 1), 2.0);
    EXPECT_EQ(s.elem(0, 1), -2.0);
    EXPECT_EQ(s.elem(1, 0), -2.0);
    EXPECT_EQ(s.rhs(0, 0), -10.0);
    EXPECT_EQ(s.rhs(1, 0), 10.0);

    SparseMartix f;
    f.Init(3, 1);
    const EL constant[] = {{-2, 3.0f}, EL::END};
    // Without a variable there is nothing to minimise over, so neither matrix nor right-hand side
    // changes.
    f.AddMinTerm(constant, 1.0f);
    EXPECT_EQ(ElementCount(f), 0);
    EXPECT_EQ(f.rhs(0, 0), 0.0f);
    const EL single[] = {{2, 3.0f}, EL::END};
    f.AddMinTerm(single, 0.5f);
    EXPECT_EQ(f.elem(2, 2), 4.5f);
    // A repeated index accumulates: (2 x0)^2 written as x0 + x0.
    const EL twice[] = {{0, 1.0f}, {0, 1.0f}, EL::END};
    f.AddMinTerm(twice, 1.0f);
    EXPECT_EQ(f.elem(0, 0), 4.0f);
}

TEST(SparseSystem, CalcTermAddsEveryConstantWhateverItsColumn) {
    SparseMartixD s;
    s.Init(2, 2);
    s.SetVar(0, 0, 3.0);
    s.SetVar(0, 1, 10.0);
    s.SetVar(1, 1, 20.0);
    const ELD terms[] = {{0, 2.0}, {1, 1.0}, {-2, 1.0}, {-3, 100.0}, ELD::END};
    // The column selects only the variables' values; both constants, 1 and 100, count in either
    // column.
    EXPECT_EQ(s.CalcTerm(terms, 0), 6.0 + 0.0 + 101.0);
    EXPECT_EQ(s.CalcTerm(terms, 1), 20.0 + 20.0 + 101.0);
    const ELD empty[] = {ELD::END};
    EXPECT_EQ(s.CalcTerm(empty, 0), 0.0);
    // The right-hand side is still zero here, so the copy overwrites the 10 set above.
    s.BtoX();
    EXPECT_EQ(s.GetVar(0, 1), 0.0);
    s.rhs(1, 1) = 4.0;
    s.BtoX();
    EXPECT_EQ(s.GetVar(1, 1), 4.0);
}

TEST(SparseSystem, ChkSymmMeasuresAndCompletesThePattern) {
    SparseMartixD s;
    s.Init(3, 1);
    EXPECT_EQ(s.ChkSymm(), 0.0f);
    s.elem(0, 1) = 2.0;
    s.elem(1, 0) = 1.5;
    s.elem(2, 0) = -4.0;  // no mirror
    // The result is the largest difference between mirrored elements: 0.5 for the first pair, 4
    // for the element whose missing mirror counts as 0.
    EXPECT_FLOAT_EQ(s.ChkSymm(), 4.0f);
    // Counted before the read of `elem(0, 2)`, which would itself insert the mirror.
    EXPECT_EQ(ElementCount(s), 4);
    EXPECT_EQ(s.elem(0, 2), 0.0);
}

// A = [[1 2 0] [0 3 4] [5 0 6]] (rows are equations), B with two columns.
template <class System>
void FillProductFixture(System& s) {
    s.Init(3, 2);
    s.elem(0, 0) = 1;
    s.elem(1, 0) = 2;
    s.elem(1, 1) = 3;
    s.elem(2, 1) = 4;
    s.elem(0, 2) = 5;
    s.elem(2, 2) = 6;
    const double b[6] = {1, 2, 3, -1, 0.5, 2};
    for (int i = 0; i < 6; ++i) s.B[i] = b[i];
    // A stale value in X shows up if a product adds to it instead of overwriting it.
    for (int i = 0; i < 6; ++i) s.X[i] = 99;
}

TEST(SparseSystem, ProductsOfTheMatrixAndItsTranspose) {
    // Both right-hand side columns are stored one after the other. First entries: A gives 1*1 +
    // 2*2 = 5, its transpose 1*1 + 5*3 = 16.
    const std::vector<double> ab = {5, 18, 23, 0, 9.5, 7}, atb = {16, 8, 26, 9, -0.5, 14};
    SparseMartixD d;
    const struct {
        const char* name;
        void (SparseMartixD::*product)();
        const std::vector<double>& expected;
    } cases[] = {{"MulMB", &SparseMartixD::MulMB, atb},
                 {"MulMBT2", &SparseMartixD::MulMBT2, ab},
                 {"MulMBT", &SparseMartixD::MulMBT, ab}};
    for (const auto& c : cases) {
        FillProductFixture(d);
        (d.*c.product)();
        for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(d.X[i], c.expected[i]) << c.name << " entry " << i;
    }
    SparseMartix f;
    FillProductFixture(f);
    // The float MulMB multiplies by A, whereas the double one above multiplies by the transpose.
    f.MulMB();
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(f.X[i], float(ab[i])) << "float MulMB entry " << i;
    // A row without elements gives 0.
    f.Init(2, 1);
    f.X[1] = 7;
    f.elem(0, 0) = 1;
    f.MulMB();
    EXPECT_EQ(f.X[1], 0.0f);
    // The diagnostic changes nothing.
    FillProductFixture(d);
    d.check4();
    EXPECT_EQ(d.X[0], 99.0);
    EXPECT_EQ(ElementCount(d), 6);
}

TEST(SparseSystem, InRangeIsTheOpenIntervalOfAThousand) {
    EXPECT_TRUE(inrange(999.9));
    EXPECT_TRUE(inrange(-999.9));
    EXPECT_FALSE(inrange(1000.0));
    EXPECT_FALSE(inrange(-1000.0));
}

} // namespace
