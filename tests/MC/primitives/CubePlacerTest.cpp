// The box placer under an orthographic viewer at the origin looking down -z, 2 pixels per unit
// on a 640 x 480 window: the layout of its parts, the box read back from a dragged part, and the
// transforms that carry an object along with the box.
#include "MC/primitives/CubePlacer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "MC/picking/ScreenRects.h"
#include "tests/MC/primitives/OrthoViewFixture.h"

using comms::cMat4;
using comms::cVec3;

namespace {

// Drives a box placer by hand and checks the box, its parts and its two transforms afterwards.
// Place creates the parts, sets the box and runs one idle step, which gives later drags their
// reference state. A drag is then imitated by setting Captured on a part, moving that part or the
// centre disc, and calling _Process again, which reads the change back into the box and lays the
// other parts out anew. Moved carries a test point through a resulting transform. The screen
// projection is a global hook, set for each test and removed after it.
class BoxPlacer : public OrthoViewTest {
protected:
    void SetUp() override {
        OrthoViewTest::SetUp();
        // The y axis is flipped, as pixels count downwards: the point (50, 10, 0) lands at (420,
        // 220).
        PickingHooks::WorldToScreenSpace = [](cVec3& p) { p = cVec3(320 + 2 * p.x, 240 - 2 * p.y, 0.5f); };
    }
    void TearDown() override {
        PickingHooks::WorldToScreenSpace = nullptr;
        OrthoViewTest::TearDown();
    }
};

void ExpectNear(const cVec3& got, const cVec3& want, const char* what, float eps = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, eps) << what;
    EXPECT_NEAR(got.y, want.y, eps) << what;
    EXPECT_NEAR(got.z, want.z, eps) << what;
}

// Works on its own copy of the point, because TransformCoordinate changes the vector it is called
// on.
cVec3 Moved(cVec3 p, const cMat4& m) {
    p.TransformCoordinate(m);
    return p;
}

void Place(CubePlacer& box, cVec3 pos, cVec3 sizes) {
    // The parts must exist before the step below can lay them out; a new placer has none.
    box._init();
    box.SetParams(pos, cVec3::AxisX, cVec3::AxisY, cVec3::AxisZ, sizes);
    box._Process();
}

} // namespace

TEST_F(BoxPlacer, ANewBoxLaysItsPartsOutAroundTheOrigin) {
    CubePlacer box;
    EXPECT_EQ(box.Handles.NValues, 0) << "no parts before the first use";
    EXPECT_EQ(box.CenterDisc, nullptr);
    box._init();
    ASSERT_EQ(box.Handles.NValues, 31);
    EXPECT_EQ(box.Handles[0], box.CenterDisc);
    // Creation order is picking and drawing order.
    const BaseDrawingPrim* order[][2] = {{box.Handles[1], box.Arrows[0]},       {box.Handles[3], box.ScreenRotator},
                                         {box.Handles[8], box.HiddenCube},      {box.Handles[9], box.AxisBalls[0]},
                                         {box.Handles[13], box.Rotators[4]},    {box.Handles[16], box.AxisBalls[1]},
                                         {box.Handles[19], box.Rotators[2]},    {box.Handles[22], box.SizeCubes[5]},
                                         {box.Handles[23], box.ScaleCube},      {box.Handles[24], box.AxisBalls[2]}};
    for (const auto& pair : order) EXPECT_EQ(pair[0], pair[1]);
    EXPECT_TRUE(box.CenterDisc->LowPriority);
    EXPECT_FALSE(box.HiddenCube->Visible);
    // The layout follows the largest size, here 50: cubes stand at 1.25 times it and arrows are
    // 1.6 times it long.
    for (CubePrim* cube : box.SizeCubes) EXPECT_FLOAT_EQ(cube->Distance, 62.5f);
    for (ArrowPrim* arrow : box.Arrows) EXPECT_FLOAT_EQ(arrow->Length, 80);
    for (RotatorPrim* rotator : box.Rotators) EXPECT_FLOAT_EQ(rotator->ArmLength, 90);
    EXPECT_FLOAT_EQ(box.CenterDisc->Radius, 100);
    EXPECT_FLOAT_EQ(box.ScreenRotator->Radius, 100);
    ExpectNear(box.AxisBalls[1]->Pos, cVec3(0, 80, 0), "axis ball Y");
    EXPECT_EQ(box.AxisBalls[1]->PixelSize, 0) << "the axis balls are never hit";
    // Looking down -z, the Z arrows point along the view and hide, and so do the far Z cube and
    // the rotators whose arm points at the viewer.
    EXPECT_FALSE(box.Arrows[2]->Visible);
    EXPECT_FALSE(box.Arrows[5]->Visible);
    EXPECT_TRUE(box.Arrows[0]->Visible);
    EXPECT_TRUE(box.SizeCubes[0]->Visible);
    // Entries k and k + 3 are the two directions of one axis and share its colour.
    const unsigned colours[6] = {0xffff0000, 0xff00ff00, 0xff0000ff, 0xffff0000, 0xff00ff00, 0xff0000ff};
    for (int k = 0; k < 6; k++) {
        EXPECT_EQ(box.SizeCubes[k]->Color, colours[k]) << k;
        EXPECT_EQ(box.Arrows[k]->Color, colours[k]) << k;
    }
    EXPECT_EQ(box.Rotators[0]->Color, 0xff00ff00u) << "the X arms turn about Y";
    ExpectNear(box.Rotators[0]->Axis, cVec3::AxisY, "arm +X axis");
}

