/// The stroke core's shared state as the stroke tests start it on the scene mesh in the plane
/// z = 0, seen from above: call it from a fixture's SetUp before the test's own settings.
#pragma once

#include "paint/brush/GeneralPen.h"
#include "paint/brush/Trajectory.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/StrokePass.h"

namespace stroketest {

/// The stroke on the scene mesh with no pick, backup or point list, the view and the last
/// normal along z, no mirror, pressure curve, symmetry or selection, and an empty trajectory.
inline void ResetStrokeState() {
    SurfaceModificator::M = &PMS;
    SurfaceModificator::Pick = nullptr;
    SurfaceModificator::Backup.reset();
    SurfaceModificator::SetPoints = SurfaceModificator::SimplifiedMaker = false;
    SurfaceModificator::ViewDir = comms::cVec3(0, 0, -1);
    SurfaceModificator::LastNormal = comms::cVec3(0, 0, 1);
    SurfaceModificator::SymmMul = comms::cVec3(1, 1, 1);
    GeneralPen::PenPressureType = 0;
    GeneralPen::SymmetryMask = 0;
    GeneralPen::SelectionMode = 0;
    TMaster.Clear();
}

/// The step's frame for points in the plane z = 0 (tangent x, binormal y, normal z), with no
/// depth, opacity or specular variation driving the strength.
inline void FlatPointFrame() {
    mp_T = comms::cVec3(1, 0, 0);
    mp_B = comms::cVec3(0, 1, 0);
    mp_N0 = comms::cVec3(0, 0, 1);
    novar = false;
}

} // namespace stroketest
