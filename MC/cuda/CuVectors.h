/// The small vector type and helpers of the device code, usable alike by the graphics device's
/// compiler and the host compiler: a float triple with its arithmetic, and min, max and clamp.
#pragma once

#include "framework/platform/cuda/DeviceCode.h"

#include <cmath>

/// Three floats, laid out as the device's float3.
struct CuVec3 {
    float x, y, z;
    MORV_DEVICE float operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
};

MORV_DEVICE inline CuVec3 Vec3(float x, float y, float z) { return CuVec3{x, y, z}; }
MORV_DEVICE inline CuVec3 operator+(const CuVec3& a, const CuVec3& b) { return CuVec3{a.x + b.x, a.y + b.y, a.z + b.z}; }
MORV_DEVICE inline CuVec3 operator-(const CuVec3& a, const CuVec3& b) { return CuVec3{a.x - b.x, a.y - b.y, a.z - b.z}; }
MORV_DEVICE inline CuVec3 operator*(const CuVec3& a, float s) { return CuVec3{a.x * s, a.y * s, a.z * s}; }
MORV_DEVICE inline CuVec3 operator/(const CuVec3& a, float s) { return CuVec3{a.x / s, a.y / s, a.z / s}; }
MORV_DEVICE inline CuVec3& operator+=(CuVec3& a, const CuVec3& b) { return a = a + b; }
MORV_DEVICE inline float Dot(const CuVec3& a, const CuVec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
MORV_DEVICE inline float Length(const CuVec3& a) { return sqrtf(Dot(a, a)); }
/// The unit vector along a; a itself when it is zero.
MORV_DEVICE inline CuVec3 Normalised(const CuVec3& a) {
    const float l = Length(a);
    return l > 0 ? a / l : a;
}

template <class T>
MORV_DEVICE inline T Min(T a, T b) {
    return b < a ? b : a;
}
template <class T>
MORV_DEVICE inline T Max(T a, T b) {
    return a < b ? b : a;
}
template <class T>
MORV_DEVICE inline T Clamp(T v, T lo, T hi) {
    return v < lo ? lo : hi < v ? hi : v;
}
