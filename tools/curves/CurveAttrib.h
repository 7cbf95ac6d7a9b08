/// Component-wise arithmetic of `comms::cVec<float, 5>`, the five-float value (normal x, y, z,
/// radius, depth) of the curve tool's attribute spline, which the key-spline templates need.
#pragma once

#include "framework/core/cVec.h"

namespace comms {

inline cVec<float, 5> operator+(const cVec<float, 5>& a, const cVec<float, 5>& b) {
    cVec<float, 5> r;
    for (int i = 0; i < 5; ++i) r.v[i] = a.v[i] + b.v[i];
    return r;
}

inline cVec<float, 5> operator-(const cVec<float, 5>& a, const cVec<float, 5>& b) {
    cVec<float, 5> r;
    for (int i = 0; i < 5; ++i) r.v[i] = a.v[i] - b.v[i];
    return r;
}

inline cVec<float, 5> operator*(const cVec<float, 5>& a, float k) {
    cVec<float, 5> r;
    for (int i = 0; i < 5; ++i) r.v[i] = a.v[i] * k;
    return r;
}

inline cVec<float, 5> operator/(const cVec<float, 5>& a, float k) {
    cVec<float, 5> r;
    for (int i = 0; i < 5; ++i) r.v[i] = a.v[i] / k;
    return r;
}

} // namespace comms
