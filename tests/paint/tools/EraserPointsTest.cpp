// The eraser's callbacks against the stroke-start value: a pass takes a share of what the stroke
// began with and never goes further on a second pass, a new stroke starts from what is left,
// Ctrl restores opacity, and the pen's rim is left alone.
#include "paint/tools/EraserTool.h"

#include "tests/paint/tools/PenPointRecords.h"

#include <cmath>

namespace {

using pentest::TexelRecord;
using pentest::VertexRecord;

// Drives the eraser's callbacks directly on vertex and texel records, with no real stroke or
// picking. A test fills a record's layer, calls StartStroke to fix the values the erasing is
// measured from, erases, then reads the layer back. Calling StartStroke again on the same record
// begins a new stroke from whatever is left. Degree is static, so the fixture sets it to one half
// before a test and back to 1 afterwards.
class EraserPoints : public pentest::PenPoints {
protected:
    void SetUp() override {
        PenPoints::SetUp();
        EraserTool::Degree = 0.5f;
    }
    void TearDown() override {
        EraserTool::Degree = 1;
        PenPoints::TearDown();
    }
};

// One frame of a stroke on a vertex point.
void Erase(VertexRecord& v) { EraserTool::ModifyPoint(1, v.P, 1, 1); }
void Erase(TexelRecord& t) { EraserTool::ModifyPointPL(1, t.P, 1, 1); }

TEST_F(EraserPoints, HalfDegreeHalvesEachStrokeAndASecondPassOfTheSameStrokeChangesNothing) {
    VertexRecord v;
    v.Layer.Opacity = 0.8f;
    v.Layer.Color = 0xC8102030u;  // specular 200
    v.Layer.Disp = comms::cVec3(0, 0, 4);
    v.StartStroke();
    Erase(v);
    EXPECT_FLOAT_EQ(v.Layer.Opacity, 0.4f);
    EXPECT_EQ(v.Layer.Color >> 24, 100u);
    EXPECT_EQ(v.Layer.Color & 0xFFFFFFu, 0x102030u) << "the colour itself stays";
    EXPECT_FLOAT_EQ(v.Layer.Disp.z, 2);
    // Still the same stroke, so the target is again half of the starting 0.8. Measuring from the
    // current 0.4 instead would give 0.2 here.
    Erase(v);
    EXPECT_FLOAT_EQ(v.Layer.Opacity, 0.4f);
    EXPECT_EQ(v.Layer.Color >> 24, 100u);
    EXPECT_FLOAT_EQ(v.Layer.Disp.z, 2);
    // The layer as it stands becomes the new base: opacity 0.4 goes to 0.2, specular 100 to 50,
    // displacement 2 to 1.
    v.StartStroke();
    Erase(v);
    EXPECT_FLOAT_EQ(v.Layer.Opacity, 0.2f);
    EXPECT_EQ(v.Layer.Color >> 24, 50u);
    EXPECT_FLOAT_EQ(v.Layer.Disp.z, 1);

    TexelRecord t;
    t.Layer.Color = 0xC8102030u;  // opacity 200
    t.Layer.Specular = 100;
    t.Layer.Depth = -3;
    t.StartStroke();
    Erase(t);
    Erase(t);
    // The top byte falls from 0xC8 (200) to 0x64 (100), and the two passes count as one. The low
    // three bytes hold the colour and must not change.
    EXPECT_EQ(t.Layer.Color, 0x64102030u);
    EXPECT_EQ(t.Layer.Specular, 50);
    // Depth is signed and shrinks towards zero from either side, so -3 becomes -1.5.
    EXPECT_FLOAT_EQ(t.Layer.Depth, -1.5f);
}

TEST_F(EraserPoints, FullDegreeClearsInOneFrame) {
    // Replaces the one half from SetUp. At full degree the results must be exactly zero, so the
    // checks below allow no tolerance.
    EraserTool::Degree = 1;
    VertexRecord v;
    v.Layer.Opacity = 1;
    v.Layer.Color = 0xFF808080u;
    v.Layer.Disp = comms::cVec3(1, 2, 3);
    v.StartStroke();
    Erase(v);
    EXPECT_EQ(v.Layer.Opacity, 0);
    EXPECT_EQ(v.Layer.Color >> 24, 0u);
    EXPECT_EQ(v.Layer.Disp.Length(), 0);
}

TEST_F(EraserPoints, VertexDepthOnTheFirstLayerStaysWhileTexelDepthIsErasedOnEveryLayer) {
    PMS.CurrLayer = 0;
    VertexRecord v;
    v.Layer.Disp = comms::cVec3(0, 0, 4);
    v.StartStroke();
    Erase(v);
    EXPECT_FLOAT_EQ(v.Layer.Disp.z, 4);
    TexelRecord t;
    t.Layer.Depth = 4;
    t.StartStroke();
    Erase(t);
    EXPECT_FLOAT_EQ(t.Layer.Depth, 2);
}

TEST_F(EraserPoints, ChannelsThatAreOffKeepTheirValues) {
    // With these two channels off, displacement and the whole Color word, its specular byte
    // included, stay put, while opacity is still halved.
    GeneralPen::EnableChannel[0] = GeneralPen::EnableChannel[3] = false;
    VertexRecord v;
    v.Layer.Opacity = 1;
    v.Layer.Color = 0xFF000000u;
    v.Layer.Disp = comms::cVec3(0, 0, 4);
    v.StartStroke();
    Erase(v);
    EXPECT_FLOAT_EQ(v.Layer.Opacity, 0.5f);
    EXPECT_EQ(v.Layer.Color, 0xFF000000u);
    EXPECT_FLOAT_EQ(v.Layer.Disp.z, 4);
}

TEST_F(EraserPoints, PointsOnOrOutsideTheRimAreLeftAlone) {
    struct Case {
        float X, Y;
    } const cases[] = {{1, 0}, {0, -1}, {0.8f, 0.6f}, {2, 2}, {NAN, 0}};
    for (const Case& c : cases) {
        VertexRecord v;
        v.Layer.Opacity = 1;
        v.StartStroke();
        v.P.X = c.X;
        v.P.Y = c.Y;
        EXPECT_EQ(EraserTool::ModifyPoint(1, v.P, 1, 1), 0) << c.X << " " << c.Y;
        EXPECT_EQ(v.Layer.Opacity, 1) << c.X << " " << c.Y;
        TexelRecord t;
        t.Layer.Color = 0xFF000000u;
        t.StartStroke();
        t.P.X = c.X;
        t.P.Y = c.Y;
        EXPECT_EQ(EraserTool::ModifyPointPL(1, t.P, 1, 1), 0);
        EXPECT_EQ(t.Layer.Color, 0xFF000000u);
    }
}

TEST_F(EraserPoints, FrozenPointsAreSpared) {
    VertexRecord v;
    v.Surface.Freeze = 1;
    v.Layer.Opacity = 1;
    v.StartStroke();
    Erase(v);
    EXPECT_EQ(v.Layer.Opacity, 1);
    TexelRecord t;
    t.Sum.Freeze = 65535;
    t.Layer.Color = 0xFF000000u;
    t.StartStroke();
    Erase(t);
    EXPECT_EQ(t.Layer.Color, 0xFF000000u);
}

TEST_F(EraserPoints, CtrlRestoresOpacityUpToTheStrongestPassButNotWhereTheTexelWasEmpty) {
    VertexRecord v;
    v.Layer.Opacity = 0.2f;
    v.StartStroke();
    // Restoring also adds to the stroke-start value: 0.2 + 0.5 = 0.7. The second call arrives at
    // the same 0.7 instead of adding another half.
    EraserTool::ModifyPointInv(1, v.P, 1, 1);
    EXPECT_FLOAT_EQ(v.Layer.Opacity, 0.7f);
    EraserTool::ModifyPointInv(1, v.P, 1, 1);
    EXPECT_FLOAT_EQ(v.Layer.Opacity, 0.7f);

    TexelRecord t;
    t.Layer.Color = 0x10000000u;
    t.StartStroke();
    EraserTool::ModifyPointInvPL(1, t.P, 1, 1);
    // Half of 255 is 127.5, which is cut to 127, so the byte goes from 16 to 143.
    EXPECT_EQ(t.Layer.Color >> 24, 0x10u + 127u);

    TexelRecord empty;
    empty.Layer.Color = 0x00336699u;
    empty.StartStroke();
    EraserTool::ModifyPointInvPL(1, empty.P, 1, 1);
    EXPECT_EQ(empty.Layer.Color, 0x00336699u);
}

}  // namespace
