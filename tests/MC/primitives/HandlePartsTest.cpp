// Handle parts: colours and visibility, the snapped turning step, and the layout each kind
// takes from its links when drawn.
#include "MC/primitives/HandleParts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <string>

#include "MC/primitives/PrimLib.h"
#include "framework/core/KeyCodes.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/platform/KeyState.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "framework/render/BaseMesh.h"
#include "tests/support/TempFolder.h"

using comms::cMat4;
using comms::cSeg;
using comms::cVec3;

namespace {

// One set shared by the key hook and the tests, holding virtual-key values. SetUp empties it
// because it outlives each test.
std::set<int>& Held() {
    static std::set<int> keys;
    return keys;
}

class HandleParts : public testing::Test {
protected:
    void SetUp() override {
        comms::cMeshIO::Init();
        // The instance is set before Init, so the renderer starts on the recording device and
        // needs no window.
        comms::cRender::SetInstance(&m_Device);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        Held().clear();
        KeyStateHooks::IsDown = [](int code) { return Held().count(GetVKByCode(code)) > 0; };
    }
    void TearDown() override {
        KeyStateHooks::IsDown = nullptr;
        // The mesh library goes before the renderer, since its presets hold render meshes of that
        // device. The instance is cleared last because the device is a member that dies with the
        // fixture.
        FreeMeshLib();
        comms::cRender::Free(false);
        comms::cRender::SetInstance(nullptr);
    }
    comms::cRecordingDevice m_Device;
};

void ExpectNear(const cVec3& got, const cVec3& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4) << what;
}

} // namespace

TEST_F(HandleParts, ArrowsTakeTheNearestAxisColourAndHideAlongTheView) {
    // The colour goes by the component with the largest absolute value, so (0.6, -0.8, 0) is green
    // in spite of its sign. Visibility depends on how closely the axis follows the view in either
    // direction: both -1 and 0.98 along Z hide the arrow.
    struct Case {
        cVec3 axis;
        unsigned colour;
        bool visible;  // seen along world Z
    } cases[] = {{cVec3(1, 0, 0), 0xffff0000, true},
                 {cVec3(0.6f, -0.8f, 0), 0xff00ff00, true},
                 {cVec3(0.5f, 0.5f, 0.5f), 0xffff0000, true},  // a tie keeps the first axis
                 {cVec3(0, 0, -1), 0xff0000ff, false},
                 {cVec3(0, 0.2f, 0.98f), 0xff0000ff, false}};
    for (const Case& c : cases) {
        ArrowPrim arrow;
        // A marker colour that matches none of the axis colours, so a passing check shows that
        // AutoColor has written a new one.
        arrow.Color = 0x12345678;
        arrow.Axis = c.axis;
        AutoColor(&arrow);
        EXPECT_EQ(arrow.Color, c.colour);
        CheckArrow(&arrow, cVec3::AxisZ);
        EXPECT_EQ(arrow.Visible, c.visible);
        arrow.Captured = true;
        // Made visible again first, because the check above may have hidden the arrow. CheckArrow
        // must then leave it shown even when it points along the view.
        arrow.Visible = true;
        CheckArrow(&arrow, cVec3::AxisZ);
        EXPECT_TRUE(arrow.Visible) << "a dragged arrow stays shown";
    }
    ArrowPrim still;
    // A zero axis has no nearest world axis, so the colour has to stay as it was.
    still.Axis = cVec3::Zero;
    still.Color = 0x12345678;
    AutoColor(&still);
    EXPECT_EQ(still.Color, 0x12345678u);
}

TEST_F(HandleParts, CubesAndRotatorsHideOnTheFarSide) {
    // The values bracket two unequal limits: a part facing along the view hides between 0.34 and
    // 0.36, one facing against it only between -0.94 and -0.96.
    struct Case {
        float along;  // the part's direction dotted with the view
        bool visible;
    } cases[] = {{0, true}, {0.34f, true}, {0.36f, false}, {-0.94f, true}, {-0.96f, false}};
    for (const Case& c : cases) {
        // Builds a unit vector whose dot product with Z is the wanted value; for 0.36 the x
        // component is about 0.933.
        const cVec3 dir(std::sqrt(1 - c.along * c.along), 0, c.along);
        CubePrim cube;
        cube.Dir = dir;
        CheckDir(&cube, cVec3::AxisZ);
        RotatorPrim rotator;
        rotator.ArmDir = dir;
        CheckDir(&rotator, cVec3::AxisZ);
        EXPECT_EQ(cube.Visible, c.visible) << c.along;
        EXPECT_EQ(rotator.Visible, c.visible) << c.along;
    }
}

