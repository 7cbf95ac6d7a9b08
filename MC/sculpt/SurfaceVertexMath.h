/// Small vector helpers of the surface-mode passes: the fast normalising (with the freeze weight
/// carried in the normal's length), the face normal a triangle adds to its corners, and the
/// access to the freeze and edge code packed into `MCVertex::Extra`.
#pragma once

#include "MC/surface/MCVertexFields.h"
#include "MC/volume/MCVertex.h"
#include "MC/volume/VolumeObject.h"

/// The edge code of a vertex that lies on no voxel edge.
constexpr unsigned short kNoEdgeCode = 0xFFFF;

inline unsigned short EdgeCode(const MCVertex& v) { return static_cast<unsigned short>(GetEdgeKey(v)); }

/// Scales n to unit length with the fast inverse square root; a zero vector stays zero.
inline void FastNormalize(comms::cVec3& n) {
    const float s = n.LengthSq();
    if (s > 0) n *= FastInvSqrt(s);
}

/// Unit direction times (1 + freeze / 65535): how a normal carries its vertex's freeze.
inline void NormalizeWithFreeze(comms::cVec3& n, unsigned short freeze) {
    FastNormalize(n);
    n *= static_cast<float>(1.0 + freeze / 65535.0);
}
inline void NormalizeWithFreeze(MCVertex& v) { NormalizeWithFreeze(v.N, GetFreezeWeight(v)); }

/// (p2 - p0) x (p1 - p0): twice the area along the triangle's outward side.
inline comms::cVec3 FaceNormal(const comms::cVec3& p0, const comms::cVec3& p1, const comms::cVec3& p2) {
    return comms::cVec3::Cross(p2 - p0, p1 - p0);
}

/// The base vertices of a cell mesh: the pre-edit copy, or the current ones while it is empty.
inline DynArray<MCVertex, 15>& BaseVertices(VolumeCellAttrib& a) {
    return a.SurfVertices.NValues > 0 ? a.SurfVertices : a.Vertices;
}

/// Takes the copies a surface edit needs the first time it takes cell k of v: the stroke-start
/// copy (vertices and triangles) while it is empty, listed for the volume's next undo record
/// like a backup, and the pre-edit vertices the write-back into the densities compares with.
void TakeStrokeStartCopy(VolumeObject& v, const tri_DWORD& k, VolumeCellAttrib& a);
