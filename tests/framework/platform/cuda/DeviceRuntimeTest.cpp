// The emulated device runtime: presence, armed failures, launch geometry and order, and the
// two kinds of texture fetch.
#include "framework/platform/cuda/DeviceRuntime.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace {

struct Device : ::testing::Test {
    void SetUp() override { devrt::Emulation::SetDevicePresent(true); }
    void TearDown() override {
        devrt::Emulation::Reset();
        devrt::Emulation::SetDevicePresent(false);
    }
};

TEST(DeviceRuntime, WithoutADeviceEveryCallSaysSo) {
    devrt::Emulation::SetDevicePresent(false);
    void* p = reinterpret_cast<void*>(1);
    EXPECT_FALSE(devrt::DevicePresent());
    EXPECT_EQ(devrt::Malloc(&p, 16), devrt::Status::NoDevice);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(devrt::Launch({1, 1}, {1, 1}, [](const devrt::ThreadIndex&) {}), devrt::Status::NoDevice);
}

TEST_F(Device, ArmedFailuresFireOnceAtTheirCall) {
    int buffer[4] = {0, 0, 0, 0};
    const int src[4] = {1, 2, 3, 4};
    devrt::Emulation::FailCopy(1);
    EXPECT_EQ(devrt::CopyToDevice(buffer, src, sizeof src), devrt::Status::Ok);
    EXPECT_EQ(devrt::CopyToDevice(buffer, src, sizeof src), devrt::Status::Copy);
    EXPECT_EQ(devrt::CopyToDevice(buffer, src, sizeof src), devrt::Status::Ok);
    void* p = nullptr;
    devrt::Emulation::FailAllocation(0);
    EXPECT_EQ(devrt::Malloc(&p, 64), devrt::Status::Allocation);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(devrt::Malloc(&p, 64), devrt::Status::Ok);
    devrt::Free(p);
    int runs = 0;
    devrt::Emulation::FailLaunch(0);
    EXPECT_EQ(devrt::Launch({1, 1}, {1, 1}, [&](const devrt::ThreadIndex&) { ++runs; }), devrt::Status::LaunchConfig);
    EXPECT_EQ(runs, 0);
}

TEST_F(Device, BadLaunchGeometryRunsNothing) {
    const struct {
        devrt::Dim2 grid, block;
    } cases[] = {{{0, 1}, {1, 1}}, {{1, 0}, {1, 1}}, {{65536, 1}, {1, 1}}, {{1, 1}, {0, 1}}, {{1, 1}, {32, 17}}};
    for (const auto& c : cases) {
        int runs = 0;
        EXPECT_EQ(devrt::Launch(c.grid, c.block, [&](const devrt::ThreadIndex&) { ++runs; }), devrt::Status::LaunchConfig);
        EXPECT_EQ(runs, 0);
    }
}

TEST_F(Device, EveryThreadRunsOnceAndBlocksOfAGridColumnRunInOrder) {
    std::vector<std::vector<int>> order(5);
    std::mutex m;
    ASSERT_EQ(devrt::Launch({5, 3}, {4, 2},
                            [&](const devrt::ThreadIndex& t) {
                                std::lock_guard<std::mutex> lock(m);
                                order[t.bx].push_back((t.by * 2 + t.ty) * 4 + t.tx);
                            }),
              devrt::Status::Ok);
    for (const auto& column : order) {
        ASSERT_EQ(column.size(), 24u);
        for (int i = 0; i < 24; ++i) EXPECT_EQ(column[i], i);
    }
}

TEST(DeviceTextures, OneDimensionalFetchOutsideTheBoundRangeIsZero) {
    const unsigned short words[3] = {7, 8, 9};
    devrt::Texture1D<unsigned short> t;
    EXPECT_EQ(t.Fetch(0), 0);
    t.Bind(words, sizeof words);
    EXPECT_EQ(t.Fetch(2), 9);
    EXPECT_EQ(t.Fetch(3), 0);
    EXPECT_EQ(t.Fetch(-1), 0);
}

TEST(DeviceTextures, TwoDimensionalSamplesFilterLinearlyAndWrap) {
    const float image[4] = {0, 1, 2, 3};  // 2 x 2
    devrt::Texture2D t{image, 2, 2};
    EXPECT_FLOAT_EQ(t.Sample(0.25f, 0.25f), 0);  // texel centre
    EXPECT_FLOAT_EQ(t.Sample(0.75f, 0.25f), 1);
    EXPECT_FLOAT_EQ(t.Sample(0.5f, 0.25f), 0.5f);
    EXPECT_FLOAT_EQ(t.Sample(1.25f, -0.75f), 0);  // wraps onto texel (0, 0)
    EXPECT_FLOAT_EQ(t.Sample(0, 0.25f), 0.5f);   // halfway between the last and the first column
    EXPECT_FLOAT_EQ(devrt::Texture2D{}.Sample(0.5f, 0.5f), 0);
}

} // namespace