TEST_F(HandleParts, TurningSnapsByModifier) {
    const float pi = 3.14159265f;
    // Snapped turns collect until a whole step is reached and keep the rest. With Ctrl each 0.1
    // counts as 0.2, so the second step reaches 0.4, turns by pi/8 (0.3927) and leaves 0.0073; the
    // fourth does the same again. With Shift each counts as 0.3, and pi/4 is passed on the third
    // and sixth steps.
    struct Case {
        const char* what;
        std::set<int> keys;
        float raw;         // radians per mouse step
        int steps;         // mouse steps
        float wantTotal;   // angle turned through the steps
        float wantStep;    // the largest step taken
    } cases[] = {
        {"free", {}, 0.1f, 3, 0.3f, 0.1f},
        {"Ctrl: twice as fast in eighths", {17}, 0.1f, 4, pi / 8 * 2, pi / 8},
        {"Shift: three times as fast in quarters", {16}, 0.1f, 6, pi / 4 * 2, pi / 4},
        {"both: unscaled in sixteenths", {16, 17}, 0.1f, 4, pi / 16 * 2, pi / 16},
    };
    for (const Case& c : cases) {
        Held() = c.keys;
        // One state for all steps of a case, because the remainder has to carry over from one call
        // to the next.
        TurnState turn;
        float turned = 0, largest = 0;
        for (int k = 0; k < c.steps; k++) {
            turn.Turn(c.raw, cVec3::Zero, cVec3::AxisZ);
            turned += turn.StepAngle;
            largest = std::max(largest, turn.StepAngle);
        }
        EXPECT_NEAR(turned, c.wantTotal, 1e-5) << c.what;
        EXPECT_NEAR(largest, c.wantStep, 1e-5) << c.what;
        // The step matrix turns by the last step about the axis.
        cVec3 x = cVec3::AxisX;
        x.TransformCoordinate(turn.Step);
        // The absolute value of y drops the sense of rotation, so this compares the size of the
        // angle and not its direction.
        EXPECT_NEAR(std::atan2(std::fabs(x.y), x.x), std::fabs(turn.StepAngle), 1e-4) << c.what;
    }
    Held() = {17};
    TurnState back;
    for (int k = 0; k < 3; k++) back.Turn(0.1f, cVec3::Zero, cVec3::AxisZ);  // residual 0.2074
    // The -0.15 counts double under Ctrl: 0.2074 - 0.3 is about -0.093, less than an eighth turn
    // in size, so no step is taken.
    back.Turn(-0.15f, cVec3::Zero, cVec3::AxisZ);
    EXPECT_EQ(back.StepAngle, 0) << "turning back first consumes the remainder";
}

TEST_F(HandleParts, DrawnPartsFollowTheirLinks) {
    BoundSpherePrim base;
    base.Pos = cVec3(10, 0, 0);
    ArrowPrim arrow;
    arrow.Base = &base;
    arrow.Axis = cVec3::AxisY;
    arrow.Length = 80;
    // Render is what works out the layout from the links, so positions are checked after it. The
    // tip is the base at (10, 0, 0) plus 80 along Y.
    arrow.Render(0xffffffff);
    ExpectNear(arrow.Pos, cVec3(10, 80, 0), "arrow tip");
    ExpectNear(arrow.MoveDir, cVec3::AxisY, "arrow drag line");

    CubePrim cube;
    cube.Base = &base;
    cube.Dir = cVec3::AxisX;
    cube.Distance = 62.5f;
    // The base lies at x = 10 and the distance is 62.5, which puts the cube at 72.5. The offset
    // set afterwards is added on top of that.
    cube.Render(0xffffffff);
    ExpectNear(cube.Pos, cVec3(72.5f, 0, 0), "cube at its distance");
    cube.Offset = cVec3(0, 5, 0);
    cube.Render(0xffffffff);
    ExpectNear(cube.Pos, cVec3(72.5f, 5, 0), "cube with an offset");
    for (float e : cube.Transform.m) EXPECT_TRUE(std::isfinite(e));

    BoundSpherePrim top;
    top.Pos = cVec3(10, 100, 0);
    RingRadiusPrim ring;
    ring.From = &base;
    ring.To = &top;
    // Position is a fraction of the way between the two linked parts: half of y = 0 to y = 100
    // gives 50.
    ring.Position = 0.5f;
    ring.Radius = 40;
    ring.Render(0xffffffff);
    ExpectNear(ring.Pos, cVec3(10, 50, 0), "middle ring");
    // A point on the rim of the unit ring, moved by the drawing matrix, must end up one radius
    // from the ring's centre.
    cVec3 rim(1, 0, 0);
    rim.TransformCoordinate(ring.Transform);
    EXPECT_NEAR(cVec3::Distance(rim, ring.Pos), 40, 1e-3) << "the unit ring is scaled to the radius";

    RotatorPrim rotator;
    // Drawn without a centre first: the drag plane is still set, while the position stays at zero.
    // With the base as centre, the arm then ends at 10 + 90 = 100.
    rotator.Render(0xffffffff);
    ExpectNear(rotator.PlaneNormal, cVec3::AxisZ, "drag plane across the turning axis");
    ExpectNear(rotator.Pos, cVec3::Zero, "no centre: not placed");
    rotator.Center = &base;
    rotator.ArmDir = cVec3::AxisX;
    rotator.ArmLength = 90;
    rotator.Render(0xffffffff);
    ExpectNear(rotator.Pos, cVec3(100, 0, 0), "sector at the arm's end");
}

