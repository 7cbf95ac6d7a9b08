// Checks a rectangle edge by edge: left, lower edge, right, upper edge.
#pragma once

#include "framework/render/cRect.h"

#include <gtest/gtest.h>

inline void ExpectRect(const comms::cRect& r, float l, float lower, float rt, float upper) {
    EXPECT_FLOAT_EQ(r.left, l);
    EXPECT_FLOAT_EQ(r.top, lower);
    EXPECT_FLOAT_EQ(r.right, rt);
    EXPECT_FLOAT_EQ(r.bottom, upper);
}
