// The pen shapes: the radial profiles, the focal shift, the preview square, the pattern shapes
// and the stroke cross-section profiles.
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenProfiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// Checks pen shapes as plain computations: weights at a distance from the centre, weights sampled
// from pattern texels, stroke profile functions and the reflected list of settings. This guard
// sets the static GeneralPen::FocalShift for one scope and then puts it back to 0, not to its
// earlier value, so guards must not be nested. The other tests rely on that 0, since a shift would
// bend their distances too.
struct FocalShift {
    explicit FocalShift(float f) { GeneralPen::FocalShift = f; }
    ~FocalShift() { GeneralPen::FocalShift = 0; }
};

} // namespace

TEST(PenShapes, RadialProfiles) {
    struct Case {
        std::unique_ptr<RadialPenShape> shape;
        float r, weight;
    };
    // The expected values can be worked by hand: 0.5625 is (1 - 0.5 * 0.5) squared, 0.25 is (1 -
    // 0.5) squared, and 0.8 is the root of 1 - 0.36. VolcanoPen is checked at its centre as well,
    // where it drops to 0, and PlanePen both on its flat part and on its falling edge.
    Case cases[] = {
        {std::make_unique<ConePen>(), 0.25f, 0.75f},
        {std::make_unique<SimplePen>(), 0.5f, 0.5625f},
        {std::make_unique<SharpPen>(), 0.5f, 0.25f},
        {std::make_unique<SpherePen>(), 0.6f, 0.8f},
        {std::make_unique<VolcanoPen>(), 0.5f, 1},
        {std::make_unique<VolcanoPen>(), 0, 0},
        {std::make_unique<PlanePen>(), 0.5f, 1},
        {std::make_unique<PlanePen>(), 0.875f, 0.5625f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.shape->GetWeight(c.r), c.weight, 1e-6) << c.r;
        EXPECT_NEAR(c.shape->GetWeight(0, c.r), c.weight, 1e-6) << "through the point form";
        EXPECT_EQ(c.shape->GetWeight(1.f), 0);
        EXPECT_EQ(c.shape->GetWeight(1.5f), 0);
        // Comparisons with NaN are false, so a cut-off written only as r >= 1 would let it
        // through; the weight must still be 0.
        EXPECT_EQ(c.shape->GetWeight(std::numeric_limits<float>::quiet_NaN()), 0);
    }
    // The base class has no cut-off, so the zero from 1 outwards belongs to the derived shapes.
    RadialPenShape plain;
    EXPECT_EQ(plain.GetWeight(2.f), 1);
}

TEST(PenShapes, FocalShiftBendsTheDistance) {
    ConePen cone;
    FocalShift shift(1);
    EXPECT_NEAR(cone.GetWeight(0.5f, 0), 0.75f, 1e-6) << "r = 0.5 is evaluated at 0.25";
    // This point has length 0.5, which bends to 0.25; the direction is kept, so both coordinates
    // are halved.
    float x = 0.3f, y = 0.4f;
    TransformGammaPt(x, y);
    EXPECT_NEAR(x, 0.15f, 1e-6);
    EXPECT_NEAR(y, 0.2f, 1e-6);
    // The length is 0 here, so scaling by new length over old would be 0 / 0; the origin must stay
    // exactly in place.
    float cx = 0, cy = 0;
    TransformGammaPt(cx, cy);
    EXPECT_EQ(cx, 0);
    EXPECT_EQ(cy, 0);
}

TEST(PenShapes, InitAndPreviewSquare) {
    // The flag is static and constructing a shape clears it; raising it first makes the check
    // below meaningful.
    BasicPenShape::FadeOnEdge = true;
    BasicPenShape shape;
    EXPECT_FALSE(BasicPenShape::FadeOnEdge);
    EXPECT_FLOAT_EQ(shape.ZeroPressureRadius, 0.15f);
    EXPECT_EQ(shape.Spacing, 1);
    EXPECT_EQ(shape.GetPreviewWeight(1.5f, 0), 0);
    EXPECT_EQ(shape.GetPreviewWeight(0.5f, 0), 1);
    comms::cVec4 c, ch;
    shape.GetWeight8D(0, 0, c, ch);
    EXPECT_EQ(c.w, 1);
    EXPECT_EQ(ch.x, 1);
    EXPECT_EQ(ch.y, 1);
    EXPECT_EQ(ch.z, 0);
    const comms::cVec3 n = shape.GetNxy(0, 0);
    EXPECT_NEAR(n.z, 1, 1e-6) << "a flat shape faces the viewer";
}

