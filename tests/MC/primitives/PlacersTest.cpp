// The placers: how their parts lie around the placed shape, and what a dragged part makes of it.
#include "MC/primitives/RoundPlacers.h"
#include "MC/primitives/SheetPlacer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "MC/primitives/PrimLib.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"

using comms::cVec3;

namespace {

// Placer handles are built while a recording device is in place, so no window is needed.
class Placers : public testing::Test {
protected:
    void SetUp() override {
        // The device has to be set before Init, which starts the renderer on it.
        comms::cRender::SetInstance(&m_Device);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
    }
    void TearDown() override {
        // TearDown undoes SetUp in reverse: the library's render meshes go while their device
        // still exists, then the renderer, then the device pointer, which would otherwise outlive
        // m_Device.
        FreeMeshLib();
        comms::cRender::Free(false);
        comms::cRender::SetInstance(nullptr);
    }
    comms::cRecordingDevice m_Device;
};

// Compares by component to a thousandth, so rounding in the placer's vector maths does not fail a
// test; `what` names the part or case in the message.
void ExpectNear(const cVec3& got, const cVec3& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
    EXPECT_NEAR(got.z, want.z, 1e-3) << what;
}

// Centre at the origin, normal along z, sheet axes along world x and y. The sizes are full
// extents, not halves: 200 by 100 puts the corners at x = ±100 and y = ±50.
void PlaceSheet(SheetPlacer& sheet, float sx, float sy) {
    sheet.SetParams(cVec3::Zero, cVec3::AxisZ, cVec3::AxisX, cVec3::AxisY, sx, sy);
}

} // namespace

TEST_F(Placers, SheetLaysItsPartsAroundTheRectangle) {
    SheetPlacer sheet;
    // The handles exist from construction on, before the first SetParams gives them places.
    EXPECT_EQ(sheet.Handles.NValues, 25);
    PlaceSheet(sheet, 200, 100);
    // In the corner index the low bit picks the side along x and the next bit the side along y: 0
    // is (-,-), 1 is (+,-), 2 is (-,+) and 3 is (+,+).
    const cVec3 corners[4] = {cVec3(-100, -50, 0), cVec3(100, -50, 0), cVec3(-100, 50, 0), cVec3(100, 50, 0)};
    for (int k = 0; k < 4; k++) ExpectNear(sheet.Corners[k]->Pos, corners[k], "corner");
    // The edge order is +X, -X, -Y, +Y, so the Y pair does not follow the sign order of the X
    // pair. The arrows reach 1.2 times the half extent: 100 gives 120 and 50 gives 60.
    const cVec3 edges[4] = {cVec3(100, 0, 0), cVec3(-100, 0, 0), cVec3(0, -50, 0), cVec3(0, 50, 0)};
    const float lengths[4] = {120, 120, 60, 60};
    for (int k = 0; k < 4; k++) {
        ExpectNear(sheet.EdgeCubes[k]->Pos, edges[k], "edge cube");
        EXPECT_NEAR(sheet.EdgeArrows[k]->Length, lengths[k], 1e-4);
    }
    EXPECT_EQ(sheet.EdgeArrows[0]->Color, 0xffff0000u);
    EXPECT_EQ(sheet.EdgeArrows[3]->Color, 0xff00ff00u);
    for (ArrowPrim* arrow : sheet.NormalArrows) {
        EXPECT_NEAR(arrow->Length, 50, 1e-4);
        EXPECT_FALSE(arrow->Visible) << "hidden while the sheet faces the view";
        EXPECT_EQ(arrow->Color, 0xff0000ffu);
    }
}

