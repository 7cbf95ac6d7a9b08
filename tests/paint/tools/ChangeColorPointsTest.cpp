// The change-colour callbacks with the pen's colour modifiers: the target of an operation, the
// stroke that never moves a point away from its target, and the fourth byte that stays.
#include "paint/tools/ChangeColorTool.h"

#include "paint/brush/ColorShader.h"
#include "tests/paint/tools/PenPointRecords.h"

#include <vector>

namespace {

using pentest::TexelRecord;
using pentest::VertexRecord;

class ChangeColorPoints : public pentest::PenPoints {
protected:
    void SetUp() override {
        PenPoints::SetUp();
        for (int i = 0; i < GeneralPen::Shaders.NValues; ++i) saved.push_back(GeneralPen::Shaders[i]);
        GeneralPen::Shaders.Clear();
        GeneralPen::Shaders.Add(&plain);
        GeneralPen::Shaders.Add(&desaturate);
        GeneralPen::Shaders.Add(&colorize);
        GeneralPen::Shaders.Add(&darken);
        GeneralPen::ColorOpType = 1;
        GeneralPen::OpSign = false;
    }
    void TearDown() override {
        GeneralPen::Shaders.Clear();
        for (ColorShader* s : saved) GeneralPen::Shaders.Add(s);
        GeneralPen::ColorOpType = 0;
        GeneralPen::OpSign = false;
        PenPoints::TearDown();
    }
    std::vector<ColorShader*> saved;
    ColorShader plain;
    ColorShaderDesaturate desaturate;
    ColorShaderColorize colorize;
    ColorShaderDarken darken;
};

unsigned Channel(unsigned word, int k) { return (word >> (8 * k)) & 0xFF; }

TEST_F(ChangeColorPoints, DesaturatingPureRedGivesGrey51AndKeepsTheFourthByte) {
    VertexRecord v;
    v.Layer.Color = 0x7FFF0000u;  // specular 0x7F, red 255
    v.Layer.Opacity = 1;
    v.StartStroke();
    EXPECT_EQ(ChangeColorTool::ModifyPoint(1, v.P, 1, 1), 1);
    EXPECT_EQ(v.Layer.Color, 0x7F333333u);

    TexelRecord t;
    t.Layer.Color = 0xC0FF0000u;  // opacity 0xC0
    t.StartStroke();
    ChangeColorTool::ModifyPointPL(1, t.P, 1, 1);
    EXPECT_EQ(t.Layer.Color, 0xC0333333u);
}

TEST_F(ChangeColorPoints, CtrlInvertsTheOperation) {
    GeneralPen::OpSign = true;
    VertexRecord v;
    v.Layer.Color = 0x00804040u;  // a dull red: doubling the saturation makes it purer
    v.Layer.Opacity = 1;
    v.StartStroke();
    ChangeColorTool::ModifyPoint(1, v.P, 1, 1);
    EXPECT_GE(Channel(v.Layer.Color, 2), 0x7Fu);
    EXPECT_LT(Channel(v.Layer.Color, 1), 0x40u);
    EXPECT_LT(Channel(v.Layer.Color, 0), 0x40u);
}

TEST_F(ChangeColorPoints, AStrokeKeepsTheClosestApproachToTheTarget) {
    GeneralPen::ColorOpType = 3;  // darken: the target is black
    GeneralPen::ColorOpacity = 0.5f;
    VertexRecord v;
    v.Layer.Color = 0x00C8C8C8u;
    v.Layer.Opacity = 1;
    v.StartStroke();
    // A pass at full opacity reaches black; a later, weaker pass of the same stroke does not
    // bring the colour back towards the start.
    GeneralPen::ColorOpacity = 1;
    ChangeColorTool::ModifyPoint(1, v.P, 1, 1);
    EXPECT_EQ(v.Layer.Color & 0xFFFFFFu, 0u);
    GeneralPen::ColorOpacity = 0.5f;
    ChangeColorTool::ModifyPoint(1, v.P, 1, 1);
    EXPECT_EQ(v.Layer.Color & 0xFFFFFFu, 0u);
    // A new stroke at half opacity goes half way.
    v.Layer.Color = 0x00C8C8C8u;
    v.StartStroke();
    ChangeColorTool::ModifyPoint(1, v.P, 1, 1);
    EXPECT_EQ(Channel(v.Layer.Color, 0), 100u);
}

TEST_F(ChangeColorPoints, BackFacesAndPointsOutsideThePenAreLeftAlone) {
    VertexRecord back;
    back.Layer.Color = 0x00FF0000u;
    back.Layer.Opacity = 1;
    back.StartStroke();
    SurfaceModificatorState::UseViewDir = true;
    SurfaceModificatorState::ViewDir = comms::cVec3(0, 0, 1);
    EXPECT_EQ(ChangeColorTool::ModifyPoint(1, back.P, 1, 1), 0);
    EXPECT_EQ(back.Layer.Color, 0x00FF0000u);
    SurfaceModificatorState::UseViewDir = false;
    back.P.X = 1;
    EXPECT_EQ(ChangeColorTool::ModifyPoint(1, back.P, 1, 1), 0);
    EXPECT_EQ(back.Layer.Color, 0x00FF0000u);
}

}  // namespace
