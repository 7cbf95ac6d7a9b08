// The dependence modes: the factor each mode gives a point, the texel form's limit to 0..1, the
// modes that change nothing, and the per-stroke cache that fixes a vertex point's first weight.
#include "paint/tools/Dependence.h"

#include "paint/modificator/StrokePass.h"
#include "tests/paint/tools/PenPointRecords.h"

#include <cmath>

namespace {

using pentest::TexelRecord;
using pentest::VertexRecord;

class Dependence : public pentest::PenPoints {
protected:
    void TearDown() override {
        EnableDepHash = false;
        ClearDepHash();
        GeneralPen::DepthOnColorDependence = 0;
        GeneralPen::AverageColorLevel = 128;
        GeneralPen::HeightScale = 3;
        PenPoints::TearDown();
    }
};

float Vertex(int mode, unsigned colour) {
    GeneralPen::DepthOnColorDependence = mode;
    VertexRecord v;
    v.Surface.Color = colour;
    v.StartStroke();
    float w = 1;
    OperateDependence(w, v.P);
    return w;
}

float Texel(int mode, unsigned colour, float weight = 1) {
    GeneralPen::DepthOnColorDependence = mode;
    TexelRecord t;
    t.Sum.Color = colour;
    t.StartStroke();
    OperateDependence(weight, t.P);
    return weight;
}

TEST_F(Dependence, ColourModesOnADarkAndABrightPoint) {
    // Blue 0x20, green 0x40, red 0x10 against the level 128; then a bright white.
    struct Case {
        int Mode;
        unsigned Colour;
        float Vertex;
    } const cases[] = {
        {1, 0x00104020u, (16 - 128) / 128.f},  {2, 0x00104020u, (128 - 16) / 128.f},
        {3, 0x00104020u, (64 - 128) / 128.f},  {4, 0x00104020u, (128 - 64) / 128.f},
        {5, 0x00104020u, (32 - 128) / 128.f},  {6, 0x00104020u, (128 - 32) / 128.f},
        {7, 0x00104020u, ((16 + 64 + 32) / 3.f - 128) / 128.f}, {8, 0x00FFFFFFu, (128 - 255) / 128.f},
        {1, 0x00FFFFFFu, (255 - 128) / 128.f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vertex(c.Mode, c.Colour), c.Vertex, 1e-5f) << c.Mode;
        EXPECT_NEAR(Texel(c.Mode, c.Colour), std::clamp(c.Vertex, 0.0f, 1.0f), 1e-5f) << c.Mode;
    }
}

TEST_F(Dependence, ADarkPointGivesANegativeVertexWeightAndAZeroTexelWeight) {
    EXPECT_LT(Vertex(1, 0x00000000u), 0);
    EXPECT_EQ(Texel(1, 0x00000000u), 0);
}

TEST_F(Dependence, ModesOfSixteenOrMoreChangeNothing) {
    for (int mode : {16, 17, 100, -1}) {
        EXPECT_EQ(Vertex(mode, 0x00000000u), 1) << mode;
        EXPECT_EQ(Texel(mode, 0x00000000u, 1.5f), 1.5f) << mode;
    }
}

TEST_F(Dependence, PenColourDistanceAndHeight) {
    GeneralPen::Color = comms::cVec4(1, 1, 1, 1);
    EXPECT_FLOAT_EQ(Vertex(9, 0x00FFFFFFu), 1);
    EXPECT_FLOAT_EQ(Vertex(10, 0x00FFFFFFu), 0);
    // Height: the stroke-start displacement along the normal over the height scale.
    GeneralPen::DepthOnColorDependence = 12;
    VertexRecord v;
    v.Layer.Disp = comms::cVec3(0, 0, 1.5f);
    v.StartStroke();
    float w = 1;
    OperateDependence(w, v.P);
    EXPECT_NEAR(w, 1.5f * PMS.Scale / 3, 1e-4f);
    GeneralPen::DepthOnColorDependence = 13;
    w = 1;
    OperateDependence(w, v.P);
    EXPECT_NEAR(w, 1 - 1.5f * PMS.Scale / 3, 1e-4f);
}

TEST_F(Dependence, WithinAStrokeAVertexPointKeepsItsFirstWeight) {
    GeneralPen::DepthOnColorDependence = 1;
    VertexRecord v;
    v.P.Face = 3;
    v.P.Column = 2;
    v.P.Row = 5;
    v.Surface.Color = 0x00FF0000u;
    v.StartStroke();
    EnableDepHash = true;
    float w = 1;
    OperateDependence(w, v.P);
    const float first = w;
    v.Surface.Color = 0x00000000u;  // the stroke darkened it
    w = 0.25f;
    OperateDependence(w, v.P);
    EXPECT_EQ(w, first);
    // Another point has its own entry.
    VertexRecord other;
    other.P.Face = 3;
    other.P.Column = 5;
    other.P.Row = 2;
    other.StartStroke();
    w = 1;
    OperateDependence(w, other.P);
    EXPECT_LT(w, 0);
    // Without the cache (previews) the factor follows the current colour; clearing forgets.
    EnableDepHash = false;
    w = 1;
    OperateDependence(w, v.P);
    EXPECT_FLOAT_EQ(w, -1);
    ClearDepHash();
    EnableDepHash = true;
    w = 1;
    OperateDependence(w, v.P);
    EXPECT_FLOAT_EQ(w, -1);
}

}  // namespace
