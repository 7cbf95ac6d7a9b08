// The mirror plane of the polygon sculpt's symmetry and the point tests against it.
#include "retopo/polysculpt/SculptSymmetry.h"

#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"

comms::cVec3 MirrDirVect(1, 0, 0), MirrMulVect(-1, 1, 1);
float MirrThickness = 1;

void PrepareSymmParams() {
    const int mask = GeneralPen::SymmetryMask;
    if (mask & 1) {
        MirrDirVect = comms::cVec3(1, 0, 0);
        MirrMulVect = comms::cVec3(-1, 1, 1);
    }
    if (mask & 2) {
        MirrDirVect = comms::cVec3(0, 1, 0);
        MirrMulVect = comms::cVec3(1, -1, 1);
    }
    if (mask & 4) {
        MirrDirVect = comms::cVec3(0, 0, 1);
        MirrMulVect = comms::cVec3(1, 1, -1);
    }
    MirrThickness = GeneralPen::PenRadius;
}

bool CheckWhereIsPoint(comms::cVec3 p) {
    if (GeneralPen::SymmetryMask == 0) return true;
    return comms::cVec3::Dot(p * PMS.Scale - GeneralPen::SymmCenter, MirrDirVect) > 0;
}

float GetDegreeWhereIsPoint(comms::cVec3 p) {
    if (GeneralPen::SymmetryMask == 0) return 1;
    const float t = comms::cVec3::Dot(p * PMS.Scale - GeneralPen::SymmCenter, MirrDirVect) / MirrThickness;
    if (t > 1) return 1;
    if (t < -1) return 0;
    // A band of zero width (or a NaN) puts the point on one side or the other, never between.
    if (!(t == t)) return 1;
    return (1 + t) / 2;
}

comms::cVec3 GetOppositePoint(comms::cVec3 w) {
    const comms::cVec3& c = GeneralPen::SymmCenter;
    return c + MulComponents(w - c, MirrMulVect);
}

comms::cVec3 GetOppositePoint2(comms::cVec3 q) { return GetOppositePoint(q * PMS.Scale) / PMS.Scale; }
