/*
 * Checks that a timed request is counted in the right cell of sztime, that the countdown stops at
 * 0, and that a report returns its value.
 */
#include "framework/core/FrameHooks.h"

#include <gtest/gtest.h>

namespace {

int Total() {
    int sum = 0;
    for (auto& row : sztime)
        for (int v : row) sum += v;
    return sum;
}

struct TimingCase {
    int size;
    float seconds;
    int row, column;
};

class TimingClasses : public ::testing::TestWithParam<TimingCase> {};

TEST_P(TimingClasses, OneRequestLandsInItsClass) {
    const TimingCase& c = GetParam();
    // Clears the counts of earlier cases, so a Total of 1 together with the expected cell shows
    // that the request was counted nowhere else.
    InitSZTM();
    addsztm(c.size, c.seconds);
    EXPECT_EQ(sztime[c.row][c.column], 1);
    EXPECT_EQ(Total(), 1);
}

INSTANTIATE_TEST_SUITE_P(Requests, TimingClasses,
                         ::testing::Values(TimingCase{40000, 2.0f, 0, 0}, TimingCase{32768, 1.0f, 0, 0},
                                           TimingCase{32767, 0.5f, 1, 1}, TimingCase{16384, 0.2f, 1, 1},
                                           TimingCase{100, 0.1f, 9, 2}, TimingCase{0, 0.0f, 13, 9},
                                           TimingCase{1, 1e-9f, 13, 9}));

TEST(FrameHooks, CountdownReachesZeroOnce) {
    // From 2, two calls return false; the later ones return true and leave the counter at 0.
    ModalLoopCountdown = 2;
    EXPECT_FALSE(onetime1());
    EXPECT_FALSE(onetime1());
    EXPECT_TRUE(onetime1());
    EXPECT_TRUE(onetime1());
    EXPECT_EQ(ModalLoopCountdown, 0);
}

TEST(FrameHooks, ReportPassesItsValueThrough) {
    BenchmarkState::Start();
    BenchmarkState::End();
    EXPECT_EQ(BenchmarkState::Report("mc", 2.5f), 2.5f);
}

} // namespace