TEST_F(Placers, SheetDragsResizeAboutTheCentre) {
    // A corner scales both sizes by the ratio of its new to its old distance from the centre:
    // (100, 50) dragged to (200, 100) doubles 200 x 100 to 400 x 200. An edge cube changes its own
    // size alone, to twice its distance from the centre, so -150 gives 300. The sign is dropped:
    // +Y dragged across to -20 gives 40, not a negative size.
    struct Case {
        const char* what;
        int corner, edge;  // the captured part (-1 none)
        cVec3 to;
        float sizeX, sizeY;
    } cases[] = {{"corner 4 out to twice its distance", 3, -1, cVec3(200, 100, 0), 400, 200},
                 {"corner 1 in to half", 0, -1, cVec3(-50, -25, 0), 100, 50},
                 {"-X edge to -150", -1, 1, cVec3(-150, 0, 0), 300, 100},
                 {"+Y edge across the centre", -1, 3, cVec3(0, -20, 0), 200, 40}};
    for (const Case& c : cases) {
        // A fresh sheet for each case, since a drag changes the sizes the next ratio would start
        // from.
        SheetPlacer sheet;
        PlaceSheet(sheet, 200, 100);
        BaseDrawingPrim* part = c.corner >= 0 ? static_cast<BaseDrawingPrim*>(sheet.Corners[c.corner])
                                              : static_cast<BaseDrawingPrim*>(sheet.EdgeCubes[c.edge]);
        // A drag is played by hand: mark the part as captured, move it, then let Process read the
        // new position back into the sheet.
        part->Captured = true;
        part->Pos = c.to;
        sheet.Process();
        EXPECT_NEAR(sheet.SizeX, c.sizeX, 1e-3) << c.what;
        EXPECT_NEAR(sheet.SizeY, c.sizeY, 1e-3) << c.what;
        ExpectNear(sheet.Center, cVec3::Zero, c.what);
    }
}

TEST_F(Placers, SheetMovesWithItsCentreAndRefusesACornerDragOfNothing) {
    SheetPlacer sheet;
    PlaceSheet(sheet, 200, 100);
    // With a normal arrow captured, the move is read from the centre ball, so the test moves the
    // ball and not the arrow. The sizes stay, and corner 3 goes from (100, 50, 0) to (100, 50,
    // 30).
    sheet.NormalArrows[0]->Captured = true;
    sheet.CenterBall->Pos = cVec3(0, 0, 30);
    sheet.Process();
    ExpectNear(sheet.Center, cVec3(0, 0, 30), "moved along the normal");
    EXPECT_FLOAT_EQ(sheet.SizeX, 200);
    ExpectNear(sheet.Corners[3]->Pos, cVec3(100, 50, 30), "the corners follow");

    // On a sheet of no size the corners lie on the centre, so the old distance in the drag ratio
    // is 0. The sizes have to stay 0 and the corners finite rather than take on the result of a
    // division by zero.
    SheetPlacer empty;
    PlaceSheet(empty, 0, 0);
    empty.Corners[3]->Captured = true;
    empty.Corners[3]->Pos = cVec3(10, 10, 0);
    empty.Process();
    EXPECT_EQ(empty.SizeX, 0);
    EXPECT_EQ(empty.SizeY, 0);
    for (BoundSpherePrim* corner : empty.Corners) EXPECT_TRUE(std::isfinite(corner->Pos.x));
}

// The arrows are 1.5 times the radius long: 75 for the starting 50, and 150 for 100.
TEST_F(Placers, SphereArrowsAndRingFollowTheRadius) {
    SpherePlacer sphere;
    sphere.Process();
    for (ArrowPrim* arrow : sphere.Arrows) EXPECT_FLOAT_EQ(arrow->Length, 75);
    EXPECT_FLOAT_EQ(sphere.Ring->Radius, 50);
    // The ring's radius is an input to Process even without a captured flag, so whoever changes
    // the sphere's radius has to keep the ring in step.
    sphere.Ring->Radius = 100;  // the ring dragged out to twice its distance
    sphere.Process();
    EXPECT_FLOAT_EQ(sphere.Radius, 100);
    for (ArrowPrim* arrow : sphere.Arrows) EXPECT_FLOAT_EQ(arrow->Length, 150);
    // The position and the radius are judged apart: the move to (1, 2, 3) is taken although the
    // radius of 0.005 is not.
    sphere.SetParams(cVec3(1, 2, 3), 0.005f);
    ExpectNear(sphere.Pos, cVec3(1, 2, 3), "moved");
    EXPECT_FLOAT_EQ(sphere.Radius, 100) << "a vanishing radius is refused";
}

