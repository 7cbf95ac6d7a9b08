// The freeze tool's paint callbacks on single points and texels as a stroke pass hands them
// over: the pen square, the strength, freezing never lowering and unfreezing never raising a
// value, and smoothing toward the diagonal neighbours.
#include "FreezeFixture.h"

#include "paint/brush/BasicPenShape.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/brush/points/PaintPointHooks.h"

#include <cmath>
#include <limits>

using namespace freezetest;

namespace {

// The tests call the callbacks directly, without a stroke, and fill in by hand the point data a
// pass would supply. The pen and tool settings are static, so the fixture sets those the weight
// depends on before each test.
class FreezeCallbacks : public FreezeScene {
protected:
    // The base scene is set up first. With a shape of constant weight, strip 0 and no pattern, a
    // result depends only on the position, the radius and the degrees.
    void SetUp() override {
        FreezeScene::SetUp();
        GeneralPen::CurrentShapePtr = &Shape;
        GeneralPen::CurrentStrip = 0;
        GeneralPen::CurrentPatternPtr = nullptr;
    }
    // The shape is a member of the fixture, so the static pointer is cleared before the shape is
    // destroyed.
    void TearDown() override {
        GeneralPen::CurrentShapePtr = nullptr;
        FreezeScene::TearDown();
    }
    BasicPenShape Shape;  // weight 1 everywhere
};

// One row serves both the point and the texel test. The freeze values are fractions from 0 to 1,
// which the texel test scales to 16 bits.
struct Case {
    const char* what;
    float x, y, radius, degree, freezeDegree;
    bool unfreeze;
    float before, after;
};

// Every comparison with this value is false, so a range check written as "outside if x * x >= 1"
// would let it through.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Freezing takes the larger of the old value and degree / radius * freeze degree: 1.5 / 2 * 1
// raises 0.5 to 0.75. Unfreezing takes the smaller of the old value and 1 - degree / radius: 1 -
// 0.75 lowers 0.5 to 0.25, while 1 - 0.25 leaves 0.5 alone. The pen edge itself is outside.
const Case kCases[] = {
    {"centre freezes", 0, 0, 1, 1, 1, false, 0, 1},
    {"inside the square near its side", 0.99f, -0.99f, 1, 1, 1, false, 0, 1},
    {"on the pen edge", 1, 0, 1, 1, 1, false, 0.25f, 0.25f},
    {"beyond the edge", 0, -1.5f, 1, 1, 1, false, 0.25f, 0.25f},
    {"not a number", kNaN, 0, 1, 1, 1, false, 0.25f, 0.25f},
    {"no radius", 0, 0, 0, 1, 1, false, 0.25f, 0.25f},
    {"weaker stroke never lowers", 0, 0, 1, 0.25f, 1, false, 0.5f, 0.5f},
    {"stronger stroke raises", 0, 0, 2, 1.5f, 1, false, 0.5f, 0.75f},
    {"freeze degree scales", 0, 0, 1, 1, 0.5f, false, 0, 0.5f},
    {"weak unfreeze never raises", 0, 0, 1, 0.25f, 1, true, 0.5f, 0.5f},
    {"unfreeze lowers", 0, 0, 1, 0.75f, 1, true, 0.5f, 0.25f},
    {"unfreeze ignores the freeze degree", 0, 0, 1, 1, 0.5f, true, 1, 0},
};

TEST_F(FreezeCallbacks, PointsFreezeAndUnfreezeByPenWeight) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        FreezeTool::FreezeDegree = c.freezeDegree;
        FreezeTool::InvFreeze = c.unfreeze;
        SurfPoint3D point{};
        point.Freeze = c.before;
        ModPointInfo p;
        p.Point = &point;
        p.X = c.x;
        p.Y = c.y;
        EXPECT_EQ(FreezeTool::ModifyPoint(1, p, c.radius, c.degree), 0);
        EXPECT_FLOAT_EQ(point.Freeze, c.after);
    }
}

