/// `comms::cMat3`, the 3 x 3 float matrix of rotations and orientations. Stored row by row
/// (row r, column c at 3r + c); row vectors multiply from the left, so A * B applies A first.
/// The rows of a rotation are the local right, up and back axes; forward is -row 2.
#pragma once

#include "framework/core/cVec2.h"
#include "framework/core/cVec3.h"

namespace comms {

class cQuat;
class cAngles;

class cMat3 {
public:
    float m[9];

    /// Leaves the elements unset, as for a plain float.
    cMat3() = default;
    constexpr cMat3(float m00, float m01, float m02, float m10, float m11, float m12, float m20,
                    float m21, float m22)
        : m{m00, m01, m02, m10, m11, m12, m20, m21, m22} {}
    constexpr cMat3(const cVec3& r0, const cVec3& r1, const cVec3& r2)
        : m{r0.x, r0.y, r0.z, r1.x, r1.y, r1.z, r2.x, r2.y, r2.z} {}

    float& operator()(int r, int c) { return m[3 * r + c]; }
    float operator()(int r, int c) const { return m[3 * r + c]; }
    cVec3 GetRow(int r) const { return cVec3(m[3 * r], m[3 * r + 1], m[3 * r + 2]); }
    void SetRow(int r, const cVec3& v) {
        m[3 * r] = v.x;
        m[3 * r + 1] = v.y;
        m[3 * r + 2] = v.z;
    }

    /// The product this * b: this applied first.
    cMat3 operator*(const cMat3& b) const {
        cMat3 r;
        for (int i = 0; i < 3; i++) {
            for (int j = 0; j < 3; j++) {
                r.m[3 * i + j] = m[3 * i] * b.m[j] + m[3 * i + 1] * b.m[3 + j] + m[3 * i + 2] * b.m[6 + j];
            }
        }
        return r;
    }
    cMat3& operator*=(const cMat3& b) { return *this = *this * b; }
    bool operator==(const cMat3& b) const {
        for (int i = 0; i < 9; i++) {
            if (m[i] != b.m[i]) return false;
        }
        return true;
    }
    bool operator!=(const cMat3& b) const { return !(*this == b); }
    cMat3 ToTransposed() const {
        return cMat3(m[0], m[3], m[6], m[1], m[4], m[7], m[2], m[5], m[8]);
    }

    // Constructors: each assigns this matrix and returns it. Angles are in degrees and turn
    // counter-clockwise seen from the tip of the axis.
    cMat3& RotationX(float deg);
    cMat3& RotationY(float deg);
    cMat3& RotationZ(float deg);
    /// Rotation about a unit axis (not normalised here).
    cMat3& Rotation(const cVec3& axis, float deg);
    /// RotationX(a) * RotationY(b) * RotationZ(c): X is applied first.
    cMat3& RotationXYZ(float a, float b, float c);
    cMat3& Scaling(float sx, float sy, float sz) { return *this = cMat3(sx, 0, 0, 0, sy, 0, 0, 0, sz); }
    cMat3& Scaling(float sx, float sy) { return Scaling(sx, sy, 1.0f); }
    cMat3& Scaling(float s) { return Scaling(s, s, s); }
    cMat3& Scaling(const cVec3& s) { return Scaling(s.x, s.y, s.z); }
    cMat3& Scaling(const cVec2& s) { return Scaling(s.x, s.y, 1.0f); }
    /// Row 0 = right, row 1 = up, row 2 = -forward.
    cMat3& FromVectors(const cVec3& forward, const cVec3& right, const cVec3& up) {
        return *this = cMat3(right, up, -forward);
    }

    /// Expanded along row 0.
    float Determinant() const {
        return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
               m[2] * (m[3] * m[7] - m[4] * m[6]);
    }
    /// Writes the inverse of src to dst (which may be src); false, with dst untouched, when the
    /// determinant's magnitude is at most `cMath::MatrixInvertEpsilon`.
    static bool Invert(const cMat3& src, cMat3* dst);

    cVec3 ToRight() const { return GetRow(0); }
    cVec3 ToUp() const { return GetRow(1); }
    cVec3 ToForward() const { return -GetRow(2); }
    /// -row 2, row 0 and row 1 to each pointer that is not null.
    void ToVectors(cVec3* forward, cVec3* right, cVec3* up) const {
        if (forward) *forward = ToForward();
        if (right) *right = ToRight();
        if (up) *up = ToUp();
    }

    /// The unit quaternion of the rotation left after orthonormalising rows 0 and 1 (row 2 is
    /// rebuilt from them, so scale and skew are ignored).
    cQuat ToQuat() const;
    /// The inverse of `RotationXYZ`; at a pitch of +-90 degrees z is 0 and x takes the rest.
    cAngles ToAngles() const;

    static const cMat3 Zero, Identity;
};

inline constexpr cMat3 cMat3::Zero(0, 0, 0, 0, 0, 0, 0, 0, 0);
inline constexpr cMat3 cMat3::Identity(1, 0, 0, 0, 1, 0, 0, 0, 1);

/// The row vector v times m.
inline cVec3 operator*(const cVec3& v, const cMat3& m) {
    return cVec3(v.x * m.m[0] + v.y * m.m[3] + v.z * m.m[6], v.x * m.m[1] + v.y * m.m[4] + v.z * m.m[7],
                 v.x * m.m[2] + v.y * m.m[5] + v.z * m.m[8]);
}

} // namespace comms
