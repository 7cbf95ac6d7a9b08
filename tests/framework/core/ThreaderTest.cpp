/*
 * Checks how Threader splits a job: run() calls maker(part, parts) once per part, with the part
 * count taken from the NumProcessors hook and clamped. The hook is a static pointer, so each test
 * that installs one also clears it. The tests read their results straight after run(), which
 * relies on all parts having finished by then.
 */
#include "framework/core/Threader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

int g_Processors = 1;
// The hook takes no arguments, so the wanted count travels through the global, which must be set
// before run().
int FixedProcessors() { return g_Processors; }

class RecordingJob : public Threader {
public:
    void maker(int part, int parts) override {
        // maker runs on several threads at once and both containers are shared, so each call
        // records under the lock.
        std::lock_guard<std::mutex> lock(mutex);
        calls.push_back({part, parts});
        threads.insert(std::this_thread::get_id());
    }
    std::mutex mutex;
    std::vector<std::pair<int, int>> calls;
    std::set<std::thread::id> threads;
};

class ThreaderParts : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override { Threader::NumProcessors = FixedProcessors; }
    void TearDown() override { Threader::NumProcessors = nullptr; }
};

TEST_P(ThreaderParts, EveryPartRunsOnceWithTheClampedCount) {
    g_Processors = GetParam().first;
    const int expected = GetParam().second;
    RecordingJob job;
    job.run();
    ASSERT_EQ(static_cast<int>(job.calls.size()), expected);
    // The number of calls equals the number of distinct parts, so none ran twice; with first 0 and
    // last expected - 1, the indices are exactly 0 to expected - 1.
    std::set<int> parts;
    for (const auto& c : job.calls) {
        EXPECT_EQ(c.second, expected);
        parts.insert(c.first);
    }
    EXPECT_EQ(static_cast<int>(parts.size()), expected);
    EXPECT_EQ(*parts.begin(), 0);
    EXPECT_EQ(*parts.rbegin(), expected - 1);
}

// 64 processors are cut to 32 parts, while 0 and negative counts are raised to 1.
INSTANTIATE_TEST_SUITE_P(Counts, ThreaderParts,
                         ::testing::Values(std::make_pair(1, 1), std::make_pair(4, 4), std::make_pair(32, 32),
                                           std::make_pair(64, 32), std::make_pair(0, 1), std::make_pair(-3, 1)));

TEST(Threader, PartZeroRunsOnTheCallerAndTheOthersOnTheirOwnThreads) {
    g_Processors = 4;
    Threader::NumProcessors = FixedProcessors;
    class Job : public Threader {
    public:
        // Each part writes only its own element, so no lock is needed. The array holds 4 entries
        // to match g_Processors.
        void maker(int part, int) override { ids[part] = std::this_thread::get_id(); }
        std::thread::id ids[4];
    } job;
    job.run();
    Threader::NumProcessors = nullptr;
    EXPECT_EQ(job.ids[0], std::this_thread::get_id());
    std::set<std::thread::id> distinct(job.ids, job.ids + 4);
    EXPECT_EQ(distinct.size(), 4u);
}

TEST(Threader, SharesAddUpToTheWholeJob) {
    g_Processors = 7;
    Threader::NumProcessors = FixedProcessors;
    class Sum : public Threader {
    public:
        void maker(int part, int parts) override {
            long long local = 0;
            // Part p takes p, p + 7, p + 14 and so on, so the shares are disjoint and cover 0 to
            // 999 although 1000 is not a multiple of 7.
            for (int i = part; i < 1000; i += parts) local += i;
            // Adding the local sum once keeps the parts from contending for the atomic on every
            // step.
            total += local;
        }
        std::atomic<long long> total{0};
    } job;
    job.run();
    Threader::NumProcessors = nullptr;
    EXPECT_EQ(job.total.load(), 999LL * 1000 / 2);
}

TEST(Threader, WithoutASourceTheHardwareDecides) {
    Threader::NumProcessors = nullptr;
    // The real count depends on the machine, so only the limits can be checked.
    const int n = Threader::GetParts();
    EXPECT_GE(n, 1);
    EXPECT_LE(n, Threader::MaxParts);
}

} // namespace
