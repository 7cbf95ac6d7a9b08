// The depth pass of the occlusion bake: the buffer keeps the front-most depth whatever the order
// and the threads, and a point reads the buffer bilinearly inside its inner cells only.
#include "paint/layers/OcclusionRaster.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

using comms::cVec3;

namespace {

constexpr int kSide = 16;

std::vector<float> Cleared(int n) { return std::vector<float>(size_t(n), -FLT_MAX); }

TEST(OcclusionRaster, TheBufferKeepsTheLargerDepthInEitherOrder) {
    const cVec3 near[3] = {{2, 2, 5}, {12, 2, 5}, {2, 12, 5}};
    const cVec3 far[3] = {{0, 0, 1}, {14, 0, 1}, {0, 14, 1}};
    std::vector<float> a = Cleared(kSide * kSide), b = Cleared(kSide * kSide);
    RastZB ra(a.data(), kSide, kSide), rb(b.data(), kSide, kSide);
    ra.Rasterize(near[0], near[1], near[2]);
    ra.Rasterize(far[0], far[1], far[2]);
    rb.Rasterize(far[0], far[1], far[2]);
    rb.Rasterize(near[0], near[1], near[2]);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a[3 + 3 * kSide], 5.0f) << "inside both: the nearer";
    EXPECT_EQ(a[1 + 10 * kSide], 1.0f) << "only in the far one";
    EXPECT_EQ(a[15 + 15 * kSide], -FLT_MAX) << "in neither";
}

TEST(OcclusionRaster, PixelsOutsideTheBufferAreIgnored) {
    // The buffer sits inside a larger block whose rows around it must stay untouched.
    std::vector<float> block = Cleared(kSide * (kSide + 2));
    RastZB r(block.data() + kSide, kSide, kSide);
    r.Rasterize(cVec3(-20, -20, 3), cVec3(40, -20, 3), cVec3(-20, 40, 3));
    for (int i = 0; i < kSide; ++i) {
        EXPECT_EQ(block[size_t(i)], -FLT_MAX);
        EXPECT_EQ(block[size_t(kSide * (kSide + 1) + i)], -FLT_MAX);
    }
    EXPECT_EQ(block[size_t(kSide + 5 + 5 * kSide)], 3.0f);
}

TEST(OcclusionRaster, ThreadsDrawingIntoOneBufferLoseNoDepth) {
    constexpr int kSize = 256, kThreads = 8, kEach = 400;
    std::mt19937 random(11);
    std::uniform_real_distribution<float> at(-20, kSize + 20), depth(-100, 100);
    std::vector<cVec3> corners;
    for (int i = 0; i < kThreads * kEach * 3; ++i) corners.emplace_back(at(random), at(random), depth(random));
    std::vector<float> serial = Cleared(kSize * kSize), shared = Cleared(kSize * kSize);
    RastZB one(serial.data(), kSize, kSize);
    for (size_t i = 0; i < corners.size(); i += 3) one.Rasterize(corners[i], corners[i + 1], corners[i + 2]);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            RastZB mine(shared.data(), kSize, kSize);
            for (int k = 0; k < kEach; ++k) {
                const size_t i = size_t(t * kEach + k) * 3;
                mine.Rasterize(corners[i], corners[i + 1], corners[i + 2]);
            }
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(shared, serial);
}

class OcclusionDepthLookup : public ::testing::Test {
protected:
    static constexpr int kBuffer = 8;
    void SetUp() override {
        // Depth x + 10 y at cell (x, y); the screen axes are the x and y axes, half the side apart.
        for (int y = 0; y < kBuffer; ++y)
            for (int x = 0; x < kBuffer; ++x) depth[size_t(x + y * kBuffer)] = float(x + 10 * y);
        mp_Depth = depth.data();
        mp_zLx = kBuffer;
        mpoc_T = cVec3(1, 0, 0);
        mpoc_B = cVec3(0, 1, 0);
        mpoc_N = cVec3(0, 0, 2);
    }
    void TearDown() override {
        mp_Depth = nullptr;
        mp_zLx = 2048;
    }
    std::vector<float> depth = std::vector<float>(kBuffer * kBuffer);
};

TEST_F(OcclusionDepthLookup, APointReadsTheBufferBilinearlyInsideItsInnerCells) {
    const struct {
        float x, y;  // relative to the centre: screen x = x + 4 - 0.5
        bool inside;
        float expected;
    } cases[] = {
        {-3.5f, -3.5f, true, 0},          // cell (0, 0)
        {-2.25f, -1.0f, true, 1.25f + 25},  // between cells: bilinear
        {2.4f, 2.4f, true, 5.9f + 59},
        {3.4f, 0, true, 6.9f + 35},       // screen x 6.9: the last cell with a right neighbour
        {3.5f, 0, false, 0},              // screen x 7.0: the last column has none
        {-3.6f, 0, false, 0},             // left of the first column
        {0, NAN, false, 0},
    };
    for (const auto& c : cases) {
        float own = 0, buffer = 0;
        EXPECT_EQ(OcclusionDepthAt(cVec3(c.x, c.y, 3), own, buffer), c.inside) << c.x << " " << c.y;
        if (!c.inside) continue;
        EXPECT_NEAR(buffer, c.expected, 1e-4f) << c.x << " " << c.y;
        EXPECT_EQ(own, 6.0f);
    }
}

} // namespace
