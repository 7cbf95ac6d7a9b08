/// `SubFaceList`: the grid of sub-faces of one base face of a Ptex-mapped mesh, held at the base
/// face's index in `PolyMesh::SubFaceLists`. It registers no members.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "ClassEngine/reflection/MemberRegistration.h"

class SubFaceList : public BaseClass {
public:
    // Ptex patches and pages
    /// n, the sub-faces along each side (a power of two); `CellsV` always equals it.
    int CellsU = 0;
    int CellsV = 0;
    /// n x n sub-face indices row by row: cell (r, c) at r x n + c.
    comms::cList<int> SubFaces;
    /// (n + 1)^2 grid points, (r, c) at r x (n + 1) + c: position vertex, normal slot, corner.
    comms::cList<int> GridPos;
    comms::cList<int> GridNormal;
    comms::cList<int> GridCorner;

    REFLECTED_CLASS(SubFaceList) {}
};
