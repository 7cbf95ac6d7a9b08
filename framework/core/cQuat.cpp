/*
 * Converts quaternions to other rotation forms and interpolates between them. Matrix and angle
 * conversions go through ToMat3, which accepts any non-zero length, whereas the conversions that
 * take the arc cosine of w need a unit quaternion. Squad is built from three Slerp calls, and
 * SquadSetup derives its control keys through Ln and Exp.
 */
#include "framework/core/cQuat.h"

#include "framework/core/cAngles.h"
#include "framework/core/cMat4.h"
#include "framework/core/cRotation.h"
#include "framework/core/cStr.h"

namespace comms {

using detail::ClampedAcos;

cMat3 cQuat::ToMat3() const {
    const float e = 2.0f / (x * x + y * y + z * z + w * w);
    return cMat3(1 - e * (y * y + z * z), e * (x * y + w * z), e * (x * z - w * y),
                 e * (x * y - w * z), 1 - e * (x * x + z * z), e * (y * z + w * x),
                 e * (x * z + w * y), e * (y * z - w * x), 1 - e * (x * x + y * y));
}

cMat4 cQuat::ToMat4() const { return cMat4(ToMat3()); }

cAngles cQuat::ToAngles() const { return ToMat3().ToAngles(); }

cRotation cQuat::ToRotation() const {
    cRotation r;
    r.origin = cVec3::Zero;
    r.axis = cVec3::AxisZ;
    r.angle = 0;
    // Makes the rotation rebuild its cached matrix from the new axis and angle on first use.
    r.axisMatrixValid = false;
    if (w >= 1) return r;
    const float h = ClampedAcos(w);
    if (h == 0) return r;
    r.axis = cVec3(x, y, z);
    r.axis.Normalize();
    r.axis.FixDegenerateNormal();
    r.angle = 2.0f * h * cMath::DegsPerRad;
    return r;
}

cVec3 cQuat::ToAngularVelocity() const {
    cVec3 v(x, y, z);
    if (v.Normalize() == 0) return cVec3::Zero;
    return v * ClampedAcos(w);
}

cStr cQuat::ToStr(int precision) const { return cStr::ToString(&x, 4, precision, " "); }

cQuat cQuat::Ln(const cQuat& q) {
    const float r = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    if (r == 0) return Zero;
    // atan2 uses only the ratio of r to w, so the length of q does not affect the angle.
    const float k = std::atan2(r, q.w) / r;
    return cQuat(k * q.x, k * q.y, k * q.z, 0);
}

cQuat cQuat::Exp(const cQuat& q) {
    const float theta = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    if (theta == 0) return Identity;
    const float f = std::sin(theta) / theta;
    return cQuat(q.x * f, q.y * f, q.z * f, std::cos(theta));
}

cQuat cQuat::LnDif(const cQuat& a, const cQuat& b) { return Ln(a.ToInverse() * b); }

cQuat cQuat::Lerp(const cQuat& a, const cQuat& b, float t, bool shortest) {
    const cQuat to = shortest && Dot(a, b) < 0 ? -b : b;
    cQuat r = a + (to - a) * t;
    const float l = r.Length();
    // The sum can be zero, as halfway between opposite quaternions without shortest; it is then
    // returned undivided.
    if (l > 0) r = r / l;
    return r;
}

cQuat cQuat::Slerp(const cQuat& a, const cQuat& b, float t, bool shortest) {
    float d = Dot(a, b);
    cQuat to = b;
    if (shortest && d < 0) {
        to = -b;
        d = -d;
    }
    float wa, wb;
    // A threshold of 0 picks linear weights once d reaches 1, where the sine divisor would be
    // zero.
    detail::SlerpWeights(d, t, 0, wa, wb);
    return a * wa + to * wb;
}

cQuat cQuat::Squad(const cQuat& q0, const cQuat& s0, const cQuat& s1, const cQuat& q1, float t) {
    // The blend weight is 0 at both ends, so the curve passes through q0 and q1, and peaks at 0.5
    // for t = 0.5.
    return Slerp(Slerp(q0, q1, t, true), Slerp(s0, s1, t, true), 2.0f * t * (1.0f - t), true);
}

void cQuat::SquadSetup(const cQuat& q0, const cQuat& q1, const cQuat& q2, const cQuat& q3, cQuat& s1,
                       cQuat& s2, cQuat& q2out) {
    // q and -q are the same rotation. Signs are chosen along the chain, p3 against the already
    // adjusted p2, so neighbouring logarithms take the short way.
    const cQuat p0 = Dot(q0, q1) < 0 ? -q0 : q0;
    const cQuat p2 = Dot(q2, q1) < 0 ? -q2 : q2;
    const cQuat p3 = Dot(q3, p2) < 0 ? -q3 : q3;
    s1 = q1 * Exp(-(LnDif(q1, p0) + LnDif(q1, p2)) / 4.0f);
    s2 = p2 * Exp(-(LnDif(p2, q1) + LnDif(p2, p3)) / 4.0f);
    q2out = p2;
}

} // namespace comms
