/// `comms::cSolver`: closed-form single-precision root finders (quadratic, monic cubic), the
/// eigen solution of a symmetric 3 x 3 matrix and the fitting of a plane to points.
#pragma once

#include "framework/core/cMat3.h"

namespace comms {

class cSolver {
public:
    /// Roots of a x^2 + b x + c = 0 into roots[0..1]. Returns 2 (two real roots), 1 (a double
    /// root), 0 (complex pair: roots[0] real part, roots[1] imaginary part), -1 (linear, one
    /// root), -2 (no solution) or -3 (every x solves it; nothing written).
    static int GetRoots2(float a, float b, float c, float* roots);
    /// The smallest real root r with 0 < r < maxR into *root; false (root untouched) when there
    /// is none or the equation is not a proper quadratic with real roots.
    static bool GetLowestPositiveRoot2(float a, float b, float c, float maxR, float* root);
    /// Roots of x^3 + a x^2 + b x + c = 0 into roots[0..2]. Returns 3 (three real roots), 2
    /// (roots[0] single, roots[1] double; roots[2] not written) or 1 (roots[0] real, the complex
    /// pair roots[1] +- i roots[2]).
    static int GetRoots3(float a, float b, float c, float* roots);
    /// Eigenvalues (in the order of `GetRoots3`) and unit eigenvectors of a symmetric matrix;
    /// either pointer may be null. False, writing nothing, unless the characteristic cubic has
    /// three real roots. An eigenvector perpendicular to Z cannot be built and comes out zero or
    /// arbitrary.
    static bool EigenSolve(const cMat3& m, float* values, cVec3* vectors);
    /// The centroid and unit normal of the plane that best fits the points; an extent at most
    /// `tolerance` along X, Y or Z gives that axis. False for fewer than 3 points (both zero) or
    /// when the eigen solution fails (centre kept, normal zero).
    static bool ApproximatePoints(const cVec3* points, int count, cVec3* center, cVec3* normal, float tolerance);
};

} // namespace comms
