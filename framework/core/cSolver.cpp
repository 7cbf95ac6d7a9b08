/*
 * Solves quadratics and cubics in closed form and builds a plane fit on top: the fit forms a
 * scatter matrix, EigenSolve turns it into a characteristic cubic, and GetRoots3 solves that. The
 * return codes say which output slots hold roots, so check them before reading.
 */
#include "framework/core/cSolver.h"

#include "framework/core/cBounds.h"

#include <algorithm>

namespace comms {

int cSolver::GetRoots2(float a, float b, float c, float* roots) {
    if (a == 0) {
        if (b == 0) return c == 0 ? -3 : -2;
        roots[0] = -c / b;
        return -1;
    }
    const float D = b * b - 4.0f * a * c;
    if (D == 0) {
        roots[0] = -b / (2.0f * a);
        return 1;
    }
    if (D < 0) {
        roots[0] = -b / (2.0f * a);
        roots[1] = std::sqrt(-D) / (2.0f * a);
        return 0;
    }
    // The sign-matched form avoids cancelling b against the square root.
    const float q = b >= 0 ? -(b + std::sqrt(D)) / 2.0f : -(b - std::sqrt(D)) / 2.0f;
    // The product of the roots is c / a, so the second root follows from q, which cannot be 0
    // since D > 0. For x^2 - 5x + 6, D = 1 and q = 3 give 3 and 2.
    roots[0] = q / a;
    roots[1] = c / q;
    return 2;
}

bool cSolver::GetLowestPositiveRoot2(float a, float b, float c, float maxR, float* root) {
    float r[2];
    const int n = GetRoots2(a, b, c, r);
    if (n < 1) return false;
    // GetRoots2 fills only roots[0] for a double root; the copy gives the swap and the loop a set
    // value.
    if (n == 1) r[1] = r[0];
    if (r[0] > r[1]) std::swap(r[0], r[1]);
    for (float candidate : r) {
        if (candidate > 0 && candidate < maxR) {
            *root = candidate;
            return true;
        }
    }
    return false;
}

int cSolver::GetRoots3(float a, float b, float c, float* roots) {
    const float Q = (a * a - 3.0f * b) / 9.0f;
    const float R = (2.0f * a * a * a - 9.0f * a * b + 27.0f * c) / 54.0f;
    const float Q3 = Q * Q * Q, R2 = R * R;
    const float a3 = a / 3.0f;
    if (Q3 >= R2) {
        // Q3 = 0 (then R = 0 as well) is a triple root, where every angle gives -a/3.
        const float theta = detail::ClampedAcos(Q3 > 0 ? R / std::sqrt(Q3) : 0.0f);
        const float k = -2.0f * std::sqrt(Q);
        // The roots come out as smallest, largest, middle, not sorted. For x^3 - 6x^2 + 11x - 6, Q
        // = 1/3 and R = 0 give 1, 3, 2.
        roots[0] = k * std::cos(theta / 3.0f) - a3;
        roots[1] = k * std::cos((theta + cMath::TwoPi) / 3.0f) - a3;
        roots[2] = k * std::cos((theta - cMath::TwoPi) / 3.0f) - a3;
        return 3;
    }
    // One real root, by Cardano's formula. For x^3 - 1, Q = 0 and R = -0.5 give A = 1 and B = 0:
    // the real root 1 and the pair -0.5 +- 0.866i.
    const float S = std::pow(std::fabs(R) + std::sqrt(R2 - Q3), 0.33333334f);
    const float A = R >= 0 ? -S : S;
    const float B = A == 0 ? 0.0f : Q / A;
    roots[0] = A + B - a3;
    roots[1] = -(A + B) / 2.0f - a3;
    const float I = 0.8660254f * std::fabs(A - B);
    if (I == 0) return 2;
    roots[2] = I;
    return 1;
}

bool cSolver::EigenSolve(const cMat3& m, float* values, cVec3* vectors) {
    const float a = -(m(0, 0) + m(1, 1) + m(2, 2));
    const float b = m(0, 0) * m(2, 2) + m(0, 0) * m(1, 1) + m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1) -
                    m(0, 1) * m(1, 0) - m(0, 2) * m(2, 0);
    const float c = -m.Determinant();
    float roots[3];
    if (GetRoots3(a, b, c, roots) != 3) return false;
    if (values) {
        for (int k = 0; k < 3; k++) values[k] = roots[k];
    }
    // (0, 0, 1) * (m - l' I) * (m - l'' I) for the two other roots l', l'': expanded with the
    // characteristic coefficients so that only the root itself appears.
    const cVec3 r = m.GetRow(2);
    const cVec3 r2 = r * m;
    for (int k = 0; k < 3; k++) {
        const float l = roots[k];
        // The three roots sum to -a, so a + l is minus the sum of the other two, and l * (a + l) +
        // b is their product.
        cVec3 v = r2 + (a + l) * r + (l * (a + l) + b) * cVec3::AxisZ;
        v.Normalize();
        if (vectors) vectors[k] = v;
    }
    return true;
}

bool cSolver::ApproximatePoints(const cVec3* points, int count, cVec3* center, cVec3* normal, float tolerance) {
    *center = cVec3::Zero;
    *normal = cVec3::Zero;
    if (count < 3) return false;
    cVec3 sum = cVec3::Zero;
    for (int i = 0; i < count; i++) sum += points[i];
    *center = sum / static_cast<float>(count);

    cBounds box;
    box.FromPoints(points, count);
    const cVec3 extent = box.maximum - box.minimum;
    static const cVec3* const axes[3] = {&cVec3::AxisX, &cVec3::AxisY, &cVec3::AxisZ};
    for (int i = 0; i < 3; i++) {
        // The first flat axis wins, so coincident points give X. This also catches planes such as
        // x = 5, whose normal is perpendicular to Z and which EigenSolve could not build.
        if (extent[i] <= tolerance) {
            *normal = *axes[i];
            return true;
        }
    }

    // The negated scatter matrix about the centroid: its largest eigenvalue belongs to the
    // direction of least spread.
    const float n = static_cast<float>(count);
    cMat3 M;
    for (int i = 0; i < 3; i++) {
        for (int j = 0; j < 3; j++) {
            float s = 0;
            for (int k = 0; k < count; k++) s += points[k][i] * points[k][j];
            // For coordinates 1, 2, 3 on one axis the diagonal entry is 3 * 2 * 2 - 14 = -2, minus
            // the sum of the squared offsets from the mean.
            M(i, j) = n * (*center)[i] * (*center)[j] - s;
        }
    }
    float values[3];
    cVec3 vectors[3];
    if (!EigenSolve(M, values, vectors)) return false;
    int best;
    if (values[0] > values[1]) {
        best = values[0] > values[2] ? 0 : 2;
    } else {
        best = values[1] > values[2] ? 1 : 2;
    }
    *normal = vectors[best];
    return true;
}

} // namespace comms
