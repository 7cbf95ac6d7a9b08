/// `comms::cVec4`, the single-precision 4D vector (homogeneous points, and colours with
/// components 0 to 255), with the conversions to and from packed 32-bit colours.
#pragma once

#include "framework/core/cVec3.h"

namespace comms {

class cStr;

class cVec4 {
public:
    float x, y, z, w;

    /// Leaves the components unset, as for a plain float.
    cVec4() = default;
    constexpr cVec4(float X, float Y, float Z, float W) : x(X), y(Y), z(Z), w(W) {}
    constexpr cVec4(const cVec3& v, float W) : x(v.x), y(v.y), z(v.z), w(W) {}

    /// (v.x, v.y, v.z, 1).
    cVec4& operator=(const cVec3& v) {
        x = v.x;
        y = v.y;
        z = v.z;
        w = 1.0f;
        return *this;
    }

    // By name: indexing past `x` through its address is undefined, and optimisers act on that.
    float& operator[](int i) { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }
    float operator[](int i) const { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }
    float* ToFloatPtr() { return &x; }
    const float* ToFloatPtr() const { return &x; }
    cVec3 ToVec3() const { return cVec3(x, y, z); }

    cVec4 operator-() const { return cVec4(-x, -y, -z, -w); }
    cVec4 operator+(const cVec4& v) const { return cVec4(x + v.x, y + v.y, z + v.z, w + v.w); }
    cVec4 operator-(const cVec4& v) const { return cVec4(x - v.x, y - v.y, z - v.z, w - v.w); }
    cVec4 operator*(float s) const { return cVec4(x * s, y * s, z * s, w * s); }
    cVec4 operator/(float s) const { return cVec4(x / s, y / s, z / s, w / s); }
    friend cVec4 operator*(float s, const cVec4& v) { return cVec4(s * v.x, s * v.y, s * v.z, s * v.w); }
    cVec4& operator+=(const cVec4& v) { x += v.x; y += v.y; z += v.z; w += v.w; return *this; }
    cVec4& operator-=(const cVec4& v) { x -= v.x; y -= v.y; z -= v.z; w -= v.w; return *this; }
    cVec4& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }
    cVec4& operator/=(float s) { x /= s; y /= s; z /= s; w /= s; return *this; }
    bool operator==(const cVec4& v) const { return x == v.x && y == v.y && z == v.z && w == v.w; }
    bool operator!=(const cVec4& v) const { return !(*this == v); }

    static float Dot(const cVec4& a, const cVec4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    float LengthSq() const { return x * x + y * y + z * z + w * w; }
    float Length() const { return std::sqrt(LengthSq()); }

    /// The components printed with `precision` decimals, separated by " ".
    cStr ToString(int precision) const;

    static const cVec4 Zero, One, Infinity;
    static const cVec4 AxisX, AxisY, AxisZ, AxisW, AxisNegX, AxisNegY, AxisNegZ, AxisNegW;
};

static_assert(sizeof(cVec4) == 4 * sizeof(float), "cVec4 is four packed floats");

inline constexpr cVec4 cVec4::Zero(0, 0, 0, 0);
inline constexpr cVec4 cVec4::One(1, 1, 1, 1);
inline constexpr cVec4 cVec4::Infinity(cMath::Infinity, cMath::Infinity, cMath::Infinity, cMath::Infinity);
inline constexpr cVec4 cVec4::AxisX(1, 0, 0, 0);
inline constexpr cVec4 cVec4::AxisY(0, 1, 0, 0);
inline constexpr cVec4 cVec4::AxisZ(0, 0, 1, 0);
inline constexpr cVec4 cVec4::AxisW(0, 0, 0, 1);
inline constexpr cVec4 cVec4::AxisNegX(-1, 0, 0, 0);
inline constexpr cVec4 cVec4::AxisNegY(0, -1, 0, 0);
inline constexpr cVec4 cVec4::AxisNegZ(0, 0, -1, 0);
inline constexpr cVec4 cVec4::AxisNegW(0, 0, 0, -1);

inline cVec3& cVec3::operator=(const cVec4& v) {
    x = v.x / v.w;
    y = v.y / v.w;
    z = v.z / v.w;
    return *this;
}

} // namespace comms

/// A packed colour (lowest byte x, highest byte w) as floats 0 to 255.
inline comms::cVec4 DW2V4D(unsigned int c) {
    return comms::cVec4(static_cast<float>(c & 0xFFu), static_cast<float>((c >> 8) & 0xFFu),
                        static_cast<float>((c >> 16) & 0xFFu), static_cast<float>(c >> 24));
}

/// Packs the components, each truncated toward zero, as x + 256 y + 65536 z + 16777216 w in
/// wrap-around arithmetic: nothing is clamped, so a component outside 0-255 spills into its
/// neighbours.
inline unsigned int V4D2DW(const comms::cVec4& v) {
    auto word = [](float f) {
        // Truncation toward zero, reduced to 32 bits; a NaN or a value beyond the 64-bit range
        // has no meaningful byte and gives 0.
        return (f > -9.2e18f && f < 9.2e18f) ? static_cast<unsigned int>(static_cast<long long>(f)) : 0u;
    };
    return word(v.x) + word(v.y) * 256u + word(v.z) * 65536u + word(v.w) * 16777216u;
}
