/// Walking the polygon stream of `comms::cRawMesh` head by head, and the face normal of a polygon,
/// shared by the raw mesh's operations.
#pragma once

#include "framework/scene/cRawMesh.h"

namespace comms {
namespace RawPolygons {

/// Calls visit(head, n) for every polygon in stream order, head being the index of its head
/// record and n its corner count. A negative count or corners running past the end stop the walk.
template <class Visit>
void ForEach(const cList<cRawMesh::Record>& raw, Visit visit) {
    for (int head = 0; head < raw.Count();) {
        const int n = raw[head][0];
        if (n < 0 || n > raw.Count() - head - 1) return;
        visit(head, n);
        head += n + 1;
    }
}

/// The edges e1 = p1 - p0, e2 = p2 - p0 and the unnormalised normal f = e1 x e2 from the first
/// three corners of the polygon at `head`; false when it has fewer than three corners or one of
/// them names no position.
inline bool FaceEdges(const cRawMesh& mesh, int head, int n, cVec3* e1, cVec3* e2, cVec3* f) {
    if (n < 3) return false;
    const cVec3* p[3];
    for (int c = 0; c < 3; c++) {
        const int i = mesh.Raw[head + 1 + c][0];
        if (i < 0 || i >= mesh.Positions.Count()) return false;
        p[c] = &mesh.Positions[i];
    }
    *e1 = *p[1] - *p[0];
    *e2 = *p[2] - *p[0];
    *f = cVec3::Cross(*e1, *e2);
    return true;
}

/// v divided by its length; (0, 0, 1) when the length is 0 or not a number.
inline cVec3 UnitOrZ(const cVec3& v) {
    const float l = v.Length();
    return l > 0 ? v * (1.0f / l) : cVec3(0, 0, 1);
}

} // namespace RawPolygons
} // namespace comms
