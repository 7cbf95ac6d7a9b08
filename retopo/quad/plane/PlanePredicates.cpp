#include "retopo/quad/plane/PlanePredicates.h"

namespace {

// Products of two coordinate differences; 128 bits keep them exact over the whole int range.
using Wide = __int128;

int Sign(Wide v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

Wide Diff(int a, int b) { return Wide(a) - Wide(b); }

// Sign of the cross product of (b - a) and (p - a).
int Turn(int ax, int ay, int bx, int by, int px, int py) {
    return Sign(Diff(bx, ax) * Diff(py, ay) - Diff(by, ay) * Diff(px, ax));
}

} // namespace

int get_isign(int a, int b, int c, int d) { return Sign(Wide(a) * Wide(d) - Wide(b) * Wide(c)); }

bool precise_check_point_in_triangle(int x1, int y1, int x2, int y2, int x3, int y3, int px, int py) {
    const int s1 = Turn(x1, y1, x2, y2, px, py);
    const int s2 = Turn(x2, y2, x3, y3, px, py);
    const int s3 = Turn(x3, y3, x1, y1, px, py);
    const bool noneNegative = s1 >= 0 && s2 >= 0 && s3 >= 0;
    const bool nonePositive = s1 <= 0 && s2 <= 0 && s3 <= 0;
    return noneNegative || nonePositive;
}

bool precise_check_lines_intersection(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    const bool p1Shared = (x1 == x3 && y1 == y3) || (x1 == x4 && y1 == y4);
    const bool p2Shared = (x2 == x3 && y2 == y3) || (x2 == x4 && y2 == y4);
    if (p1Shared || p2Shared) return false;
    const Wide D = Diff(x2, x1) * Diff(y3, y4) - Diff(y2, y1) * Diff(x3, x4);
    if (D == 0) return false;
    const Wide T = Diff(y3, y4) * Diff(x3, x1) - Diff(x3, x4) * Diff(y3, y1);
    if (T == 0 || T == D) return false;
    const Wide S = Diff(x2, x1) * Diff(y3, y1) - Diff(y2, y1) * Diff(x3, x1);
    if (D > 0) return T >= 0 && T <= D && S >= 0 && S <= D;
    return T <= 0 && T >= D && S <= 0 && S >= D;
}
