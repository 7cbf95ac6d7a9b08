/// How the polygon sculpt relates points to the mirror plane of the pen's symmetry: which plane,
/// which side, a soft 0-to-1 degree across it, and mirror images. `PrepareSymmParams` must run
/// first in the same operation.
#pragma once

#include "framework/core/cVec3.h"

/// Unit normal of the mirror plane, the mirroring factors (-1 on the mirrored axis) and the
/// half-width of the soft band (world units).
extern comms::cVec3 MirrDirVect, MirrMulVect;
extern float MirrThickness;

/// The last set axis of the symmetry mask (z before y before x) picks the plane; no axis keeps
/// the previous plane.
void PrepareSymmParams();
/// True on the positive side of the plane, or without symmetry. Mesh units.
bool CheckWhereIsPoint(comms::cVec3 p);
/// 1 one band-width on the positive side and beyond, 0 on the other side, 1 without symmetry.
float GetDegreeWhereIsPoint(comms::cVec3 p);
/// The mirror image of a world point.
comms::cVec3 GetOppositePoint(comms::cVec3 w);
/// The mirror image of a point in mesh units.
comms::cVec3 GetOppositePoint2(comms::cVec3 q);
/// Calls f(a + 2b + 4c) for every mirror copy of the mask's axes, a for x outermost, then b
/// for y, then c for z, leaving out the unmirrored (0, 0, 0).
template <class F>
void ForSymmetryCopies(int mask, F f) {
    for (int a = 0; a <= (mask & 1); ++a)
        for (int b = 0; b <= ((mask >> 1) & 1); ++b)
            for (int c = 0; c <= ((mask >> 2) & 1); ++c)
                if (a + b + c != 0) f(a + 2 * b + 4 * c);
}
/// Component by component product.
inline comms::cVec3 MulComponents(const comms::cVec3& a, const comms::cVec3& b) {
    return comms::cVec3(a.x * b.x, a.y * b.y, a.z * b.z);
}
