// The settings objects of the quad wizard and of the reduction dialog: their panels (sliders,
// read-only counts, layout rows), the reduced count the reduction dialog shows while it is
// open, and the edge-loop dialog, which acts only on OK.
#include "MC/surface/DecimationParams.h"
#include "MC/surface/QuadWizard.h"
#include "tests/MC/volume/MemberLayout.h"
#include "tests/MC/volume/ModalAnswers.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Rows = std::vector<MemberRow>;
using A = ModalAnswers;

TEST(WizardSettings, PanelsShowTheSlidersOfTheWizard) {
    EXPECT_EQ(MemberLayout(VxQPR2), (Rows{{"IntermediateKFaces", "CtrlFSlider", false, {20, 300, 180, 1}},
                                          {"ApproxPolycount", "CtrlISlider", false, {200, 100000}},
                                          {"AdditionalSmoothing", "CtrlISlider", false, {0, 5}}}));
    EXPECT_EQ(MemberLayout(DePa), (Rows{{"DensityModulator", "CtrlFSlider", false, {1, 5, 2, 1}}}));
}

TEST(WizardSettings, TheEdgeLoopDialogEditsTheWizardSettingsAndAnswersOk) {
    if (!A::Start()) GTEST_SKIP() << "no display";
    A::Script({{A::kEnter, [](BaseClass* o) { static_cast<QuadranParams2*>(o)->ApproxPolycount = 5000; }}});
    EXPECT_TRUE(EdgeLoopQuadParams());
    ASSERT_EQ(A::Objects().size(), 1u);
    EXPECT_EQ(A::Objects()[0], &VxQPR2);
    EXPECT_EQ(VxQPR2.ApproxPolycount, 5000);
    A::Script({{A::kEscape}});
    EXPECT_FALSE(EdgeLoopQuadParams());
    A::Stop();
    VxQPR2.ApproxPolycount = 3000;
}

TEST(ReductionSettings, ThePanelShowsBothCountsReadOnlyInOneRowAboveThePercentage) {
    EXPECT_EQ(MemberLayout(DecParams), (Rows{{"D", "Delimiter"},
                                             {"3", "Delimiter"},
                                             {"^CurrentPolycount", "_int", true},
                                             {"==>", "Delimiter"},
                                             {"^ReducedPolycount", "_int", true},
                                             {"D", "Delimiter"},
                                             {"ReductionPercent", "CtrlFSlider", false, {0, 99.9f, 0, 0}}}));
    // Other dialogs leave the global at the last percentage used; a fresh object starts at half.
    std::unique_ptr<BaseClass> fresh(DecParams.new_element());
    ASSERT_NE(dynamic_cast<DecimationParams*>(fresh.get()), nullptr);
    EXPECT_FLOAT_EQ(static_cast<DecimationParams*>(fresh.get())->ReductionPercent, 50);
}

TEST(ReductionSettings, TheReducedCountIsRoundedTowardZero) {
    struct Case {
        int polycount;
        float percent;
        int reduced;
    };
    // 99.9 is stored as 99.9000015: 9.99985 polygons are left, shown as 9.
    const Case cases[] = {{10000, 50, 5000}, {10000, 99.9f, 9}, {10000, 0, 10000}, {7, 50, 3}, {0, 50, 0}};
    const int savedCount = DecParams.CurrentPolycount;
    const float savedPercent = DecParams.ReductionPercent;
    for (const Case& c : cases) {
        DecParams.CurrentPolycount = c.polycount;
        DecParams.ReductionPercent = c.percent;
        ProcessDecParams(0);
        EXPECT_EQ(DecParams.ReducedPolycount, c.reduced) << c.polycount << " at " << c.percent;
    }
    DecParams.CurrentPolycount = savedCount;
    DecParams.ReductionPercent = savedPercent;
    ProcessDecParams(0);
}

} // namespace
