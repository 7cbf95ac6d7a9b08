// The parameter objects of the layer commands' dialogs: the values the program starts with, the
// panels their members make (names, sliders and ranges), and fresh objects of each class.
#include "MC/volume/CommandParams.h"
#include "MC/volume/LayerCommandParams.h"
#include "tests/MC/volume/MemberLayout.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Rows = std::vector<MemberRow>;

// These are the live objects of the process, not fresh ones. A test that edits one has to restore
// it, or this test would depend on the order of running.
TEST(ParameterSets, TheGlobalsStartWithTheirDefaults) {
    EXPECT_FLOAT_EQ(VxQPR.IntermediateMillions, 0.3f);
    EXPECT_EQ(VxQPR.NrmSmoothingDegree, 15);
    EXPECT_FLOAT_EQ(CLParams.CloudScale, 1);
    EXPECT_FLOAT_EQ(CLParams.CloudSphereRadius, 3);
    // The periods across the profile start below their sliders' minimum.
    EXPECT_FLOAT_EQ(CPeriod.PeriodX, 0);
    EXPECT_FLOAT_EQ(CPeriod.PeriodY, 128);
    EXPECT_FLOAT_EQ(CPeriod.PeriodZ, 0);
    EXPECT_FALSE(CPeriod.Active);
    EXPECT_FLOAT_EQ(HullP.EdgeThickness, 4);
    EXPECT_FLOAT_EQ(ExtrudP.Extrusion, 2);
}

TEST(ParameterSets, PanelsShowTheirMembersOnTheirSliders) {
    struct Case {
        BaseClass* object;
        Rows rows;
    };
    // These two classes are checked on local objects. They are declared before the cases, which
    // keep plain pointers to them.
    ResampleParams resample;
    ImportVoxParams import;
    const Case cases[] = {
        {&VxQPR,
         {{"IntermediateMillions", "CtrlFSlider", false, {0.1f, 1, 0.8f, 1}},
          {"NrmSmoothingDegree", "CtrlISlider", false, {0, 100}}}},
        {&CLParams, {{"CloudScale", "_float"}, {"CloudSphereRadius", "_float"}}},
        {&CPeriod,
         {{"PeriodX", "CtrlFSlider", false, {1, 256, 128, 1}},
          {"PeriodY", "CtrlFSlider", false, {1, 256, 128, 1}},
          {"PeriodZ", "CtrlFSlider", false, {1, 256, 128, 1}}}},
        {&HullP, {{"EdgeThickness", "CtrlFSlider", false, {0, 10, 4, 1}}}},
        {&ExtrudP, {{"Extrusion", "CtrlFSlider", false, {0, 10, 2, 1}}}},
        {&resample,
         {{"!InitialPolycount", "_int", true},
          {"RequiredPolycount", "_int"},
          {"ResamplingScale", "CtrlFSlider", false, {0.25f, 4, 0, 0}},
          {"ResamplingQuality", "_index"}}},
        {&import,
         {{"Bits", "_index"},
          {"SizeX", "_int"},
          {"SizeY", "_int"},
          {"SizeZ", "_int"},
          {"HeaderSize", "_int"},
          {"SlicePosition", "CtrlFSlider", false, {0, 100, 0, 0}}}},
    };
    // Whole lists are compared, so a member that is added, dropped or moved fails as well as a
    // changed range. The class name tells which panel differs.
    for (const Case& c : cases) EXPECT_EQ(MemberLayout(*c.object), c.rows) << c.object->GetClassName();
}

TEST(ParameterSets, NewObjectsOfAClassHaveItsDefaultsNotTheGlobalsValues) {
    // Values unlike the defaults, so that a new object copied from the global would show 7 instead
    // of 0, or 40 instead of 15.
    CPeriod.PeriodX = 7;
    VxQPR.NrmSmoothingDegree = 40;
    std::unique_ptr<BaseClass> period(CPeriod.new_element()), quads(VxQPR.new_element());
    // Restored before the first check, because a failing ASSERT leaves the function at once and
    // would hand the edited globals to later tests.
    CPeriod.PeriodX = 0;
    VxQPR.NrmSmoothingDegree = 15;
    // Proves the dynamic type first; the static casts below rely on it.
    ASSERT_NE(dynamic_cast<CurvePeriod*>(period.get()), nullptr);
    ASSERT_NE(dynamic_cast<QuadranParams*>(quads.get()), nullptr);
    EXPECT_FLOAT_EQ(static_cast<CurvePeriod*>(period.get())->PeriodX, 0);
    EXPECT_EQ(static_cast<QuadranParams*>(quads.get())->NrmSmoothingDegree, 15);
}

} // namespace
