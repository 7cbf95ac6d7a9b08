// The emulated device runtime: presence, armed failures, launch geometry and order, kernel
// launches, texture binding and the two kinds of texture fetch.
#include "framework/platform/cuda/DeviceRuntime.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace {

// Presence and armed failures are global to the emulation, so they are reset after each test and
// the device is left absent.
struct Device : ::testing::Test {
    void SetUp() override { devrt::Emulation::SetDevicePresent(true); }
    void TearDown() override {
        devrt::Emulation::Reset();
        devrt::Emulation::SetDevicePresent(false);
    }
};

TEST(DeviceRuntime, WithoutADeviceEveryCallSaysSo) {
    devrt::Emulation::SetDevicePresent(false);
    // The pointer starts out non-null, so the null below shows that the failed call wrote it.
    void* p = reinterpret_cast<void*>(1);
    EXPECT_FALSE(devrt::DevicePresent());
    EXPECT_EQ(devrt::Malloc(&p, 16), devrt::Status::NoDevice);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(devrt::Launch({1, 1}, {1, 1}, [](const devrt::ThreadIndex&) {}), devrt::Status::NoDevice);
}

TEST_F(Device, ArmedFailuresFireOnceAtTheirCall) {
    int buffer[4] = {0, 0, 0, 0};
    const int src[4] = {1, 2, 3, 4};
    // The argument is the number of calls to let through first: with 1 the second copy fails, with
    // 0 the very next call. The third copy succeeds because a failure is used up when it fires.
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
    // A refused launch must not run the body even once.
    EXPECT_EQ(runs, 0);
}

