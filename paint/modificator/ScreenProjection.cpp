// The projection reads the matrix at every call, so a view change between two calls is seen.
#include "paint/modificator/ScreenProjection.h"

#include "framework/core/cMat4.h"
#include "framework/core/cVec4.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cFreeViewer.h"
#include "paint/brush/PenScreenHelpers.h"

namespace {

// Multiplies the row vector (p, 1) by the matrix, so the translation sits in row 3.
comms::cVec4 Clip(const comms::cVec3& p) {
    const comms::cMat4& m = *IRS->GetWorldViewProjTM();
    comms::cVec4 c;
    for (int k = 0; k < 4; ++k) c[k] = p.x * m(0, k) + p.y * m(1, k) + p.z * m(2, k) + m(3, k);
    return c;
}

// Screen x, y of clip coordinates into p; the depth is left to the caller.
void ToScreen(const comms::cVec4& c, comms::cVec3& p) {
    float x = c.x / c.w, y = c.y / c.w;
    ProjectionToScreenSpace(x, y);
    p.x = x;
    p.y = y;
}

} // namespace

void WorldToScreenSpace(comms::cVec3& p) {
    // `ToScreen` overwrites p, so the clip coordinates are computed from it beforehand.
    const comms::cVec4 c = Clip(p);
    ToScreen(c, p);
    p.z = c.z;
}

comms::cVec3 GetWorldToScreenSpace(comms::cVec3 p) {
    WorldToScreenSpace(p);
    return p;
}

void WorldToScreenSpace3(comms::cVec3& p) { WorldToScreenSpace(p); }

void WorldToScreenSpace2(comms::cVec3& p) {
    const comms::cVec4 c = Clip(p);
    ToScreen(c, p);
    p.z = c.z / c.w;
}

void WorldToScreenSpaceZ(comms::cVec3& p) {
    const comms::cVec4 c = Clip(p);
    ToScreen(c, p);
    p.z = c.z;
    // An orthographic matrix gives w = 1 for every point, hence the test on w with a little
    // tolerance. Without a viewer the depth stays plain clip z.
    if (c.w > 0.999f && c.w < 1.001f) {
        const comms::cFreeViewer* viewer = GetFreeViewer();
        if (viewer != nullptr) p.z = c.z * viewer->OrthoDepth;
    }
}

comms::cVec3 GetWorldToScreenSpaceZ(comms::cVec3 p) {
    WorldToScreenSpaceZ(p);
    return p;
}

// The point goes back to projection space and through the inverted matrix. The division by the
// resulting w undoes the earlier perspective division: for a point whose clip w was 4, v is a
// quarter of the world point and v.w is 1/4.
void ScreenToWorldSpace(comms::cVec3& p) {
    float x = p.x, y = p.y;
    ScreenToProjectionSpace(x, y);
    comms::cMat4 inv;
    // The matrix is inverted anew for each point, which costs far more than the forward
    // projection.
    comms::cMat4::Invert(*IRS->GetWorldViewProjTM(), &inv);
    comms::cVec4 v;
    for (int k = 0; k < 4; ++k) v[k] = x * inv(0, k) + y * inv(1, k) + p.z * inv(2, k) + inv(3, k);
    p = comms::cVec3(v.x / v.w, v.y / v.w, v.z / v.w);
}

void PrepareWorldToScreenSpace() {}
