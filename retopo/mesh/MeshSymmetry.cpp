// The mirror point tests: which side of the symmetry plane a point lies on, snapping onto the
// plane and mirroring through the symmetry centre. The axis vector is left unnormalised when
// more than one axis is set, as every caller expects.
#include "retopo/mesh/ClusteredMesh.h"

#include "paint/brush/GeneralPen.h"

#include <cmath>

namespace {

comms::cVec3 AxisVector(int mask, bool side) {
    comms::cVec3 a((mask & 1) ? 1.0f : 0.0f, (mask & 2) ? 1.0f : 0.0f, (mask & 4) ? 1.0f : 0.0f);
    return side ? -a : a;
}

void ProjectOntoPlane(comms::cVec3& p, comms::cVec3* n, const comms::cVec3& a, float d) {
    p -= a * d;
    if (n != nullptr) *n -= a * comms::cVec3::Dot(a, *n);
}

} // namespace

int ClusteredMesh::CheckPointSymm2(comms::cVec3& p, bool side, float s, comms::cVec3* n) {
    const int mask = GeneralPen::SymmetryMask;
    if (mask == 0) return 1;
    const comms::cVec3 a = AxisVector(mask, side);
    const float d = comms::cVec3::Dot(a, p - GeneralPen::SymmCenter);
    if (std::fabs(d) > s) return 1;
    ProjectOntoPlane(p, n, a, d);
    return 2;
}

int ClusteredMesh::CheckPointSymm(comms::cVec3& p, bool side, float s, comms::cVec3* n) {
    const int mask = GeneralPen::SymmetryMask;
    if (mask == 0) return 1;
    const comms::cVec3 a = AxisVector(mask, side);
    const float d = comms::cVec3::Dot(a, p - GeneralPen::SymmCenter);
    if (d > s) return 1;
    ProjectOntoPlane(p, n, a, d);
    return d >= 0 ? 2 : 0;
}

int ClusteredMesh::ApplySymmToPoint(comms::cVec3& p, bool side, float s) {
    const int mask = GeneralPen::SymmetryMask;
    if (mask == 0) return 1;
    const comms::cVec3& c = GeneralPen::SymmCenter;
    comms::cVec3 q = p - c;
    for (int axis = 0; axis < 3; ++axis) {
        if (mask & (1 << axis)) q[axis] = -q[axis];
    }
    const comms::cVec3 b = -AxisVector(mask, side);
    const float e = comms::cVec3::Dot(b, q);
    int result = 1;
    if (e < 0) {
        q -= b * e;
        result = 0;
    } else if (e <= s) {
        q -= b * e;
    }
    p = q + c;
    return result;
}