TEST_F(Device, BadLaunchGeometryRunsNothing) {
    // The cases are a zero in each grid dimension, a grid 65536 blocks wide, a block of width 0,
    // and a block of 32 * 17 = 544 threads.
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
    // There is one list for each of the five grid columns, since order is promised only within a
    // column.
    std::vector<std::vector<int>> order(5);
    std::mutex m;
    // Columns may run at the same time, hence the lock. Each thread records its place in its
    // column, counted row by row across the blocks: by 1, ty 1, tx 2 gives (1 * 2 + 1) * 4 + 2 =
    // 14. Three blocks of 8 threads make 24 entries, and finding 0 to 23 in order shows that none
    // is missing or repeated.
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

// A kernel as the device code writes one: it reads its thread and takes its arguments by value.
std::mutex g_SeenLock;
std::vector<std::vector<int>> g_Seen;
// A plain function can't capture anything, so it finds its thread through ThisThread and records
// into globals.
void RecordingKernel(int width, float scale) {
    const devrt::ThreadIndex t = devrt::ThisThread();
    std::lock_guard<std::mutex> lock(g_SeenLock);
    g_Seen[t.bx].push_back(int(scale) * ((t.by * 2 + t.ty) * width + t.tx));
}

TEST_F(Device, AKernelLaunchRunsTheKernelOncePerThreadWithItsIndexAndArguments) {
    // The kernel indexes by bx without a check, so the five lists must exist before the launch.
    g_Seen.assign(5, {});
    // The arguments arrive converted to the kernel's parameter types.
    ASSERT_EQ(devrt::Launch({5, 3}, {4, 2}, RecordingKernel, 4L, 2), devrt::Status::Ok);
    for (const auto& column : g_Seen) {
        ASSERT_EQ(column.size(), 24u);
        // The scale of 2 doubles each index, so the values show that both arguments arrived.
        for (int i = 0; i < 24; ++i) EXPECT_EQ(column[i], 2 * i);
    }
    devrt::Emulation::FailLaunch(0);
    // The lists are emptied first, so an entry left from the launch above can't be taken for a new
    // one.
    g_Seen.assign(5, {});
    EXPECT_EQ(devrt::Launch({1, 1}, {1, 1}, RecordingKernel, 1, 1.f), devrt::Status::LaunchConfig);
    EXPECT_TRUE(g_Seen[0].empty());
}

TEST(DeviceTextures, BindingATextureVariableCountsTexelsOfItsFormatAndNullUnbinds) {
    const unsigned short words[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    struct Four {
        unsigned short w[4];
    };
    devrt::Texture1D<Four> quads;
    // A texel is 4 channels of 16 bits, or 8 bytes, so the 24 bytes hold 3 texels. Index 2 is the
    // last of them, and index 3 reads as zero.
    ASSERT_EQ(devrt::BindTexture1D(&quads, words, sizeof words, devrt::ChannelDesc{16, 4, false}), devrt::Status::Ok);
    EXPECT_EQ(quads.Count, 3u);
    EXPECT_EQ(quads.Fetch(2).w[3], 12);
    EXPECT_EQ(quads.Fetch(3).w[0], 0);
    ASSERT_EQ(devrt::BindTexture1D(&quads, nullptr, 0, devrt::ChannelDesc{16, 4, false}), devrt::Status::Ok);
    EXPECT_EQ(quads.Fetch(0).w[0], 0);
}

TEST_F(Device, ATwoDimensionalTextureSamplesItsArrayUntilUnbound) {
    const float image[4] = {0, 1, 2, 3};
    devrt::Array2D* a = nullptr;
    ASSERT_EQ(devrt::MallocArray(&a, 2, 2), devrt::Status::Ok);
    ASSERT_EQ(devrt::CopyToArray(a, image), devrt::Status::Ok);
    devrt::Texture2D t;
    ASSERT_EQ(devrt::BindTexture2D(&t, a), devrt::Status::Ok);
    // The centre of texel (1, 1) lies at 0.75 in both directions, so its value 3 comes back
    // unmixed.
    EXPECT_FLOAT_EQ(t.Sample(0.75f, 0.75f), 3);
    // Unbinding comes before FreeArray, so the texture never refers to a freed array.
    ASSERT_EQ(devrt::BindTexture2D(&t, nullptr), devrt::Status::Ok);
    EXPECT_FLOAT_EQ(t.Sample(0.75f, 0.75f), 0);
    devrt::FreeArray(a);
    // The variable still holds the old address, so the null below shows that the failed call
    // cleared it.
    devrt::Emulation::FailAllocation(0);
    EXPECT_EQ(devrt::MallocArray(&a, 2, 2), devrt::Status::Allocation);
    EXPECT_EQ(a, nullptr);
}

TEST(DeviceTextures, OneDimensionalFetchOutsideTheBoundRangeIsZero) {
    const unsigned short words[3] = {7, 8, 9};
    devrt::Texture1D<unsigned short> t;
    EXPECT_EQ(t.Fetch(0), 0);
    // The size is given in bytes, 6 here, which makes three texels with valid indices 0 to 2.
    t.Bind(words, sizeof words);
    EXPECT_EQ(t.Fetch(2), 9);
    EXPECT_EQ(t.Fetch(3), 0);
    EXPECT_EQ(t.Fetch(-1), 0);
}

TEST(DeviceTextures, TwoDimensionalSamplesFilterLinearlyAndWrap) {
    const float image[4] = {0, 1, 2, 3};  // 2 x 2
    // In a 2 x 2 image the texel centres lie at 0.25 and 0.75. The point between the columns mixes
    // both equally: (0 + 1) / 2 = 0.5.
    devrt::Texture2D t{image, 2, 2};
    EXPECT_FLOAT_EQ(t.Sample(0.25f, 0.25f), 0);  // texel centre
    EXPECT_FLOAT_EQ(t.Sample(0.75f, 0.25f), 1);
    EXPECT_FLOAT_EQ(t.Sample(0.5f, 0.25f), 0.5f);
    EXPECT_FLOAT_EQ(t.Sample(1.25f, -0.75f), 0);  // wraps onto texel (0, 0)
    EXPECT_FLOAT_EQ(t.Sample(0, 0.25f), 0.5f);   // halfway between the last and the first column
    // A texture with no image samples as 0.
    EXPECT_FLOAT_EQ(devrt::Texture2D{}.Sample(0.5f, 0.5f), 0);
}

} // namespace
