/// `comms::cQuat`, the rotation quaternion (x, y, z, w) with w the scalar part, used to
/// interpolate camera and animation keys. Composition follows the row-vector matrices: p * q is
/// p followed by q, whose matrix is p.ToMat3() * q.ToMat3().
#pragma once

#include "framework/core/cVec3.h"

namespace comms {

class cMat3;
class cMat4;
class cAngles;
class cRotation;
class cStr;

class cQuat {
public:
    float x, y, z, w;

    /// Leaves the components unset, as for a plain float.
    cQuat() = default;
    constexpr cQuat(float X, float Y, float Z, float W) : x(X), y(Y), z(Z), w(W) {}

    // By name: indexing past `x` through its address is undefined, and optimisers act on that.
    float& operator[](int i) { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }
    float operator[](int i) const { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }

    cQuat operator-() const { return cQuat(-x, -y, -z, -w); }
    cQuat operator+(const cQuat& q) const { return cQuat(x + q.x, y + q.y, z + q.z, w + q.w); }
    cQuat operator-(const cQuat& q) const { return cQuat(x - q.x, y - q.y, z - q.z, w - q.w); }
    cQuat operator*(float s) const { return cQuat(x * s, y * s, z * s, w * s); }
    cQuat operator/(float s) const { return cQuat(x / s, y / s, z / s, w / s); }
    friend cQuat operator*(float s, const cQuat& q) { return q * s; }
    bool operator==(const cQuat& q) const { return x == q.x && y == q.y && z == q.z && w == q.w; }
    bool operator!=(const cQuat& q) const { return !(*this == q); }

    /// The composition p followed by q: the Hamilton product q (x) p.
    friend cQuat operator*(const cQuat& p, const cQuat& q) {
        return cQuat(q.w * p.x + q.x * p.w + q.y * p.z - q.z * p.y, q.w * p.y + q.y * p.w + q.z * p.x - q.x * p.z,
                     q.w * p.z + q.z * p.w + q.x * p.y - q.y * p.x, q.w * p.w - (q.x * p.x + q.y * p.y + q.z * p.z));
    }
    /// (-x, -y, -z, w) over the squared norm; a zero quaternion stays zero.
    cQuat ToInverse() const {
        const float n = Dot(*this, *this);
        return n > 0 ? cQuat(-x / n, -y / n, -z / n, w / n) : *this;
    }

    static float Dot(const cQuat& a, const cQuat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    float Length() const { return std::sqrt(Dot(*this, *this)); }

    /// The rotation matrix; the norm is divided out, so any non-zero length gives a rotation.
    cMat3 ToMat3() const;
    cMat4 ToMat4() const;
    cAngles ToAngles() const;
    /// Unit axis and angle in degrees (axis Z and angle 0 for no rotation); origin zero.
    cRotation ToRotation() const;
    /// The unit axis times half the rotation angle in radians; zero for a zero vector part.
    cVec3 ToAngularVelocity() const;
    /// The four components printed with `precision` decimals, separated by " ".
    cStr ToStr(int precision) const;

    /// Logarithm: (k x, k y, k z, 0) with k = atan2(|v|, w) / |v|; zero for a zero vector part.
    static cQuat Ln(const cQuat& q);
    /// Exponential of the vector part (w is ignored).
    static cQuat Exp(const cQuat& q);
    /// `Ln` of the composition of the inverse of a followed by b.
    static cQuat LnDif(const cQuat& a, const cQuat& b);
    /// Normalised linear interpolation; with shortest, b is negated when a . b < 0.
    static cQuat Lerp(const cQuat& a, const cQuat& b, float t, bool shortest);
    /// Spherical linear interpolation, not renormalised; linear weights only for identical keys.
    static cQuat Slerp(const cQuat& a, const cQuat& b, float t, bool shortest);
    /// Spherical quadrangle interpolation from q0 to q1 with the control quaternions s0 and s1.
    static cQuat Squad(const cQuat& q0, const cQuat& s0, const cQuat& s1, const cQuat& q1, float t);
    /// Controls for the `Squad` segment from q1 to q2 of four consecutive keys: evaluate it as
    /// Squad(q1, s1, s2, q2out, t), where q2out is q2 on the same side as q1.
    static void SquadSetup(const cQuat& q0, const cQuat& q1, const cQuat& q2, const cQuat& q3, cQuat& s1,
                           cQuat& s2, cQuat& q2out);

    static const cQuat Identity, Zero;
};

static_assert(sizeof(cQuat) == 4 * sizeof(float), "cQuat is four packed floats");

inline constexpr cQuat cQuat::Identity(0, 0, 0, 1);
inline constexpr cQuat cQuat::Zero(0, 0, 0, 0);

} // namespace comms
