/// `comms::cMat2`, a 2 x 2 float matrix stored row by row (m00, m01, m10, m11) that multiplies
/// row vectors from the left, like the larger matrices.
#pragma once

namespace comms {

class cMat2 {
public:
    float m[4];

    /// Leaves the elements unset, as for a plain float.
    cMat2() = default;
    constexpr cMat2(float m00, float m01, float m10, float m11) : m{m00, m01, m10, m11} {}

    float& operator()(int r, int c) { return m[2 * r + c]; }
    float operator()(int r, int c) const { return m[2 * r + c]; }

    cMat2& operator+=(const cMat2& o) {
        for (int i = 0; i < 4; i++) m[i] += o.m[i];
        return *this;
    }
    cMat2& operator-=(const cMat2& o) {
        for (int i = 0; i < 4; i++) m[i] -= o.m[i];
        return *this;
    }
    cMat2& operator*=(float s) {
        for (float& e : m) e *= s;
        return *this;
    }
    cMat2& operator/=(float s) {
        for (float& e : m) e /= s;
        return *this;
    }
    /// This becomes this * o.
    cMat2& operator*=(const cMat2& o) {
        *this = cMat2(m[0] * o.m[0] + m[1] * o.m[2], m[0] * o.m[1] + m[1] * o.m[3],
                      m[2] * o.m[0] + m[3] * o.m[2], m[2] * o.m[1] + m[3] * o.m[3]);
        return *this;
    }
    bool operator==(const cMat2& o) const {
        return m[0] == o.m[0] && m[1] == o.m[1] && m[2] == o.m[2] && m[3] == o.m[3];
    }

    float Determinant() const { return m[0] * m[3] - m[2] * m[1]; }
    /// Inverts in place; false, leaving the matrix as it was, when the determinant is exactly 0.
    bool Invert() {
        const float det = Determinant();
        if (det == 0) return false;
        *this = cMat2(m[3] / det, -m[1] / det, -m[2] / det, m[0] / det);
        return true;
    }

    static const cMat2 Zero, Identity;
};

inline constexpr cMat2 cMat2::Zero(0, 0, 0, 0);
inline constexpr cMat2 cMat2::Identity(1, 0, 0, 1);

} // namespace comms
