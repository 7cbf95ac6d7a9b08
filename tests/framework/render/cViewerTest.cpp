// The viewer's projections, pick rays, culling and state stack, and the frustum.
#include "framework/render/cViewer.h"

#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"

#include <gtest/gtest.h>

using namespace comms;

namespace {

// Works on a copy because TransformCoordinate changes the vector in place. The result holds
// viewport pixels in x and y and the depth in z.
cVec3 Project(const cViewer& v, const cVec3& p) {
    cVec3 s = p;
    s.TransformCoordinate(v.WorldToScreen);
    return s;
}

void ExpectNear(const cVec3& a, const cVec3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(Viewer, DefaultLooksDownMinusZWithFourThirdsAspect) {
    cViewer v;
    EXPECT_FLOAT_EQ(v.Aspect, 4.0f / 3.0f);
    ExpectNear(v.Forward, cVec3(0, 0, -1));
    EXPECT_EQ(v.Viewport, cRect(0, 0, 640, 480));
    // Pixel (320, 240) is the middle of the 640x480 viewport, so its ray must run along Forward
    // from the view axis.
    const cSeg ray = v.GetPickRay(cVec2(320, 240));
    ExpectNear(ray.direction, cVec3(0, 0, -1));
    EXPECT_NEAR(ray.start.x, 0, 1e-4f);
    EXPECT_NEAR(ray.start.y, 0, 1e-4f);
    // A point ahead projects to the centre; one right and up goes right and up (y up).
    ExpectNear(Project(v, cVec3(0, 0, -10)), cVec3(320, 240, Project(v, cVec3(0, 0, -10)).z));
    const cVec3 s = Project(v, cVec3(1, 1, -10));
    EXPECT_GT(s.x, 320);
    EXPECT_GT(s.y, 240);
}

TEST(Viewer, PickRayPassesThroughTheProjectedPoint) {
    cViewer::CtorArgs args;
    args.Pos = cVec3(3, 2, 10);
    args.Angles = cAngles(-10, 25, 0);
    cViewer v(args);
    const cVec3 target(1, -1, -5);
    const cVec3 s = Project(v, target);
    const cSeg ray = v.GetPickRay(cVec2(s.x, s.y));
    // The pixel carries no depth, so the ray is compared as an endless line: the target may lie
    // anywhere along it, but must lie on it.
    EXPECT_LT(cSeg::Distance(cSeg::Line, ray, target), 1e-2f);
}

TEST(Viewer, FixedAspectHoldsInAnyViewport) {
    cViewer v;
    v.FixedAspect = 2;
    v.Viewport = cRect(0, 0, 500, 500);
    // Writing the fields alone recomputes nothing; Update derives Aspect and the matrices from
    // them.
    v.Update();
    EXPECT_FLOAT_EQ(v.Aspect, 2);
    // The ratio of the y scale to the x scale is the aspect. The square 500x500 viewport would
    // give 1, so 2 shows that FixedAspect wins.
    EXPECT_NEAR(v.Proj(1, 1) / v.Proj(0, 0), 2, 1e-5f);
}

TEST(Viewer, SubPixelOffsetShiftsByHalfAPixel) {
    cViewer v;
    const float before = Project(v, cVec3(0.3f, 0.2f, -7)).x;
    // SetDXY takes effect without a call to Update: the very next projection is already shifted,
    // by 0.5 pixel for an offset of 1.
    v.SetDXY(1, 0);
    EXPECT_NEAR(Project(v, cVec3(0.3f, 0.2f, -7)).x - before, 0.5f, 1e-3f);
}

TEST(Viewer, OrthographicZoomAndParallelRays) {
    cViewer v;
    v.Ortho = true;
    v.OrthoZoom = 2;
    v.Update();
    // At zoom 2 a world unit covers two pixels, so 320 + 160 * 2 = 640 and 240 + 120 * 2 = 480,
    // the viewport's corner. The depth of -5 plays no part.
    const cVec3 corner = Project(v, cVec3(160, 120, -5));
    EXPECT_NEAR(corner.x, 640, 1e-2f);
    EXPECT_NEAR(corner.y, 480, 1e-2f);
    const cSeg a = v.GetPickRay(cVec2(10, 10)), b = v.GetPickRay(cVec2(600, 400));
    ExpectNear(a.direction, v.Forward);
    ExpectNear(b.direction, v.Forward);
    // Parallel rays differ by their start: pixels 10 and 600 are 590 apart, which at zoom 2 is 295
    // world units.
    EXPECT_NEAR(b.start.x - a.start.x, 295, 1e-2f);
}

TEST(Viewer, PopStateRestoresParametersButNotOffset) {
    cViewer v;
    v.PopState();  // empty: nothing
    v.PushState();
    v.Pos = cVec3(1, 2, 3);
    v.FovDeg = 30;
    v.Ortho = true;
    v.Viewport = cRect(5, 5, 100, 100);
    // The offset is set between push and pop and must survive the pop, unlike the fields changed
    // above.
    v.SetDXY(2, 3);
    v.PopState();
    EXPECT_EQ(v.Pos, cVec3(0, 0, 0));
    EXPECT_FLOAT_EQ(v.FovDeg, 67.5f);
    EXPECT_FALSE(v.Ortho);
    EXPECT_EQ(v.Viewport, cRect(0, 0, 640, 480));
    EXPECT_FLOAT_EQ(v.Aspect, 4.0f / 3.0f);
    EXPECT_FLOAT_EQ(v.DX, 2);
    // The push and its pop balance, and the earlier pop on the empty stack has not upset the
    // count.
    EXPECT_EQ(v.States.Count(), 0);
}

TEST(Viewer, CullingByThePlanes) {
    cViewer v;
    EXPECT_FALSE(v.CullPoint(cVec3(0, 0, -10)));
    EXPECT_TRUE(v.CullPoint(cVec3(0, 0, 10)));    // behind
    EXPECT_TRUE(v.CullPoint(cVec3(0, 0, -5000)));  // beyond far
    // At depth 10 the view reaches about 8.9 units to each side, so x = 100 is far outside.
    EXPECT_TRUE(v.CullPoint(cVec3(100, 0, -10)));
    // On the left plane: inside.
    const float halfWidth = 10 * std::tan(67.5f * cMath::RadsPerDeg / 2) * v.Aspect;
    // The field of view is vertical, hence the factor Aspect: 10 * tan(33.75 degrees) is about
    // 6.68, times 4/3 about 8.91. The factor 0.9999 keeps rounding from pushing the point over the
    // plane.
    EXPECT_FALSE(v.CullPoint(cVec3(-halfWidth * 0.9999f, 0, -10)));
}

TEST(Viewer, LookAtFacesTheTarget) {
    cViewer v;
    v.SetLookAtViewProjection(cVec3(0, 5, 10), cVec3(0, 5, 0), 45, cRect(0, 0, 200, 100), 1, 100);
    ExpectNear(v.Forward, cVec3(0, 0, -1));
    ExpectNear(v.Up, cVec3(0, 1, 0));
    EXPECT_FLOAT_EQ(v.Aspect, 2);
    EXPECT_FLOAT_EQ(v.OrthoDepth, 20000);
    // The target lies on the view axis, so it must land in the middle of the 200x100 viewport, at
    // (100, 50).
    const cVec3 s = Project(v, cVec3(0, 5, 0));
    EXPECT_NEAR(s.x, 100, 1e-3f);
    EXPECT_NEAR(s.y, 50, 1e-3f);
    // Here the view direction is parallel to the y axis, and a cross product of the two is zero,
    // so y cannot serve as the up hint.
    v.SetLookAtViewProjection(cVec3(0, 0, 0), cVec3(0, -10, 0), 45, cRect(0, 0, 200, 100), 1, 100);
    ExpectNear(v.Forward, cVec3(0, -1, 0));  // straight down still gives a usable view
}

TEST(Viewer, ObliqueClipPlaneCullsBelowIt) {
    cRecordingDevice device;  // the near plane is bent for the depth range of device kind 1
    cRender::SetInstance(&device);
    cViewer v;
    v.Pos = cVec3(0, 0, 10);
    v.ClipPlaneEnabled = true;
    v.ClipPlane = cPlane(0, 0, -1, 0);  // keep z < 0
    v.Update();
    // The plane's value at a point is -z, so z = 2 gives -2 and is culled, although it lies 8
    // units ahead of the viewer. z = -2 gives 2 and stays.
    EXPECT_TRUE(v.CullPoint(cVec3(0, 0, 2)));
    EXPECT_FALSE(v.CullPoint(cVec3(0, 0, -2)));
    // The device lives on this test's stack, so the global pointer must be cleared before it goes.
    cRender::SetInstance(nullptr);
}

TEST(Viewer, ClosestScreenPointOfAPointOutside) {
    cViewer v;
    cVec2 s;
    EXPECT_TRUE(v.WorldToClosestScreenPoint(cVec3(0, 0, -10), &s));
    EXPECT_NEAR(s.x, 320, 1e-3f);
    // A false result still fills the output: the point is moved to the nearest screen edge, here
    // the middle of the right one at (640, 240).
    EXPECT_FALSE(v.WorldToClosestScreenPoint(cVec3(500, 0, -10), &s));
    EXPECT_NEAR(s.x, 640, 0.5f);
    EXPECT_NEAR(s.y, 240, 0.5f);
}

TEST(Frustum, CornersPlanesAndCulling) {
    cViewer v;
    cFrustum f;
    v.CalcFrustum(&f, 1, 10);
    ExpectNear(f.Points[0], cVec3(-std::tan(67.5f * cMath::RadsPerDeg / 2) * v.Aspect, -std::tan(67.5f * cMath::RadsPerDeg / 2), -1));
    // Points 0 to 3 are the near face and 4 to 7 the far face in the same order. With the viewer
    // at the origin, a far corner is its near corner times 10 / 1.
    ExpectNear(f.Points[6], f.Points[2] * 10);
    EXPECT_FALSE(f.CullPoint(cVec3(0, 0, -5)));
    EXPECT_TRUE(f.CullPoint(cVec3(0, 0, -0.5f)));
    EXPECT_TRUE(f.CullPoint(cVec3(0, 0, -11)));
    // At depth 5 the half height is about 3.34, so y = 20 is above the top plane.
    EXPECT_TRUE(f.CullPoint(cVec3(0, 20, -5)));
    ExpectNear(f.Planes[0].GetNormal(), cVec3(0, 0, 1));  // outward
    ExpectNear(f.Planes[1].GetNormal(), cVec3(0, 0, -1));
}

TEST(Frustum, ZeroHasZeroPlanes) {
    cFrustum f = cFrustum::Zero;
    // All corners coincide, so no plane has a direction. Normalising such a normal would give NaN,
    // which fails the comparisons with 0 below.
    f.CalcPlanes();
    for (const cPlane& p : f.Planes) EXPECT_TRUE(p.a == 0 && p.b == 0 && p.c == 0 && p.d == 0);
}

TEST(Frustum, ScaleAboutFaceCentres) {
    cViewer v;
    cFrustum f;
    v.CalcFrustum(&f, 1, 10);
    cFrustum same = f;
    same.Scale(cVec2(1, 1));
    for (int i = 0; i < 8; i++) ExpectNear(same.Points[i], f.Points[i]);
    cFrustum half = f;
    half.Scale(cVec2(0.5f, 0.5f));
    for (int face = 0; face < 8; face += 4) {
        // Corners face and face + 2 are diagonal, so their midpoint is the face's centre. Near and
        // far faces each shrink about their own centre, which keeps their depths.
        const cVec3 centre = (f.Points[face] + f.Points[face + 2]) * 0.5f;
        for (int i = face; i < face + 4; i++) ExpectNear(half.Points[i], centre + (f.Points[i] - centre) * 0.5f);
    }
}

struct BoxCase {
    const char* name;
    cBounds box;
    bool culled;
};

TEST(Frustum, CullBounds) {
    cViewer v;
    cFrustum f;
    v.CalcFrustum(&f, 1, 10);
    // The enclosing box and the bar have no corner inside the frustum, and the bar holds none of
    // the frustum's corners either, so testing corners alone would cull it wrongly.
    const BoxCase cases[] = {
        {"inside", cBounds(cVec3(-0.5f, -0.5f, -5), cVec3(0.5f, 0.5f, -4)), false},
        {"behind", cBounds(cVec3(-1, -1, 1), cVec3(1, 1, 2)), true},
        {"beyond far", cBounds(cVec3(-1, -1, -20), cVec3(1, 1, -15)), true},
        {"holding the frustum", cBounds(cVec3(-100, -100, -100), cVec3(100, 100, 100)), false},
        {"bar through the middle", cBounds(cVec3(-100, -0.1f, -5.1f), cVec3(100, 0.1f, -4.9f)), false},
        {"outside a corner, within the planes' bounds", cBounds(cVec3(7, 7, -2), cVec3(8, 8, -1.5f)), true},
    };
    for (const BoxCase& c : cases) EXPECT_EQ(f.CullBounds(c.box, cMat4::Identity), c.culled) << c.name;
    cMat4 m;
    m.Translation(0, 0, 100);
    // The matrix moves the box before the test: the one inside at z -5 to -4 goes to 95 to 100 - 4
    // = 96, behind the viewer.
    EXPECT_TRUE(f.CullBounds(cases[0].box, m));
}

// The widget layers free the viewer at the program's exit; the renderer must not keep it as its
// current one (a frame of a later start in the same process would read the freed viewer).
TEST(Viewer, AViewerFreedWhileCurrentLeavesTheRendererWithoutOne) {
    cViewer kept;
    cRender::s_Viewer = &kept;
    { cViewer other; }
    EXPECT_EQ(cRender::s_Viewer, &kept) << "another viewer's end leaves the current one";
    // Allocated on the heap so that its end can be timed while it is the current viewer.
    // Afterwards the static pointer is null and does not outlast this test's objects.
    auto* current = new cViewer;
    cRender::s_Viewer = current;
    delete current;
    EXPECT_EQ(cRender::s_Viewer, nullptr);
}

} // namespace
