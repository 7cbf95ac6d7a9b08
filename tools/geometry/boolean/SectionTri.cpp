// Moller-Trumbore on integers and on doubles. The integer form never rounds, so a contact on an
// edge or a corner is seen exactly and reported instead of being decided by chance.
#include "tools/geometry/boolean/SectionTri.h"

#include "tools/geometry/boolean/BoolState.h"

#include <cmath>
#include <cstdint>

namespace {

struct i64v {
    std::int64_t x, y, z;
};

// The first operand of each difference is widened before the subtraction, so even int coordinates
// at opposite ends of their range cannot overflow here.
i64v Diff(iVector const& a, iVector const& b) {
    return {std::int64_t(a.x) - b.x, std::int64_t(a.y) - b.y, std::int64_t(a.z) - b.z};
}
i64v Of(iVector const& a) { return {a.x, a.y, a.z}; }
i64v Cross(i64v const& a, i64v const& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
std::int64_t Dot(i64v const& a, i64v const& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

} // namespace

// Every quantity stays an undivided integer multiple of det, so the decision to hit or miss
// involves no rounding; doubles appear only in the returned parameter and the stored position.
double iSectionTri(iVector const& p, iVector const& d, iVector const& a, iVector const& b, iVector const& c) {
    const i64v e1 = Diff(b, a), e2 = Diff(c, a), dd = Of(d);
    const i64v P = Cross(dd, e2);
    const std::int64_t det = Dot(e1, P);
    // A segment parallel to the triangle's plane, or a triangle without area, has det 0 and counts
    // as a miss before anything is divided.
    if (det == 0) return -1;
    const i64v s = Diff(p, a);
    const std::int64_t U = Dot(s, P);
    const i64v Q = Cross(s, e1);
    const std::int64_t V = Dot(dd, Q);
    // Comparing with det instead of dividing by it turns every bound round when det is negative.
    // With det -10, U -3 and V -4 the sum -7 is not below -10, so it is a hit at 0.3 and 0.4. V
    // needs no upper bound of its own, since U and U + V already limit it.
    if (det > 0) {
        if (U < 0 || U > det || double(V) < 0 || U + V > det) return -1;
    } else {
        if (U > 0 || U < det || double(V) > 0 || U + V < det) return -1;
    }
    const std::int64_t T = Dot(e2, Q);
    bool_state& st = BoolState();
    // Written on hits alone: after a miss both still hold the previous hit, so a caller must read
    // them straight after a hit.
    st._isLastV = double(V) / double(det);
    st._isLastU = double(U) / double(det);
    // U == 0, V == 0 and U + V == det are the triangle's three borders, T == 0 and T == det the
    // segment's two ends.
    if (T == 0 || T == det || U == 0 || U == det || V == 0 || V == det || U + V == det) st._isCriticalSituation = true;
    return double(T) / double(det);
}

namespace {

// The quantities shared by both double forms.
struct Quantities {
    double det, U, V, T;
};

// The results come back undivided: U, V and T are each det times the real parameter, which lets
// the two callers choose when to divide.
Quantities Compute(dVector const& p, dVector const& d, dVector const& a, dVector const& b, dVector const& c) {
    const dVector e1 = b - a, e2 = c - a;
    const dVector P = dVector::Cross(d, e2);
    const dVector s = p - a;
    const dVector Q = dVector::Cross(s, e1);
    return {dVector::Dot(e1, P), dVector::Dot(s, P), dVector::Dot(d, Q), dVector::Dot(e2, Q)};
}

} // namespace

double SectionTri(dVector const& p, dVector const& d, dVector const& a, dVector const& b, dVector const& c) {
    const Quantities q = Compute(p, d, a, b, c);
    if (q.det > 1e-6) {
        if (q.U < 0 || q.U > q.det || q.V < 0 || q.U + q.V > q.det) return -1;
    } else if (q.det < -1e-6) {
        if (q.U > 0 || q.U < q.det || q.V > 0 || q.U + q.V < q.det) return -1;
    } else {
        return -1;
    }
    return q.T / q.det;
}

double SectionTri2(dVector const& p, dVector const& d, dVector const& a, dVector const& b, dVector const& c) {
    const Quantities q = Compute(p, d, a, b, c);
    if (std::fabs(q.det) <= 1e-6) return -1;
    // Dividing first makes one set of bounds serve both signs of det, at the price of rounding
    // before the comparison.
    const double inv = 1 / q.det;
    const double u = q.U * inv;
    if (u < 0 || u > 1) return -1;
    const double v = q.V * inv;
    if (v < 0 || u + v > 1) return -1;
    return q.T * inv;
}
