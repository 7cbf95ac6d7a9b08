// The freeze callback inside the stroke core's face pass: a still pen on a grid of points freezes
// the points under it, leaves the rest, and the face's state follows.
#include "paint/modificator/StrokePass.h"

#include "tests/paint/mesh/MeshFixture.h"
#include "tests/paint/modificator/StrokeTestSupport.h"

#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/Trajectory.h"
#include "paint/tools/FreezeTool.h"

#include <gtest/gtest.h>

using comms::cVec3;
using SM = SurfaceModificator;

namespace {

// Drives the callback through ApplyMFN instead of calling it directly. The mesh is a single face
// with 9 x 9 points over the unit square, 1/8 apart, and the pen, viewer and stroke settings are
// static state that each test sets up anew.
class FreezeStroke : public ::testing::Test {
protected:
    void SetUp() override {
        PMS.Clear(true);
        viewer.Forward = cVec3(0, 0, -1);
        comms::cRender::s_Viewer = &viewer;
        // The stroke state is reset first, and the pressure and pen settings the test needs are
        // set on top of it.
        stroketest::ResetStrokeState();
        SM::Pressure = SM::PrevPressure = 1;
        GeneralPen::CurrentStrip = 0;
        GeneralPen::CurrentShapePtr = &shape;
        stroketest::FlatPointFrame();
        FreezeTool::FreezeDegree = 1;
        FreezeTool::InvFreeze = false;
        meshtest::BuildGrid(PMS, 1, 1, 0);
        meshtest::GiveGrid(PMS, 0, kSide, kSide);
        OneFace& f = PMS.Faces[0];
        // Points are stored row by row, so column x of row y is at x + y * kSide. FreezeAt uses
        // the same order.
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) f.Points[x + y * kSide].Pos = cVec3(float(x) / (kSide - 1), float(y) / (kSide - 1), 0);
        PMS.GetCurrentLayer(0, true);
        // The list of near faces is filled by hand, since no picking runs here to find the face
        // under the pen.
        SM::NearFaces.Clear();
        SM::NearFaces.Add(0);
    }
    // Viewer and shape are members of the fixture, so the static pointers to them are cleared
    // before they are destroyed.
    void TearDown() override {
        comms::cRender::s_Viewer = nullptr;
        GeneralPen::CurrentShapePtr = nullptr;
        SM::M = nullptr;
        SM::NearFaces.Clear();
        PMS.Clear(true);
    }
    // The three positions are equal, which makes the pen stand still. PrepareCubic runs last
    // because it works from the positions and radii set before it.
    void PenAt(const cVec3& p, float r) {
        SM::PrevPrevPos = SM::PrevPos = SM::CurrPos = p;
        SM::PrevR = SM::Radius = r;
        SM::PrevPrevR = -1;
        SM::PrepareCubic();
    }
    float FreezeAt(int x, int y) const { return PMS.Faces[0].Points[x + y * kSide].Freeze; }

    static constexpr int kSide = 9;
    comms::cViewer viewer;
    BasicPenShape shape;
};

TEST_F(FreezeStroke, AStillPenFreezesThePointsUnderItOnly) {
    mp_fn = FreezeTool::ModifyPoint;
    // Point (4, 4) lies exactly at the centre. Point (8, 4) is 0.5 away and (0, 0) farther still,
    // both well beyond the radius of 0.2, so the face ends up partly frozen.
    PenAt(cVec3(0.5f, 0.5f, 0), 0.2f);
    ApplyMFN(0);
    EXPECT_FLOAT_EQ(FreezeAt(4, 4), 1.0f);
    EXPECT_EQ(FreezeAt(0, 0), 0.0f);
    EXPECT_EQ(FreezeAt(8, 4), 0.0f);
    EXPECT_EQ(PMS.Faces[0].FreezeState, 1);
    // The eraser end takes it away again, and never raises a point.
    FreezeTool::InvFreeze = true;
    // The pen has not moved, so the second pass covers the same points as the first and must bring
    // all 81 back to exactly 0.
    ApplyMFN(0);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) EXPECT_EQ(FreezeAt(x, y), 0.0f) << x << " " << y;
}

} // namespace
