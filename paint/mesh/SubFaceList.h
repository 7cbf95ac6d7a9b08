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

    /// Every index through its map (each a callable from old index to new): the sub-faces,
    /// then the grid's position vertices, normal slots and corners.
    template <class Face, class Vertex, class Normal, class Corner>
    void Renumber(Face face, Vertex vertex, Normal normal, Corner corner) {
        for (int i = 0; i < SubFaces.Count(); ++i) SubFaces[i] = face(SubFaces[i]);
        for (int i = 0; i < GridPos.Count(); ++i) GridPos[i] = vertex(GridPos[i]);
        for (int i = 0; i < GridNormal.Count(); ++i) GridNormal[i] = normal(GridNormal[i]);
        for (int i = 0; i < GridCorner.Count(); ++i) GridCorner[i] = corner(GridCorner[i]);
    }

    REFLECTED_CLASS(SubFaceList) {}
};
