// Near-equality checks shared by the math tests.
#pragma once

#include "framework/core/cMat4.h"
#include "framework/core/cQuat.h"

#include <gtest/gtest.h>

inline ::testing::AssertionResult Vec3Near(const comms::cVec3& a, const comms::cVec3& b, float tol = 1e-5f) {
    for (int i = 0; i < 3; i++) {
        // The negated <= makes a NaN difference count as a failure, because comparisons with NaN
        // are false; a plain > tol test would let NaN through. Two equal infinities fail as well,
        // since their difference is NaN.
        if (!(std::fabs(a[i] - b[i]) <= tol)) {
            return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                                 << ", " << b.y << ", " << b.z << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult QuatNear(const comms::cQuat& a, const comms::cQuat& b, float tol = 1e-5f) {
    for (int i = 0; i < 4; i++) {
        if (!(std::fabs(a[i] - b[i]) <= tol)) {
            return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w
                                                 << ") vs (" << b.x << ", " << b.y << ", " << b.z << ", " << b.w << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

template <class M> ::testing::AssertionResult MatNear(const M& a, const M& b, float tol = 1e-5f) {
    // The element count comes from the size of the array m, so one template serves any matrix type
    // whose m is a flat array of numbers. A nested array would count rows instead.
    constexpr int n = sizeof(a.m) / sizeof(a.m[0]);
    for (int i = 0; i < n; i++) {
        if (!(std::fabs(a.m[i] - b.m[i]) <= tol)) {
            return ::testing::AssertionFailure() << "element " << i << ": " << a.m[i] << " vs " << b.m[i];
        }
    }
    return ::testing::AssertionSuccess();
}

// A point transformed by m as (p, 1) * m with the divide by w.
inline comms::cVec3 Transformed(comms::cVec3 p, const comms::cMat4& m) {
    // TransformCoordinate works in place; p was taken by value, so the caller's point stays as it
    // was.
    p.TransformCoordinate(m);
    return p;
}