TEST_F(HandleParts, BallsPickWithinTheirPickRadiusOrTheirPlacedSphere) {
    BoundSpherePrim ball;
    ball.Pos = cVec3(0, 0, 0);
    cSeg ray;
    // The ray runs along z and passes the origin 3 units to the side, so a ball there is hit only
    // with a radius above 3. The expected 10 is the distance along the ray to the point nearest
    // the centre, not to the sphere's surface.
    ray.SetFromRay(cVec3(3, 0, -10), cVec3(0, 0, 1), 0.001f);
    EXPECT_EQ(ball.Pick(ray), FLT_MAX) << "a ball drawn at zero size";
    ball.PickRadius = 4;
    EXPECT_NEAR(ball.Pick(ray), 10, 1e-4);
    ball.PickRadius = 0;
    // Scaling by 2 moves (1, 1, 1) to (2, 2, 2), about 3.46 from the centre. That is enough to
    // reach the ray at distance 3, whereas a radius of 2 would miss it.
    ball.Transform = cMat4().Scaling(2);
    EXPECT_NEAR(ball.Pick(ray), 10, 1e-4) << "the sphere through the placed (1, 1, 1)";

    CircleBoundPrim disc;
    disc.Pos = cVec3(0, 0, 5);
    disc.Radius = 100;
    EXPECT_NEAR(disc.Pick(ray), 5, 1e-4) << "the view-plane hit, dotted with the ray";
    disc.Radius = 0;
    EXPECT_EQ(disc.Pick(ray), FLT_MAX);
}

TEST_F(HandleParts, FaceConnectorFreesItsArrayNotItsPoints) {
    // The points live on the stack, so a connector that deleted them would free memory it does not
    // own.
    BoundSpherePrim a, b, c;
    a.Pos = cVec3(0, 0, 0);
    b.Pos = cVec3(1, 0, 0);
    c.Pos = cVec3(0, 1, 0);
    {
        auto* face = new ActiveFaceConnector;
        for (BaseDrawingPrim* p : {&a, &b, &c}) face->Points.Add(p);
        // With Captured set, Render also hands the face normal to the points. The expected normal
        // points to -z, opposite to the right-hand cross product of a-b and a-c, so the sign
        // convention matters here.
        face->Captured = true;
        face->Render(0xffffffff);
        ExpectNear(face->Pos, cVec3(1.0f / 3, 1.0f / 3, 0), "centre of the face");
        ExpectNear(b.OwnAxis, cVec3(0, 0, -1), "points follow the face normal with Ctrl");
        delete face;
    }
    ExpectNear(c.Pos, cVec3(0, 1, 0), "the points outlive the connector");
}

// A part draws its preset through the library: once the device is made again, it draws the
// library's render mesh of the new device, never the first device's mesh, which is gone.
TEST_F(HandleParts, APartDrawsThePresetsRenderMeshOfTheDeviceMadeAgain) {
    TempFolder dir{"handleparts"};
    const std::string path = dir.Path() + "/Tri.obj";
    std::ofstream(path) << "v -1 -1 0\nv 1 -1 0\nv 0 1 0\nf 1 2 3\n";
    CubePrim cube;
    cube.AssignObject(path.c_str(), true);
    ASSERT_NE(cube.RenderMesh, nullptr);
    cube.RenderObject(0xff00ff00);
    cube.RenderMesh->NPri = -7;  // marks the first device's mesh, wherever a new one is placed

    // The device is made again without FreeMeshLib, so the library still knows the preset from
    // before and has to supply a render mesh for the new device.
    comms::cRender::Free(false);
    ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
    cube.RenderObject(0xff00ff00);
    ASSERT_NE(cube.RenderMesh, nullptr);
    EXPECT_EQ(cube.RenderMesh, reinterpret_cast<BaseMesh*>(GetPrim(path.c_str(), true)->RenderMesh));
    // The pointer comparison would also pass if the library and the part had both kept the old
    // mesh. The missing mark rules that out, even if the new mesh lies at the same address.
    EXPECT_NE(cube.RenderMesh->NPri, -7);
}