TEST_F(FreezeCallbacks, TexelsFreezeAndUnfreezeByPenWeightAndReportTheirWeight) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        FreezeTool::FreezeDegree = c.freezeDegree;
        FreezeTool::InvFreeze = c.unfreeze;
        LayersSumm texel{};
        // The cast cuts off the fraction, so 0.25 becomes 16383. The expected value below is
        // converted in the same way, which makes an exact comparison possible.
        texel.Freeze = (unsigned short)(c.before * 65535);
        ModPointInfoPL p{};
        p.Texel = &texel;
        p.X = c.x;
        p.Y = c.y;
        // The comparisons are negated so that a position that is not a number counts as outside.
        const bool leftAlone = !(c.x * c.x < 1) || !(c.y * c.y < 1) || c.radius <= 0;
        // The weight is reported for each texel under the pen, even when its value stays, as for a
        // weaker stroke on a more frozen texel.
        EXPECT_EQ(FreezeTool::ModifyPointPL(1, p, c.radius, c.degree), leftAlone ? 0.0f : 1.0f);
        EXPECT_EQ(texel.Freeze, (unsigned short)(c.after * 65535));
    }
}

TEST_F(FreezeCallbacks, WithoutAPenShapeNothingFreezes) {
    // Overrides the pointer set by the fixture. Position, radius and degree would otherwise freeze
    // the point fully.
    GeneralPen::CurrentShapePtr = nullptr;
    SurfPoint3D point{};
    ModPointInfo p;
    p.Point = &point;
    p.X = p.Y = 0;
    FreezeTool::ModifyPoint(1, p, 1, 1);
    EXPECT_EQ(point.Freeze, 0);
}

TEST_F(FreezeCallbacks, SmoothingMovesTowardTheDiagonalNeighbours) {
    // Diagonal neighbours 1, 1, 0, 0 around a free centre; the edge neighbours do not count.
    SetPoints(kPointFaceA, {1, 1, 1, 1, 0, 1, 0, 1, 0});
    ModPointInfo p;
    p.Point = &PMS.Faces[kPointFaceA].Points[4];
    p.Face = kPointFaceA;
    // Point 4 is column 1, row 1 of the 3 x 3 grid, so all four diagonal neighbours (0, 2, 6 and
    // 8) exist. Their mean is 0.5; with the edge neighbours counted it would be 0.75.
    p.Column = p.Row = 1;
    p.X = p.Y = 0;
    FreezeTool::ModifyPointSmooth(1, p, 1, 1);
    EXPECT_FLOAT_EQ(p.Point->Freeze, 0.25f);  // (0 + 0.5 x 1) / (1 + 1)
    // With no smoothing strength the neighbours have no weight, and the 0.25 from the first call
    // must stay.
    FreezeTool::FreezeSmooth = 0;
    FreezeTool::ModifyPointSmooth(1, p, 1, 1);
    EXPECT_FLOAT_EQ(p.Point->Freeze, 0.25f);

    // The texel half repeats the check at a texel belonging to face 0. Two of the four diagonals
    // hold 40000, so their mean is 20000. The fully frozen texel to the right would raise the
    // result if it counted.
    const ShortPoint t = PMS.Faces[0].PtArray->Points()[20];
    S().GetAbsoluteLS(t.X - 1, t.Y - 1)->Freeze = 40000;
    S().GetAbsoluteLS(t.X + 1, t.Y + 1)->Freeze = 40000;
    S().GetAbsoluteLS(t.X + 1, t.Y)->Freeze = 65535;
    FreezeTool::FreezeSmooth = 1;
    ModPointInfoPL q{};
    q.Texel = S().GetAbsoluteLS(t.X, t.Y);
    q.Scope = &S();
    q.TexX = t.X;
    q.TexY = t.Y;
    EXPECT_EQ(FreezeTool::ModifyPointSmoothPL(1, q, 1, 1), 1.0f);
    EXPECT_EQ(q.Texel->Freeze, 10000);  // (0 + 20000) / 2
}

TEST_F(FreezeCallbacks, DependenceScalesFreezingWhenAModeIsOn) {
    GeneralPen::DepthOnColorDependence = 3;
    // The hook halves the strength it is given, so a result of 0.5 proves that it was called
    // exactly once.
    PaintPointHooks::OperateDependence = [](float& d, ModPointInfo&) { d *= 0.5f; };
    SurfPoint3D point{};
    ModPointInfo p;
    p.Point = &point;
    p.X = p.Y = 0;
    FreezeTool::ModifyPoint(1, p, 1, 1);
    EXPECT_FLOAT_EQ(point.Freeze, 0.5f);
    // The whole-mesh command must apply the same dependence as a single point.
    FreezeTool::FreezeAll(-1, -1);
    EXPECT_EQ(FacePoints(kPointFaceA), std::vector<float>(9, 0.5f));
    // Hook and mode are static and would scale the freezing of later tests. The checks above do
    // not abort the test, so this reset runs even when one fails.
    PaintPointHooks::OperateDependence = nullptr;
    GeneralPen::DepthOnColorDependence = 0;
}

} // namespace
