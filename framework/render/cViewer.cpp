// The viewer's matrices, planes, pick rays, frusta and screen projections.
#include "framework/render/cViewer.h"

#include "framework/core/cMat3.h"
#include "framework/render/cRender.h"

#include <cmath>

namespace comms {

namespace {

// Turns a camera's parameters into its matrices, clipping planes, pick rays and screen positions.
// Update is the centre: the constructor, PopState, SetDXY and SetLookAtViewProjection change
// parameters and then call it, and code that writes a parameter directly must do the same before
// reading derived fields. Vectors are rows multiplied from the left, so products read in order of
// application, as in View * Proj * NdcToScreen. A matrix that cannot be inverted yields the
// identity as its inverse.
cMat4 InverseOrIdentity(const cMat4& m) {
    cMat4 inv;
    return cMat4::Invert(m, &inv) ? inv : cMat4::Identity;
}

cVec4 Column(const cMat4& m, int c) { return cVec4(m(0, c), m(1, c), m(2, c), m(3, c)); }

// Dividing all four parts by the normal's length makes signed distances come out in world units. A
// zero normal is passed through unscaled to avoid dividing by zero.
cPlane ToPlane(const cVec4& v) {
    const float l = cVec3(v.x, v.y, v.z).Length();
    return l != 0 ? cPlane(v.x / l, v.y / l, v.z / l, v.w / l) : cPlane(v.x, v.y, v.z, v.w);
}

cVec4 RowTimes(const cVec4& v, const cMat4& m) {
    cVec4 r;
    for (int j = 0; j < 4; j++) r[j] = v.x * m(0, j) + v.y * m(1, j) + v.z * m(2, j) + v.w * m(3, j);
    return r;
}

// Replaces the near plane of the projection by the viewer's clip plane.
void ApplyObliqueClip(const cViewerState& s, const cMat4& view, cMat4& proj) {
    // Planes transform by the inverse transpose of the matrix that moves points, so c below is the
    // clip plane expressed in clip space.
    const cMat4 t = InverseOrIdentity(view * proj).ToTransposed();
    cVec3 n = s.ClipPlane.GetNormal();
    if (n.Length() > 0) n.Normalize();
    cVec4 c = RowTimes(cVec4(n, s.ClipPlane.d), t);
    // A plane seen edge-on has no depth component to scale by; the projection stays as it is.
    if (c.z == 0) return;
    c = c / std::fabs(c.z);
    if (cRender::GetType() == 1) c.w -= 1;
    if (c.z < 0) c = -c;
    // Only the third column differs from the identity: x, y and w pass through, while the new
    // depth becomes the dot product of the clip-space position with c.
    const cMat4 C(1, 0, c.x, 0, 0, 1, c.y, 0, 0, 0, c.z, 0, 0, 0, c.w, 1);
    proj = proj * C;
}

} // namespace

void cViewer::CtorArgs::SetDefaults() {
    Pos = cVec3::Zero;
    Angles = cAngles(0, 0, 0);
    FovDeg = 67.5f;
    zNear = 0.1f;
    zFar = 4000;
    InfiniteFar = false;
    OrthoDepth = 4000;
}

// The renderer keeps a plain pointer to its viewer, which the widget layers own and free at the
// program's exit; a later start (or a frame drawn after it) must not reach through it.
cViewer::~cViewer() {
    if (cRender::s_Viewer == this) cRender::s_Viewer = nullptr;
}

cViewer::cViewer(const CtorArgs& args) : DX(0), DY(0) {
    Pos = args.Pos;
    Orient = args.Angles.ToQuat();
    // Update divides by the viewport's width and height, so a usable size has to be in place
    // before the call below. This one gives an aspect of 640 / 480, about 1.33.
    Viewport = cRect(0, 0, 640, 480);
    InfiniteFar = args.InfiniteFar;
    FovDeg = args.FovDeg;
    zNear = args.zNear;
    zFar = args.zFar;
    FixedAspect = 0;
    ClipPlaneEnabled = false;
    ClipPlane = cPlane(0, 0, 0, 0);
    Ortho = false;
    OrthoZoom = 1;
    OrthoDepth = args.OrthoDepth;
    Update();
}

void cViewer::Update() {
    Orient.ToMat3().ToVectors(&Forward, &Right, &Up);
    // The axes fill the columns and the last row moves the eye to the origin. The third axis is
    // backward, so a point 5 units ahead of the camera gets view z = -5.
    View = cMat4(Right.x, Up.x, -Forward.x, 0, Right.y, Up.y, -Forward.y, 0, Right.z, Up.z, -Forward.z, 0,
                 -cVec3::Dot(Right, Pos), -cVec3::Dot(Up, Pos), cVec3::Dot(Forward, Pos), 1);
    // With perpendicular unit axes the inverse is just the transposed rotation with Pos as its
    // last row, so no general inversion is needed.
    ViewInv = cMat4(Right.x, Right.y, Right.z, 0, Up.x, Up.y, Up.z, 0, -Forward.x, -Forward.y, -Forward.z, 0, Pos.x,
                    Pos.y, Pos.z, 1);
    const float width = Viewport.GetWidth(), height = Viewport.GetHeight();
    Aspect = FixedAspect != 0 ? FixedAspect : width / height;
    // Ortho wins over InfiniteFar when both are set. A 640 pixel viewport at zoom 2 spans 320
    // world units, and the depth range reaches equally far behind the camera as in front.
    if (Ortho) Proj.Ortho(width / OrthoZoom, height / OrthoZoom, -OrthoDepth, OrthoDepth);
    else if (InfiniteFar) Proj.PerspectiveInf(FovDeg, Aspect, zNear);
    else Proj.Perspective(FovDeg, Aspect, zNear, zFar);
    // Normalised space is 2 units wide, so DX / width moves the image by half of DX: with DX = 1
    // and width 640, 1/640 * 320 = 0.5 pixel.
    if (DX != 0 || DY != 0) Proj = Proj * cMat4().Translation(DX / width, DY / height, 0);
    // Has to come before ProjInv and the products below, so that they and the planes include the
    // bent near plane.
    if (ClipPlaneEnabled) ApplyObliqueClip(*this, View, Proj);
    ProjInv = InverseOrIdentity(Proj);

    // Maps -1 to the left or top edge and +1 to the opposite one; the centre of a 640 by 480
    // viewport at the origin lands on (320, 240). ScreenToNdc is the same mapping solved
    // backwards.
    NdcToScreen = cMat4(width / 2, 0, 0, 0, 0, height / 2, 0, 0, 0, 0, 1, 0, Viewport.left + width / 2,
                        Viewport.top + height / 2, 0, 1);
    ScreenToNdc = cMat4(2 / width, 0, 0, 0, 0, 2 / height, 0, 0, 0, 0, 1, 0, -2 * Viewport.left / width - 1,
                        -2 * Viewport.top / height - 1, 0, 1);
    ViewProj = View * Proj;
    // The inverse of a product is the product of the inverses in reverse order.
    ViewProjInv = ProjInv * ViewInv;
    WorldToScreen = ViewProj * NdcToScreen;
    ScreenToWorld = ScreenToNdc * ViewProjInv;
    ViewToScreen = Proj * NdcToScreen;
    ScreenToView = ScreenToNdc * ProjInv;

    // A clip-space point is inside while x, y and z each lie between -w and w. Each bound becomes
    // a plane from two columns: x <= w, for instance, is c3 - c0 >= 0.
    const cVec4 c0 = Column(ViewProj, 0), c1 = Column(ViewProj, 1), c2 = Column(ViewProj, 2), c3 = Column(ViewProj, 3);
    Planes[0] = ToPlane(c3 - c0);
    Planes[1] = ToPlane(c3 + c0);
    Planes[2] = ToPlane(c3 - c1);
    Planes[3] = ToPlane(c3 + c1);
    Planes[4] = ToPlane(c3 - c2);
    Planes[5] = ToPlane(c3 + c2);
}

void cViewer::PushState() { States.Add(static_cast<const State&>(*this)); }

void cViewer::PopState() {
    if (States.Count() == 0) return;
    // Assigns only the parameter part. DX and DY are not in it and keep their current values, and
    // the derived fields are stale until Update runs.
    static_cast<State&>(*this) = States[States.Count() - 1];
    States.RemoveAt(States.Count() - 1);
    Update();
}

void cViewer::SetDXY(float dx, float dy) {
    DX = dx;
    DY = dy;
    Update();
}

void cViewer::SetLookAtViewProjection(const cVec3& eye, const cVec3& at, float fovDeg, const cRect& viewport,
                                      float zn, float zf) {
    Pos = eye;
    cVec3 f = at - eye;
    f.Normalize();
    // Crossing forward with +Y gives right: looking along -Z yields +X, and the second cross
    // product then yields +Y for up.
    cVec3 r = cVec3::Cross(f, cVec3::AxisY);
    // Looking straight up or down leaves no right vector: take world X, so the view stays defined.
    if (r.LengthSq() == 0) r = cVec3::AxisX;
    r.Normalize();
    cVec3 u = cVec3::Cross(r, f);
    u.Normalize();
    Orient = cMat3(r, u, -f).ToQuat();
    FovDeg = fovDeg;
    zNear = zn;
    zFar = zf;
    Viewport = viewport;
    // The modes are reset so that an earlier orthographic, infinite or clipped setup does not leak
    // into this camera. Saved states and the DX, DY offset are left alone.
    InfiniteFar = false;
    ClipPlaneEnabled = false;
    Ortho = false;
    FixedAspect = 0;
    ClipPlane = cPlane(0, 0, 0, 0);
    OrthoZoom = 1;
    OrthoDepth = 20000;
    Update();
}

cSeg cViewer::GetPickRay(const cVec2& p) const {
    cVec3 q(p.x, p.y, 0);
    q.TransformCoordinate(ScreenToWorld);
    cSeg ray;
    // Orthographic rays are all parallel to Forward; perspective rays fan out from the eye through
    // the unprojected point.
    ray.SetFromRay(q, Ortho ? Forward : q - Pos, 0.001f);
    return ray;
}

bool cViewer::CullPoint(const cVec3& p) const {
    for (const cPlane& plane : Planes) {
        if (plane.SignedDistance(p) < 0) return true;
    }
    return false;
}

void cViewer::CalcFrustum(cFrustum* f, float zn, float zf) const {
    *f = cFrustum::Zero;
    // FovDeg is the full vertical angle. At 90 degrees, zn = 1 and aspect 4/3, h is 1 and w about
    // 1.33.
    const float h = zn * std::tan(FovDeg * cMath::RadsPerDeg / 2), w = h * Aspect;
    const cVec3 nearCorners[4] = {cVec3(-w, -h, -zn), cVec3(w, -h, -zn), cVec3(w, h, -zn), cVec3(-w, h, -zn)};
    for (int i = 0; i < 4; i++) {
        f->Points[i] = nearCorners[i];
        // Corners grow in proportion to distance, so the far face is the near one scaled by zf /
        // zn; zn must not be zero.
        f->Points[i + 4] = nearCorners[i] * (zf / zn);
    }
    cVec3::TransformCoordinate(f->Points, 8, ViewInv);
    f->CalcPlanes();
}

bool cViewer::WorldToClosestScreenPoint(const cVec3& point, cVec2* out) {
    cFrustum f;
    CalcFrustum(&f, zNear, zFar);
    cVec3 p = point;
    const bool inside = !f.CullPoint(p);
    if (!inside) {
        // These planes face outward, so a positive distance means outside, the opposite of the
        // viewer's own Planes.
        const cPlane& nearPlane = f.Planes[0];
        const cVec3 nn = nearPlane.GetNormal();
        const float dn = nearPlane.SignedDistance(p);
        if (dn > 0) p -= nn * dn;
        // Slide within the plane parallel to the near face until inside each side plane.
        for (int k = 2; k < 6; k++) {
            const cPlane& side = f.Planes[k];
            const float d = side.SignedDistance(p);
            if (d <= 0) continue;
            // Removing the near normal's component keeps the slide from changing the distance to
            // the near plane. Moving d / along then brings the side distance to zero: with d = 2
            // and along = 0.5 the step is 4.
            cVec3 dir = side.GetNormal() - nn * cVec3::Dot(side.GetNormal(), nn);
            dir.Normalize();
            const float along = cVec3::Dot(side.GetNormal(), dir);
            if (std::fabs(along) < cMath::EpsilonSq) continue;
            p -= dir * (d / along);
        }
    }
    p.TransformCoordinate(WorldToScreen);
    *out = cVec2(p.x, p.y);
    return inside;
}

} // namespace comms
