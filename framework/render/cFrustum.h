/// `comms::cFrustum`, a view volume given by its eight corners (near face 0-3, far face 4-7, each
/// left-bottom, right-bottom, right-top, left-top as the camera sees it) and its six planes with
/// outward normals: point and box culling, and scaling of the faces for framing.
#pragma once

#include "framework/core/cBounds.h"
#include "framework/core/cMat4.h"
#include "framework/core/cPlane.h"
#include "framework/core/cVec2.h"
#include "framework/core/cVec3.h"

namespace comms {

class cFrustum {
public:
    cVec3 Points[8];
    /// Near, far, bottom, top, left, right.
    cPlane Planes[6];

    /// The planes from the first triangle of each face; a degenerate face gives a zero plane.
    void CalcPlanes();
    /// True when the point lies outside some plane (distance above 0).
    bool CullPoint(const cVec3& p) const;
    /// True when the box transformed by m certainly lies outside the frustum.
    bool CullBounds(const cBounds& box, const cMat4& m) const;
    /// Scales the near and far faces about their centres, x along and y across, then the planes.
    void Scale(const cVec2& s);

    /// The 12 edges as corner pairs.
    static const int Segments[12][2];
    /// Two triangles per face, faces in plane order.
    static const int Triangles[12][3];
    static const cFrustum Zero;
};

} // namespace comms
