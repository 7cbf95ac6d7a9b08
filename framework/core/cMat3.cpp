/*
 * Builds rotations from angles and takes matrices back to inverses, quaternions and angles. The
 * builders overwrite the whole matrix, and `RotationXYZ` chains the three single-axis ones in the
 * order that `ToAngles` undoes. `ToQuat` orthonormalises a copy first, while `ToAngles` reads the
 * elements as they stand and so needs a pure rotation.
 */
#include "framework/core/cMat3.h"

#include "framework/core/cAngles.h"
#include "framework/core/cQuat.h"

namespace comms {

using detail::ClampedAsinDegrees;

cMat3& cMat3::RotationX(float deg) {
    const float c = std::cos(deg * cMath::RadsPerDeg), s = std::sin(deg * cMath::RadsPerDeg);
    return *this = cMat3(1, 0, 0, 0, c, s, 0, -s, c);
}

cMat3& cMat3::RotationY(float deg) {
    const float c = std::cos(deg * cMath::RadsPerDeg), s = std::sin(deg * cMath::RadsPerDeg);
    return *this = cMat3(c, 0, -s, 0, 1, 0, s, 0, c);
}

cMat3& cMat3::RotationZ(float deg) {
    const float c = std::cos(deg * cMath::RadsPerDeg), s = std::sin(deg * cMath::RadsPerDeg);
    return *this = cMat3(c, s, 0, -s, c, 0, 0, 0, 1);
}

cMat3& cMat3::Rotation(const cVec3& axis, float deg) {
    // The matrix of the unit quaternion (axis sin h, cos h).
    const float h = deg * cMath::RadsPerDeg * 0.5f;
    const float s = std::sin(h), w = std::cos(h);
    const float x = s * axis.x, y = s * axis.y, z = s * axis.z;
    return *this = cMat3(1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y),
                         2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x),
                         2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y));
}

cMat3& cMat3::RotationXYZ(float a, float b, float c) {
    cMat3 rx, ry, rz;
    rx.RotationX(a);
    ry.RotationY(b);
    rz.RotationZ(c);
    return *this = rx * ry * rz;
}

bool cMat3::Invert(const cMat3& src, cMat3* dst) {
    const float* a = src.m;
    const float det = src.Determinant();
    if (std::fabs(det) <= cMath::MatrixInvertEpsilon) return false;
    // The adjugate is formed completely before dst is written, so dst may be src.
    const cMat3 adj(a[4] * a[8] - a[5] * a[7], a[2] * a[7] - a[1] * a[8], a[1] * a[5] - a[2] * a[4],
                    a[5] * a[6] - a[3] * a[8], a[0] * a[8] - a[2] * a[6], a[2] * a[3] - a[0] * a[5],
                    a[3] * a[7] - a[4] * a[6], a[1] * a[6] - a[0] * a[7], a[0] * a[4] - a[1] * a[3]);
    for (int i = 0; i < 9; i++) dst->m[i] = adj.m[i] / det;
    return true;
}

cQuat cMat3::ToQuat() const {
    // Row 0 keeps its direction and row 1 loses its part along row 0. The cross products force a
    // right-handed set, so Scaling(1, 1, -1) gives the identity quaternion.
    cVec3 r0 = GetRow(0), r1 = GetRow(1);
    r0.Normalize();
    cVec3 r2 = cVec3::Cross(r0, r1);
    r2.Normalize();
    r1 = cVec3::Cross(r2, r0);
    r1.Normalize();
    const cMat3 o(r0, r1, r2);

    cQuat q;
    const float t = o.m[0] + o.m[4] + o.m[8];
    if (t > 0) {
        // For a unit quaternion t + 1 is 4w^2, so s is 1 / (4w). The identity has t = 3, s = 0.25
        // and w = 1.
        const float s = 0.5f / std::sqrt(t + 1.0f);
        q.w = (t + 1.0f) * s;
        q.x = (o(1, 2) - o(2, 1)) * s;
        q.y = (o(2, 0) - o(0, 2)) * s;
        q.z = (o(0, 1) - o(1, 0)) * s;
        return q;
    }
    // The largest diagonal element picks the component that is computed first.
    static constexpr int Next[3] = {1, 2, 0};
    int i = o(1, 1) > o(0, 0) ? 1 : 0;
    if (o(2, 2) > o(i, i)) i = 2;
    const int j = Next[i], k = Next[j];
    // This is four times the square of component i, so the largest one keeps the divisor away from
    // 0. A half turn about X has diagonal (1, -1, -1): s = 4, f = 0.25, x = 1, w = 0.
    const float s = o(i, i) - (o(j, j) + o(k, k)) + 1.0f;
    const float f = 0.5f / std::sqrt(s);
    float* v = &q.x;
    v[i] = s * f;
    q.w = (o(j, k) - o(k, j)) * f;
    v[j] = (o(i, j) + o(j, i)) * f;
    v[k] = (o(i, k) + o(k, i)) * f;
    return q;
}

cAngles cMat3::ToAngles() const {
    cAngles a;
    a.y = ClampedAsinDegrees(-m[2]);
    if (a.y > -90 && a.y < 90) {
        // Both arguments carry the factor cos(y), which is positive here and cancels in atan2.
        a.x = std::atan2(m[5], m[8]) * cMath::DegsPerRad;
        a.z = std::atan2(m[1], m[0]) * cMath::DegsPerRad;
    } else if (a.y >= 90) {
        // Only the difference of the x and z turns is left here: RotationXYZ(30, 90, 10) gives x =
        // 20. At -90 it is their sum, 40.
        a.x = std::atan2(m[3], m[4]) * cMath::DegsPerRad;
        a.z = 0;
    } else {
        a.x = std::atan2(-m[3], m[4]) * cMath::DegsPerRad;
        a.z = 0;
    }
    return a;
}

} // namespace comms
