// Handle drags under an orthographic viewer at the origin looking down -z, 2 pixels per unit
// on a 640 x 480 window: drag constraints, snapped arrows and the ring's radius.
#include "MC/primitives/HandleParts.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/MC/primitives/OrthoViewFixture.h"
#include "framework/core/KeyCodes.h"
#include "framework/platform/KeyState.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"

using comms::cVec2;
using comms::cVec3;

namespace {

// A function-local static gives the key hook and the tests one shared set. It outlives a test, so
// SetUp clears it.
std::set<int>& Held() {
    static std::set<int> keys;
    return keys;
}

class HandleDrags : public OrthoViewTest {
protected:
    void SetUp() override {
        OrthoViewTest::SetUp();
        Held().clear();
        // The set holds virtual-key values, such as 16 for Shift, 17 for Ctrl and 0x58 for X. The
        // hook converts the queried code with GetVKByCode before looking it up.
        KeyStateHooks::IsDown = [](int code) { return Held().count(GetVKByCode(code)) > 0; };
    }
    void TearDown() override {
        KeyStateHooks::IsDown = nullptr;
        OrthoViewTest::TearDown();
    }
};

void ExpectNear(const cVec3& got, const cVec3& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
    EXPECT_NEAR(got.z, want.z, 1e-3) << what;
}

} // namespace

// Each drag starts at (0, 0, -3) and goes to the mouse at (10, 5). A line along X keeps the 10 and
// drops the 5, a plane across Z keeps both, and the depth of -3 stays throughout.
TEST_F(HandleDrags, TheConstraintDecidesWhereTheMouseDragsTo) {
    struct Case {
        const char* what;
        int mode;
        std::set<int> keys;
        cVec3 want;
        int locked;
    } cases[] = {
        {"line along X", 1, {}, cVec3(10, 0, -3), -1},
        {"line along Y", 2, {}, cVec3(0, 5, -3), -1},
        {"plane across Z", 3, {}, cVec3(10, 5, -3), -1},
        {"view plane", 7, {}, cVec3(10, 5, -3), -1},
        {"view plane with X held", 7, {0x58}, cVec3(10, 0, -3), 0},
        {"Ctrl follows the own axis", 7, {17}, cVec3(0, 5, -3), -1},
        {"Y then Ctrl: the own axis, Y stays locked", 7, {0x59, 17}, cVec3(0, 5, -3), 1},
    };
    for (const Case& c : cases) {
        Held() = c.keys;
        // A new part for each case, so an axis locked by one case cannot leak into the next.
        BoundSpherePrim part;
        part.MoveMode = c.mode;
        part.OwnAxis = cVec3::AxisY;
        part.DragFrom = cVec3(0, 0, -3);
        part.OnStdMove(At(10, 5));
        ExpectNear(part.DragPoint, c.want, c.what);
        EXPECT_EQ(part.LockedAxis, c.locked) << c.what;
    }
    // A plane seen edge-on leaves the drag point where it was, so the part does not jump.
    BoundSpherePrim edgeOn;
    edgeOn.MoveMode = 16;
    // The view runs along z and so lies parallel to a plane with normal X, which leaves no usable
    // intersection.
    edgeOn.PlaneNormal = cVec3::AxisX;
    edgeOn.DragPoint = cVec3(7, 7, 7);
    edgeOn.OnStdMove(At(10, 5));
    ExpectNear(edgeOn.DragPoint, cVec3(7, 7, 7), "edge-on plane");
}

TEST_F(HandleDrags, ArrowsMoveTheirBaseFreelyOrInWholeGridSteps) {
    BoundSpherePrim base, follower;
    ArrowPrim arrow;
    arrow.Base = &base;
    arrow.Follower = &follower;
    arrow.Axis = cVec3::AxisX;
    arrow.MoveDir = cVec3::AxisX;
    arrow.SnapStep = 10;
    // SnapStep is already 10 here, but without Shift it has no effect: the move (4, 3) is
    // projected on X and gives 4.
    arrow.OnMove(At(0, 0), At(4, 3));
    ExpectNear(base.Pos, cVec3(4, 0, 0), "free: the projection on the axis");
    ExpectNear(follower.Pos, cVec3(4, 0, 0), "the follower moves along");

    base.Pos = follower.Pos = arrow.Pos = cVec3::Zero;
    Held() = {16};  // Shift: whole grid steps
    // The moves add up with what is left over: 6 is too little, 12 gives a step of 10 and leaves
    // 2, then 8 is too little, and 8 - 4 leaves 4. The base therefore stays at 10 when the mouse
    // turns back.
    const float steps[] = {6, 6, 6, -4};
    const float wantBase[] = {0, 10, 10, 10};
    float x = 0;
    for (int k = 0; k < 4; k++) {
        arrow.OnMove(At(x, 0), At(x + steps[k], 0));
        // Each move starts where the last one ended, as in one continuous drag.
        x += steps[k];
        EXPECT_NEAR(base.Pos.x, wantBase[k], 1e-3) << "step " << k;
    }
    EXPECT_NEAR(arrow.SnapRest, 4, 1e-3) << "reversing first consumes the remainder";
}

TEST_F(HandleDrags, RingDraggedOutwardScalesItsRadiusAndRefusesTheCentre) {
    RingRadiusPrim ring;
    ring.Radius = 50;
    ring.Pos = cVec3::Zero;
    // The mouse goes from 50 to 100 units from the centre, so the radius doubles from 50 to 100.
    // The next drag ends at distance 0, which would shrink the ring to nothing.
    ring.OnMove(At(50, 0), At(100, 0));
    EXPECT_NEAR(ring.Radius, 100, 1e-2);
    ring.OnMove(At(100, 0), At(0, 0));
    EXPECT_NEAR(ring.Radius, 100, 1e-2) << "a ring dragged onto its centre keeps its radius";
}
