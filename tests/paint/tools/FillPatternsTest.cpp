// The fill patterns' values at the points where their formulas are known, and the custom
// pattern's defaults without images.
#include "paint/tools/CustomPattern.h"
#include "paint/tools/FillPatterns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using comms::cVec2;
using comms::cVec3;
using comms::cVec4;

namespace {

// Checks the fill patterns by evaluating them at chosen points, with no canvas or brush stroke
// involved. The patterns' parameters are static members shared by all objects of a class, and
// making an object puts them back to their defaults. A test that needs another value therefore has
// to set it after the object is made, and such a value lasts until the next reset. The pattern
// tests read a scalar from GetValue or a colour with the height in w from GetValue4D.
struct ValueCase {
    const char* what;
    std::function<float()> value;
    float expected;
};

TEST(FillPatterns, ProceduralValuesAtTheirKnownPoints) {
    const ValueCase cases[] = {
        {"steps at z 0", [] { StepsShape s; return s.GetValue(cVec3(0, 0, 0)); }, 0},
        {"steps at the middle of a step", [] { StepsShape s; return s.GetValue(cVec3(0, 0, 1.f / 6)); }, 1},
        {"saw at its maximum", [] { SawShape s; return s.GetValue(cVec3(0, 0, 0.25f)); }, 1},
        {"saw falling", [] { SawShape s; return s.GetValue(cVec3(0, 0, 0.875f / 3)); }, 0.5f},
        {"saw with maxima at 1 is the ramp",
         [] {
             SawShape s;
             // Set after the object is made, since the constructor would put 0.75 back. The ramp
             // then gives 0.2 * 3 = 0.6.
             SawShape::MaximumsPos = 1;
             return s.GetValue(cVec3(0, 0, 0.2f));
         },
         0.6f},
        {"sinus at z 0", [] { SinualShape s; return s.GetValue(cVec3(0, 0, 0)); }, 1},
        {"hex lattice point at the origin", [] { HexShape s; return s.GetValue(cVec3(0, 0, 0)); }, 1},
        {"wood ring at 0", [] { return woodFn(0); }, 0},
        {"wood ring at 6", [] { return woodFn(6); }, 0},
        {"wood ring at 3", [] { return woodFn(3); }, 0.5f / 0.85f},
        {"wood ring falling", [] { return woodFn(5.55f); }, 0.5f},
    };
    for (const ValueCase& c : cases) EXPECT_NEAR(c.value(), c.expected, 2e-4f) << c.what;
}

TEST(FillPatterns, MakingAnObjectResetsItsClassParameters) {
    SawShape::MaximumsPos = 0.1f;
    FractalWood1::DistortionDegree = 0.9f;
    StepsShape::RelativeWidth = 0;
    SawShape saw;
    // DistortionDegree is reached through FractalWood1, yet making a FractalWood3 is enough to
    // reset it.
    FractalWood3 wood;
    StepsShape steps;
    EXPECT_EQ(SawShape::MaximumsPos, 0.75f);
    EXPECT_EQ(FractalWood1::DistortionDegree, 0.25f);
    EXPECT_EQ(StepsShape::RelativeWidth, 0.5f);
    SawShape::MaximumsPos = 0.3f;
    // Resets the shared parameter through an existing object, without making a new one.
    saw.reset_class(&saw);
    EXPECT_EQ(SawShape::MaximumsPos, 0.75f);
}

TEST(FillPatterns, EveryProceduralPatternLeavesColourAndStaysFinite) {
    std::vector<std::unique_ptr<BasicDistortion>> all;
    all.emplace_back(new SimpleNoise);
    all.emplace_back(new GaussianNoise);
    all.emplace_back(new SinualShape);
    all.emplace_back(new StepsShape);
    all.emplace_back(new SawShape);
    all.emplace_back(new HexShape);
    all.emplace_back(new RandSpheresShape);
    all.emplace_back(new FractalPores);
    all.emplace_back(new FractalPimples);
    all.emplace_back(new FractalNoise);
    all.emplace_back(new FractalNoise2);
    all.emplace_back(new FractalNoise3);
    all.emplace_back(new FractalNoise4);
    all.emplace_back(new FractalWood1);
    all.emplace_back(new FractalWood2);
    all.emplace_back(new FractalWood3);
    // Zero parameters divide zero by zero somewhere; the value must stay a number.
    FractalPores::PoresSize = 0;
    // These are zeroed after the whole list is built, because each constructor would restore its
    // defaults.
    FractalPimples::PimplesSize = 0;
    FractalNoise4::EdgeThickness = 0;
    SawShape::MaximumsPos = 0;
    for (auto& p : all) {
        for (int i = 0; i < 200; ++i) {
            // The samples run from x -30 to about 43.6 and z -3 to about 6.95, so negative
            // coordinates are covered too.
            cVec3 at(i * 0.37f - 30, i * 0.11f, i * 0.05f - 3);
            const cVec4 v = p->GetValue4D(at, cVec3(0, 0, 1), cVec2(0, 0));
            ASSERT_EQ(v.x, 1) << p->GetClassName();
            ASSERT_EQ(v.y, 1) << p->GetClassName();
            ASSERT_EQ(v.z, 1) << p->GetClassName();
            ASSERT_TRUE(std::isfinite(v.w)) << p->GetClassName() << " at " << i;
        }
    }
    FractalNoise4::EdgeThickness = 0.3f;
    FractalNoise4 edges;
    for (int i = 0; i < 500; ++i) EXPECT_LE(edges.GetValue(cVec3(i * 0.07f, i * 0.013f, -i * 0.021f)), 1.f);
}

TEST(FillPatterns, RandomSpheresStayNearTheJitteredLattice) {
    // With a shift of 0 the lattice is regular: its points are 1/3 apart along x.
    EXPECT_NEAR(GetRSpheres(cVec3(1.f / 3, 0, 0), 0), 0, 1e-5f);
    // Halfway between two points 1/3 apart the distance is 1/6, which comes out as 0.5: the result
    // is scaled by 3.
    EXPECT_NEAR(GetRSpheres(cVec3(1.f / 6, 0, 0), 0), 0.5f, 1e-5f);
    for (int n : {0, 1, 1023, 1024, -1, 77777}) {
        EXPECT_LE(std::fabs(rnv(n)), 1.f / 3 + 1e-6f) << n;
        // The index wraps at 1024, negatives included: 1024 gives the value of 0, -1 that of 1023
        // and 77777 that of 977.
        EXPECT_EQ(rnv(n), rnv(n & 1023)) << n;
    }
}

TEST(CustomPatterns, WithoutImagesTheColourIsKeptAndTheHeightIsMiddle) {
    for (int mapping : {0, 1}) {
        CustomPattern c;
        c.MappingType = mapping;
        c.Setup();
        c.RequireUV();
        // One normal along z, one tied between x and y, and one mostly along y: the result may not
        // depend on the direction.
        for (const cVec3& n : {cVec3(0, 0, 1), cVec3(1, 1, 0), cVec3(0.2f, 0.9f, 0.3f)}) {
            cVec3 p(0.3f, 0.7f, 1.1f);
            const cVec4 v = c.GetValue4D(p, n, cVec2(12, 40));
            EXPECT_EQ(v.x, 1);
            EXPECT_EQ(v.y, 1);
            EXPECT_EQ(v.z, 1);
            EXPECT_FLOAT_EQ(v.w, 128.f / 255) << mapping;
        }
    }
}

TEST(CustomPatterns, TheMappingChoosesTheShownMembersAndTheRotation) {
    CustomPattern c;
    EXPECT_EQ(c.GetClassMask(), 2u);
    EXPECT_FALSE(c.RequireUV());
    c.MappingType = 1;
    c.RotationAngle = 90;
    EXPECT_EQ(c.GetClassMask(), 1u);
    EXPECT_TRUE(c.RequireUV());
    // The angle is in degrees: the cosine of 90 is 0 and the sine is 1, which appears with both
    // signs.
    EXPECT_NEAR(Mrt[0], 0, 1e-6f);
    EXPECT_NEAR(Mrt[1], 1, 1e-6f);
    EXPECT_NEAR(Mrt[2], -1, 1e-6f);
}

} // namespace
