/*
 * Draws random 2D vectors, solves for parameters along segments to find crossings and distances,
 * and prints vectors through ToString.
 */
#include "framework/core/cVec2.h"

#include "framework/core/cStr.h"

namespace comms {

cVec2 cVec2::RandRange1() {
    // Separate statements fix the draw order, which constructor arguments would leave unspecified.
    const float rx = cMath::RandRange1();
    const float ry = cMath::RandRange1();
    return cVec2(rx, ry);
}

cVec2 cVec2::RandNormal() {
    for (;;) {
        const cVec2 v = RandRange1();
        const float s = v.LengthSq();
        // Redrawing points outside the unit circle keeps directions uniform; tiny ones would make
        // the division unreliable.
        if (s > 1 || s < cMath::Epsilon) continue;
        return v / std::sqrt(s);
    }
}

bool cVec2::SegIntersection(const cVec2& a0, const cVec2& a1, const cVec2& b0, const cVec2& b1,
                            float* ta, float* tb) {
    const float den = (a1.x - a0.x) * (b1.y - b0.y) - (a1.y - a0.y) * (b1.x - b0.x);
    if (den == 0) return false;
    // For (0,0)-(2,0) and (1,-1)-(1,1), den is 4 and both parameters are 2 / 4 = 0.5.
    const float ua = ((b1.x - b0.x) * (a0.y - b0.y) - (b1.y - b0.y) * (a0.x - b0.x)) / den;
    if (ua < 0 || ua > 1) return false;
    const float ub = ((a1.x - a0.x) * (a0.y - b0.y) - (a1.y - a0.y) * (a0.x - b0.x)) / den;
    if (ub < 0 || ub > 1) return false;
    if (ta) *ta = ua;
    if (tb) *tb = ub;
    return true;
}

float cVec2::DistanceToLineSegSq(const cVec2& a, const cVec2& b, float* t) const {
    const cVec2 d = b - a;
    const float l = Dot(d, d);
    const float u = l < cMath::Epsilon ? 0.5f : Dot(*this - a, d) / l;
    // Stored before the end tests: point (3,4) against (0,0)-(2,0) gives t = 1.5 and, measured
    // from b, 17.
    if (t) *t = u;
    if (u <= 0) return DistanceSq(*this, a);
    if (u >= 1) return DistanceSq(*this, b);
    return DistanceSq(*this, a + u * d);
}

cStr cVec2::ToString(int precision) const { return cStr::ToString(&x, 2, precision, " "); }

cStr& operator<<(cStr& s, const cVec2& v) {
    const cStr text = v.ToString(2);
    s.Append(text, 0, text.Length());
    return s;
}

} // namespace comms
