/// `iVector`: an integer point of the plane triangulator (x, y and an unused z), and `_i2c`, its
/// conversion to the triangle mesh's double-precision vector.
#pragma once

#include "tools/geometry/dVector.h"

struct iVector {
    int n = 3;  // component count
    int x = 0, y = 0, z = 0;
};

inline dVector _i2c(iVector v) { return dVector(double(v.x), double(v.y), double(v.z), v.n); }
