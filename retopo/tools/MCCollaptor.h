/// `MCCollaptor`: a mesh container's polygons with a half-edge table and vertex valences, and the
/// polygon-level clean-ups over them (edge collapse, relaxing, hexagons split into quads).
#pragma once

#include "ClassEngine/containers/UniHashKeys.h"
#include "ClassEngine/containers/uni_hash.h"
#include "framework/core/DWORDS2.h"

#include <vector>

namespace comms {
class cMeshConatainer;
}

class MCCollaptor {
public:
    /// Attaches the container (not owned), sizes the valences and enters every half-edge of every
    /// polygon; each border half-edge gets debug points (green) at its ends and a red line.
    void Create(comms::cMeshConatainer* mesh);
    /// Appends a polygon header (n, material, object) and n zero corners; the header's index.
    int AddFace(int n, int object, int material);
    /// Zeroes the header and its corners: the polygon becomes a zero element.
    void RemoveFace(int header);
    /// Takes the polygon's half-edges out of the table (valences are the caller's).
    void RemoveFone(int header);
    /// Puts the polygon's half-edges into the table (valences are the caller's).
    void InsertToFone(int header);
    /// Drops the zero elements, keeping the other polygons in order.
    void RemoveZeroElements();
    /// Every vertex moves by a towards the mean of the corners of the polygons that hold it.
    void Relax(float a);
    /// Splits a hexagon into three quads round a new centre, or into two along one diagonal,
    /// by the valences of its corners; other polygons are left alone.
    void SubdOctagon(int header, bool);
    /// `Relax(0.3)`, then `SubdOctagon` on every polygon.
    void RefineQuads();
    /// Collapses the directed edge (a, b) onto a.
    void CollapseEdge(DWORDS2 edge);

    comms::cMeshConatainer* Mesh = nullptr;
    /// Directed vertex pair (from, to) -> the header of its polygon.
    uni_hash<int, DWORDS2, 3517, 512> HalfEdges;
    /// Half-edges leaving each vertex.
    std::vector<unsigned int> Valence;

private:
    /// The corners' position indices of the polygon at `header`.
    std::vector<int> Corners(int header) const;
    /// Replaces the polygon at `header` by the corners, in the table too.
    void SetCorners(int header, const std::vector<int>& corners);
};
