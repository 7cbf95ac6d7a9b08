// The menu titles of the built program's top bar are written in the font colour: inside the
// File title's box, and never in the empty end of the bar.
#include <gtest/gtest.h>

#include "tests/app/ProgramChild.h"

#include <unistd.h>

namespace {

// The titles end far before the right end of the row at this width.
constexpr int kEmptyBarX = 1100;

TEST(ProgramText, TheMenuTitlesAreWrittenInTheFontColour) {
    ASSERT_EQ(access(MORVANE_BINARY, X_OK), 0) << "build the program first: " << MORVANE_BINARY;
    ProgramChild run;
    if (!run.Usable()) GTEST_SKIP() << "no virtual display";
    ASSERT_NE(run.Start({}), 0u) << "no window titled Morvane";
    const ProgramChild::Frame p = run.SettledFrame();
    ASSERT_EQ(p.size(), size_t(ProgramChild::kScreenW) * ProgramChild::kScreenH);
    const auto text = ProgramChild::TextColoured;
    const auto other = [](unsigned long c) { return !ProgramChild::TextColoured(c); };
    constexpr int w = ProgramChild::kFileTitleW, row = ProgramChild::kMenuRow;
    EXPECT_GT(ProgramChild::Count(p, 0, 0, w, row, text), 15) << "the File title's letters";
    EXPECT_EQ(ProgramChild::Count(p, kEmptyBarX, 0, ProgramChild::kScreenW, row, text), 0) << "the bar's empty end";
    // The letters stand on the bar's own background.
    EXPECT_GT(ProgramChild::Count(p, 0, 0, w, row, other), 200);
}

} // namespace