TEST(PenShapes, PatternShapes) {
    StripPen strip;
    EXPECT_EQ(strip.GetAspect(), 1) << "no pattern loaded";
    EXPECT_EQ(strip.GetPreviewWeight(1.5f, 0), 0);
    // The nines are markers: any write by the call would show.
    comms::cVec4 c(9, 9, 9, 9), ch(9, 9, 9, 9);
    strip.GetWeight8D(0, 0, c, ch);
    EXPECT_EQ(c.x, 9) << "an empty pattern leaves the vectors alone";
    EXPECT_EQ(strip.GetWeight(0, 0), 0);

    strip.Pattern.CreateEmpty(2, 4);
    // With all texels equal, the result does not depend on where or how the pattern is sampled.
    // The second field, 0.5, comes back as the weight.
    for (int i = 0; i < 8; ++i) strip.Pattern.Texels()[i] = MCLTexel{0xFF0000FFu, 0.5f, 0.25f, 1};
    // The aspect is the second size over the first, 4 / 2.
    EXPECT_EQ(strip.GetAspect(), 2);
    EXPECT_FLOAT_EQ(strip.GetWeight(0.3f, -0.2f), 0.5f);
    strip.GetWeight8D(0.1f, 0.1f, c, ch);
    EXPECT_FLOAT_EQ(c.x, 1);
    EXPECT_FLOAT_EQ(c.w, 1);
    EXPECT_FLOAT_EQ(ch.z, 1);
    strip.SkipEraser = true;
    strip.GetWeight8D(0.1f, 0.1f, c, ch);
    EXPECT_EQ(ch.z, 0);
    strip.DeActivate();
    EXPECT_FALSE(strip.Pattern.HasTexels());
}

TEST(PenShapes, StrokeProfiles) {
    EXPECT_FLOAT_EQ(getctw(0, 0), 1);
    EXPECT_EQ(getctw(0.8f, 0), 0) << "beyond 1 / sqrt 2 along";
    EXPECT_FLOAT_EQ(getctw1(0, 0), 1);
    EXPECT_NEAR(getctw3(0, 0, 0), 1, 1e-6);
    EXPECT_EQ(shape(1.5f), 0);
    EXPECT_FLOAT_EQ(shape(0.5f), 1);
    EXPECT_GE(getfn(0.5f), 0.99f);
    // Starting at 9 makes a call that writes nothing fail.
    int column = 9, row = 9;
    PointToHex(0, 0, 10, column, row);
    EXPECT_EQ(column, 0);
    EXPECT_EQ(row, 0);
    PointToHex(10, 0, 10, column, row);
    EXPECT_EQ(column, 1);
}

TEST(PenShapes, ReflectedUnderOneNameWithTheSettingsInPanelOrder) {
    ConePen cone;
    BasicPenShape& base = cone;
    EXPECT_STREQ(base.GetClassName(), "BasicPenShape");
    EXPECT_TRUE(base.CheckDirectCasting());
    // This is fatal because the lookups below go by position and need all 32 elements; a setting
    // inserted in the middle shifts the later ones.
    ASSERT_EQ(base.GetAmountOfElements(), 32);
    const char* expected[] = {"GeneralPen::PenRotation", "ZeroPressureRadius", "DepthModulator", "2",
                              "RotationAmplitudeDependsOnPressure", "RotationAmplitude", "2",
                              "RadiusVariationDependsOnPressure", "RadiusVariation"};
    for (int i = 0; i < 9; ++i) EXPECT_STREQ(base.GetElementID(i), expected[i]) << i;
    EXPECT_STREQ(base.GetElementID(28), "SharpShapeForAll");
    EXPECT_STREQ(base.GetElementID(31), "Spacing");
    cone.Spacing = 4;
    cone.reset_class(nullptr);
    EXPECT_EQ(cone.Spacing, 1) << "reset runs Init";
}
