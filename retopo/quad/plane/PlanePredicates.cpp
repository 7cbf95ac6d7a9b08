#include "retopo/quad/plane/PlanePredicates.h"

#include <cstdint>

namespace {

// A signed 128-bit integer in two words (two's complement), the same on every target: the
// difference of two products of coordinate differences needs 67 bits to stay exact over the
// whole int range.
struct Wide {
    std::uint64_t Hi = 0, Lo = 0;
};

Wide operator-(Wide a, Wide b) {
    Wide r;
    r.Lo = a.Lo - b.Lo;
    r.Hi = a.Hi - b.Hi - (a.Lo < b.Lo ? 1u : 0u);
    return r;
}

int Sign(Wide v) {
    if (static_cast<std::int64_t>(v.Hi) < 0) return -1;
    return (v.Hi | v.Lo) != 0 ? 1 : 0;
}

// a x b exactly, for factors of at most 63 bits.
Wide Mul(std::int64_t a, std::int64_t b) {
    const std::uint64_t x = a < 0 ? 0 - static_cast<std::uint64_t>(a) : static_cast<std::uint64_t>(a);
    const std::uint64_t y = b < 0 ? 0 - static_cast<std::uint64_t>(b) : static_cast<std::uint64_t>(b);
    const std::uint64_t x0 = x & 0xFFFFFFFFu, x1 = x >> 32, y0 = y & 0xFFFFFFFFu, y1 = y >> 32;
    const std::uint64_t p00 = x0 * y0, p01 = x0 * y1, p10 = x1 * y0, p11 = x1 * y1;
    const std::uint64_t mid = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
    Wide r;
    r.Lo = (mid << 32) | (p00 & 0xFFFFFFFFu);
    r.Hi = p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32);
    return (a < 0) != (b < 0) ? Wide{} - r : r;
}

std::int64_t Diff(int a, int b) { return static_cast<std::int64_t>(a) - b; }

// Sign of the cross product of (b - a) and (p - a).
int Turn(int ax, int ay, int bx, int by, int px, int py) {
    return Sign(Mul(Diff(bx, ax), Diff(py, ay)) - Mul(Diff(by, ay), Diff(px, ax)));
}

} // namespace

int get_isign(int a, int b, int c, int d) { return Sign(Mul(a, d) - Mul(b, c)); }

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
    const Wide D = Mul(Diff(x2, x1), Diff(y3, y4)) - Mul(Diff(y2, y1), Diff(x3, x4));
    const int d = Sign(D);
    if (d == 0) return false;
    const Wide T = Mul(Diff(y3, y4), Diff(x3, x1)) - Mul(Diff(x3, x4), Diff(y3, y1));
    const int t = Sign(T), dt = Sign(D - T);
    if (t == 0 || dt == 0) return false;
    const Wide S = Mul(Diff(x2, x1), Diff(y3, y1)) - Mul(Diff(y2, y1), Diff(x3, x1));
    const int s = Sign(S), ds = Sign(D - S);
    // With D's sign: 0 <= T <= D and 0 <= S <= D, or the same with every inequality turned.
    if (d > 0) return t >= 0 && dt >= 0 && s >= 0 && ds >= 0;
    return t <= 0 && dt <= 0 && s <= 0 && ds <= 0;
}
