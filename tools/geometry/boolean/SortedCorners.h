/// The corners of a triangle sorted by vertex id (unsigned), shared by the pierce test and the
/// local plane coordinates, which must agree on which corner is which.
#pragma once

#include "tools/geometry/BasicMesh.h"

#include <algorithm>

struct SortedCorners {
    unsigned int s[3];
    explicit SortedCorners(const BasicTriangle& t) : s{t.V0, t.V1, t.V2} { std::sort(s, s + 3); }
};