TEST_F(BoxPlacer, ASizeCubeDragResizesOneAxisAboutTheCentre) {
    struct Case {
        const char* what;
        int cube;
        cVec3 to;  // the dragged cube, relative to the centre
        // The new size is the old one times new distance over old distance. The cube starts at
        // 62.5, so 125 doubles 50 to 100, 31.25 halves it to 25, and 93.75 gives 75.
        cVec3 sizes;
    } cases[] = {{"+X out to twice its distance", 0, cVec3(125, 0, 0), cVec3(100, 50, 50)},
                 {"-Y in to half", 4, cVec3(0, -31.25f, 0), cVec3(50, 25, 50)},
                 {"+Z out by half", 2, cVec3(0, 0, 93.75f), cVec3(50, 50, 75)}};
    const cVec3 centre(10, 0, 0);
    for (const Case& c : cases) {
        CubePlacer box;
        Place(box, centre, cVec3(50, 50, 50));
        // Makes GlobalTransform start with the move from the origin to the box's centre, so it
        // places an object modelled about the origin. PlacerTransform starts without that move and
        // expects an object already in place.
        box.InitGlobalTransform();
        CubePrim* cube = box.SizeCubes[c.cube];
        cube->Captured = true;
        cube->Pos = centre + c.to;
        box._Process();
        ExpectNear(box.Sizes, c.sizes, c.what);
        ExpectNear(box.Position, centre, c.what);
        const float m = std::max(c.sizes.x, std::max(c.sizes.y, c.sizes.z));
        for (CubePrim* other : box.SizeCubes) {
            // The dragged cube stays under the mouse and is left out. The others move to the new
            // largest size: 1.25 * 100 = 125 in the first case.
            if (other == cube) continue;
            EXPECT_FLOAT_EQ(other->Distance, 1.25f * m) << c.what;
        }
        // The object placed by Global stretches along the dragged axis about the centre.
        const cVec3 k(c.sizes.x / 50, c.sizes.y / 50, c.sizes.z / 50);
        const cVec3 unit(3, 4, 5);
        // In the first case (3, 4, 5) becomes (10 + 3 * 2, 4, 5) = (16, 4, 5).
        const cVec3 want = centre + cVec3(unit.x * k.x, unit.y * k.y, unit.z * k.z);
        ExpectNear(Moved(unit, box.GlobalTransform), want, c.what);
        ExpectNear(Moved(centre + unit, box.PlacerTransform), want, c.what);
    }
}

// A cube at distance 0 would give a size of 0 and leave the following step to divide by that
// distance. The step is dropped, and the reference distance stays at 62.5.
TEST_F(BoxPlacer, ASizeCubeDraggedOntoTheCentreIsRefused) {
    CubePlacer box;
    Place(box, cVec3::Zero, cVec3(50, 50, 50));
    box.SizeCubes[0]->Captured = true;
    box.SizeCubes[0]->Pos = cVec3::Zero;
    box._Process();
    EXPECT_FLOAT_EQ(box.Sizes.x, 50);
    box.SizeCubes[0]->Pos = cVec3(125, 0, 0);
    box._Process();
    EXPECT_NEAR(box.Sizes.x, 100, 1e-3) << "the next step measures from the last valid one";
    // A single division by 0 on the way would leave an infinity or NaN in the matrix.
    for (float e : box.GlobalTransform.m) EXPECT_TRUE(std::isfinite(e));
}

