/// `comms::cShadowVolume`, stencil shadow volumes of a triangle mesh lit by a point light: fill
/// `Positions` and `Indices`, call `CalcFaceNormals` and `FillEdges` once, then per light
/// `Create` and, between the device's `ShadowVolumeStart` and `ShadowVolumeLighting` (or
/// `ShadowVolumeShadow`), `Draw` with a shader for four-float positions (x, y, z, w).
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cMat4.h"
#include "framework/core/cVec3.h"
#include "framework/core/cVec4.h"
#include "framework/render/cRenderEnums.h"

namespace comms {

class cShadowVolume {
public:
    /// A face is named by its triangle's first index (3 t); -1 = none. `First` is the face that
    /// walks the edge from the lower to the higher vertex, `Second` the one walking it back.
    struct Edge {
        int Lower = 0, Higher = 0, First = -1, Second = -1;
    };

    cList<cVec3> Positions;
    /// Three per triangle.
    cList<int> Indices;
    /// One per triangle, not normalised.
    cList<cVec3> FaceNormals;
    /// Edge 0 is a placeholder, so that every real edge id carries a direction in its sign.
    cList<Edge> Edges;
    /// One per index: the edge from that corner to the next one of its triangle, +id when the
    /// corner is the edge's lower vertex, else -id; 0 for a triangle with an index out of range.
    cList<int> CornerEdges;
    /// The volume of the last `Create`: w = 1 for mesh vertices, 0 for vertices at infinity.
    mutable cList<cVec4> VolumeVertices;
    mutable cList<int> VolumeIndices;
    /// Edges claimed twice on the same side, each listed once.
    cList<int> OverloadedEdges;
    /// Edges with a single face.
    cList<int> OpenEdges;

    void CalcFaceNormals();
    void FillEdges();
    /// Each position becomes (x, y, z, 1) times m, divided by w when w is not 1.
    void Transform(const cMat4& m);
    /// Rebuilds the volume for a light position: extruded silhouette edges and, for
    /// `Method1` (depth-fail), the front and back caps. Uses process-wide work lists: one thread
    /// at a time.
    void Create(const cVec3& light, cShadowVolumeType::Enum type) const;
    /// Draws the volume as an indexed triangle list from memory; nothing when it is empty.
    void Draw() const;
};

} // namespace comms
