/// `comms::cVec2`, the single-precision 2D vector: two consecutive floats, copied by value.
/// Also the 2D segment tests used by selections and UV code.
#pragma once

#include "framework/core/cMath.h"

#include <cmath>

namespace comms {

class cStr;

class cVec2 {
public:
    float x, y;

    /// Leaves the components unset, as for a plain float.
    cVec2() = default;
    constexpr cVec2(float X, float Y) : x(X), y(Y) {}

    // By name: indexing past `x` through its address is undefined, and optimisers act on that.
    float& operator[](int i) { return i == 0 ? x : y; }
    float operator[](int i) const { return i == 0 ? x : y; }
    float* ToFloatPtr() { return &x; }
    const float* ToFloatPtr() const { return &x; }

    cVec2 operator-() const { return cVec2(-x, -y); }
    cVec2 operator+(const cVec2& v) const { return cVec2(x + v.x, y + v.y); }
    cVec2 operator-(const cVec2& v) const { return cVec2(x - v.x, y - v.y); }
    cVec2 operator*(float s) const { return cVec2(x * s, y * s); }
    cVec2 operator/(float s) const { return cVec2(x / s, y / s); }
    friend cVec2 operator*(float s, const cVec2& v) { return cVec2(s * v.x, s * v.y); }
    cVec2& operator+=(const cVec2& v) { x += v.x; y += v.y; return *this; }
    cVec2& operator-=(const cVec2& v) { x -= v.x; y -= v.y; return *this; }
    cVec2& operator*=(float s) { x *= s; y *= s; return *this; }
    cVec2& operator/=(float s) { x /= s; y /= s; return *this; }
    bool operator==(const cVec2& v) const { return x == v.x && y == v.y; }
    bool operator!=(const cVec2& v) const { return !(*this == v); }

    static float Dot(const cVec2& a, const cVec2& b) { return a.x * b.x + a.y * b.y; }
    float LengthSq() const { return x * x + y * y; }
    float Length() const { return std::sqrt(LengthSq()); }
    static float DistanceSq(const cVec2& a, const cVec2& b) { return (a - b).LengthSq(); }
    static float Distance(const cVec2& a, const cVec2& b) { return (a - b).Length(); }
    /// Makes the vector unit length and returns the length it had; a zero vector stays zero.
    float Normalize() {
        const float l = Length();
        if (l > 0) {
            const float inv = 1.0f / l;
            x *= inv;
            y *= inv;
        }
        return l;
    }

    /// Two draws of `cMath::RandRange1`, x first.
    static cVec2 RandRange1();
    /// A random unit vector in the plane, uniform over directions.
    static cVec2 RandNormal();

    /// Whether segment a0-a1 meets segment b0-b1, ends included; parallel and collinear
    /// segments never do. Only on a hit the parameters along a and b go to *ta and *tb (either
    /// may be null).
    static bool SegIntersection(const cVec2& a0, const cVec2& a1, const cVec2& b0, const cVec2& b1,
                                float* ta, float* tb);
    /// Squared distance from this point to segment a-b; *t (may be null) receives the unclamped
    /// projection parameter. A segment shorter than about 0.03 is measured at its midpoint.
    float DistanceToLineSegSq(const cVec2& a, const cVec2& b, float* t) const;

    /// The components printed with `precision` decimals, separated by " ".
    cStr ToString(int precision) const;

    static const cVec2 Zero, One, Infinity;
    static const cVec2 AxisX, AxisY, AxisNegX, AxisNegY;
};

static_assert(sizeof(cVec2) == 2 * sizeof(float), "cVec2 is a packed float pair");

inline constexpr cVec2 cVec2::Zero(0, 0);
inline constexpr cVec2 cVec2::One(1, 1);
inline constexpr cVec2 cVec2::Infinity(cMath::Infinity, cMath::Infinity);
inline constexpr cVec2 cVec2::AxisX(1, 0);
inline constexpr cVec2 cVec2::AxisY(0, 1);
inline constexpr cVec2 cVec2::AxisNegX(-1, 0);
inline constexpr cVec2 cVec2::AxisNegY(0, -1);

/// Appends the vector's `ToString(2)`.
cStr& operator<<(cStr& s, const cVec2& v);

} // namespace comms