TEST_F(BoxPlacer, ArrowsAndTheDiscMoveTheBoxAndTheTransforms) {
    for (int part : {0, 1, 4}) {  // +X arrow, +Y arrow, the centre disc
        CubePlacer box;
        Place(box, cVec3::Zero, cVec3(50, 50, 50));
        // The cast gives both branches one pointer type, which the conditional operator needs.
        BaseDrawingPrim* dragged = part == 4 ? static_cast<BaseDrawingPrim*>(box.CenterDisc) : box.Arrows[part];
        dragged->Captured = true;
        // The move is passed through the disc's position for the arrows too; the captured arrow
        // itself is not touched.
        box.CenterDisc->Pos = cVec3(7, -3, 0);
        box._Process();
        ExpectNear(box.Position, cVec3(7, -3, 0), "moved");
        ExpectNear(Moved(cVec3(1, 1, 1), box.GlobalTransform), cVec3(8, -2, 1), "translated");
        // The centre's x of 7 plus the cube's distance of 62.5.
        ExpectNear(box.SizeCubes[0]->Pos, cVec3(69.5f, -3, 0), "the layout follows");
    }
}

TEST_F(BoxPlacer, ARotatorTurnsTheAxesAndTheObject) {
    CubePlacer box;
    Place(box, cVec3(0, 0, 5), cVec3(50, 50, 50));
    RotatorPrim* arm = box.Rotators[1];  // arm +Y turns about Z
    ExpectNear(arm->Axis, cVec3::AxisZ, "arm +Y axis");
    arm->Captured = true;
    // The step is a rotation about the box's centre and not the origin, so the position stays put
    // while the axes turn.
    arm->Step.RotationAt(cVec3(0, 0, 5), cVec3::AxisZ, 30);
    box._Process();
    cVec3 x = cVec3::AxisX;
    // Uses the library's own rotation for the expected axis, so the test does not depend on its
    // sense of turning.
    x.TransformNormal(cMat4().Rotation(cVec3::AxisZ, 30));
    ExpectNear(box.Axes[0], x, "x axis turned");
    for (const cVec3& a : box.Axes) EXPECT_NEAR(a.Length(), 1, 1e-5);
    // A step left in place would turn the box again at each later call.
    EXPECT_TRUE(arm->Step == cMat4::Identity) << "the step is used once";
    // A point 10 along the old x axis from the centre must end up 10 along the turned one.
    ExpectNear(Moved(cVec3(10, 0, 5), box.GlobalTransform), cVec3(0, 0, 5) + x * 10, "about the centre");
    ExpectNear(box.SizeCubes[0]->Dir, x, "the size cubes follow the axes");
}

TEST_F(BoxPlacer, AMoveOnlyGizmoLeavesTheTransforms) {
    CubePlacer box;
    box.MoveOnlyGizmo = true;
    Place(box, cVec3::Zero, cVec3(50, 50, 50));
    box.Arrows[0]->Captured = true;
    box.CenterDisc->Pos = cVec3(20, 0, 0);
    box._Process();
    ExpectNear(box.Position, cVec3(20, 0, 0), "the box moves");
    // The same drag without the flag would put a shift of 20 along x into both matrices.
    EXPECT_TRUE(box.GlobalTransform == cMat4::Identity);
    EXPECT_TRUE(box.PlacerTransform == cMat4::Identity);
}

TEST_F(BoxPlacer, TheScaleCubeCountsOnlyHorizontalScreenMovement) {
    struct Case {
        const char* what;
        cVec3 to;
        // The factor is e to the power of the pixels moved over 100. 50 units are 100 pixels,
        // hence e, and the same way left gives 1 / e, so going there and back cancels out.
        float factor;
    } cases[] = {{"100 px right", cVec3(50, 0, 0), std::exp(1.0f)},
                 {"100 px left", cVec3(-50, 0, 0), std::exp(-1.0f)},
                 {"straight up", cVec3(0, 80, 0), 1}};
    for (const Case& c : cases) {
        CubePlacer box;
        Place(box, cVec3::Zero, cVec3(50, 20, 10));  // the idle step puts the reference point at the centre
        box.ScaleCube->Captured = true;
        box.ScaleCube->Pos = c.to;
        box._Process();
        // The slack grows with the sizes, which reach about 136 in the first case.
        ExpectNear(box.Sizes, cVec3(50, 20, 10) * c.factor, c.what, 1e-3f * 50);
    }
}

