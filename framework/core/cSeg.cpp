/*
 * Minimises the squared distance between two parametrised lines and pulls the result back inside
 * the bounds the mode asks for. The first parameter is clamped before the second, and each clamp
 * re-solves the other one.
 */
#include "framework/core/cSeg.h"

namespace comms {

void cSeg::ClosestPoints(ConsiderAs mode, const cSeg& s1, const cSeg& s2, cVec3& p1, cVec3& p2) {
    const cVec3 u = s1.end - s1.start, v = s2.end - s2.start, w = s1.start - s2.start;
    const float a = cVec3::Dot(u, u), b = cVec3::Dot(u, v), c = cVec3::Dot(v, v);
    const float d = cVec3::Dot(u, w), e = cVec3::Dot(v, w);
    const float D = a * c - b * b;

    // Parameters as numerator over denominator, so that clamping one end can re-solve the other.
    float sN, sD, tN, tD;
    // D is 0 for parallel directions or a zero-length s1; s is then pinned to 0 and t becomes e /
    // c.
    if (D == 0) {
        sN = 0;
        sD = 1;
        tN = e;
        tD = c;
    } else {
        sD = tD = D;
        sN = b * e - c * d;
        tN = a * e - b * d;
        if ((mode & FirstStart) && sN < 0) {
            sN = 0;
            tN = e;
            tD = c;
        } else if ((mode & FirstEnd) && sN > sD) {
            sN = sD;
            tN = e + b;
            tD = c;
        }
    }

    if ((mode & SecondStart) && tN < 0) {
        tN = 0;
        if ((mode & FirstStart) && -d < 0) {
            sN = 0;
        } else if ((mode & FirstEnd) && -d > a) {
            sN = sD;
        } else {
            // With t pinned to 0 the best s is -d / a, tested against 0 and a before any division.
            sN = -d;
            sD = a;
        }
    } else if ((mode & SecondEnd) && tN > tD) {
        tN = tD;
        if ((mode & FirstStart) && b - d < 0) {
            sN = 0;
        } else if ((mode & FirstEnd) && b - d > a) {
            sN = sD;
        } else {
            // With t pinned to 1 the best s is (b - d) / a.
            sN = b - d;
            sD = a;
        }
    }

    const float sc = std::fabs(sN) <= cMath::Epsilon ? 0.0f : sN / sD;
    const float tc = std::fabs(tN) <= cMath::Epsilon ? 0.0f : tN / tD;
    p1 = s1.start + sc * u;
    p2 = s2.start + tc * v;
}

} // namespace comms
