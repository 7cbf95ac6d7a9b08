/// The stroke core's shared state as the stroke tests start it on the scene mesh in the plane
/// z = 0, seen from above (call it from a fixture's SetUp before the test's own settings), and
/// its lists of near faces and vertices as sorted indices.
#pragma once

#include "paint/brush/GeneralPen.h"
#include "paint/brush/Trajectory.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/StrokePass.h"
#include "paint/modificator/SurfaceModificator.h"

#include <algorithm>
#include <vector>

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

/// The indices of the list, sorted.
inline std::vector<int> Sorted(const DynArray<int, 15>& list) {
    std::vector<int> out(list.GetValues(), list.GetValues() + list.NValues);
    std::sort(out.begin(), out.end());
    return out;
}

/// The vertices of the stroke's near-vertex list, sorted.
inline std::vector<int> NearVertices() {
    std::vector<int> out;
    for (int k = 0; k < SurfaceModificator::NearVerts.NValues; ++k) out.push_back(SurfaceModificator::NearVerts[k].Vertex);
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace stroketest
