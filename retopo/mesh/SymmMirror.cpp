// The point mirror through the symmetry centre and the 2D segment crossing test.
#include "retopo/mesh/SymmMirror.h"

#include "paint/brush/GeneralPen.h"

// Reflects points about the pen's symmetry centre and solves segment crossings with 2D cross
// products; the mirror reads the pen's shared settings, the crossing test keeps no state.
void SymmMirror(comms::cVec3& p) {
    const int mask = GeneralPen::SymmetryMask;
    const comms::cVec3& c = GeneralPen::SymmCenter;
    for (int axis = 0; axis < 3; ++axis) {
        if (mask & (1 << axis)) p[axis] = 2.0f * c[axis] - p[axis];
    }
}

bool CheckLinesIntersection(comms::cVec2 a, comms::cVec2 b, comms::cVec2 c, comms::cVec2 d,
                            comms::cVec2& out, float& s, float& u) {
    const float rx = b.x - a.x, ry = b.y - a.y;
    const float qx = d.x - c.x, qy = d.y - c.y;
    const float denominator = rx * qy - ry * qx;
    if (denominator == 0) return false;
    const float wx = c.x - a.x, wy = c.y - a.y;
    s = (wx * qy - wy * qx) / denominator;
    u = (wx * ry - wy * rx) / denominator;
    out = comms::cVec2(a.x + rx * s, a.y + ry * s);
    // As a float this bound would round to 1, so the comparison is in double; it shuts out a
    // crossing at the far end while one at the start counts.
    const double top = 0.9999999999;
    return s >= 0 && double(s) <= top && u >= 0 && double(u) <= top;
}