TEST_F(Placers, CylinderLaysItsPartsAlongTheAxis) {
    // A short shape is drawn with its axis stretched to a least length, 16 here. The factor is the
    // true length over the shown one, 10 / 16 = 0.625, and the blue arrow is 1.4 times the shown
    // length: 16 * 1.4 = 22.4, against 100 * 1.4 = 140 for the unstretched shape.
    struct Case {
        float length;
        float factor, blue;
    } cases[] = {{100, 1, 140}, {10, 0.625f, 22.4f}};
    for (const Case& c : cases) {
        CylinderPlacer cyl;
        cyl.SetParams(cVec3::Zero, cVec3(0, c.length, 0), 40, 40, 1, 1);
        EXPECT_NEAR(cyl.LengthFactor, c.factor, 1e-5) << c.length;
        EXPECT_NEAR(cyl.BlueArrow->Length, c.blue, 1e-4) << c.length;
        EXPECT_FLOAT_EQ(cyl.Ring1->Radius, 40);
        EXPECT_FLOAT_EQ(cyl.Ring2->Radius, 40);
        EXPECT_FLOAT_EQ(cyl.MiddleRing->Radius, 60);
        EXPECT_FLOAT_EQ(cyl.RedArrow->Length, 60);
        EXPECT_FLOAT_EQ(cyl.GreenArrow->Length, 60);
        // The handles across the axis are measured from the true midpoint, even for the stretched
        // short shape. Distances are compared instead of positions because the test asks of Axis1
        // and Axis2 just that they be square to the shape and to each other, not where they point.
        const cVec3 mid(0, c.length / 2, 0);
        EXPECT_NEAR(cVec3::Distance(cyl.ScaleCube1->Pos, mid), 40, 1e-3);
        EXPECT_NEAR(cVec3::Distance(cyl.ScaleCube2->Pos, mid), 40, 1e-3);
        EXPECT_NEAR(cVec3::Distance(cyl.TurnBall1->Pos, mid), 80, 1e-3);
        EXPECT_NEAR(cVec3::Dot(cyl.Axis1, cVec3::AxisY), 0, 1e-6);
        EXPECT_NEAR(cVec3::Dot(cyl.Axis1, cyl.Axis2), 0, 1e-6);
    }
    CylinderPlacer cyl;
    cyl.SetParams(cVec3::Zero, cVec3(0, 100, 0), 40, 40, 1, 1);
    EXPECT_FLOAT_EQ(cyl.HalfLengthCube->Distance, 50);
    EXPECT_FLOAT_EQ(cyl.LengthCube->Distance, 160);
    // Setting the same short shape twice leaves its end at 10 / 0.625 = 16; the stretch must not
    // build up from call to call.
    cyl.SetParams(cVec3::Zero, cVec3(0, 10, 0), 40, 40, 1, 1);
    cyl.SetParams(cVec3::Zero, cVec3(0, 10, 0), 40, 40, 1, 1);
    ExpectNear(cyl.End2->Pos, cVec3(0, 16, 0), "a short shape shows its axis at the least length");
}

