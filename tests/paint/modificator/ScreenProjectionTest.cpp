// World points to screen pixels and back under a fixed perspective and an orthographic matrix.
#include "paint/modificator/ScreenProjection.h"

#include "framework/core/cMat4.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cFreeViewer.h"
#include "framework/render/cRender.h"

#include <gtest/gtest.h>

using comms::cMat4;
using comms::cVec3;

namespace {

// Clip = (x, y, 2 z - 3, z): w is the distance z, so z = 1 is the near plane (depth -1 after
// division) and z = 3 the far plane (depth 1).
cMat4 Perspective() { return cMat4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, 1, 0, 0, -3, 0); }

class ScreenProjection : public ::testing::Test {
protected:
    void SetUp() override {
        InitVP = Rct{0, 0, 800, 600};
        IRS->SetWorldViewProjTM(Perspective());
    }
    void TearDown() override { comms::cRender::s_Viewer = nullptr; }
};

TEST_F(ScreenProjection, TheDepthIsTheClipZBeforeOrAfterTheDivisionAsEachFormSays) {
    struct Case {
        cVec3 p;
        float sx, sy, undivided, divided;
    } cases[] = {
        {cVec3(0, 0, 1), 400, 300, -1, -1},        // near plane, centre of the screen
        {cVec3(1, 1, 2), 600, 150, 1, 0.5f},       // halfway in depth, right and up
        {cVec3(-3, 3, 3), 0, 0, 3, 1},             // far plane, top-left corner
    };
    for (const Case& c : cases) {
        cVec3 a = c.p, b = c.p, z = c.p;
        WorldToScreenSpace(a);
        WorldToScreenSpace2(b);
        WorldToScreenSpaceZ(z);
        EXPECT_NEAR(a.x, c.sx, 1e-3f);
        EXPECT_NEAR(a.y, c.sy, 1e-3f);
        EXPECT_NEAR(a.z, c.undivided, 1e-5f);
        EXPECT_NEAR(b.z, c.divided, 1e-5f);
        EXPECT_EQ(z.z, a.z) << "a perspective view keeps the undivided depth";
        EXPECT_EQ(GetWorldToScreenSpace(c.p).x, a.x);
        EXPECT_EQ(GetWorldToScreenSpaceZ(c.p).z, z.z);
    }
}

TEST_F(ScreenProjection, ScreenToWorldUndoesTheDividedProjection) {
    for (const cVec3& p : {cVec3(0.3f, -0.2f, 1.5f), cVec3(-2, 1, 2.5f), cVec3(0, 0, 1)}) {
        cVec3 q = p;
        WorldToScreenSpace2(q);
        ScreenToWorldSpace(q);
        EXPECT_NEAR(q.x, p.x, 1e-4f);
        EXPECT_NEAR(q.y, p.y, 1e-4f);
        EXPECT_NEAR(q.z, p.z, 1e-4f);
    }
}

TEST_F(ScreenProjection, AnOrthographicViewScalesTheDepthByTheViewersHalfRange) {
    comms::cFreeViewer viewer;
    viewer.OrthoDepth = 250;
    comms::cRender::s_Viewer = &viewer;
    IRS->SetWorldViewProjTM(cMat4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 1));
    cVec3 p(0.5f, 0, 0.2f), plain = p;
    WorldToScreenSpaceZ(p);
    WorldToScreenSpace(plain);
    EXPECT_NEAR(p.x, 600, 1e-3f);
    EXPECT_NEAR(plain.z, 0.1f, 1e-6f);
    EXPECT_NEAR(p.z, 25, 1e-4f);
}

TEST_F(ScreenProjection, APointBehindTheCameraIsMirroredNotClipped) {
    cVec3 p(1, 1, -2);
    WorldToScreenSpace(p);
    EXPECT_NEAR(p.x, 200, 1e-3f);  // x / w = -0.5
    EXPECT_NEAR(p.y, 450, 1e-3f);
}

} // namespace