TEST_F(BoxPlacer, AnIdleScreenSizedBoxIsAHundredPixels) {
    struct Case {
        const char* what;
        bool edited, local;
        // At 2 pixels per unit, 100 pixels are 50 units.
        cVec3 sizes;
        bool worldAxes;
    } cases[] = {{"plain", false, false, cVec3(50, 50, 50), true},
                 {"local space keeps its axes", false, true, cVec3(50, 50, 50), false},
                 {"an edited box keeps its sizes", true, false, cVec3(30, 20, 10), false}};
    // A unit vector halfway between x and y, clearly different from the world axis it may be
    // replaced by.
    const cVec3 turned = cVec3(1, 1, 0) * std::sqrt(0.5f);
    for (const Case& c : cases) {
        CubePlacer box;
        box._init();
        box.TransformSwitch = true;
        box.Edited = c.edited;
        box.LocalSpace = c.local;
        // Starts away from the identity, so that a reset can be seen.
        box.PlacerTransform = cMat4().Translation(1, 2, 3);
        // The cross product supplies a second axis at right angles to the other two.
        box.SetParams(cVec3(5, 5, 0), turned, cVec3::Cross(cVec3::AxisZ, turned), cVec3::AxisZ, cVec3(30, 20, 10));
        box._Process();
        ExpectNear(box.Sizes, c.sizes, c.what);
        ExpectNear(box.Axes[0], c.worldAxes ? cVec3::AxisX : turned, c.what);
        // The transform is reset only in the case where the axes are reset too.
        EXPECT_EQ(box.PlacerTransform == cMat4::Identity, c.worldAxes) << c.what;
    }
}

TEST_F(BoxPlacer, AForcedStepFoldsATypedChangeIntoTheTransforms) {
    CubePlacer box;
    Place(box, cVec3::Zero, cVec3(50, 50, 50));
    box.SetParams(cVec3(0, 9, 0), cVec3::AxisX, cVec3::AxisY, cVec3::AxisZ, cVec3(50, 50, 50));
    // No part is captured, so the change is found by comparing the box with LastState, and the
    // second argument makes it count.
    box.ProcessTransforms(&box.LastState, true);
    ExpectNear(Moved(cVec3::Zero, box.GlobalTransform), cVec3(0, 9, 0), "as a drag would");
}

TEST_F(BoxPlacer, DirectionalScalingMovesOnlyAlongItsDirection) {
    struct Case {
        const char* what;
        cVec3 c, d;
        float k;
        // Only the part of p - c along d is scaled. For the diagonal, (1, 0, 0) has the part (0.5,
        // 0.5, 0) along d; factor 2 adds it once more, giving (1.5, 0.5, 0). The length of d must
        // not matter.
        cVec3 p, want;
    } cases[] = {{"along x about a point", cVec3(10, 0, 0), cVec3::AxisX, 2, cVec3(13, 4, 5), cVec3(16, 4, 5)},
                 {"along y (the other frame)", cVec3::Zero, cVec3::AxisY, 3, cVec3(1, 2, 3), cVec3(1, 6, 3)},
                 {"a long diagonal direction", cVec3::Zero, cVec3(2, 2, 0), 2, cVec3(1, 0, 0), cVec3(1.5f, 0.5f, 0)},
                 {"factor one", cVec3(4, 4, 4), cVec3::AxisZ, 1, cVec3(1, 2, 3), cVec3(1, 2, 3)}};
    for (const Case& c : cases) ExpectNear(Moved(c.p, CubePlacer::GetDirScale(c.c, c.d, c.k)), c.want, c.what);
    // Compared exactly: a factor of 1 may leave no rounding behind.
    EXPECT_TRUE(CubePlacer::GetDirScale(cVec3::Zero, cVec3::AxisZ, 1) == cMat4::Identity);
}

TEST_F(BoxPlacer, AClickOnAPartStartsTheDragOnceAndAssigningCopiesTheBox) {
    CubePlacer box;
    box._init();
    box.OnLMB();
    EXPECT_FALSE(box.DragStarted) << "nothing under the mouse";
    // Stands in for the mouse being over the arrow.
    box.Arrows[0]->Highlighted = true;
    box.OnLMB();
    EXPECT_TRUE(box.DragStarted);
    // Lowered by hand, so that a second start of the drag would show.
    box.DragStarted = false;
    box.OnLMB();
    EXPECT_FALSE(box.DragStarted) << "a second press on the captured part";

    CubePlacer copy;
    copy._init();
    CubePlacer source;
    source.Position = cVec3(1, 2, 3);
    source.Sizes = cVec3(10, 20, 30);
    source.GlobalTransform = cMat4().Translation(4, 0, 0);
    copy = source;
    ExpectNear(copy.CenterDisc->Pos, cVec3(1, 2, 3), "its own parts follow");
    // 1.6 times the source's largest size of 30, so the copied sizes have already reached the
    // copy's own arrows.
    EXPECT_FLOAT_EQ(copy.Arrows[0]->Length, 48);
    // Element 12 holds the x part of a translation.
    EXPECT_EQ(copy.GlobalTransform.m[12], 4);
    EXPECT_EQ(source.Handles.NValues, 0) << "the source is not given parts";
}
