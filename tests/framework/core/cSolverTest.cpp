/*
 * Exercises the polynomial root finders and the two solvers that work on matrices and point sets.
 * The return codes and the order of the roots are part of what is checked, since EigenSolve hands
 * back its values in the same order as the cubic test shows. Output arguments are often filled
 * with odd values first, so that a failed call can be seen to leave them alone, or in the case of
 * ApproximatePoints to overwrite them. Each test stands by itself.
 */
#include "framework/core/cSolver.h"

#include "MathTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>

using comms::cMat3;
using comms::cSolver;
using comms::cVec3;

namespace {

TEST(cSolver, QuadraticRootsAndTheirCodes) {
    // Codes 2 and 1 count real roots, and 0 means a complex pair stored as real part and imaginary
    // part. A negative code means a is zero: -1 for a linear root, -2 for no solution, -3 when all
    // coefficients vanish.
    struct Case {
        float a, b, c;
        int code;
        float r0, r1;
    } cases[] = {
        {1, -3, 2, 2, 2, 1},       // larger root first for b < 0
        {1, 3, 2, 2, -2, -1},
        {2, 0, -8, 2, -2, 2},
        {1, 2, 1, 1, -1, 0},
        {1, 0, 1, 0, 0, 1},        // 0 +- 1i
        {2, 4, 10, 0, -1, 2},      // -1 +- 2i
        {0, 2, -4, -1, 2, 0},
        {0, 0, 5, -2, 0, 0},
        {0, 0, 0, -3, 0, 0},
    };
    for (const Case& c : cases) {
        float roots[2] = {99, 99};
        EXPECT_EQ(cSolver::GetRoots2(c.a, c.b, c.c, roots), c.code) << c.a << " " << c.b << " " << c.c;
        // Slots not covered by the code must still hold 99, so a caller may not read them.
        const int written = c.code == 2 || c.code == 0 ? 2 : c.code == 1 || c.code == -1 ? 1 : 0;
        EXPECT_EQ(roots[0], written > 0 ? c.r0 : 99.0f);
        EXPECT_EQ(roots[1], written > 1 ? c.r1 : 99.0f) << "only the roots of the code are written";
    }
}

TEST(cSolver, LowestPositiveRootBelowALimit) {
    struct Case {
        float a, b, c, maxR;
        bool found;
        float root;
    } cases[] = {
        {1, -3, 2, 10, true, 1},
        {1, -3, 2, 1, false, 0},    // the limit itself is excluded
        {1, -3, 2, 1.5f, true, 1.0f},
        {-1, 3, -2, 10, true, 1},   // order does not depend on the sign of a
        {1, 1, -2, 10, true, 1},    // roots 1 and -2
        {1, 0, -4, 1, false, 0},
        {1, -2, 1, 10, true, 1},    // double root
        {1, 0, 1, 10, false, 0},    // complex
        {0, 2, -4, 10, false, 0},   // linear: not a proper quadratic
        {1, 4, 3, 10, false, 0},    // both negative
    };
    for (const Case& c : cases) {
        // No expected root is -42, so a write on failure would show.
        float root = -42;
        EXPECT_EQ(cSolver::GetLowestPositiveRoot2(c.a, c.b, c.c, c.maxR, &root), c.found) << c.a << " " << c.b << " " << c.c;
        if (c.found) {
            EXPECT_FLOAT_EQ(root, c.root);
        } else {
            EXPECT_EQ(root, -42);
        }
    }
}

TEST(cSolver, CubicRoots) {
    float r[3] = {0, 0, 0};
    // The leading coefficient is an implied 1: this is x^3 - 6x^2 + 11x - 6 = (x - 1)(x - 2)(x -
    // 3). The roots come back unsorted, as 1, 3, 2.
    ASSERT_EQ(cSolver::GetRoots3(-6, 11, -6, r), 3);
    EXPECT_NEAR(r[0], 1, 1e-5f);
    EXPECT_NEAR(r[1], 3, 1e-5f);
    EXPECT_NEAR(r[2], 2, 1e-5f);

    // For x^3 - 1, code 1 means one real root in r[0], then the real and imaginary parts of the
    // pair -0.5 +- 0.866i.
    ASSERT_EQ(cSolver::GetRoots3(0, 0, -1, r), 1);
    EXPECT_NEAR(r[0], 1, 1e-6f);
    EXPECT_NEAR(r[1], -0.5f, 1e-6f);
    EXPECT_NEAR(r[2], 0.8660254f, 1e-6f);

    ASSERT_EQ(cSolver::GetRoots3(0, 0, 1, r), 1);
    EXPECT_NEAR(r[0], -1, 1e-6f);

    // x^3 + x: one real root 0 and the pair +-i.
    ASSERT_EQ(cSolver::GetRoots3(0, 1, 0, r), 1);
    EXPECT_NEAR(r[0], 0, 1e-6f);
    EXPECT_NEAR(r[1], 0, 1e-6f);
    EXPECT_NEAR(r[2], 1, 1e-5f);
}

TEST(cSolver, TripleRootIsFinite) {
    // (x - 1)^3: the discriminant terms vanish together.
    float r[3];
    ASSERT_EQ(cSolver::GetRoots3(-3, 3, -1, r), 3);
    for (float v : r) EXPECT_FLOAT_EQ(v, 1);
    ASSERT_EQ(cSolver::GetRoots3(0, 0, 0, r), 3);
    for (float v : r) EXPECT_EQ(v, 0);
}

TEST(cSolver, EigenSolveOfADiagonalMatrix) {
    float values[3];
    cVec3 vectors[3];
    // The values follow the order of the cubic roots, 1, 3, 2, so slot 1 holds the eigenvalue 3
    // and its vector is the z axis.
    ASSERT_TRUE(cSolver::EigenSolve(cMat3().Scaling(1, 2, 3), values, vectors));
    EXPECT_NEAR(values[0], 1, 1e-5f);
    EXPECT_NEAR(values[1], 3, 1e-5f);
    EXPECT_NEAR(values[2], 2, 1e-5f);
    EXPECT_TRUE(Vec3Near(vectors[1], cVec3(0, 0, 1), 1e-5f));
    // Both outputs may be null when just the success flag is wanted.
    EXPECT_TRUE(cSolver::EigenSolve(cMat3().Scaling(1, 2, 3), nullptr, nullptr));
}

TEST(cSolver, EigenvectorsOfARotatedSymmetricMatrix) {
    const cMat3 r = cMat3().RotationXYZ(30, 40, 50);
    // Turning a diagonal matrix by a rotation and its transpose keeps it symmetric with the same
    // eigenvalues 1, 2 and 4, but moves the eigenvectors off the axes.
    const cMat3 m = r.ToTransposed() * cMat3().Scaling(1, 2, 4) * r;
    float values[3];
    cVec3 vectors[3];
    ASSERT_TRUE(cSolver::EigenSolve(m, values, vectors));
    // A sorted copy is compared because the order of the roots is not the point here. The original
    // must stay unsorted, as values[k] is paired with vectors[k] below.
    float sorted[3] = {values[0], values[1], values[2]};
    std::sort(sorted, sorted + 3);
    EXPECT_NEAR(sorted[0], 1, 1e-4f);
    EXPECT_NEAR(sorted[1], 2, 1e-4f);
    EXPECT_NEAR(sorted[2], 4, 1e-4f);
    for (int k = 0; k < 3; k++) {
        EXPECT_NEAR(vectors[k].Length(), 1, 1e-5f);
        // Vectors multiply from the left, as rows: v * m must equal v scaled by its own
        // eigenvalue.
        EXPECT_TRUE(Vec3Near(vectors[k] * m, vectors[k] * values[k], 1e-3f)) << k;
    }
}

TEST(cSolver, EigenSolveFailsWithoutThreeRealRoots) {
    float values[3] = {7, 7, 7};
    // A quarter turn about z has the eigenvalues 1 and +-i, so just one is real.
    EXPECT_FALSE(cSolver::EigenSolve(cMat3().RotationZ(90), values, nullptr));
    EXPECT_EQ(values[0], 7) << "nothing is written";
    ASSERT_TRUE(cSolver::EigenSolve(cMat3::Identity, values, nullptr));
    for (float v : values) EXPECT_FLOAT_EQ(v, 1);
}

TEST(cSolver, ApproximatePoints) {
    cVec3 center(9, 9, 9), normal(9, 9, 9);
    const cVec3 two[2] = {{0, 0, 0}, {1, 1, 1}};
    // Two points do not fix a plane. Unlike the root finders, this failure clears both outputs.
    EXPECT_FALSE(cSolver::ApproximatePoints(two, 2, &center, &normal, 0.01f));
    EXPECT_EQ(center, cVec3::Zero);
    EXPECT_EQ(normal, cVec3::Zero);

    const cVec3 square[4] = {{0, 0, 5}, {1, 0, 5}, {1, 1, 5}, {0, 1, 5}};
    ASSERT_TRUE(cSolver::ApproximatePoints(square, 4, &center, &normal, 0.01f));
    EXPECT_EQ(normal, cVec3::AxisZ);
    EXPECT_TRUE(Vec3Near(center, cVec3(0.5f, 0.5f, 5)));

    // All six points satisfy z = x, so the plane normal is (1, 0, -1) normalised, with either
    // sign; hence the absolute value below. The centre is the mean, with coordinate sums 2.7, 3.4
    // and 2.7 over 6 points.
    const cVec3 slanted[6] = {{0, 0, 0}, {1, 0, 1}, {0, 1, 0}, {1, 1, 1}, {0.5f, 0.5f, 0.5f}, {0.2f, 0.9f, 0.2f}};
    ASSERT_TRUE(cSolver::ApproximatePoints(slanted, 6, &center, &normal, 0.01f));
    EXPECT_NEAR(std::fabs(cVec3::Dot(normal, cVec3(1, 0, -1).ToNormal())), 1, 1e-4f);
    EXPECT_TRUE(Vec3Near(center, cVec3(2.7f, 3.4f, 2.7f) / 6, 1e-5f));
}

} // namespace
