/// `comms::cVec3`, the single-precision 3D vector of all geometry: three consecutive floats, so
/// an array of them is a packed array of float triples. Copied by value; no operation allocates.
#pragma once

#include "framework/core/cMath.h"

#include <cmath>
#include <cstring>

namespace comms {

class cVec4;
class cMat4;
class cAngles;
class cStr;
template <class T> class cList;

class cVec3 {
public:
    float x, y, z;

    /// Leaves the components unset, as for a plain float.
    cVec3() = default;
    constexpr cVec3(float X, float Y, float Z) : x(X), y(Y), z(Z) {}

    /// Homogeneous divide: (v.x, v.y, v.z) / v.w, without a test of w.
    cVec3& operator=(const cVec4& v);

    // By name: indexing past `x` through its address is undefined, and optimisers act on that.
    float& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
    float operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
    float* ToFloatPtr() { return &x; }
    const float* ToFloatPtr() const { return &x; }

    cVec3 operator-() const { return cVec3(-x, -y, -z); }
    cVec3 operator+(const cVec3& v) const { return cVec3(x + v.x, y + v.y, z + v.z); }
    cVec3 operator-(const cVec3& v) const { return cVec3(x - v.x, y - v.y, z - v.z); }
    cVec3 operator*(float s) const { return cVec3(x * s, y * s, z * s); }
    cVec3 operator/(float s) const { return cVec3(x / s, y / s, z / s); }
    friend cVec3 operator*(float s, const cVec3& v) { return cVec3(s * v.x, s * v.y, s * v.z); }
    cVec3& operator+=(const cVec3& v) { x += v.x; y += v.y; z += v.z; return *this; }
    cVec3& operator-=(const cVec3& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    cVec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    cVec3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    bool operator==(const cVec3& v) const { return x == v.x && y == v.y && z == v.z; }
    bool operator!=(const cVec3& v) const { return !(*this == v); }

    static float Dot(const cVec3& a, const cVec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static cVec3 Cross(const cVec3& a, const cVec3& b) {
        return cVec3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
    }
    float LengthSq() const { return x * x + y * y + z * z; }
    float Length() const { return std::sqrt(LengthSq()); }
    static float DistanceSq(const cVec3& a, const cVec3& b) { return (a - b).LengthSq(); }
    static float Distance(const cVec3& a, const cVec3& b) { return (a - b).Length(); }

    /// Makes the vector unit length and returns the length it had; a zero vector stays as it is
    /// and gives 0.
    float Normalize() {
        const float l = Length();
        if (l > 0) {
            const float inv = 1.0f / l;
            x *= inv;
            y *= inv;
            z *= inv;
        }
        return l;
    }
    /// The unit vector of this one (a zero vector stays zero).
    cVec3 ToNormal() const {
        cVec3 n = *this;
        n.Normalize();
        return n;
    }
    /// Approximate normalisation without square root or division (one Newton step, about 0.2 %);
    /// returns the squared length before, not the length. A zero vector stays as it is.
    float Normalize2() {
        const float s = LengthSq();
        if (!(s > 0)) return s;
        int i;
        static_assert(sizeof(int) == sizeof(float), "bit trick needs 32-bit int and float");
        std::memcpy(&i, &s, sizeof i);
        i = 0x5F3759DF - (i >> 1);
        float r;
        std::memcpy(&r, &i, sizeof r);
        r = r * (1.5f - 0.5f * s * r * r);
        x *= r;
        y *= r;
        z *= r;
        return s;
    }

    /// Snaps components within `cMath::Epsilon` of 0 to 0 and of +-1 to +-1; true if any
    /// component was assigned, even to the value it already had.
    bool FixDenormals();
    /// Makes a normal with two exact zero components, or one component of magnitude exactly 1,
    /// exactly axis-aligned (a zero vector becomes (0, 0, -1)); true if it changed.
    bool FixDegenerateNormal();

    /// Spherical interpolation of unit directions (linear when they nearly agree); t <= 0 gives
    /// a and t >= 1 gives b exactly. The result is not renormalised.
    static cVec3 Slerp(const cVec3& a, const cVec3& b, float t);
    /// Three draws of `cMath::RandRange1`, for x, y and z in that order.
    static cVec3 RandRange1();
    /// A random unit vector, uniform over directions.
    static cVec3 RandNormal();

    /// In place, (x, y, z, 1) * m, divided by the resulting w unless it is exactly 1.
    void TransformCoordinate(const cMat4& m);
    static void TransformCoordinate(cVec3* v, int count, const cMat4& m);
    template <class T> static void TransformCoordinate(cList<T>* list, const cMat4& m);
    /// In place, (x, y, z) * the upper-left 3 x 3 of m: no translation, no normalisation.
    void TransformNormal(const cMat4& m);
    static void TransformNormal(cVec3* v, int count, const cMat4& m);
    template <class T> static void TransformNormal(cList<T>* list, const cMat4& m);
    // The transforms are defined inline in cMat4.h.

    /// Two unit vectors perpendicular to this one and to each other (yaw and pitch of this
    /// direction turned into a rotation); a zero vector gives (1, 0, 0) and (0, 1, 0).
    void ToPerps(cVec3& p1, cVec3& p2) const;
    /// The first vector of `ToPerps`.
    cVec3 ToPerp() const;
    /// The Euler angles whose forward direction is this unit vector (roll 0).
    cAngles ToAngles() const;

    /// The components printed with `precision` decimals, separated by " ".
    cStr ToString(int precision) const;

    static const cVec3 Zero, One, Infinity;
    static const cVec3 AxisX, AxisY, AxisZ, AxisNegX, AxisNegY, AxisNegZ;
};

static_assert(sizeof(cVec3) == 3 * sizeof(float), "cVec3 is a packed float triple");

inline constexpr cVec3 cVec3::Zero(0, 0, 0);
inline constexpr cVec3 cVec3::One(1, 1, 1);
inline constexpr cVec3 cVec3::Infinity(cMath::Infinity, cMath::Infinity, cMath::Infinity);
inline constexpr cVec3 cVec3::AxisX(1, 0, 0);
inline constexpr cVec3 cVec3::AxisY(0, 1, 0);
inline constexpr cVec3 cVec3::AxisZ(0, 0, 1);
inline constexpr cVec3 cVec3::AxisNegX(-1, 0, 0);
inline constexpr cVec3 cVec3::AxisNegY(0, -1, 0);
inline constexpr cVec3 cVec3::AxisNegZ(0, 0, -1);

} // namespace comms