// The unit cylinder has radius 1 and runs from y = -1 at the first end to y = 1 at the second.
// Radii of 40 and 20 make a taper, which no affine matrix can give, so the matrix is projective
// and points must go through TransformCoordinate with its divide by w.
TEST_F(Placers, CylinderTransformMapsTheUnitCylinder) {
    CylinderPlacer cyl;
    cyl.SetParams(cVec3::Zero, cVec3(0, 100, 0), 40, 20, 1, 1);
    const comms::cMat4 m = cyl.GetTransform(comms::cMat4::Identity);
    struct Case {
        cVec3 unit, want;
        float across;  // distance from the axis
    } cases[] = {{cVec3(0, -1, 0), cVec3(0, 0, 0), 0}, {cVec3(0, 1, 0), cVec3(0, 100, 0), 0},
                 {cVec3(1, -1, 0), cVec3(0, 0, 0), 40}, {cVec3(1, 1, 0), cVec3(0, 100, 0), 20}};
    for (const Case& c : cases) {
        cVec3 p = c.unit;
        p.TransformCoordinate(m);
        EXPECT_NEAR(p.y, c.want.y, 1e-2);
        EXPECT_NEAR(std::hypot(p.x, p.z), c.across, 1e-2);
    }
}

// A refused SetParams changes nothing at all: with a bad radius, the valid new end (0, 80, 0) is
// dropped too and the earlier end at 100 stays. This keeps a zero length or radius out of
// GetTransform, whose matrix must remain finite.
TEST_F(Placers, CylinderRefusesCoincidentEndsAndVanishingRadii) {
    struct Case {
        const char* what;
        cVec3 p2;
        float r1, r2;
    } cases[] = {{"coincident ends", cVec3::Zero, 40, 40}, {"first radius", cVec3(0, 80, 0), 0.01f, 40},
                 {"second radius", cVec3(0, 80, 0), 40, 0}};
    for (const Case& c : cases) {
        CylinderPlacer cyl;
        cyl.SetParams(cVec3::Zero, cVec3(0, 100, 0), 40, 40, 1, 1);
        cyl.SetParams(cVec3::Zero, c.p2, c.r1, c.r2, 1, 1);
        ExpectNear(cyl.Pos2, cVec3(0, 100, 0), c.what);
        EXPECT_FLOAT_EQ(cyl.Radius1, 40) << c.what;
        EXPECT_FLOAT_EQ(cyl.Radius2, 40) << c.what;
        for (float e : cyl.GetTransform(comms::cMat4::Identity).m) EXPECT_TRUE(std::isfinite(e)) << c.what;
    }
}

// The drags build on one another, so their order matters; each part is released before the next is
// captured, leaving one part to steer each Process.
TEST_F(Placers, CylinderDrags) {
    CylinderPlacer cyl;
    cyl.SetParams(cVec3::Zero, cVec3(0, 100, 0), 40, 40, 1, 1);
    cyl.End1->Captured = true;
    cyl.End1->Pos = cVec3(5, 0, 0);
    cyl.Process();
    ExpectNear(cyl.Pos2, cVec3(5, 100, 0), "the first end moves the whole shape");
    cyl.End1->Captured = false;
    cyl.MiddleRing->Captured = true;
    // The ring lies at 1.5 times the radius, so 120 means a radius of 120 / 1.5 = 80 for both
    // ends.
    cyl.MiddleRing->Radius = 120;
    cyl.Process();
    EXPECT_NEAR(cyl.Radius1, 80, 1e-3);
    EXPECT_NEAR(cyl.Radius2, 80, 1e-3);
    cyl.MiddleRing->Captured = false;
    cyl.TurnBall1->Captured = true;
    // (5, 50, 0) is the midpoint of the axis after the first drag. The ball's offset from it,
    // (100, 0, 100), is square to the axis and halfway between x and z, so the turned axis has an
    // x of √½ in size.
    cyl.TurnBall1->Pos = cVec3(5, 50, 0) + cVec3(1, 0, 1) * 100;
    cyl.Process();
    EXPECT_NEAR(cVec3::Dot(cyl.Axis1, cVec3::AxisY), 0, 1e-5);
    EXPECT_NEAR(cVec3::Dot(cyl.Axis1, cyl.Axis2), 0, 1e-5);
    EXPECT_NEAR(std::fabs(cyl.Axis1.x), std::sqrt(0.5f), 1e-5) << "turned with the ball";
}
