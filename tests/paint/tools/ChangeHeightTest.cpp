// The change-height callbacks: magnify and minify scale the stroke-start depth of a point or a
// texel and keep only what goes further, so a stroke never compounds.
#include "paint/tools/ChangeHeightTool.h"

#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/mesh/SurfacePoints.h"
#include "paint/modificator/SurfaceModificator.h"
#include "paint/texels/TexelRecords.h"
#include "paint/tools/PaintToolInstall.h"

#include <gtest/gtest.h>

using comms::cVec3;
using SM = SurfaceModificator;

namespace {

// A vertex point whose normal is (0, 0, 1), with its stroke-start and current displacement.
struct Point {
    SurfPoint3D Surface{};
    OneLayerPoint Start{};
    OneLayerPoint Current{};
    // Info points into the other members of the same object. A copied Point would still refer to
    // the records of the one it was copied from, so the tests build each in place.
    ModPointInfo Info;
    Point(float start, float current, float x = 0) {
        Surface.N = cVec3(0, 0, 1);
        Start.Disp = cVec3(0, 0, start);
        Current.Disp = cVec3(0, 0, current);
        Info.Point = &Surface;
        Info.Start = &Start;
        Info.Layer = &Current;
        Info.X = x;
        Info.Y = 0;
    }
    // The normal is (0, 0, 1), so the displacement along it is simply z.
    float Depth() const { return Current.Disp.z; }
};

// A texel keeps its depth as one number, and its normal is handed over in the record itself
// instead of through a surface point.
struct Texel {
    LayersSumm Summ{};
    OneLayerPoint2D Start{};
    OneLayerPoint2D Current{};
    ModPointInfoPL Info{};
    Texel(float start, float current) {
        Start.Depth = start;
        Current.Depth = current;
        Info.Texel = &Summ;
        Info.Start = &Start;
        Info.Layer = &Current;
        Info.Normal = cVec3(0, 0, 1);
    }
};

class ChangeHeight : public ::testing::Test {
protected:
    void SetUp() override {
        ChangeHeightTool::CurOp = 0;
        // With 0.5 and full weight, magnifying multiplies by 1.5 and minifying divides by it: 2
        // becomes 3 and 3 becomes 2.
        ChangeHeightTool::ModDegree = 0.5f;
        GeneralPen::CurrentShapePtr = nullptr;
        GeneralPen::CurrentPen = 0;
        GeneralPen::DepthOnColorDependence = 0;
        SM::SimplifiedMaker = false;
        SM::UseViewDir = true;
        // The view looks along -z and the normals point to +z, so the points face the viewer
        // unless a test turns them.
        SM::ViewDir = cVec3(0, 0, -1);
    }
    void TearDown() override {
        GeneralPen::CurrentShapePtr = nullptr;
        ChangeHeightTool::CurOp = 0;
    }
};

TEST_F(ChangeHeight, MagnifyTakesTwoToThreeOncePerStrokeAndOnToFourAndAHalf) {
    Point p(2, 2);
    EXPECT_FLOAT_EQ(ChangeHeightTool::ModifyPoint(1, p.Info, 0, 0), 1);
    EXPECT_FLOAT_EQ(p.Depth(), 3);
    ChangeHeightTool::ModifyPoint(1, p.Info, 0, 0);
    EXPECT_FLOAT_EQ(p.Depth(), 3) << "a second pass of the same stroke starts from 2 again";
    // Only this copy makes the callback start from the new depth: 3 * 1.5 = 4.5.
    p.Start = p.Current;  // a new stroke
    ChangeHeightTool::ModifyPoint(1, p.Info, 0, 0);
    EXPECT_FLOAT_EQ(p.Depth(), 4.5f);

    Texel t(2, 2);
    ChangeHeightTool::ModifyPointPL(1, t.Info, 0, 0);
    ChangeHeightTool::ModifyPointPL(1, t.Info, 0, 0);
    EXPECT_FLOAT_EQ(t.Current.Depth, 3);
}

TEST_F(ChangeHeight, MinifyNeverRaisesAndMagnifyNeverLowersADisplacement) {
    struct Case {
        int op;
        float start, current, expected;
    };
    // Operation 0 keeps whichever of the scaled start and the current value is further from zero,
    // operation 1 the nearer. In {0, 2, 4, 4} the target is 3 and the current 4 is already
    // further. In {1, 3, 1, 1} the target is 2 and 1 is already nearer. A start of 0 has target 0,
    // so magnifying keeps 1.5 and minifying takes it to 0.
    const Case cases[] = {
        {0, 2, 4, 4},      {0, -2, -2, -3},  {0, 2, 1, 3},     {0, 0, 0, 0},  {0, 0, 1.5f, 1.5f},
        {1, 3, 3, 2},      {1, -3, -3, -2},  {1, 3, 1, 1},     {1, 0, 0, 0},  {1, 0, 1.5f, 0},
    };
    for (const Case& c : cases) {
        ChangeHeightTool::CurOp = c.op;
        Point p(c.start, c.current);
        ChangeHeightTool::ModifyPoint(1, p.Info, 0, 0);
        EXPECT_FLOAT_EQ(p.Depth(), c.expected) << c.op << " " << c.start << " " << c.current;
        Texel t(c.start, c.current);
        ChangeHeightTool::ModifyPointPL(1, t.Info, 0, 0);
        EXPECT_FLOAT_EQ(t.Current.Depth, c.expected) << c.op << " " << c.start << " " << c.current;
    }
}

TEST_F(ChangeHeight, PointsOutsideThePenFacingAwayOrFrozenStayAsTheyAre) {
    // An x of 1 is the rim of the pen disc and already counts as outside.
    Point outside(2, 2, 1.0f);
    EXPECT_EQ(ChangeHeightTool::ModifyPoint(1, outside.Info, 0, 0), 0);
    EXPECT_FLOAT_EQ(outside.Depth(), 2);
    Point away(2, 2);
    away.Surface.N = cVec3(0, 0, -1);
    EXPECT_EQ(ChangeHeightTool::ModifyPoint(1, away.Info, 0, 0), 0);
    EXPECT_FLOAT_EQ(away.Depth(), 2);
    SM::UseViewDir = false;
    ChangeHeightTool::ModifyPoint(1, away.Info, 0, 0);
    EXPECT_FLOAT_EQ(away.Depth(), 3) << "without the view test the back is reached too";

    BasicPenShape shape;
    // The shape lives only in this test body; TearDown drops the pointer to it.
    GeneralPen::CurrentShapePtr = &shape;
    Point frozen(2, 2);
    frozen.Surface.Freeze = 1;
    ChangeHeightTool::ModifyPoint(1, frozen.Info, 0, 0);
    EXPECT_FLOAT_EQ(frozen.Depth(), 2);
    Point half(2, 2);
    half.Surface.Freeze = 0.5f;
    ChangeHeightTool::ModifyPoint(1, half.Info, 0, 0);
    const float w = shape.GetWeight(0, 0);
    // The shape's weight enters squared and the freeze scales it by 1 - 0.5. A freeze of 1, as
    // above, makes the factor 1 and leaves the depth at 2.
    EXPECT_FLOAT_EQ(half.Depth(), 2 * (1 + (1 - 0.5f) * w * w * ChangeHeightTool::ModDegree));
}

TEST_F(ChangeHeight, InstalledUnderItsNameWithItsTexelTwin) {
    InstallChangeHeightTool();
    EXPECT_EQ(BasicTool::GetTool("ChangeHeight"), &m_ChHeight);
    EXPECT_EQ(m_ChHeight.GetPriory(), 3);
    // The tool hands out its vertex callback, and this lookup finds the texel callback that
    // belongs to it. Without the pairing, texels would have no matching callback.
    EXPECT_EQ(ConvertPLFN(ChangeHeightTool::ModifyPoint), ChangeHeightTool::ModifyPointPL);
    EXPECT_TRUE(m_ChHeight.RequiresChannel(0));
    EXPECT_FALSE(m_ChHeight.RequiresChannel(1));
    EXPECT_FALSE(m_ChHeight.NeedToCreateVertList());
    EXPECT_TRUE(m_ChHeight.NeedConditionPreview());
    EXPECT_EQ(m_ChHeight.GetIconInfo().Index, 63);
}

} // namespace
