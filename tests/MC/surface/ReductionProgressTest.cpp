// The progress texts of the percentage reductions: thousands of faces at the start and now, and
// the stop hint, shown on the second and every 8192nd collapse.
#include "TestMeshes.h"

#include "MC/surface/ReductionProgress.h"
#include "MC/surface/TriangulationContext.h"
#include "ui/tools/OptionsState.h"
#include "ui/widgets/TextManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Shown {
    int done, total;
    std::string text;
};
std::vector<Shown> g_Shown;

} // namespace

TEST(ReductionProgress, TextsOfAHundredThousandFaces) {
    const int savedProcessors = AppOptionsFrameState::NumProcessors;
    AppOptionsFrameState::NumProcessors = 1;
    ReductionProgress::Show = [](int done, int total, const char* text) { g_Shown.push_back({done, total, text}); };
    const char* hint = TextManager::GetText("EscToStop");
    const std::string stop = hint != nullptr ? hint : "";

    // A closed 250 x 200 torus has 100,000 faces; 20 % plans 10,000 of its 50,000 collapses.
    using Reduce = float (TriangulationContext::*)(float, bool);
    const Reduce drivers[] = {&TriangulationContext::CollapsePercent2, &TriangulationContext::CollapsePercent};
    for (Reduce reduce : drivers) {
        g_Shown.clear();
        TriangulationContext ctx;
        surftest::AddTorus(ctx, 250, 200);
        EXPECT_FLOAT_EQ((ctx.*reduce)(20, false), 20);
        ASSERT_EQ(g_Shown.size(), 2u);
        EXPECT_EQ(g_Shown[0].done, 1);
        EXPECT_EQ(g_Shown[0].total, 10000);
        EXPECT_EQ(g_Shown[0].text, "100k->99k, " + stop);
        EXPECT_EQ(g_Shown[1].done, 8193);
        EXPECT_EQ(g_Shown[1].total, 10000);
        EXPECT_EQ(g_Shown[1].text, "100k->83k, " + stop);
    }
    ReductionProgress::Show = nullptr;
    AppOptionsFrameState::NumProcessors = savedProcessors;
}
